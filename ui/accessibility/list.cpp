// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/list.h"

#include "ui/controls/list_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <map>

namespace ui {
namespace {

// Declared ahead of the list, which creates and recognises its items; the two methods that need
// the full class are defined below it.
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
    // The items are registered with QAccessible and do not go away with the list's interface by
    // themselves.
    ~ListAccessible() override { forgetItems(); }

    ListBox* list() const { return static_cast<ListBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // A description set on the widget itself wins over the selected value.
        if (t == QAccessible::Description && list()->accessibleDescription().isEmpty())
            return list()->selectedText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return list()->count(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // Takes screen coordinates, while indexAt() wants the viewport's. A point outside the viewport
    // or below the last row finds no item.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = list()->indexAt(local);
        return list()->viewport()->rect().contains(local) && index.isValid() ? child(index.row()) : nullptr;
    }

    // The cast matters: with several base classes the table part lies at its own address, and the
    // caller gets only a void pointer.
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
    // A cell is the same object as the child of that row, so both ways of reaching a value give
    // one interface.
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
    // The selection model is the one source for the selected rows, cells and their counts; with
    // nothing selected they are all empty or 0.
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex& index : list()->selectionModel()->selectedRows())
            rows.append(index.row());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    // item() gives null for a row out of range, which counts as not selected.
    bool isRowSelected(int row) const override
    {
        const QListWidgetItem* item = list()->item(row);
        return item && item->isSelected();
    }
    // True means that the row exists, even if it was already the current one.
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
    // Items are known by row number, and after a change a row may hold another value. All are
    // dropped and child() makes new ones on demand, so a pointer to an item must not be kept
    // across a change.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetItems(); }

private:
    // The map is cleared along with the interfaces; otherwise child() would look up ids that no
    // longer exist.
    void forgetItems()
    {
        for (const auto& [row, id] : items_)
            QAccessible::deleteAccessibleInterface(id);
        items_.clear();
    }

    // Row to registered id, filled by child() as rows are asked for; mutable because child() is
    // const.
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

    // Checked against the list as it is now: an item for row 4 becomes invalid when only 3 values
    // remain, or when the list is destroyed and the pointer turns null.
    bool isValid() const override { return list_ && row_ < list_->count(); }
    // A list row is no QObject, so the item is known to QAccessible by its registered id alone.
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
    void setText(QAccessible::Text, const QString&) override { }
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
        // Nothing below may run for a stale item, as item() would have no row to return.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = item()->isSelected();
        // The keyboard focus belongs to the list widget; the current row stands for it only while
        // the list has it.
        state.focused = list_->hasFocus() && list_->currentRow() == row_;
        state.invisible = !list_->isVisible();
        // A row that shows only in part still intersects the viewport and is not offscreen.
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
    // Has the same effect as selectRow() on the list. Other action names and stale items are
    // ignored.
    void doAction(const QString& actionName) override
    {
        if (actionName == toggleAction() && isValid())
            list_->setCurrentRow(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Does not check anything itself: callers ask isValid() first, since the list may be gone or
    // shorter.
    QListWidgetItem* item() const { return list_->item(row_); }

    // Becomes null when the widget is destroyed, so an item that is still registered can tell.
    QPointer<ListBox> list_;
    int row_;
};

// Creates the item at the first request and registers it, which hands it to QAccessible; later
// requests for the row find the same object through its id. The range check comes first, so no
// item is made for a row that does not exist.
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
    // The cast gives null for a null child or another kind of interface. The parent check turns
    // away items of other lists, whose row numbers would look just as valid here.
    const auto* item = dynamic_cast<const ListItemAccessible*>(child);
    return item && item->parent() == this ? item->row() : -1;
}

} // namespace

// Makes a new interface at each call, for the factory to hand to Qt, which keeps and deletes it.
// Other code should ask QAccessible for the list's interface, because indexOfChild() compares
// against that very object.
QAccessibleInterface* makeListAccessible(ListBox* list)
{
    return new ListAccessible(list);
}

} // namespace ui
