// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace ui {

// The font every control of the window is drawn in: the family the window
// asks for where it is installed, otherwise the installed family of the same
// metrics that the font configuration would pick for it anyway.
QFont windowFont();

} // namespace ui
