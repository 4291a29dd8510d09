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

ShownWindow::~ShownWindow() = default;

} // namespace ui
