// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;

namespace ui {

class TextBox;

// A read-only text box as screen readers see it: its text can be read and
// selected, but nothing on the accessibility bus can write into it.
QAccessibleInterface* makeReadOnlyTextAccessible(TextBox* box);

} // namespace ui
