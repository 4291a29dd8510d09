// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFont;
class QWidget;

namespace ui {

// Chooses the window system the program runs on, where there is a choice,
// unless the user has chosen with QT_QPA_PLATFORM. Call it before the
// application object exists. Each platform has a file of its own for it:
// window_system_linux.cpp, window_system_web.cpp, window_system_elsewhere.cpp.
void chooseWindowSystem();

// Gives the program the fonts that this window system does not offer. Call it
// once the application object exists, before any window is made.
void addFontsTheSystemLacks();

// Sets what the window system leaves unset in the window's font.
void adjustWindowFont(QFont& font);

// Shows the top-level window with the one title bar this window system gives
// it.
void showWithTitleBar(QWidget& window);

} // namespace ui
