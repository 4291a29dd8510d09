// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/option_group_box.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace ui {

namespace {
constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;
} // namespace

OptionGroupBox::OptionGroupBox(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
{
}

void OptionGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The border runs through the middle of the caption's line.
    const QRect border = rect().adjusted(0, metrics.height() / 2, 0, 0);
    qDrawShadeRect(&painter, border, palette(), true, 1);

    const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding, metrics.height());
    painter.fillRect(caption, palette().brush(backgroundRole()));
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextHideMnemonic, palette(), isEnabled(), title(),
                          foregroundRole());
}

void OptionGroupBox::childEvent(QChildEvent* event)
{
    QGroupBox::childEvent(event);
    // A child is polished once it is in place, just before it first shows.
    if (!event->polished())
        return;
    QList<QAbstractButton*> buttons = findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(),
              [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
    for (QAbstractButton* button : buttons)
        button->raise(); // the one furthest right ends up in front
}

} // namespace ui
