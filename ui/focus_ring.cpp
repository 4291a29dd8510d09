// SPDX-License-Identifier: GPL-3.0-or-later
#include "focus_ring.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace ui {

namespace {
constexpr int kRingWidth = 2;
}

void drawFocusRing(QPainter& painter, const QRect& outer, const QPalette& palette)
{
    // Filled rectangles, not pen lines: a cosmetic pen stays one device pixel
    // wide on a scaled screen, a rectangle scales with everything else.
    const QBrush ring = palette.brush(QPalette::WindowText);
    const QRect inner = outer.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), kRingWidth), ring);
    painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), kRingWidth), ring);
    painter.fillRect(QRect(outer.left(), inner.top(), kRingWidth, inner.height()), ring);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), kRingWidth, inner.height()), ring);
}

} // namespace ui
