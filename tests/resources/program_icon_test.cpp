// SPDX-License-Identifier: GPL-3.0-or-later
// The .ico made for Windows carries the window icon's pixels as an 8-bit icon.

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

// The first test reads the file's raw bytes, the second the picture that Qt decodes from it, since
// the decoded image need not tell how the file stores its pixels.
class ProgramIconTest : public QObject {
    Q_OBJECT
private slots:
    void headerDescribesOne256ColourImage()
    {
        QFile file(QString::fromUtf8(PROGRAM_ICON));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Reads two bytes, low byte first, on any machine. It checks no bounds, so the size check
        // has to come before its first use.
        const auto word = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
        // 22 bytes are the file header (6) and its one entry (16); the bitmap's own header takes
        // 40 more.
        QVERIFY(bytes.size() > 22 + 40);
        QCOMPARE(word(2), 1);                 // icon
        QCOMPARE(word(4), 1);                 // one image
        QCOMPARE(quint8(bytes[6]), 32);       // width
        QCOMPARE(quint8(bytes[7]), 32);       // height
        QCOMPARE(word(12), 8);                // bits a pixel
        QCOMPARE(word(22 + 14), 8);           // and the bitmap agrees
    }

    void pixelsMatchTheWindowIcon()
    {
        const QImage icon(QString::fromUtf8(PROGRAM_ICON), "ICO");
        const QImage window(u":/icon/hamburger.xpm"_s);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.size(), QSize(32, 32));
        bool transparentSeen = false;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb expected = window.pixel(x, y);
                const QRgb actual = icon.pixel(x, y);
                QCOMPARE(qAlpha(actual) == 0, qAlpha(expected) == 0);
                transparentSeen |= qAlpha(expected) == 0;
                // A fully transparent pixel shows no colour, so only its transparency is compared.
                // For the others alpha is forced to opaque: 0x80102030 and 0xff102030 count as
                // equal.
                if (qAlpha(expected) != 0)
                    QCOMPARE(actual | 0xff000000u, expected | 0xff000000u);
            }
        }
        // Without a transparent pixel in the window icon, the transparency comparison would prove
        // little.
        QVERIFY(transparentSeen);
    }
};

QTEST_GUILESS_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
