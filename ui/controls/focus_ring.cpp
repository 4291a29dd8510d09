// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/focus_ring.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>

namespace ui {

namespace {

constexpr int kRingWidth = 2;

QStyleOptionButton optionOf(const QRadioButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return option;
}

QRect markOf(const QRadioButton& button)
{
    const QStyleOptionButton option = optionOf(button);
    return button.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button);
}

QRect captionOf(const QRadioButton& button)
{
    const QStyleOptionButton option = optionOf(button);
    const QRect contents = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    return button.style()->itemTextRect(button.fontMetrics(), contents, Qt::AlignLeft | Qt::AlignVCenter, true,
                                        button.text());
}

// What the ring goes around, in the control's own coordinates: the whole
// control, or of an option button the stretch from its mark to the end of its
// caption, since its rectangle reaches on under the next button.
QRect surroundedPart(const QWidget& control)
{
    const auto* button = qobject_cast<const QRadioButton*>(&control);
    if (!button)
        return control.rect();
    const QRect shown = markOf(*button) | captionOf(*button);
    return QRect(QPoint(shown.left(), 0), QPoint(shown.right(), control.height() - 1));
}

// The marks and captions of the option buttons beside the control, in the
// coordinates of its parent.
QRegion neighbouringMarksAndCaptions(const QWidget& control)
{
    QRegion marks;
    if (!qobject_cast<const QRadioButton*>(&control))
        return marks;
    for (const QRadioButton* button : control.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        marks += markOf(*button).translated(button->pos());
        marks += captionOf(*button).translated(button->pos());
    }
    return marks;
}

} // namespace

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

FocusRing::FocusRing(QWidget* window)
    : QFocusFrame(window)
{
    hide();
}

void FocusRing::surround(QWidget* control)
{
    control->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        showAround(*static_cast<QWidget*>(watched));
    else if (event->type() == QEvent::FocusOut)
        hide();
    return QFocusFrame::eventFilter(watched, event);
}

void FocusRing::showAround(const QWidget& control)
{
    const QWidget& window = *parentWidget();
    const QRect part = surroundedPart(control);
    const QRect ring(control.mapTo(&window, part.topLeft()), part.size());
    setGeometry(ring.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth));
    const QPoint parentOrigin = control.parentWidget()->mapTo(&window, QPoint());
    spared_ = neighbouringMarksAndCaptions(control).translated(parentOrigin - pos());
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRegion(QRegion(rect()) - spared_);
    drawFocusRing(painter, rect(), palette());
}

} // namespace ui
