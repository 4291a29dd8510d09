// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QButtonGroup;

namespace ui {

// Tab and Shift+Tab land on the checked button of an option group, as on
// other desktops. The arrow keys still move within the group.
void keepTabStopOnCheckedButton(QButtonGroup* group);

} // namespace ui
