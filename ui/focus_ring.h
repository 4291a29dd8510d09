// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;
class QPalette;
class QRect;

namespace ui {

// The focus indicator of the controls that draw their own: a solid ring, two
// pixels wide, just inside the rectangle, in the text colour. Dark on every
// colour around it (the window's green, white ground, the selection's blue),
// it stands out far beyond 3:1, where a style's ring in the selection colour
// would vanish on a selected row.
void drawFocusRing(QPainter& painter, const QRect& outer, const QPalette& palette);

} // namespace ui
