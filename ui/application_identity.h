// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;
class QIcon;

namespace ui {

// Name, version and icon under which the program presents itself to the desktop.
void applyApplicationIdentity(QApplication& application);

// The program's icon with every size it is drawn at, so that no size is a blown-up smaller one.
QIcon programIcon();

} // namespace ui
