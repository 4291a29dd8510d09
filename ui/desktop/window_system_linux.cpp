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

namespace {

void setUnlessUserSet(const char* name, const QByteArray& value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

} // namespace

// On a Wayland desktop natively, so that the window is drawn at the screen's
// scale instead of enlarged by the compositor; X11 (or XWayland) elsewhere.
void chooseWindowSystem()
{
    setUnlessUserSet("QT_QPA_PLATFORM",
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QByteArrayLiteral("xcb;wayland")
                                                       : QByteArrayLiteral("wayland;xcb"));
    // A compositor that answers no frame for a tenth of a second is taken by
    // Qt for one that hides the window, and a size the compositor gives it
    // meanwhile (its answer to leaving the maximised state, say) is then never
    // drawn nor told to the compositor. On a busy machine the compositor is
    // only slow: the window stays shown.
    setUnlessUserSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", QByteArrayLiteral("0"));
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
