// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

class QWidget;

namespace ui {

// The colours of a plain light desktop, for whatever the window's own table
// leaves open: text, text boxes, scroll bars, borders and the selection.
// Every role is set, so none comes from the desktop, whose palette (and the
// style's standard one, which follows it) may be dark.
QPalette lightPalette();

// Fusion draws the outlines of frames, scroll bars and option marks in a
// darker shade of the Window role. A control sitting on a coloured surface
// inherits that surface's colour in the role, and its borders come out
// tinted; this gives the control the light desktop's Window colour back, so
// its borders are neutral grey. The control's own background lies in another
// role (Base for text and lists, Button for option buttons) and stays.
// The control also fills its rectangle with that grey first: on a scaled
// screen the style's one-device-pixel outlines leave the outermost pixels
// unpainted, which would show the surface's colour as a ring.
void keepBordersNeutral(QWidget* control);

} // namespace ui
