// SPDX-License-Identifier: GPL-3.0-or-later
// The window system on Linux desktops, X11 and Wayland.
#include "window_system.h"

#include <QByteArray>
#include <QWidget>
#include <QtGlobal>

namespace ui {

// X11 (through XWayland on a Wayland desktop) comes before native Wayland.
// Natively, Qt 6.4 draws its own title bar on GNOME and weston, with minimise
// and maximise buttons that a fixed window cannot honour (weston ends the
// program when it does not fill the maximised area); under X11 the desktop
// draws the title bar the window asks for. Without XWayland the program still
// starts natively.
void chooseWindowSystem()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

// The desktop's fonts serve.
void addFontsTheSystemLacks() {}

// The desktop's font settings decide the hinting.
void adjustWindowFont(QFont&) {}

void showWithTitleBar(QWidget& window)
{
    window.show();
}

} // namespace ui
