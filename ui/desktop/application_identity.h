// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;
class QIcon;
class QWidget;

namespace ui {

// Name, version, font and icon under which the program presents itself to the desktop.
void applyApplicationIdentity(QApplication& application);

// All of it but the icon, which giveIconAfterFirstFrame then gives.
void applyApplicationIdentityButIcon(QApplication& application);

// Gives the application its icon once the window has drawn its first frame:
// decoding the drawings and handing them to the window system need not delay it.
void giveIconAfterFirstFrame(QApplication& application, QWidget& window);

// The program's icon with every size it is drawn at, so that no size is a blown-up smaller one.
QIcon programIcon();

} // namespace ui
