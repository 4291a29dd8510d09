/*
 * Resets the focus policies of a button group whenever one of its buttons becomes checked, leaving
 * Tab only the checked one.
 */
#include "option_tab_stop.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace ui {

void keepTabStopOnCheckedButton(QButtonGroup* group)
{
    QObject::connect(group, &QButtonGroup::idToggled, group, [group](int, bool checked) {
        if (!checked)
            return;
        for (QAbstractButton* button : group->buttons())
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    });
}

} // namespace ui
