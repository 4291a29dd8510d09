// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// Gives screen readers the program's own accessible interfaces: the window
// as a frame named by its caption, text boxes that stay read-only on the
// accessibility bus too, and lists whose items tell truly whether they show
// and have the focus, and whose focus names their value. Safe to call more
// than once.
void installAccessibleInterfaces();

} // namespace ui
