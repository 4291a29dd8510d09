// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ui {

// In a web page, the window is pixels on a canvas, which screen readers cannot
// read. This keeps in the page, behind the canvas, one element for each
// control the window's accessible interfaces show (the very interfaces that
// serve AT-SPI on Linux), with their names, roles and states, and does what
// a screen reader asks of an element through the control's own actions. Call
// it once the window shows.
void mirrorControlsInPage(QWidget& window);

} // namespace ui
