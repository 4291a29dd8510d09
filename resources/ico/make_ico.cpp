// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of at most 256 colours as a Windows icon file with one
// image: 8 bits a pixel with a colour table, and a mask for the transparent
// pixels, the form the Windows file manager has always accepted.
//
//   make-ico picture.xpm icon.ico

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr int kPaletteSize = 256;
constexpr int kHeaderSize = 6 + 16; // ICONDIR with one ICONDIRENTRY
constexpr int kInfoHeaderSize = 40; // BITMAPINFOHEADER

template <typename T>
void put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

QByteArray iconFile(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    const int xorRow = (width + 3) / 4 * 4;            // rows are padded to 4 bytes
    const int andRow = ((width + 31) / 32) * 4;        // one bit a pixel, padded likewise
    const int imageSize = kInfoHeaderSize + kPaletteSize * 4 + (xorRow + andRow) * height;

    QByteArray out;
    put<quint16>(out, 0);                               // reserved
    put<quint16>(out, 1);                               // an icon, not a cursor
    put<quint16>(out, 1);                               // one image
    out.append(char(width == 256 ? 0 : width));
    out.append(char(height == 256 ? 0 : height));
    out.append(char(0));                                // 0: the full 256 colours
    out.append(char(0));
    put<quint16>(out, 1);                               // planes
    put<quint16>(out, 8);                               // bits a pixel
    put<quint32>(out, quint32(imageSize));
    put<quint32>(out, quint32(kHeaderSize));

    put<quint32>(out, kInfoHeaderSize);
    put<qint32>(out, width);
    put<qint32>(out, 2 * height);                       // colour rows and mask rows
    put<quint16>(out, 1);
    put<quint16>(out, 8);
    put<quint32>(out, 0);                               // uncompressed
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
    for (int y = height - 1; y >= 0; --y) {             // bottom row first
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

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-ico picture.xpm icon.ico\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull() || source.width() > 256 || source.height() > 256) {
        std::fprintf(stderr, "make-ico: %s is not a picture of at most 256 by 256 pixels\n", argv[1]);
        return 1;
    }
    const QImage picture = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (picture.colorCount() > kPaletteSize) {
        std::fprintf(stderr, "make-ico: %s has more than 256 colours\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(iconFile(picture)) < 0 || !out.flush()) {
        std::fprintf(stderr, "make-ico: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
