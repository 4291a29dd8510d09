// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// Chooses X11 (through XWayland on a Wayland desktop) before native Wayland,
// unless the user has chosen with QT_QPA_PLATFORM. Natively, Qt 6.4 draws its
// own title bar on GNOME and weston, with minimise and maximise buttons that a
// fixed window cannot honour (weston ends the program when it does not fill
// the maximised area); under X11 the desktop draws the title bar the window
// asks for. Without XWayland the program still starts natively. Call it before
// the application object exists.
void preferX11WindowSystem();

} // namespace ui
