// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

#include <QApplication>

// Runs the preparation before QApplication exists, and keeps the window alive until the event loop
// ends.
int main(int argc, char* argv[])
{
    ui::prepareStart();
    QApplication application(argc, argv);
    ui::startApplication(application);
    const ui::ShownWindow window(application);
    return application.exec();
}
