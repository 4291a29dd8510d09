// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFocusFrame>
#include <QRegion>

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

// The same ring for the controls that leave no room for one inside: drawn on
// the window, above every control, just outside the focused one. An option
// button's ring goes around its mark and caption, and spares the marks and
// captions of the buttons beside it where they come too close.
//
// A QFocusFrame placed by hand: screen readers pass over it, the mouse goes
// through it and it never takes the focus. Its own placement, from the
// style's margins, is not used.
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    explicit FocusRing(QWidget* window);

    // Shows the ring around the control whenever the control has the focus.
    void surround(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showAround(const QWidget& control);

    QRegion spared_; // in the ring's own coordinates
};

} // namespace ui
