// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/web/reader_actions.h"

#include <QAccessible>
#include <QString>

#include <algorithm>

namespace ui {

void actOnClick(QAccessibleInterface* control)
{
    QAccessibleActionInterface* actions = control->actionInterface();
    if (!actions)
        return;
    const QString action = control->role() == QAccessible::Button ? QAccessibleActionInterface::pressAction()
                                                                  : QAccessibleActionInterface::toggleAction();
    if (actions->actionNames().contains(action))
        actions->doAction(action);
}

bool chooseByKey(QAccessibleInterface* list, const std::string& key)
{
    QAccessibleTableInterface* table = list->tableInterface();
    if (!table || table->rowCount() == 0)
        return false;
    const QList<int> selected = table->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.first();
    int next = -1;
    if (key == "ArrowDown")
        next = std::min(row + 1, table->rowCount() - 1);
    else if (key == "ArrowUp")
        next = std::max(row - 1, 0);
    else if (key == "Home")
        next = 0;
    else if (key == "End")
        next = table->rowCount() - 1;
    else {
        const QString typed = QString::fromStdString(key);
        for (int i = 0; i < list->childCount() && next < 0; ++i) {
            QAccessibleInterface* item = list->child(i);
            if (typed.size() == 1 && item && item->text(QAccessible::Name).startsWith(typed, Qt::CaseInsensitive))
                next = i;
        }
        if (next < 0)
            return false;
    }
    if (next != row)
        table->selectRow(next);
    return true;
}

} // namespace ui
