// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "application_identity.h"
#include "form1.h"
#include "qt_translation.h"
#include "window_system.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    ui::chooseWindowSystem();
    // The window draws itself in its own palette, font and style: a desktop
    // theme changes none of its pixels, but reading one (GTK, and with it
    // Mesa, on GNOME) would cost more than the rest of the start.
    QGuiApplication::setDesktopSettingsAware(false);
    QApplication application(argc, argv);
    ui::applyApplicationIdentityButIcon(application);
    ui::useBulgarianQtTexts(application);
    ui::installAccessibleInterfaces();

    ui::Form1 form;
    ui::giveIconAfterFirstFrame(application, form);
    const auto titled = ui::showWithTitleBar(form);
    return application.exec();
}
