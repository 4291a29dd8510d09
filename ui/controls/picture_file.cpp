// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/picture_file.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <vector>

namespace ui {
namespace {

bool isPixelMap(const QString& resource)
{
    return resource.endsWith(QStringLiteral(".xpm"), Qt::CaseInsensitive);
}

// An XPM file is C source, and its picture is the list of its string
// literals: the header "width height colours characters-per-pixel", one line
// per colour, then one per row. The program's pictures use no escapes.
QByteArrayList pixelMapLines(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    QByteArrayList lines;
    for (qsizetype open = text.indexOf('"'); open >= 0;) {
        const qsizetype close = text.indexOf('"', open + 1);
        if (close < 0)
            break;
        lines.append(text.mid(open + 1, close - open - 1));
        open = text.indexOf('"', close + 1);
    }
    return lines;
}

// Width, height and number of colours from the header line.
std::vector<int> headerValues(const QByteArrayList& lines)
{
    std::vector<int> values;
    if (!lines.isEmpty())
        for (const QByteArray& field : lines.first().simplified().split(' '))
            values.push_back(field.toInt());
    return values;
}

} // namespace

QImage readPicture(const QString& resource)
{
    if (isPixelMap(resource)) {
        // Decoded by QImage itself: a QImageReader, even with the format named,
        // would first read the metadata of every image format plugin.
        const QByteArrayList lines = pixelMapLines(resource);
        const std::vector<int> header = headerValues(lines);
        // QImage reads as many lines as the header promises, so they must be there.
        if (header.size() < 4 || lines.size() < 1 + qsizetype(header[1]) + qsizetype(header[2]))
            return {};
        std::vector<const char*> array;
        for (const QByteArray& line : lines)
            array.push_back(line.constData());
        return QImage(array.data());
    }
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QSize pictureSize(const QString& resource)
{
    if (isPixelMap(resource)) {
        const std::vector<int> header = headerValues(pixelMapLines(resource));
        return header.size() < 4 ? QSize() : QSize(header[0], header[1]);
    }
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

} // namespace ui
