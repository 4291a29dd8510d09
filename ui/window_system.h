// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ui {

// Chooses the window system the program runs on, where there is a choice,
// unless the user has chosen with QT_QPA_PLATFORM. Call it before the
// application object exists. Each platform has a file of its own for it:
// window_system_linux.cpp, window_system_elsewhere.cpp.
void chooseWindowSystem();

// Shows the top-level window with the one title bar this window system gives
// it.
void showWithTitleBar(QWidget& window);

} // namespace ui
