#pragma once

class QButtonGroup;

namespace ui {

// Tab lands on the checked button of an option group, as on other desktops,
// not on whichever button last had the focus. The arrow keys still move
// within the group.
void keepTabStopOnCheckedButton(QButtonGroup* group);

} // namespace ui
