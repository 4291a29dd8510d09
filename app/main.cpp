// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_identity.h"
#include "form1.h"
#include "window_system.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    ui::preferX11WindowSystem();
    QApplication application(argc, argv);
    ui::applyApplicationIdentity(application);

    ui::Form1 form;
    form.show();
    return application.exec();
}
