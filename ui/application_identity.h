#pragma once

class QApplication;

namespace ui {

// Name, version and icon under which the program presents itself to the desktop.
void applyApplicationIdentity(QApplication& application);

} // namespace ui
