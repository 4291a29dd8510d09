// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_system.h"

#include <QByteArray>
#include <QtGlobal>

namespace ui {

void preferX11WindowSystem()
{
    // Only the Unix desktops other than macOS have X11 and Wayland to choose
    // from; elsewhere Qt's one platform (windows, cocoa) is the right one.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
#endif
}

} // namespace ui
