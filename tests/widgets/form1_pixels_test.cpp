// SPDX-License-Identifier: GPL-3.0-or-later
// What the eye sees, pixel by pixel, at the screen's scale: neutral borders,
// whole option marks, a notation picture that meets its border, and a focus
// indicator that stands out on every control that takes the focus.

#include "tests/support/contrast.h"
#include "tests/support/form1_fixture.h"

#include "ui/controls/picture_box.h"

#include <QAbstractItemView>
#include <QApplication>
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

// What a control shows, in its own logical pixels: of an option button, its
// mark and caption over the button's height (the rest lies under the next
// button); of a list, its value row; of any other control, all of it.
QRect shownPartOf(QWidget& widget)
{
    if (auto* button = qobject_cast<QRadioButton*>(&widget)) {
        const QRect shown = markOf(*button) | captionOf(*button);
        return QRect(shown.left(), 0, shown.width(), button->height());
    }
    if (auto* list = qobject_cast<QAbstractItemView*>(&widget))
        return list->viewport()->geometry();
    return widget.rect();
}

// What no focus indicator may cover, in the control's own logical pixels, as
// the control paints it with the focus: an option button's mark and caption;
// a push button or text box whole, with its caption, text and scroll bar.
// Lists and the notation box draw their indicator themselves.
QList<QRect> keptAsPainted(QWidget& widget)
{
    if (auto* button = qobject_cast<QRadioButton*>(&widget))
        return {markOf(*button), captionOf(*button)};
    if (qobject_cast<QAbstractItemView*>(&widget) || qobject_cast<ui::PictureBox*>(&widget))
        return {};
    return {widget.rect()};
}

struct Area {
    QWidget* widget;
    QRect rect; // in the widget's logical pixels
};

// What the focus leaves as it was without it: the notation box's picture,
// and the marks and captions of the option buttons beside a focused one.
QList<Area> keptAsBefore(QWidget& widget)
{
    if (auto* box = qobject_cast<ui::PictureBox*>(&widget))
        return {{box, box->contentsRect()}};
    QList<Area> kept;
    if (!qobject_cast<QRadioButton*>(&widget))
        return kept;
    for (QRadioButton* other : widget.parentWidget()->findChildren<QRadioButton*>()) {
        if (other != &widget)
            kept << Area{other, markOf(*other)} << Area{other, captionOf(*other)};
    }
    return kept;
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
    QTest::addColumn<int>("function");  // chosen first, unless -1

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
    QVERIFY2(
        tinted == 0,
        qPrintable(
            u"%1 green pixels, the first at device pixel %2, %3: %4"_s.arg(tinted).arg(first.x()).arg(first.y()).arg(
                QColor(shot.pixel(first)).name())));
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
    for (const auto name :
         {"Picture1(6)", "List1(0)", "List1(1)", "List1(2)", "Command1(0)", "Command1(1)", "Text1(0)", "Text1(1)"})
        QTest::newRow(name) << QString::fromLatin1(name);
    // Each option button as the checked one, its group's tab stop.
    for (int i = 0; i < 2; ++i)
        QTest::addRow("Option1(%d)", i) << u"Option1(%1)"_s.arg(i);
    for (int i = 0; i < 6; ++i)
        QTest::addRow("Option2(%d)", i) << u"Option2(%1)"_s.arg(i);
}

// The focus indicator, as the focused window shows it against the same
// window with no control focused: pixels that change by a contrast of at
// least 3:1, at least as many as a solid ring one pixel wide around the
// control would have, on every row and every column of what the control
// shows (a list's row beside its scroll bar; an option button's mark and
// caption; the whole of any other control), within two pixels around it.
// The indicator leaves the control's caption and mark as the control paints
// them, and the marks and captions of option buttons beside it as they were.
void Form1PixelsTest::focusIsShownAllAroundTheControl()
{
    QFETCH(QString, name);

    QWidget* widget = control(name);
    if (qobject_cast<QRadioButton*>(widget))
        QTest::mouseClick(widget, Qt::LeftButton);
    QVERIFY(QApplication::focusWidget());
    QApplication::focusWidget()->clearFocus();
    const QImage before = shotOf(*form);
    // As a Tab key leaves it, so that the style shows its own keyboard focus too.
    form->setAttribute(Qt::WA_KeyboardFocusChange);
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
    const QImage focused = shotOf(*form);
    const QImage alone = shotOf(*widget);

    constexpr int kReach = 2;
    const QRect area = shownPartOf(*widget);
    const QRect pixels = devicePixelsInside(*widget, area, scale());
    const QRect around = devicePixelsInside(*widget, area.adjusted(-kReach, -kReach, kReach, kReach), scale());
    const QRect counted =
        devicePixelsInside(*widget, widget->rect().adjusted(-kReach, -kReach, kReach, kReach), scale()) | around;
    QList<bool> rowShows(pixels.height()), columnShows(pixels.width());
    int strong = 0;
    for (int y = counted.top(); y <= counted.bottom(); ++y) {
        for (int x = counted.left(); x <= counted.right(); ++x) {
            if (contrast(QColor(before.pixel(x, y)), QColor(focused.pixel(x, y))) < 3.0)
                continue;
            ++strong;
            if (around.contains(x, y) && y >= pixels.top() && y <= pixels.bottom())
                rowShows[y - pixels.top()] = true;
            if (around.contains(x, y) && x >= pixels.left() && x <= pixels.right())
                columnShows[x - pixels.left()] = true;
        }
    }
    const int needed = int(std::ceil(2 * (widget->width() + widget->height()) * scale() * scale()));
    qInfo("%s: %d strong device pixels, %d needed", qPrintable(name), strong, needed);
    QVERIFY2(strong >= needed, qPrintable(u"%1 strong pixels of %2 needed"_s.arg(strong).arg(needed)));
    QVERIFY2(!rowShows.contains(false),
             qPrintable(u"%1 of %2 rows show no focus"_s.arg(rowShows.count(false)).arg(rowShows.size())));
    QVERIFY2(!columnShows.contains(false),
             qPrintable(u"%1 of %2 columns show no focus"_s.arg(columnShows.count(false)).arg(columnShows.size())));

    const QPoint origin = devicePixelsInside(*widget, widget->rect(), scale()).topLeft();
    for (const QRect kept : keptAsPainted(*widget)) {
        const QRect keptPixels = devicePixelsInside(*widget, kept, scale());
        QVERIFY(!keptPixels.isEmpty());
        QCOMPARE(focused.copy(keptPixels), alone.copy(keptPixels.translated(-origin)));
    }
    for (const auto& [other, kept] : keptAsBefore(*widget)) {
        const QRect keptPixels = devicePixelsInside(*other, kept, scale());
        QVERIFY(!keptPixels.isEmpty());
        QVERIFY2(focused.copy(keptPixels) == before.copy(keptPixels), qPrintable(other->objectName()));
    }
}

QTEST_MAIN(Form1PixelsTest)
#include "form1_pixels_test.moc"
