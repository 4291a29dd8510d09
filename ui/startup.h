// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/form1.h"

#include <memory>

class QApplication;

namespace ui {

// The program's start, in its one order: prepareStart() before the
// application object exists, startApplication() once it does, then a
// ShownWindow for as long as the event loop runs. Tests and tools that
// draw the window start it the same way.

// Chooses the window system and keeps the desktop's theme out of the window.
void prepareStart();

// The application as the program presents itself: its style (Fusion on
// every platform), name, version and font, Qt's texts in Bulgarian, the
// fonts the window system lacks and the accessible interfaces.
void startApplication(QApplication& application);

// The window on the screen, with the one title bar that the window system
// gives it, and the application's icon once the first frame is drawn. Where
// the program draws that title bar itself, the bar lives here too: keep the
// object until the event loop has returned.
class ShownWindow {
public:
    explicit ShownWindow(QApplication& application);
    ~ShownWindow();
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    Form1& form() { return form_; }

private:
    Form1 form_;
    std::unique_ptr<QWidget> titleBar_; // destroyed first: it holds form_ inside
};

} // namespace ui
