// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;

namespace ui {

class ListBox;

// A list of values as screen readers see it: its items tell truly whether
// they show and have the focus, and the list's description is its value.
QAccessibleInterface* makeListAccessible(ListBox* list);

} // namespace ui
