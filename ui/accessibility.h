// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPlainTextEdit;

namespace ui {

// Gives screen readers the program's own accessible interfaces: the window
// as a frame named by its caption, text boxes that stay read-only on the
// accessibility bus too, and lists whose items tell truly whether they show
// and have the focus, and whose focus names their value. Safe to call more
// than once.
void installAccessibleInterfaces();

// A screen reader follows the focus, which stays on the button that was
// pressed, so a report written elsewhere would go unheard. Each report
// written into the box is therefore also shown to screen readers as a
// notification, which they read out wherever the focus is.
void announceReports(QPlainTextEdit* report);

} // namespace ui
