// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the number of inputs and the function, by the user and by code.

#include "tests/support/form1_fixture.h"

#include "ui/controls/picture_box.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

// Drives the form by mouse clicks, by changes to its widgets in code and by direct handler calls,
// then reads back what the controls show. Each test looks its controls up by object name, such as
// Option2(3), and compares the formula label, the picture box, the third input row and the report
// text. The default state, two inputs and Or, is checked first, and later tests rely on it as
// their starting point. The small readers at the end of the class keep those comparisons short.
class Form1OptionsTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, with cleanup()
    // after it.
    void init() { start(); }
    void cleanup() { stop(); }

    void startsWithTwoInputsAndOr();
    void choosingAFunctionShowsItsFormula_data();
    void choosingAFunctionShowsItsFormula();
    void selectionInCodeRunsTheHandlerAtOnce();
    void cRowComesBackWithItsItem();
    void inputCountLeavesTheReport();
    void indexOutsideTheGroupIsIgnored();

private:
    QString report() const { return control<QPlainTextEdit>(u"Text1(1)"_s)->toPlainText(); }
    bool checked(const QString& name) const { return control<QRadioButton>(name)->isChecked(); }
    int row(int list) const { return control<QListWidget>(u"List1(%1)"_s.arg(list))->currentRow(); }
    // Copies that share one image have the same cache key, so equal keys mean the same image, not
    // just similar pixels.
    qint64 pictureKey(int box) const
    {
        return control<ui::PictureBox>(u"Picture1(%1)"_s.arg(box))->picture().cacheKey();
    }
};

void Form1OptionsTest::startsWithTwoInputsAndOr()
{
    QVERIFY(checked(u"Option1(0)"_s));
    QVERIFY(!checked(u"Option1(1)"_s));
    QVERIFY(checked(u"Option2(0)"_s));
    for (int i = 1; i < 6; ++i)
        QVERIFY(!checked(u"Option2(%1)"_s.arg(i)));
    // isHidden() reads the widget's own state; !isVisible() would also hold if only a parent were
    // hidden.
    QVERIFY(control(u"Label1(3)"_s)->isHidden());
    QVERIFY(control(u"List1(2)"_s)->isHidden());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(row(i), 0);
    QCOMPARE(control<QLabel>(u"Label1(4)"_s)->text(), u"Or ="_s);
    QCOMPARE(control(u"Picture1(6)"_s)->geometry(), QRect(368, 128, 105, 28));
    QCOMPARE(pictureKey(6), pictureKey(0));
    QCOMPARE(report(), QString());
    for (int i = 0; i < 6; ++i)
        QVERIFY(control(u"Picture1(%1)"_s.arg(i))->isHidden());
    QCOMPARE(QApplication::focusWidget(), control(u"Text1(0)"_s));
}

void Form1OptionsTest::choosingAFunctionShowsItsFormula_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<QString>("label");

    // The number is both the index of the Option2 button and that of the Picture1 box holding the
    // formula image. Sizes go in pairs: Or and Nor share one, as do And and Nand, Xor and Eqv.
    QTest::newRow("Or") << 0 << QSize(105, 28) << u"Or ="_s;
    QTest::newRow("Nor") << 1 << QSize(105, 28) << u"Nor ="_s;
    QTest::newRow("And") << 2 << QSize(94, 28) << u"And ="_s;
    QTest::newRow("Nand") << 3 << QSize(94, 28) << u"Nand ="_s;
    QTest::newRow("Xor") << 4 << QSize(108, 29) << u"Xor ="_s;
    QTest::newRow("Eqv") << 5 << QSize(108, 29) << u"Eqv ="_s;
}

void Form1OptionsTest::choosingAFunctionShowsItsFormula()
{
    QFETCH(int, function);
    QFETCH(QSize, boxSize);
    QFETCH(QString, label);

    // Start from another function, three inputs, C at "1" and a report on screen.
    QTest::mouseClick(control(u"Option1(1)"_s), Qt::LeftButton);
    // Wraps round, so Eqv (5) starts from Or (0) and Or from Nor (1). Without this the Or row
    // would click a button that is already checked.
    QTest::mouseClick(control(u"Option2(%1)"_s.arg((function + 1) % 6)), Qt::LeftButton);
    // Row 1 differs from the starting row 0, so the last check can tell a kept choice from a reset
    // one.
    control<QListWidget>(u"List1(2)"_s)->setCurrentRow(1);
    QTest::mouseClick(control(u"Command1(0)"_s), Qt::LeftButton);
    // Makes the later check for an empty report prove that choosing the function cleared it.
    QVERIFY(!report().isEmpty());

    QTest::mouseClick(control(u"Option2(%1)"_s.arg(function)), Qt::LeftButton);
    QCOMPARE(report(), QString());
    QCOMPARE(control(u"Picture1(6)"_s)->geometry(), QRect(QPoint(368, 128), boxSize));
    QCOMPARE(pictureKey(6), pictureKey(function)); // the very image of the hidden holder
    QVERIFY(control(u"Picture1(%1)"_s.arg(function))->isHidden());
    QCOMPARE(control<QLabel>(u"Label1(4)"_s)->text(), label);
    // The number of inputs, the C row and the lists stay as they were.
    QVERIFY(checked(u"Option1(1)"_s));
    QVERIFY(control(u"Label1(3)"_s)->isVisible());
    QVERIFY(control(u"List1(2)"_s)->isVisible());
    QCOMPARE(row(0), 0);
    QCOMPARE(row(1), 0);
    QCOMPARE(row(2), 1);
}

void Form1OptionsTest::selectionInCodeRunsTheHandlerAtOnce()
{
    // setChecked() emits toggled() but not clicked(), and no events are processed before the
    // checks, so the form must react at once.
    control<QRadioButton>(u"Option2(3)"_s)->setChecked(true);
    QCOMPARE(control<QLabel>(u"Label1(4)"_s)->text(), u"Nand ="_s);
    QCOMPARE(pictureKey(6), pictureKey(3));
    control<QRadioButton>(u"Option1(1)"_s)->setChecked(true);
    QVERIFY(control(u"Label1(3)"_s)->isVisible());
    QVERIFY(control(u"List1(2)"_s)->isVisible());
}

void Form1OptionsTest::cRowComesBackWithItsItem()
{
    QTest::mouseClick(control(u"Option1(1)"_s), Qt::LeftButton);
    QVERIFY(control(u"Label1(3)"_s)->isVisible());
    auto* c = control<QListWidget>(u"List1(2)"_s);
    QVERIFY(c->isVisible());
    QCOMPARE(c->currentRow(), 0); // the first time, with "0" already selected
    c->setCurrentRow(1);

    QTest::mouseClick(control(u"Option1(0)"_s), Qt::LeftButton);
    QVERIFY(control(u"Label1(3)"_s)->isHidden());
    QVERIFY(c->isHidden());
    QTest::mouseClick(control(u"Option1(1)"_s), Qt::LeftButton);
    QVERIFY(control(u"Label1(3)"_s)->isVisible());
    QVERIFY(c->isVisible());
    QCOMPARE(c->selectedItems(), QList<QListWidgetItem*>{c->item(1)});
    // The position is in viewport coordinates, so this also requires the list to be scrolled with
    // item 1 at its top.
    QCOMPARE(c->itemAt(QPoint(2, 2)), c->item(1));
}

void Form1OptionsTest::inputCountLeavesTheReport()
{
    QTest::mouseClick(control(u"Option1(1)"_s), Qt::LeftButton);
    QTest::mouseClick(control(u"Command1(0)"_s), Qt::LeftButton);
    const QString threeInputs = report();
    QVERIFY(threeInputs.contains(u"C = False"_s));

    QTest::mouseClick(control(u"Option1(0)"_s), Qt::LeftButton);
    // The whole text is compared, so the line for C must survive the return to two inputs, unlike
    // a change of function, which empties the report.
    QCOMPARE(report(), threeInputs);
    QCOMPARE(control<QLabel>(u"Label1(4)"_s)->text(), u"Or ="_s);
    QCOMPARE(pictureKey(6), pictureKey(0));
}

void Form1OptionsTest::indexOutsideTheGroupIsIgnored()
{
    // Puts a report on screen, so that a handler that cleared it would be noticed.
    QTest::mouseClick(control(u"Command1(0)"_s), Qt::LeftButton);
    const QString before = report();
    // Valid indexes are 0 and 1 here and 0 to 5 below. The values tried are the nearest ones
    // outside and an extreme of qint16; no button can send them, so the handlers are called
    // directly.
    for (qint16 index : {qint16(-1), qint16(2), qint16(-32768)})
        form->Option1_Click(index);
    for (qint16 index : {qint16(-1), qint16(6), qint16(32767)})
        form->Option2_Click(index);
    QCOMPARE(report(), before);
    QVERIFY(control(u"Label1(3)"_s)->isHidden());
    QCOMPARE(control<QLabel>(u"Label1(4)"_s)->text(), u"Or ="_s);
    QCOMPARE(pictureKey(6), pictureKey(0));
}

QTEST_MAIN(Form1OptionsTest)
#include "form1_options_test.moc"
