// SPDX-License-Identifier: GPL-3.0-or-later
// The .ico made for Windows carries the hand-drawn icons: the window icon's
// pixels first as an 8-bit image, then the other sizes, 256 as PNG.

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Reads the built icon afresh on each call. A file that cannot be opened gives an empty array,
// which fails the size check in directory() before a field is read.
QByteArray iconBytes()
{
    QFile file(QString::fromUtf8(PROGRAM_ICON));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The little-endian number at the offset. Bytes past the end count as 0, so
// that a file cut short fails the comparisons instead of being read beyond.
template <typename Number>
Number littleEndian(const QByteArray& bytes, qsizetype at)
{
    Number value = 0;
    for (qsizetype i = qsizetype(sizeof(Number)) - 1; i >= 0; --i) {
        const qsizetype place = at + i;
        const quint8 byte = place >= 0 && place < bytes.size() ? quint8(bytes.at(place)) : 0;
        value = Number(value << 8 | byte);
    }
    return value;
}

quint16 word(const QByteArray& bytes, qsizetype at)
{
    return littleEndian<quint16>(bytes, at);
}
quint32 dword(const QByteArray& bytes, qsizetype at)
{
    return littleEndian<quint32>(bytes, at);
}

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;

} // namespace

class ProgramIconTest : public QObject {
    Q_OBJECT
private slots:
    // Each row's index is a position in the icon's directory, so the order of the images is tested
    // as well as their content.
    void directory_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<QString>("source");
        QTest::newRow("32, the window icon, first") << 0 << 32 << 8 << u"hamburger.xpm"_s;
        QTest::newRow("16") << 1 << 16 << 8 << u"hamburger-16.xpm"_s;
        QTest::newRow("24") << 2 << 24 << 8 << u"hamburger-24.xpm"_s;
        QTest::newRow("48") << 3 << 48 << 8 << u"hamburger-48.xpm"_s;
        QTest::newRow("256, as PNG") << 4 << 256 << 32 << u"hamburger-256.png"_s;
    }

    // Each directory entry describes its image, and the image is the drawing's own pixels.
    void directory()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(int, bitsPerPixel);
        QFETCH(QString, source);
        const QByteArray bytes = iconBytes();
        QVERIFY(bytes.size() > kDirectorySize + 5 * kEntrySize);
        QCOMPARE(word(bytes, 2), 1); // icon
        QCOMPARE(word(bytes, 4), 5); // images
        const qsizetype entry = kDirectorySize + index * kEntrySize;
        QCOMPARE(quint8(bytes[entry]), size % 256); // width, 0 for 256
        QCOMPARE(quint8(bytes[entry + 1]), size % 256);
        QCOMPARE(word(bytes, entry + 6), bitsPerPixel);
        const quint32 length = dword(bytes, entry + 8);
        const quint32 offset = dword(bytes, entry + 12);
        QVERIFY(offset + length <= quint32(bytes.size()));
        const QByteArray image = bytes.mid(offset, length);

        const QImage expected(QString::fromUtf8(ICON_SOURCE_DIR "/") + source);
        QVERIFY(!expected.isNull());
        if (bitsPerPixel == 32) {
            QVERIFY(image.startsWith("\x89PNG"));
            QFile png(QString::fromUtf8(ICON_SOURCE_DIR "/") + source);
            QVERIFY(png.open(QIODevice::ReadOnly));
            QCOMPARE(image, png.readAll());
            return;
        }
        QCOMPARE(word(image, 14), 8); // and the bitmap agrees
        QImage actual;
        // An ICO of this one image, read back by Qt's own icon reader.
        QByteArray single = bytes.left(kDirectorySize);
        single[4] = 1;
        QByteArray directoryEntry = bytes.mid(entry, kEntrySize);
        qToLittleEndian<quint32>(kDirectorySize + kEntrySize, directoryEntry.data() + 12);
        single += directoryEntry + image;
        QVERIFY(actual.loadFromData(single, "ICO"));
        QCOMPARE(actual.size(), QSize(size, size));
        bool transparentSeen = false;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb wanted = expected.pixel(x, y);
                const QRgb got = actual.pixel(x, y);
                QCOMPARE(qAlpha(got) == 0, qAlpha(wanted) == 0);
                transparentSeen |= qAlpha(wanted) == 0;
                if (qAlpha(wanted) != 0)
                    QCOMPARE(got | 0xff000000u, wanted | 0xff000000u);
            }
        }
        QVERIFY(transparentSeen);
    }

    // The first image is the window's own icon, as the window shows it.
    void firstImageIsTheWindowIcon()
    {
        const QImage icon(QString::fromUtf8(PROGRAM_ICON), "ICO");
        const QImage window(u":/icon/hamburger.xpm"_s);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.size(), QSize(32, 32));
        // Images of different formats compare as unequal, so both are brought to one format first.
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32), window.convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_GUILESS_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
