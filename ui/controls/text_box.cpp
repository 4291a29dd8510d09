// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/text_box.h"

#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace ui {

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // setReadOnly leaves only mouse selection; keep Ctrl+A and Shift+arrows working too.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Keyboard selection makes Qt offer the box to input methods, whose text
    // it would then write in spite of the box being read-only.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
}

void TextBox::setPlainTextWithEndInView(const QString& text)
{
    setPlainText(text);
    // The box scrolls a whole row at a time, from the first one down.
    QScrollBar* rows = verticalScrollBar();
    rows->setValue(rows->minimum());
    // A text that ends in a line end ends in an empty row; its last line is the one before.
    QTextBlock last = document()->lastBlock();
    while (last.text().isEmpty() && last.previous().isValid())
        last = last.previous();
    while (rows->value() < rows->maximum()
           && blockBoundingGeometry(last).translated(contentOffset()).bottom() > viewport()->height())
        rows->setValue(rows->value() + 1);
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QPlainTextEdit::inputMethodQuery(query);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    event->ignore(); // nothing an input method composes is written here
}

} // namespace ui
