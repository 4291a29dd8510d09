// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace ui {

// One of the program's own pictures, read in the format its name ends in.
QImage readPicture(const QString& resource);

} // namespace ui
