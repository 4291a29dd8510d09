// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_system.h"

#include <QByteArray>
#include <QtGlobal>

namespace ui {

void preferX11WindowSystem()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

} // namespace ui
