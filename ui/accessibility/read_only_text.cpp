// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/read_only_text.h"

#include "ui/accessibility/report_notice.h"
#include "ui/controls/text_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace ui {
namespace {

// A read-only text box: its text can be read, and selected as with the
// keyboard, but it offers no editable text, so nothing on the accessibility
// bus can write into it. Qt's own interface for QPlainTextEdit writes
// whatever it is told, read-only or not.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyTextAccessible(TextBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->toPlainText();
        return QAccessibleWidget::text(t);
    }
    // Where an object offers no editable text, Qt's bridge writes through
    // here instead; the box takes nothing from it.
    void setText(QAccessible::Text, const QString&) override { }

    // No viewport and no scroll bar containers, which would only claim the
    // box's focus for themselves; just the notice of a new report, if any.
    int childCount() const override { return int(notices().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<ReportNotice*> all = notices();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(notices().indexOf(qobject_cast<ReportNotice*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Selection and cursor, as the keyboard moves them.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = box()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection()) {
            *startOffset = *endOffset = 0;
            return;
        }
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(bounded(startOffset));
        cursor.setPosition(bounded(endOffset), QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(bounded(position));
        box()->setTextCursor(cursor);
    }

    // The text, by the same offsets as the document's positions.
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = box()->toPlainText();
        startOffset = qBound(0, startOffset, int(all.size()));
        endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->toPlainText().size()); }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(bounded(offset));
        QRect rect = box()->cursorRect(cursor);
        const QChar character = box()->document()->characterAt(cursor.position());
        rect.setWidth(box()->fontMetrics().horizontalAdvance(character));
        rect.moveTopLeft(box()->viewport()->mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        if (!box()->viewport()->rect().contains(local))
            return -1;
        return box()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The caret goes to the end and back to the start, which brings the
        // whole substring into view as far as it fits.
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(bounded(endIndex));
        box()->setTextCursor(cursor);
        cursor.setPosition(bounded(startIndex));
        box()->setTextCursor(cursor);
    }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QPlainTextEdit* box() const { return static_cast<QPlainTextEdit*>(widget()); }
    QList<ReportNotice*> notices() const { return box()->findChildren<ReportNotice*>(Qt::FindDirectChildrenOnly); }
    int bounded(int offset) const { return qBound(0, offset, characterCount()); }
};

} // namespace

QAccessibleInterface* makeReadOnlyTextAccessible(TextBox* box)
{
    return new ReadOnlyTextAccessible(box);
}

} // namespace ui
