// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace ui {

QImage readPicture(const QString& resource)
{
    // Named, the format is one Qt reads itself. Left to detection, Qt would
    // first load every image plugin to ask whether it knows the file.
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace ui
