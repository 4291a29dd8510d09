// SPDX-License-Identifier: GPL-3.0-or-later
// The window system on Windows, where Qt has only one: nothing to choose, and
// the system draws the title bar the window asks for.
#include "ui/desktop/window_system.h"

#include <QWidget>

namespace ui {

void chooseWindowSystem() { }

// The desktop's fonts serve.
void addFontsTheSystemLacks() { }

// The desktop's font settings decide the hinting.
void adjustWindowFont(QFont&) { }

std::unique_ptr<QWidget> showWithTitleBar(QWidget& window)
{
    window.show();
    return nullptr;
}

void settleWindowSystem() { }

} // namespace ui
