// SPDX-License-Identifier: GPL-3.0-or-later
// The window system where Qt has only one (Windows): nothing to choose, and
// the system draws the title bar the window asks for.
#include "window_system.h"

#include <QWidget>

namespace ui {

void chooseWindowSystem() {}

std::unique_ptr<QWidget> showWithTitleBar(QWidget& window)
{
    window.show();
    return nullptr;
}

} // namespace ui
