// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// Whether the Wayland compositor named by the environment offers to draw the
// title bars of windows (the xdg-decoration protocol), as KDE's and sway do,
// so that Qt leaves its own out. Asks over a connection of its own, which it
// closes again; false where there is no compositor to ask.
bool compositorDrawsTitleBars();

} // namespace ui
