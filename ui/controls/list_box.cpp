// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/list_box.h"

#include "ui/controls/focus_ring.h"

#include <QPainter>
#include <QScrollBar>

namespace ui {

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ListBox::selectRowInView);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::keepSelectionCurrentAndInView);
}

QString ListBox::selectedText() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // Ctrl+click and Ctrl+Space would toggle the item off; keep it selected instead.
    const auto flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    return flags;
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    // The viewport's size leaves out the border and scroll bar.
    const QSize row(viewport()->width(), viewport()->height());
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(row);
}

void ListBox::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    // Drawn after the base class, so that the row's highlight doesn't cover the ring.
    if (hasFocus()) {
        QPainter painter(viewport());
        drawFocusRing(painter, viewport()->rect(), palette());
    }
}

void ListBox::selectRowInView()
{
    // Invalid when the list is empty.
    const QModelIndex inView = indexAt(QPoint(0, 0));
    if (inView.isValid() && inView.row() != currentRow())
        setCurrentRow(inView.row());
}

void ListBox::keepSelectionCurrentAndInView(const QItemSelection& selected)
{
    // The row just selected wins; with none (the selection was taken away),
    // the current row is selected again.
    const QModelIndexList added = selected.indexes();
    // With row 0 current, selecting row 2 in code gives 2; clearing the selection gives the
    // current row.
    const QModelIndex wanted = added.isEmpty() ? currentIndex() : added.first();
    if (!wanted.isValid())
        return;
    const QModelIndexList held = selectionModel()->selectedIndexes();
    if (held.size() != 1 || held.first() != wanted || currentIndex() != wanted)
        selectionModel()->setCurrentIndex(wanted, QItemSelectionModel::ClearAndSelect);
    scrollTo(wanted);
}

} // namespace ui
