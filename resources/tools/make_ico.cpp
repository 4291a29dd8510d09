// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures as one Windows icon file, in the order given. Pictures of
// at most 256 colours become 8-bit images with a colour table and a mask for
// the transparent pixels, the form that every version of the Windows file
// manager reads; PNG files go in as they are, which is how Windows takes its
// 256-pixel images.
//
//   make-ico icon.ico picture...

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr int kPaletteSize = 256;
constexpr int kDirectorySize = 6;   // ICONDIR
constexpr int kEntrySize = 16;      // ICONDIRENTRY
constexpr int kInfoHeaderSize = 40; // BITMAPINFOHEADER

template <typename T>
void put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QByteArray data;
};

// The image as an ICO holds it: a bitmap header, the colour table, the colour
// rows and the mask rows, each bottom row first.
QByteArray bitmapImage(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    const int xorRow = (width + 3) / 4 * 4;     // rows are padded to 4 bytes
    const int andRow = ((width + 31) / 32) * 4; // one bit a pixel, padded likewise

    QByteArray out;
    put<quint32>(out, kInfoHeaderSize);
    put<qint32>(out, width);
    put<qint32>(out, 2 * height); // colour rows and mask rows
    put<quint16>(out, 1);
    put<quint16>(out, 8);
    put<quint32>(out, 0); // uncompressed
    put<quint32>(out, quint32((xorRow + andRow) * height));
    put<qint32>(out, 0);
    put<qint32>(out, 0);
    put<quint32>(out, kPaletteSize);
    put<quint32>(out, 0);

    const QList<QRgb> colours = picture.colorTable();
    for (int i = 0; i < kPaletteSize; ++i) {
        // Transparent pixels are black in the colour rows and set in the mask.
        const QRgb colour = i < colours.size() && qAlpha(colours[i]) != 0 ? colours[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append(char(0));
    }

    auto transparent = [&](int x, int y) { return qAlpha(picture.pixel(x, y)) == 0; };
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(xorRow, '\0');
        for (int x = 0; x < width; ++x)
            row[x] = char(picture.pixelIndex(x, y));
        out.append(row);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < width; ++x) {
            if (transparent(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

// Windows reads PNG icon images only as 8 bits a channel with alpha.
bool isRgbaPng(const QByteArray& bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return bytes.startsWith(signature) && bytes.size() > 25 && bytes[24] == 8 && bytes[25] == 6;
}

bool readImage(const char* path, IconImage& image)
{
    const QString name = QString::fromLocal8Bit(path);
    const QImage source(name);
    if (source.isNull() || source.width() > 256 || source.height() > 256) {
        std::fprintf(stderr, "make-ico: %s is not a picture of at most 256 by 256 pixels\n", path);
        return false;
    }
    image.width = source.width();
    image.height = source.height();
    if (name.endsWith(QLatin1String(".png"))) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make-ico: cannot read %s\n", path);
            return false;
        }
        image.data = file.readAll();
        if (!isRgbaPng(image.data)) {
            std::fprintf(stderr, "make-ico: %s is not an 8-bit RGBA PNG\n", path);
            return false;
        }
        image.bitsPerPixel = 32;
        return true;
    }
    const QImage picture = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (picture.colorCount() > kPaletteSize) {
        std::fprintf(stderr, "make-ico: %s has more than 256 colours\n", path);
        return false;
    }
    image.bitsPerPixel = 8;
    image.data = bitmapImage(picture);
    return true;
}

QByteArray iconFile(const QList<IconImage>& images)
{
    QByteArray out;
    put<quint16>(out, 0); // reserved
    put<quint16>(out, 1); // an icon, not a cursor
    put<quint16>(out, quint16(images.size()));
    quint32 offset = quint32(kDirectorySize + kEntrySize * images.size());
    for (const IconImage& image : images) {
        out.append(char(image.width == 256 ? 0 : image.width));
        out.append(char(image.height == 256 ? 0 : image.height));
        out.append(char(0)); // 0: 256 colours or more
        out.append(char(0));
        put<quint16>(out, 1); // planes
        put<quint16>(out, quint16(image.bitsPerPixel));
        put<quint32>(out, quint32(image.data.size()));
        put<quint32>(out, offset);
        offset += quint32(image.data.size());
    }
    for (const IconImage& image : images)
        out.append(image.data);
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-ico icon.ico picture...\n");
        return 2;
    }
    QList<IconImage> images;
    for (int i = 2; i < argc; ++i) {
        IconImage image;
        if (!readImage(argv[i], image))
            return 1;
        images.append(image);
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(iconFile(images)) < 0 || !out.flush()) {
        std::fprintf(stderr, "make-ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
