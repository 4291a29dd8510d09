// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_identity.h"
#include "form1.h"
#include "qt_translation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ui::applyApplicationIdentity(application);
    ui::useBulgarianQtTexts(application);

    ui::Form1 form;
    form.show();
    return application.exec();
}
