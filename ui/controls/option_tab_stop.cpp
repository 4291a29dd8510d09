// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/option_tab_stop.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>

namespace ui {
namespace {

// Only the checked button is a tab stop; the others take the focus by click
// alone. Qt itself makes whichever button gains the focus the group's tab
// stop, which after a press released outside the button is not the checked
// one, so the tab stop is set again whenever the focus leaves the group's
// buttons and whenever the checked button changes.
class CheckedButtonTabStop : public QObject {
public:
    explicit CheckedButtonTabStop(QButtonGroup* group)
        : QObject(group)
        , group_(group)
    {
        for (QAbstractButton* button : group->buttons())
            button->installEventFilter(this);
        connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (checked)
                updateFocusPolicies();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            updateFocusPolicies();
        return QObject::eventFilter(watched, event);
    }

private:
    void updateFocusPolicies()
    {
        for (QAbstractButton* button : group_->buttons())
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }

    QButtonGroup* group_;
};

} // namespace

void keepTabStopOnCheckedButton(QButtonGroup* group)
{
    new CheckedButtonTabStop(group);
}

} // namespace ui
