// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "list_box.h"
#include "text_box.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include <map>

namespace ui {

// Stands for the report box's announcement of each new report; a plain
// object, so that it draws nothing.
class ReportNotice : public QObject {
    Q_OBJECT
public:
    explicit ReportNotice(QPlainTextEdit* report)
        : QObject(report)
    {
    }

    void announce()
    {
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent hidden(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        if (static_cast<QPlainTextEdit*>(parent())->document()->isEmpty())
            return;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
};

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
    void setText(QAccessible::Text, const QString&) override {}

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

class ListItemAccessible;

// A list of values, one selected. Its items are its only children; its
// description is the selected value, so that the focus reaching the list
// already says what it holds.
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListAccessible(ListBox* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }
    ~ListAccessible() override { forgetItems(); }

    ListBox* list() const { return static_cast<ListBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && list()->accessibleDescription().isEmpty())
            return list()->selectedText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return list()->count(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = list()->indexAt(local);
        return list()->viewport()->rect().contains(local) && index.isValid() ? child(index.row()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // One column of rows, of which exactly one is selected once the list has
    // a value. Selecting a row is choosing that value; nothing unselects.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return column == 0 && row >= 0 && row < list()->count() ? child(row) : nullptr;
    }
    int selectedCellCount() const override { return int(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows())
            cells.append(child(row));
        return cells;
    }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return 1; }
    int rowCount() const override { return list()->count(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex& index : list()->selectionModel()->selectedRows())
            rows.append(index.row());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        const QListWidgetItem* item = list()->item(row);
        return item && item->isSelected();
    }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= list()->count())
            return false;
        list()->setCurrentRow(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetItems(); }

private:
    void forgetItems()
    {
        for (const auto& [row, id] : items_)
            QAccessible::deleteAccessibleInterface(id);
        items_.clear();
    }

    mutable std::map<int, QAccessible::Id> items_;
};

// One value of a list. It shows only while its list shows and it lies in
// the list's view, and it has the focus only while its list has.
class ListItemAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    ListItemAccessible(ListBox* list, int row)
        : list_(list)
        , row_(row)
    {
    }

    int row() const { return row_; }

    bool isValid() const override { return list_ && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return list_ ? QAccessible::queryAccessibleInterface(list_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? item()->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || !list_->isVisible())
            return QRect(); // a hidden list's items are nowhere on the screen
        const QRect local = list_->visualItemRect(item());
        return QRect(list_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = item()->isSelected();
        state.focused = list_->hasFocus() && list_->currentRow() == row_;
        state.invisible = !list_->isVisible();
        state.offscreen = state.invisible || !list_->viewport()->rect().intersects(list_->visualItemRect(item()));
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return isValid() && item()->isSelected(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Toggling an item chooses it; a chosen value is never toggled off, as
    // Ctrl+click does not either.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& actionName) override
    {
        if (actionName == toggleAction() && isValid())
            list_->setCurrentRow(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QListWidgetItem* item() const { return list_->item(row_); }

    QPointer<ListBox> list_;
    int row_;
};

QAccessibleInterface* ListAccessible::child(int index) const
{
    if (index < 0 || index >= list()->count())
        return nullptr;
    auto found = items_.find(index);
    if (found == items_.end())
        found = items_.emplace(index, QAccessible::registerAccessibleInterface(new ListItemAccessible(list(), index)))
                    .first;
    return QAccessible::accessibleInterface(found->second);
}

int ListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* item = dynamic_cast<const ListItemAccessible*>(child);
    return item && item->parent() == this ? item->row() : -1;
}

// The notification that tells of a new report. It shows while the box holds
// a report; each report shows it anew.
class ReportNoticeAccessible : public QAccessibleObject {
public:
    explicit ReportNoticeAccessible(ReportNotice* notice)
        : QAccessibleObject(notice)
    {
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(report()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return report()->window()->windowHandle(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? report()->toPlainText().trimmed() : QString();
    }
    QRect rect() const override
    {
        return QRect(report()->mapToGlobal(QPoint(0, 0)), report()->size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !report()->isVisible() || report()->document()->isEmpty();
        state.offscreen = state.invisible;
        return state;
    }

private:
    QPlainTextEdit* report() const { return static_cast<QPlainTextEdit*>(object()->parent()); }
};

template <typename Widget>
bool isExactly(const QString& className, QObject* object)
{
    return className == QLatin1StringView(Widget::staticMetaObject.className()) && qobject_cast<Widget*>(object);
}

QAccessibleInterface* programInterface(const QString& className, QObject* object)
{
    if (isExactly<TextBox>(className, object))
        return new ReadOnlyTextAccessible(static_cast<TextBox*>(object));
    if (isExactly<ReportNotice>(className, object))
        return new ReportNoticeAccessible(static_cast<ReportNotice*>(object));
    if (isExactly<ListBox>(className, object))
        return new ListAccessible(static_cast<ListBox*>(object));
    // A top-level window, named by its caption; Qt takes a plain widget for a
    // filler. Asked for its own class only, so that any class with an
    // interface of Qt's (a dialog, a menu) keeps it.
    if (object->isWidgetType() && className == QLatin1StringView(object->metaObject()->className())) {
        auto* widget = static_cast<QWidget*>(object);
        if (widget->windowType() == Qt::Window)
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(programInterface); // Qt installs each factory only once
}

void announceReports(QPlainTextEdit* report)
{
    auto* notice = new ReportNotice(report);
    QObject::connect(report, &QPlainTextEdit::textChanged, notice, &ReportNotice::announce);
}

} // namespace ui

#include "accessibility.moc"
