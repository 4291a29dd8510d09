// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// Whether the Wayland compositor named by the environment draws the title
// bars of windows itself, as KDE's and sway do. Offering the xdg-decoration
// protocol is not enough: a compositor may offer it and still ask each window
// to draw its own. So this asks as a window would, for a toplevel of its own
// that never shows, over a connection of its own, which it closes again.
// False where there is no compositor to ask.
bool compositorDrawsTitleBars();

} // namespace ui
