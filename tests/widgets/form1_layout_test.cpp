// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it first shows: every control where it belongs, looking as it should.

#include "tests/support/contrast.h"
#include "tests/support/form1_fixture.h"
#include "ui/controls/picture_box.h"
#include "ui/desktop/application_identity.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Checks the form as it opens and in a few states reached by some clicks or keys: geometry,
// captions, colours, font, tab order, pictures and the read-only text boxes. Expected values
// mostly stand in the _data functions, and several of them use the control's object name as the
// row tag, which the test then looks up. init and cleanup run around each data row, so every row
// starts from the opening state. The application identity is applied once, before the first form
// is made. The title below is UTF-8 and is expected in the window title, the heading label and the
// assignment text.
constexpr auto kTitle = "Логически функции и таблици на истинност";

// Tries the caption-bearing classes in turn. QAbstractButton covers both the push buttons and the
// radio buttons, so these need no cases of their own.
QString captionOf(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    // Lists, text boxes and picture boxes end here. A null string compares equal to the "" in the
    // geometry table, and captionsFitTheirControls skips it as empty.
    return {};
}

// The colour at a point given in the window's logical pixels, whatever the scale.
QColor colourAt(QWidget& widget, QPoint point)
{
    // A grab is made in device pixels, so the logical point must be scaled: on a screen of ratio
    // 2, point (4, 30) is read at pixel (8, 60).
    const QImage shot = widget.grab().toImage();
    return shot.pixelColor((QPointF(point) * shot.devicePixelRatio()).toPoint());
}

} // namespace

// QObject has to stay the first base, as moc requires. The fixture is a private base and lends the
// tests form, control, start and stop.
class Form1LayoutTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    // As the program does: the window shows the application's icon.
    void initTestCase() { ui::applyApplicationIdentity(*qApp); }
    void init() { start(); }
    void cleanup() { stop(); }

    void windowIsFixedGreenAndTitled();
    void controlsStandWhereTheWindowPutsThem_data();
    void controlsStandWhereTheWindowPutsThem();
    void tabVisitsTheFocusableControlsInOrder_data();
    void tabVisitsTheFocusableControlsInOrder();
    void tabEntersAGroupAtItsCheckedButton();
    void controlsPaintTheirColours_data();
    void controlsPaintTheirColours();
    void chosenValueIsLightOnTheSelectionColour_data();
    void chosenValueIsLightOnTheSelectionColour();
    void everyControlUsesTheWindowFont();
    void captionsFitTheirControls();
    void formulaPicturesHaveTheirSizes_data();
    void formulaPicturesHaveTheirSizes();
    void assignmentTextHasItsFiveLines();
    void textBoxesCanBeCopiedButNotEdited_data();
    void textBoxesCanBeCopiedButNotEdited();
    void listsShowOneItemRowAtATime();
};

void Form1LayoutTest::windowIsFixedGreenAndTitled()
{
    QCOMPARE(form->size(), QSize(486, 387));
    // Minimum and maximum equal to the size are what keep the user from resizing the window.
    QCOMPARE(form->minimumSize(), QSize(486, 387));
    QCOMPARE(form->maximumSize(), QSize(486, 387));
    QCOMPARE(form->windowTitle(), QString::fromUtf8(kTitle));
    QCOMPARE(control<QLabel>(u"Label1(0)"_s)->text(), form->windowTitle());
    // Two bare spots near opposite corners: left of and above Frame1, and below and right of the
    // assignment box.
    QCOMPARE(colourAt(*form, {4, 30}), QColor(0, 192, 0));
    QCOMPARE(colourAt(*form, {480, 380}), QColor(0, 192, 0));
    QVERIFY(!form->windowIcon().isNull());
    // The ratio is fixed at 1.0 so that the icon matches the 32 pixel drawing on a scaled screen
    // too. Both sides are brought to one format, so that only the pixels are compared.
    QCOMPARE(form->windowIcon().pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(u":/icon/hamburger.xpm"_s).convertToFormat(QImage::Format_ARGB32));
}

void Form1LayoutTest::controlsStandWhereTheWindowPutsThem_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption");

    struct Row {
        const char* name;
        const char* container;
        QRect geometry;
        bool visible;
        const char* caption;
    };
    // As the window first shows: the notation box holds the Or picture and the C row is hidden.
    const Row rows[] = {
        {"Picture1(6)", "Form1", {368, 128, 105, 28}, true, ""},
        {"Picture1(5)", "Form1", {400, 208, 108, 29}, false, ""},
        {"Picture1(4)", "Form1", {384, 200, 108, 29}, false, ""},
        {"Picture1(3)", "Form1", {376, 192, 94, 28}, false, ""},
        {"Picture1(2)", "Form1", {368, 184, 94, 28}, false, ""},
        {"Picture1(1)", "Form1", {360, 176, 105, 28}, false, ""},
        {"Picture1(0)", "Form1", {352, 168, 105, 28}, false, ""},
        {"Command1(1)", "Form1", {80, 192, 65, 25}, true, "Чисти"},
        {"Command1(0)", "Form1", {8, 192, 65, 25}, true, "Сметни"},
        {"Frame2", "Form1", {168, 40, 313, 57}, true, "Вид логическа операция"},
        {"Option2(5)", "Frame2", {256, 24, 50, 25}, true, "Eqv"},
        {"Option2(4)", "Frame2", {208, 24, 50, 25}, true, "Xor"},
        {"Option2(3)", "Frame2", {152, 24, 57, 25}, true, "Nand"},
        {"Option2(2)", "Frame2", {104, 24, 50, 25}, true, "And"},
        {"Option2(1)", "Frame2", {56, 24, 50, 25}, true, "Nor"},
        {"Option2(0)", "Frame2", {8, 24, 50, 25}, true, "Or"},
        {"Frame1", "Form1", {16, 40, 137, 57}, true, "Брой променливи"},
        {"Option1(1)", "Frame1", {88, 24, 33, 19}, true, "3"},
        {"Option1(0)", "Frame1", {8, 24, 41, 19}, true, "2"},
        {"List1(2)", "Form1", {40, 160, 41, 23}, false, ""},
        {"List1(1)", "Form1", {40, 136, 41, 23}, true, ""},
        {"List1(0)", "Form1", {40, 112, 41, 23}, true, ""},
        {"Text1(1)", "Form1", {168, 104, 185, 113}, true, ""},
        {"Text1(0)", "Form1", {16, 224, 457, 145}, true, ""},
        {"Label1(5)", "Form1", {368, 104, 105, 25}, true, "Означение"},
        {"Label1(4)", "Form1", {96, 136, 65, 23}, true, "Or ="},
        {"Label1(3)", "Form1", {16, 160, 25, 23}, false, "C="},
        {"Label1(2)", "Form1", {16, 136, 25, 23}, true, "B="},
        {"Label1(1)", "Form1", {16, 112, 25, 23}, true, "A="},
        {"Label1(0)", "Form1", {32, 0, 409, 25}, true, kTitle},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.container) << row.geometry << row.visible
                                << QString::fromUtf8(row.caption);
}

void Form1LayoutTest::controlsStandWhereTheWindowPutsThem()
{
    QFETCH(QString, container);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(QString, caption);

    const QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    // The parent is checked along with the rectangle, because the same numbers in another
    // container would be another place in the window.
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(widget->geometry(), geometry);
    // isVisible is true only when the parents are shown as well, so this holds only for a form
    // that is on screen.
    QCOMPARE(widget->isVisible(), visible);
    QCOMPARE(captionOf(widget), caption);
}

void Form1LayoutTest::tabVisitsTheFocusableControlsInOrder_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("stops");

    // Tab enters an option group at its checked button; hidden controls are passed over.
    QTest::newRow("2 inputs, Or") << 0 << 0 << QStringList{u"Text1(1)"_s,    u"List1(0)"_s,    u"List1(1)"_s,
                                                           u"Option1(0)"_s,  u"Option2(0)"_s,  u"Command1(0)"_s,
                                                           u"Command1(1)"_s, u"Picture1(6)"_s, u"Text1(0)"_s};
    QTest::newRow("3 inputs, Nand") << 1 << 3 << QStringList{u"Text1(1)"_s,    u"List1(0)"_s,   u"List1(1)"_s,
                                                             u"List1(2)"_s,    u"Option1(1)"_s, u"Command1(0)"_s,
                                                             u"Command1(1)"_s, u"Option2(3)"_s, u"Picture1(6)"_s,
                                                             u"Text1(0)"_s};
    QTest::newRow("3 inputs, Eqv") << 1 << 5
                                   << QStringList{u"Text1(1)"_s,   u"List1(0)"_s,    u"List1(1)"_s,    u"List1(2)"_s,
                                                  u"Option1(1)"_s, u"Command1(0)"_s, u"Command1(1)"_s, u"Picture1(6)"_s,
                                                  u"Option2(5)"_s, u"Text1(0)"_s};
}

void Form1LayoutTest::tabVisitsTheFocusableControlsInOrder()
{
    QFETCH(int, inputs);
    QFETCH(int, function);
    QFETCH(QStringList, stops);

    // The form has to open with the focus here, before any click moves it.
    QCOMPARE(QApplication::focusWidget(), control(u"Text1(0)"_s));
    QTest::mouseClick(control(u"Option1(%1)"_s.arg(inputs)), Qt::LeftButton);
    QTest::mouseClick(control(u"Option2(%1)"_s.arg(function)), Qt::LeftButton);
    // The clicks above took the focus along, so it is put back where the expected round begins.
    control(u"Text1(0)"_s)->setFocus();

    QStringList visited;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        // The key goes to whichever control has the focus at that moment, as it would for a user,
        // so each step depends on the one before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, stops);
}

void Form1LayoutTest::tabEntersAGroupAtItsCheckedButton()
{
    // Pressing "Nand" and letting go outside it focuses Nand but leaves Or checked.
    auto* nand = control<QRadioButton>(u"Option2(3)"_s);
    QTest::mousePress(nand, Qt::LeftButton, {}, QPoint(5, 5));
    // Nand is 57 by 25 pixels, so (-100, 80) is well outside it. The press has already given it
    // the focus, but a release out there does not count as a click.
    QTest::mouseMove(nand, QPoint(-100, 80));
    QTest::mouseRelease(nand, Qt::LeftButton, {}, QPoint(-100, 80));
    QCOMPARE(QApplication::focusWidget(), nand);
    QVERIFY(control<QRadioButton>(u"Option2(0)"_s)->isChecked());

    control(u"Text1(0)"_s)->setFocus();
    QStringList visited;
    // With two inputs a full round is nine stops, so each control that Tab can reach is visited
    // once.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QVERIFY2(visited.contains(u"Option2(0)"_s), qPrintable(visited.join(u' ')));
    // Nand was the last in its group to have the focus, yet Tab must go by the checked button and
    // not by that.
    QVERIFY2(!visited.contains(u"Option2(3)"_s), qPrintable(visited.join(u' ')));

    control(u"Command1(0)"_s)->setFocus();
    // The way back has to obey the same rule: going backwards from the calculate button, the group
    // is entered at the checked Or.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), control(u"Option2(0)"_s));
}

void Form1LayoutTest::controlsPaintTheirColours_data()
{
    // Points are in window coordinates, also for controls inside a frame, because the colour is
    // read from a picture of the whole form.
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");

    const QColor orange(255, 192, 128);
    // Points inside each coloured control, clear of its caption and border.
    QTest::newRow("Label1(0)") << QPoint(34, 22) << orange;
    QTest::newRow("Label1(1)") << QPoint(17, 133) << orange;
    QTest::newRow("Label1(2)") << QPoint(17, 157) << orange;
    QTest::newRow("Label1(4)") << QPoint(97, 156) << orange;
    QTest::newRow("Label1(5)") << QPoint(369, 122) << orange;
    QTest::newRow("Frame1") << QPoint(150, 62) << QColor(128, 255, 128);
    QTest::newRow("Frame2") << QPoint(478, 62) << QColor(0, 255, 0);
    // Frame1 at (16, 40) plus the button's (8, 24) gives (24, 64). With a size of 41 by 19 its
    // last pixel is (64, 82), so (62, 81) lies just inside the lower right corner, away from the
    // circle and the text.
    QTest::newRow("Option1(0)") << QPoint(62, 81) << orange;
    QTest::newRow("Option1(1)") << QPoint(135, 81) << orange;
    QTest::newRow("Option2(0)") << QPoint(224, 87) << orange;
    QTest::newRow("Option2(5)") << QPoint(472, 87) << orange;
    QTest::newRow("Command1(0)") << QPoint(12, 196) << QColor(128, 255, 128);
    QTest::newRow("Command1(1)") << QPoint(84, 196) << QColor(255, 128, 128);
    // Label1(4) ends at x = 160 and the report box starts at 168, so 164 falls in the gap where
    // the form itself shows.
    QTest::newRow("Form1 between controls") << QPoint(164, 150) << QColor(0, 192, 0);
}

void Form1LayoutTest::controlsPaintTheirColours()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    QCOMPARE(colourAt(*form, point), colour);
}

void Form1LayoutTest::chosenValueIsLightOnTheSelectionColour_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("focused");
    // The C list is left out because it is hidden when the form opens.
    for (const QString& list : {u"List1(0)"_s, u"List1(1)"_s}) {
        QTest::addRow("%s focused", qPrintable(list)) << list << true;
        QTest::addRow("%s after the focus moves on", qPrintable(list)) << list << false;
    }
}

// The palette's selection colours, focused or not: Windows' own style draws
// the theme's light blue or grey with black text instead.
void Form1LayoutTest::chosenValueIsLightOnTheSelectionColour()
{
    QFETCH(QString, list);
    QFETCH(bool, focused);
    auto* box = control<QListWidget>(list);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentRow(), 1);
    if (!focused)
        control(u"Option2(0)"_s)->setFocus();

    const QImage shot = form->grab().toImage();
    // Inside the focus ring, two pixels wide, that a focused list draws around the row.
    const QRectF row = QRectF(box->visualItemRect(box->currentItem()).adjusted(2, 2, -2, -2))
                           .translated(box->viewport()->mapTo(form.get(), QPoint()));
    const qreal scale = shot.devicePixelRatio();
    const QRect area = QRectF(row.topLeft() * scale, row.size() * scale).toRect() & shot.rect();
    const auto [ink, background] = inkOnBackground(shot, area);
    // A focused row also carries Fusion's faint focus tint.
    const QColor selection = box->palette().color(QPalette::Highlight);
    const int apart =
        std::max({std::abs(background.red() - selection.red()), std::abs(background.green() - selection.green()),
                  std::abs(background.blue() - selection.blue())});
    QVERIFY2(focused ? apart <= 8 : apart == 0,
             qPrintable(u"the chosen row is %1, the selection colour %2"_s.arg(background.name(), selection.name())));
    QVERIFY2(luminance(ink) > luminance(background) && contrast(ink, background) >= 3,
             qPrintable(u"the value is %1 on %2"_s.arg(ink.name(), background.name())));
}

void Form1LayoutTest::everyControlUsesTheWindowFont()
{
    const QFont font = form->font();
    // Times New Roman where it is installed; otherwise the installed family of
    // its metrics, asked for by name so that no substitutes are searched.
    const bool timesInstalled = QFontDatabase::families().contains(u"Times New Roman"_s, Qt::CaseInsensitive);
    const QString family = timesInstalled ? u"Times New Roman"_s : u"Liberation Serif"_s;
    // QFont gives back the family that was asked for, even if it is not installed. The QFontInfo
    // check below tells which family is really used.
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), 12);
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    // Windows has Times New Roman itself; elsewhere it needs fonts-liberation.
    QCOMPARE(QFontInfo(font).family(), family);
    // findChildren goes down through all levels, so inner widgets such as viewports and scroll
    // bars have to carry the font too.
    for (const QWidget* widget : form->findChildren<QWidget*>())
        QCOMPARE(widget->font(), font);
}

void Form1LayoutTest::captionsFitTheirControls()
{
    // With another font than Liberation Serif (or Times New Roman) they would not.
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        const QString caption = captionOf(widget);
        if (caption.isEmpty())
            continue;
        // The caption is measured as a single line in the widget's own font.
        int needed = widget->fontMetrics().horizontalAdvance(caption);
        // A radio button also needs room for its circle and the gap after it, both taken from the
        // style. Option1(1) has 33 pixels for these and the "3" together.
        if (qobject_cast<QRadioButton*>(widget))
            needed += widget->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget)
                + widget->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, widget);
        QVERIFY2(needed <= widget->width(),
                 qPrintable(u"%1 needs %2 pixels for \"%3\""_s.arg(widget->objectName()).arg(needed).arg(caption)));
    }
}

void Form1LayoutTest::formulaPicturesHaveTheirSizes_data()
{
    // The row tag names the picture box. These boxes are hidden in the opening window but already
    // hold their pictures.
    QTest::addColumn<QSize>("size");
    QTest::newRow("Picture1(0)") << QSize(101, 24);
    QTest::newRow("Picture1(1)") << QSize(101, 24);
    QTest::newRow("Picture1(2)") << QSize(90, 24);
    QTest::newRow("Picture1(3)") << QSize(90, 24);
    QTest::newRow("Picture1(4)") << QSize(104, 25);
    QTest::newRow("Picture1(5)") << QSize(104, 25);
}

void Form1LayoutTest::formulaPicturesHaveTheirSizes()
{
    QFETCH(QSize, size);
    auto* holder = control<ui::PictureBox>(QString::fromLatin1(QTest::currentDataTag()));
    const QImage picture = holder->picture().toImage();
    // The size is compared in logical pixels, so a double-size drawing of 202 by 48 with ratio 2
    // still counts as 101 by 24.
    QCOMPARE(picture.deviceIndependentSize().toSize(), size);
    // The box adds two pixels of border on each side: a picture of 101 by 24 needs a box of 105 by
    // 28, the size given in the geometry table.
    QCOMPARE(holder->size(), size + QSize(4, 4));
    // Black on white: white corners, and some black ink.
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(Qt::white));
    // Each comparison adds 0 or 1. Only pure black counts, so grey edge pixels do not help a
    // nearly blank picture to pass.
    int black = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            black += picture.pixelColor(x, y) == QColor(Qt::black);
    QVERIFY2(black > 100, qPrintable(u"%1 black pixels"_s.arg(black)));
}

void Form1LayoutTest::assignmentTextHasItsFiveLines()
{
    const QString text = control<QPlainTextEdit>(u"Text1(0)"_s)->toPlainText();
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.size(), 6); // five lines, each ended
    QVERIFY(lines.last().isEmpty());
    QCOMPARE(lines[1], u"Тема на проекта: "_s + QString::fromUtf8(kTitle) + u'.');
    for (const char* term : {"дизюнкция (Or)", "функция на Пирс (Nor)", "конюнкция (And)", "функция на Шефер (Nand)",
                             "сума по модул 2 (Xor)", "логическа равнозначност (Eqv)", "терм по терм"})
        QVERIFY2(lines[2].contains(QString::fromUtf8(term)), term);
    QVERIFY(!text.contains(u'\r'));
}

void Form1LayoutTest::textBoxesCanBeCopiedButNotEdited_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("assignment") << u"Text1(0)"_s;
    QTest::newRow("report") << u"Text1(1)"_s;
}

void Form1LayoutTest::textBoxesCanBeCopiedButNotEdited()
{
    QFETCH(QString, name);
    QTest::mouseClick(control(u"Command1(0)"_s), Qt::LeftButton); // gives the report box a text
    auto* box = control<QPlainTextEdit>(name);
    const QString before = box->toPlainText();
    // An empty box would make the copy checks below meaningless.
    QVERIFY(!before.isEmpty());

    box->setFocus();
    QTest::keyClicks(box, u"xyz"_s);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Backspace);
    // Pasting is tried as well as typing, since it changes a text by another route.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Nor what an input method composes (dead keys, a Cyrillic layout through IBus, ...).
    QInputMethodEvent composed;
    composed.setCommitString(u"щ"_s);
    // Input methods deliver text in an event of their own and not as key presses, so the key tests
    // above do not cover this route.
    QCoreApplication::sendEvent(box, &composed);
    QCOMPARE(box->toPlainText(), before);

    // Emptied first, so that text left from before cannot pass for a successful copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), before);

    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home puts the cursor at the start and Shift+Right selects one character, so the
    // keyboard must be able to move and select in a box that cannot be edited. For the report the
    // copied text is "В".
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), before.left(1));
}

void Form1LayoutTest::listsShowOneItemRowAtATime()
{
    for (const QString& name : {u"List1(0)"_s, u"List1(1)"_s}) {
        const auto* list = control<QListWidget>(name);
        // Row number and value coincide, 0 at row 0 and 1 at row 1, which is why other tests can
        // read a list's value from its current row.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), u"0"_s);
        QCOMPARE(list->item(1)->text(), u"1"_s);
        const QRect viewport = list->viewport()->rect();
        // Both rectangles are in viewport coordinates. The first row must fit in whole and the
        // second must not show even in part, so the other value is reached only by moving or
        // scrolling.
        QVERIFY(viewport.contains(list->visualItemRect(list->item(0))));
        QVERIFY(!viewport.intersects(list->visualItemRect(list->item(1))));
    }
}

// Supplies a main that creates the QApplication, which widgets, fonts and the clipboard need
// before any test runs.
QTEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"
