// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace ui {

// Every text the window shows is Bulgarian, Qt's own ones too (the text
// boxes' right-click menu, for one), whatever language the desktop speaks.
// Loads Qt's Bulgarian translation from where Qt keeps its translations; the
// application owns it.
void useBulgarianQtTexts(QApplication& application);

} // namespace ui
