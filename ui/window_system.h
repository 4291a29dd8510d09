// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QWidget;

namespace ui {

// Chooses the window system the program runs on, where there is a choice,
// unless the user has chosen with QT_QPA_PLATFORM. Call it before the
// application object exists. Each platform has a file of its own for it:
// window_system_linux.cpp, window_system_elsewhere.cpp.
void chooseWindowSystem();

// Shows the top-level window with the one title bar this window system gives
// it. Where the program draws that bar itself, the returned window holds the
// given one inside, below its caption, and gives it back when it is
// destroyed; keep it for as long as the window shows. Otherwise it is null.
std::unique_ptr<QWidget> showWithTitleBar(QWidget& window);

} // namespace ui
