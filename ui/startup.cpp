// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

#include "ui/accessibility/interfaces.h"
#include "ui/desktop/application_identity.h"
#include "ui/desktop/qt_translation.h"
#include "ui/desktop/window_system.h"

#include <QApplication>

namespace ui {

void prepareStart()
{
    chooseWindowSystem();
    // The window draws itself in its own palette, font and style: a desktop
    // theme changes none of its pixels, but reading one (GTK, and with it
    // Mesa, on GNOME) would cost more than the rest of the start.
    QGuiApplication::setDesktopSettingsAware(false);
}

void startApplication(QApplication& application)
{
    // One look on every platform, the one the window's palette is made for:
    // Windows' own style would draw a list's chosen value in black on the
    // theme's blue or grey instead of the palette's selection colour, and its
    // wider scroll bars would wrap the assignment's text anew.
    QApplication::setStyle(QStringLiteral("fusion"));
    addFontsTheSystemLacks();
    applyApplicationIdentityButIcon(application);
    useBulgarianQtTexts(application);
    installAccessibleInterfaces();
}

ShownWindow::ShownWindow(QApplication& application)
{
    giveIconAfterFirstFrame(application, form_);
    titleBar_ = showWithTitleBar(form_);
}

ShownWindow::~ShownWindow()
{
    settleWindowSystem();
}

} // namespace ui
