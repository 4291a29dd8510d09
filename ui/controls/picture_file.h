// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace ui {

// One of the program's own pictures, read in the format its name ends in.
QImage readPicture(const QString& resource);

// Its size in pixels, read from its header alone.
QSize pictureSize(const QString& resource);

} // namespace ui
