// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QFont;
class QWidget;

namespace ui {

// Chooses the window system the program runs on, where there is a choice,
// unless the user has chosen with QT_QPA_PLATFORM. Call it before the
// application object exists. Each platform has a file of its own for it in
// ui/platform/: linux/window_system_linux.cpp, web/window_system_web.cpp,
// windows/window_system_windows.cpp.
void chooseWindowSystem();

// Gives the program the fonts that this window system does not offer. Call it
// once the application object exists, before any window is made.
void addFontsTheSystemLacks();

// Sets what the window system leaves unset in the window's font.
void adjustWindowFont(QFont& font);

// Shows the top-level window with the one title bar this window system gives
// it. Where the program draws that bar itself, the returned window holds the
// given one inside, below its caption, and gives it back when it is
// destroyed; keep it for as long as the window shows. Otherwise it is null.
std::unique_ptr<QWidget> showWithTitleBar(QWidget& window);

// Lets the window system's own threads take their last turn on the
// program's connection while the application object still exists. Call it
// once the event loop has returned.
void settleWindowSystem();

} // namespace ui
