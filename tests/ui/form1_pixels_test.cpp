// SPDX-License-Identifier: GPL-3.0-or-later
// What the eye sees, pixel by pixel, at the screen's scale: neutral borders,
// whole option marks, a notation picture that meets its border, and a focus
// indicator that stands out on the controls that draw their own.

#include "contrast.h"
#include "form1_fixture.h"

#include "picture_box.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QImage shotOf(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The device pixels that lie wholly inside an area given in a widget's own
// logical pixels, counted from the top left of the widget's window.
QRect devicePixelsInside(const QWidget& widget, QRect area, qreal scale)
{
    const QRectF logical = QRectF(area.translated(widget.mapTo(widget.window(), QPoint())));
    return QRect(QPoint(int(std::ceil(logical.left() * scale)), int(std::ceil(logical.top() * scale))),
                 QPoint(int(std::floor(logical.right() * scale)) - 1, int(std::floor(logical.bottom() * scale)) - 1));
}

// A shade of green: what the window's colour (0, 192, 0), and the style's
// outlines derived from it, leave where they show.
bool isGreenTinted(QRgb pixel)
{
    return qGreen(pixel) > std::max(qRed(pixel), qBlue(pixel)) + 16;
}

QRect markOf(QRadioButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button);
}

QRect captionOf(QRadioButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect contents = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    return button.style()->itemTextRect(button.fontMetrics(), contents, Qt::AlignLeft | Qt::AlignVCenter, true,
                                        button.text());
}

} // namespace

class Form1PixelsTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    void init()
    {
        start();
        QTest::mouseClick(control(u"Option1(1)"_s), Qt::LeftButton); // three inputs: the C list shows
    }
    void cleanup() { stop(); }

    void noGreenTintInsideTheControls_data();
    void noGreenTintInsideTheControls();
    void everyOptionMarkAndCaptionIsWhole_data();
    void everyOptionMarkAndCaptionIsWhole();
    void focusIsShownAllAroundTheControl_data();
    void focusIsShownAllAroundTheControl();

private:
    qreal scale() const { return qGuiApp->devicePixelRatio(); }
};

void Form1PixelsTest::noGreenTintInsideTheControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("markOnly"); // of an option button: only its mark
    QTest::addColumn<int>("function"); // chosen first, unless -1

    // Sunken borders and scroll bars.
    for (const auto name : {"Text1(0)", "Text1(1)", "List1(0)", "List1(1)", "List1(2)"})
        QTest::newRow(name) << QString::fromLatin1(name) << false << -1;
    for (int i = 0; i < 2; ++i)
        QTest::addRow("Option1(%d) mark", i) << u"Option1(%1)"_s.arg(i) << true << -1;
    for (int i = 0; i < 6; ++i)
        QTest::addRow("Option2(%d) mark", i) << u"Option2(%1)"_s.arg(i) << true << -1;
    // The notation box, with each size of picture: the picture meets its border.
    for (int function = 0; function < 6; ++function)
        QTest::addRow("Picture1(6) with function %d", function) << u"Picture1(6)"_s << false << function;
}

void Form1PixelsTest::noGreenTintInsideTheControls()
{
    QFETCH(QString, name);
    QFETCH(bool, markOnly);
    QFETCH(int, function);

    if (function >= 0)
        QTest::mouseClick(control(u"Option2(%1)"_s.arg(function)), Qt::LeftButton);
    QWidget* widget = control(name);
    const QRect inside = markOnly ? markOf(*qobject_cast<QRadioButton*>(widget)) : widget->rect();
    const QImage shot = shotOf(*form);
    const QRect pixels = devicePixelsInside(*widget, inside, scale());
    int tinted = 0;
    QPoint first;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (isGreenTinted(shot.pixel(x, y)) && tinted++ == 0)
                first = QPoint(x, y);
        }
    }
    QVERIFY2(tinted == 0, qPrintable(u"%1 green pixels, the first at device pixel %2, %3: %4"_s.arg(tinted)
                                         .arg(first.x()).arg(first.y()).arg(QColor(shot.pixel(first)).name())));
}

void Form1PixelsTest::everyOptionMarkAndCaptionIsWhole_data()
{
    QTest::addColumn<QString>("name");
    for (int i = 0; i < 2; ++i)
        QTest::addRow("Option1(%d)", i) << u"Option1(%1)"_s.arg(i);
    for (int i = 0; i < 6; ++i)
        QTest::addRow("Option2(%d)", i) << u"Option2(%1)"_s.arg(i);
}

// Where the button's rectangle overlaps a neighbour's, its mark and its
// caption still show in the window as the button paints them on its own.
void Form1PixelsTest::everyOptionMarkAndCaptionIsWhole()
{
    QFETCH(QString, name);

    auto* button = control<QRadioButton>(name);
    const QImage window = shotOf(*form);
    const QImage alone = shotOf(*button);
    const QPoint origin = devicePixelsInside(*button, button->rect(), scale()).topLeft();
    for (const QRect area : {markOf(*button), captionOf(*button)}) {
        const QRect pixels = devicePixelsInside(*button, area, scale());
        QVERIFY(!pixels.isEmpty());
        QCOMPARE(window.copy(pixels), alone.copy(pixels.translated(-origin)));
    }
}

void Form1PixelsTest::focusIsShownAllAroundTheControl_data()
{
    QTest::addColumn<QString>("name");
    for (const auto name : {"Picture1(6)", "List1(0)", "List1(1)", "List1(2)"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The focus indicator: pixels that change by a contrast of at least 3:1 when
// the control takes the focus, on every row and every column of the area that
// shows the control's value (a list's row, beside its scroll bar; the whole
// notation box), so that they go all around it.
void Form1PixelsTest::focusIsShownAllAroundTheControl()
{
    QFETCH(QString, name);

    QWidget* widget = control(name);
    control(u"Command1(0)"_s)->setFocus(Qt::TabFocusReason);
    const QImage before = shotOf(*form);
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
    const QImage focused = shotOf(*form);

    auto* list = qobject_cast<QAbstractScrollArea*>(widget);
    const QRect area = list ? list->viewport()->geometry() : widget->rect();
    const QRect pixels = devicePixelsInside(*widget, area, scale());
    QList<bool> rowShows(pixels.height()), columnShows(pixels.width());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (contrast(QColor(before.pixel(x, y)), QColor(focused.pixel(x, y))) >= 3.0)
                rowShows[y - pixels.top()] = columnShows[x - pixels.left()] = true;
        }
    }
    QVERIFY2(!rowShows.contains(false), qPrintable(u"%1 of %2 rows show no focus"_s.arg(rowShows.count(false))
                                                        .arg(rowShows.size())));
    QVERIFY2(!columnShows.contains(false), qPrintable(u"%1 of %2 columns show no focus"_s
                                                           .arg(columnShows.count(false)).arg(columnShows.size())));

    // The notation box shows its focus on its border; the picture stays as it is.
    if (auto* box = qobject_cast<ui::PictureBox*>(widget)) {
        const QRect picture = devicePixelsInside(*box, box->contentsRect(), scale());
        QCOMPARE(focused.copy(picture), before.copy(picture));
    }
}

QTEST_MAIN(Form1PixelsTest)
#include "form1_pixels_test.moc"
