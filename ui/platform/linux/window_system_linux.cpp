// SPDX-License-Identifier: GPL-3.0-or-later
// The window system on Linux desktops, X11 and Wayland.
#include "ui/desktop/window_system.h"

#include "ui/platform/linux/captioned_window.h"
#include "ui/platform/linux/wayland_title_bars.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QtGui/qguiapplication_platform.h>
#else
#include <qpa/qplatformnativeinterface.h>
#endif

#include <wayland-client.h>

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
    // The window never shows Qt's own Wayland title bar: its caption is its
    // own, or the compositor's (showWithTitleBar). Qt 6.4 would still load
    // Mesa's EGL for every window only to ask whether it could draw that bar,
    // which more than doubles the program's memory.
    setUnlessUserSet("QT_WAYLAND_DISABLE_WINDOWDECORATION", QByteArrayLiteral("1"));
    // A compositor that answers no frame for a tenth of a second is taken by
    // Qt for one that hides the window, and a size the compositor gives it
    // meanwhile (its answer to leaving the maximised state, say) is then never
    // drawn nor told to the compositor. On a busy machine the compositor is
    // only slow: the window stays shown.
    setUnlessUserSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", QByteArrayLiteral("0"));
}

// The desktop's fonts serve.
void addFontsTheSystemLacks() { }

// The desktop's font settings decide the hinting.
void adjustWindowFont(QFont&) { }

// Natively, where the compositor draws no title bars (weston, GNOME's, one
// that offers to but asks each window to draw its own), the window gets a
// caption of its own. Qt 6.4's bar would have minimise and maximise buttons
// that a fixed window cannot honour (weston ends the program when it does not
// fill the maximised area), and it is turned off in any case.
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

// Qt's Wayland plugin (6.4 to 6.8 at least) reads from the compositor in a
// thread of its own, each read prepared for it by the main thread. If that
// thread gets no processor between the last such preparation and the
// destruction of the application object, as on a busy machine, it ends
// without the read it was prepared for, and Qt's other Wayland thread then
// waits for that read for ever while the destructor waits for the thread:
// the window has gone, but the program never ends. A round trip returns only
// once the reading thread has had its turn and read; after the event loop
// nothing prepares another read for it.
void settleWindowSystem()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    wl_display* display = wayland ? wayland->display() : nullptr;
#else
    // Qt 6.4 names its connection only through its platform interface.
    wl_display* display = QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        ? static_cast<wl_display*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"))
        : nullptr;
#endif
    if (display)
        wl_display_roundtrip(display);
}

} // namespace ui
