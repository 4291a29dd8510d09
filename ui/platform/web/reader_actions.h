// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QAccessibleInterface;

namespace ui {

// What a screen reader does to a control's element in the page, done through
// the control's own accessible actions, as AT-SPI would ask for it on Linux.

// A click on a button presses it; a click or change on any other element
// toggles its control (checks a radio, chooses a list's value).
void actOnClick(QAccessibleInterface* control);

// A list is chosen from by the keys that choose in it on the desktop: the
// arrows, Home, End and a value's first character. Whether the key was one
// of those, so that the page does nothing else with it.
bool chooseByKey(QAccessibleInterface* list, const std::string& key);

} // namespace ui
