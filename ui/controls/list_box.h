// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace ui {

// A single-selection list whose selection the user can move but not remove.
// Each row is as tall as the list's view, so a list one row high shows
// exactly one item at a time, and that item is always the selected one:
// scrolling with the wheel or the scroll arrows selects the row it brings
// into view, as a spin box would, so the list never shows one value and
// holds another. Nor does a selection made in code or by a screen reader,
// which select without moving the current row: the selected row always
// becomes the current one and scrolls into view, and a selection that is
// taken away is given back. With the focus, a ring around the row shows it
// plainly, also on the selected row's colour.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    QString selectedText() const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void selectRowInView();
    void keepSelectionCurrentAndInView(const QItemSelection& selected);
};

} // namespace ui
