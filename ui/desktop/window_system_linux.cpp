// SPDX-License-Identifier: GPL-3.0-or-later
// The window system on Linux desktops, X11 and Wayland.
#include "ui/desktop/window_system.h"

#include "ui/desktop/captioned_window.h"
#include "ui/desktop/wayland_title_bars.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QtGlobal>

namespace ui {

// On a Wayland desktop natively, so that the window is drawn at the screen's
// scale instead of enlarged by the compositor; X11 (or XWayland) elsewhere.
void chooseWindowSystem()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    qputenv("QT_QPA_PLATFORM",
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QByteArrayLiteral("xcb;wayland")
                                                       : QByteArrayLiteral("wayland;xcb"));
}

// The desktop's fonts serve.
void addFontsTheSystemLacks() {}

// The desktop's font settings decide the hinting.
void adjustWindowFont(QFont&) {}

// Natively, where the compositor draws no title bars, Qt 6.4 would draw its
// own with minimise and maximise buttons that a fixed window cannot honour
// (weston ends the program when it does not fill the maximised area); the
// window then gets a caption of its own instead.
std::unique_ptr<QWidget> showWithTitleBar(QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland") || compositorDrawsTitleBars()) {
        window.show();
        return nullptr;
    }
    auto captioned = std::make_unique<CaptionedWindow>(window);
    captioned->show();
    return captioned;
}

} // namespace ui
