// SPDX-License-Identifier: GPL-3.0-or-later
// On a scaled screen the window keeps its logical size and its pictures stay
// sharp: each is shown from its double-size drawing, not blown up.

#include "tests/support/form1_fixture.h"
#include "ui/desktop/application_identity.h"

#include "ui/controls/picture_box.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The drawing a screen of this scale should show: name.xpm, or name@2x.xpm where scaled.
QImage drawingFor(QString resource, qreal scale)
{
    if (scale > 1.0)
        resource.insert(resource.lastIndexOf(u'.'), u"@2x");
    const QImage drawing(resource);
    if (drawing.isNull())
        qFatal("no drawing %s", qPrintable(resource));
    return argb(drawing);
}

} // namespace

class Form1HighDpiTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    // As the program does: the window shows the application's icon.
    void initTestCase() { ui::applyApplicationIdentity(*qApp); }
    void init() { start(); }
    void cleanup() { stop(); }

    void windowKeepsItsLogicalSize();
    void notationIsShownFromTheDrawingForTheScale_data();
    void notationIsShownFromTheDrawingForTheScale();
    void iconHasADrawingForTheScale();

private:
    qreal scale() const { return qGuiApp->devicePixelRatio(); }
};

void Form1HighDpiTest::windowKeepsItsLogicalSize()
{
    qInfo("device pixel ratio %g", scale());
    QCOMPARE(form->size(), QSize(486, 387));
    QCOMPARE(control(u"Picture1(6)"_s)->geometry(), QRect(368, 128, 105, 28));
    QCOMPARE(form->grab().size(), (QSizeF(486, 387) * scale()).toSize());
}

void Form1HighDpiTest::notationIsShownFromTheDrawingForTheScale_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QSize>("logicalSize");

    QTest::newRow("Or") << 0 << u":/formulas/or.xpm"_s << QSize(101, 24);
    QTest::newRow("Nand") << 3 << u":/formulas/nand.xpm"_s << QSize(90, 24);
    QTest::newRow("Eqv") << 5 << u":/formulas/eqv.xpm"_s << QSize(104, 25);
}

void Form1HighDpiTest::notationIsShownFromTheDrawingForTheScale()
{
    QFETCH(int, function);
    QFETCH(QString, drawing);
    QFETCH(QSize, logicalSize);

    QTest::mouseClick(control(u"Option2(%1)"_s.arg(function)), Qt::LeftButton);
    auto* notation = control<ui::PictureBox>(u"Picture1(6)"_s);
    const QPixmap picture = notation->picture();
    QCOMPARE(picture.deviceIndependentSize().toSize(), logicalSize);
    QCOMPARE(notation->size(), logicalSize + QSize(4, 4));

    const QImage expected = drawingFor(drawing, scale());
    QCOMPARE(argb(picture.toImage()).size(), expected.size());
    QVERIFY(argb(picture.toImage()) == expected);

    // What reaches the screen, where every logical pixel is a whole number of
    // device pixels, is the drawing pixel for pixel inside the box's border.
    if (scale() != std::floor(scale()))
        return;
    const QImage shot = argb(form->grab().toImage());
    const QPoint inside = (QPointF(notation->pos() + QPoint(2, 2)) * scale()).toPoint();
    QImage shown = shot.copy(QRect(inside, expected.size()));
    shown.setDevicePixelRatio(expected.devicePixelRatio());
    QVERIFY(shown == expected);
}

void Form1HighDpiTest::iconHasADrawingForTheScale()
{
    // The window icon at its usual 32 logical pixels comes from the drawing at that many device pixels.
    const int side = scale() > 1.0 ? 64 : 32;
    const QString drawing = side == 64 ? u":/icon/hamburger-64.xpm"_s : u":/icon/hamburger.xpm"_s;
    const QPixmap icon = form->windowIcon().pixmap(QSize(32, 32), scale() > 1.0 ? 2.0 : 1.0);
    QCOMPARE(icon.size(), QSize(side, side));
    QImage pixels = argb(icon.toImage());
    pixels.setDevicePixelRatio(1.0);
    QVERIFY(pixels == argb(QImage(drawing)));
}

QTEST_MAIN(Form1HighDpiTest)
#include "form1_high_dpi_test.moc"
