// SPDX-License-Identifier: GPL-3.0-or-later
// "Сметни" and "Чисти", driven through the real widgets.

#include "tests/support/form1_fixture.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

// Sends simulated mouse, key and wheel events to the real form and checks what the calculate and
// clear buttons leave in the report and the lists. init and cleanup run around each test and each
// data row, so a test may rely on the opening state: two inputs, Or, and the lists at 0. The usual
// path is choose, then clickCommand, then report. Lists are checked by current row, by selected
// item and by the item drawn at a point, because scrolling can part these from one another.
class Form1CommandsTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void calculateWritesTheReport_data();
    void calculateWritesTheReport();
    void calculateTwiceLeavesOneReport();
    void spaceOnTheFocusedButtonCalculates();
    void clearResetsEveryListAndEmptiesTheReport();
    void clearResetsTheHiddenCList();
    void otherCommandIndexChangesNothing();
    void aListKeepsItsSelection();
    void aScrolledListHoldsTheValueItShows_data();
    void aScrolledListHoldsTheValueItShows();

private:
    // The user's way: click the option buttons, move each list with the keyboard.
    void choose(int inputsOption, int function, const QString& values)
    {
        // The input count has to be clicked first: it decides whether the C list is visible, and
        // the loop below passes over a hidden list.
        QTest::mouseClick(control(u"Option1(%1)"_s.arg(inputsOption)), Qt::LeftButton);
        QTest::mouseClick(control(u"Option2(%1)"_s.arg(function)), Qt::LeftButton);
        // Character i goes to List1(i): "101" puts A at 1, B at 0 and C at 1.
        for (int i = 0; i < values.size(); ++i) {
            auto* list = control<QListWidget>(u"List1(%1)"_s.arg(i));
            if (!list->isVisible())
                continue;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            // End and Home reach the last and first row from wherever the list stands, so the
            // earlier selection does not matter.
            QTest::keyClick(list, values[i] == u'1' ? Qt::Key_End : Qt::Key_Home);
            QCOMPARE(list->currentItem()->text(), QString(values[i]));
        }
    }
    QString report() const { return control<QPlainTextEdit>(u"Text1(1)"_s)->toPlainText(); }
    // Index 0 calculates and index 1 clears.
    void clickCommand(int index) { QTest::mouseClick(control(u"Command1(%1)"_s.arg(index)), Qt::LeftButton); }
};

void Form1CommandsTest::calculateWritesTheReport_data()
{
    QTest::addColumn<int>("inputsOption");
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("report");

    QTest::newRow("3 inputs, Xor, 1 0 1")
        << 1 << 4 << u"101"_s
        << u"Входни данни: \nA = True\nB = False\nC = True\nРазглеждат се само A и B\nИзходни данни: True\n"_s;
    QTest::newRow("2 inputs, Nand, 1 1") << 0 << 3 << u"11"_s
                                         << u"Входни данни: \nA = True\nB = True\nИзходни данни: False\n"_s;
    QTest::newRow("3 inputs, And, 1 1 0")
        << 1 << 2 << u"110"_s << u"Входни данни: \nA = True\nB = True\nC = False\nИзходни данни: False\n"_s;
    QTest::newRow("2 inputs, Eqv, 0 0") << 0 << 5 << u"00"_s
                                        << u"Входни данни: \nA = False\nB = False\nИзходни данни: True\n"_s;
}

void Form1CommandsTest::calculateWritesTheReport()
{
    QFETCH(int, inputsOption);
    QFETCH(int, function);
    QFETCH(QString, values);
    QFETCH(QString, report);

    choose(inputsOption, function, values);
    clickCommand(0);
    // The fetched variable hides the method of the same name, hence this->.
    QCOMPARE(this->report(), report);
    // One paragraph a report line, and the empty one after the last line end.
    QCOMPARE(control<QPlainTextEdit>(u"Text1(1)"_s)->blockCount(), report.count(u'\n') + 1);
}

void Form1CommandsTest::calculateTwiceLeavesOneReport()
{
    choose(0, 0, u"10"_s);
    clickCommand(0);
    const QString first = report();
    clickCommand(0);
    QCOMPARE(report(), first);
    // Equal texts alone would not show that the heading occurs just once.
    QCOMPARE(report().count(u"Входни данни"_s), 1);
}

void Form1CommandsTest::spaceOnTheFocusedButtonCalculates()
{
    auto* calculate = control(u"Command1(0)"_s);
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key_Space);
    // No list was touched, so this is Or over the opening values 0 and 0.
    QCOMPARE(report(), u"Входни данни: \nA = False\nB = False\nИзходни данни: False\n"_s);
}

void Form1CommandsTest::clearResetsEveryListAndEmptiesTheReport()
{
    // All three lists leave row 0, so the loop below can tell that each one was moved back.
    choose(1, 1, u"111"_s);
    clickCommand(0);
    // Without a report here, the check for an empty one after clearing would prove nothing.
    QVERIFY(!report().isEmpty());
    clickCommand(1);
    QCOMPARE(report(), QString());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(control<QListWidget>(u"List1(%1)"_s.arg(i))->currentRow(), 0);
    // The count and the function stay as chosen.
    QVERIFY(control<QRadioButton>(u"Option1(1)"_s)->isChecked());
    QVERIFY(control<QRadioButton>(u"Option2(1)"_s)->isChecked());
}

void Form1CommandsTest::clearResetsTheHiddenCList()
{
    choose(1, 0, u"001"_s);
    // Going back to two inputs hides the C list while it still stands at 1. The clear happens in
    // that state, and only then is the list shown again.
    QTest::mouseClick(control(u"Option1(0)"_s), Qt::LeftButton);
    clickCommand(1);
    QTest::mouseClick(control(u"Option1(1)"_s), Qt::LeftButton);

    auto* c = control<QListWidget>(u"List1(2)"_s);
    QVERIFY(c->isVisible());
    QCOMPARE(c->selectedItems(), QList<QListWidgetItem*>{c->item(0)});
    // The one row the list has room for shows the selected "0", not the "1" it was scrolled to.
    QCOMPARE(c->itemAt(QPoint(2, 2)), c->item(0));
}

void Form1CommandsTest::otherCommandIndexChangesNothing()
{
    choose(1, 4, u"110"_s);
    clickCommand(0);
    const QString before = report();
    // -1 and 2 lie just outside the two button indexes and 32767 is the largest qint16. No button
    // carries them, so the handler is called directly.
    for (qint16 index : {qint16(-1), qint16(2), qint16(32767)})
        form->Command1_Click(index);
    QCOMPARE(report(), before);
    // A still at 1 shows that the clear branch did not run.
    QCOMPARE(control<QListWidget>(u"List1(0)"_s)->currentRow(), 1);
}

void Form1CommandsTest::aListKeepsItsSelection()
{
    // Ctrl+click and Ctrl+Space would leave a plain list with nothing selected.
    auto* a = control<QListWidget>(u"List1(0)"_s);
    QTest::mouseClick(a->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    QCOMPARE(a->selectedItems(), QList<QListWidgetItem*>{a->item(0)});
    QTest::keyClick(a, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(a->selectedItems(), QList<QListWidgetItem*>{a->item(0)});
    QTest::keyClick(a, Qt::Key_Down);
    QCOMPARE(a->selectedItems(), QList<QListWidgetItem*>{a->item(1)});
    clickCommand(0);
    QVERIFY(report().contains(u"A = True\n"_s));
}

void Form1CommandsTest::aScrolledListHoldsTheValueItShows_data()
{
    QTest::addColumn<bool>("byWheel");
    QTest::newRow("wheel") << true;
    QTest::newRow("scroll arrow") << false;
}

void Form1CommandsTest::aScrolledListHoldsTheValueItShows()
{
    QFETCH(bool, byWheel);
    auto* a = control<QListWidget>(u"List1(0)"_s);
    // The viewport has room for one row, so the item at its middle is the one the user sees,
    // before and after scrolling.
    const QPoint middle = a->viewport()->rect().center();
    // The list is too short for a slider: the lower half of its bar is the down arrow.
    if (byWheel) {
        // An angle delta of -120 is one ordinary wheel notch downwards.
        QWheelEvent down(middle, a->viewport()->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(a->viewport(), &down);
    } else {
        QScrollBar* bar = a->verticalScrollBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() * 3 / 4));
    }
    // The drawn row and the selected row are checked separately, since a list can scroll without
    // moving its selection.
    QCOMPARE(a->itemAt(middle)->text(), u"1"_s);
    QCOMPARE(a->selectedItems(), QList<QListWidgetItem*>{a->item(1)});
    clickCommand(0);
    QVERIFY(report().contains(u"A = True\n"_s));

    // Чисти sets the list back to 0 where the user sees it.
    clickCommand(1);
    QCOMPARE(a->itemAt(middle)->text(), u"0"_s);
    QCOMPARE(a->selectedItems(), QList<QListWidgetItem*>{a->item(0)});
}

// The class is declared in a .cpp file, so its moc output has to be included here for Q_OBJECT to
// link.
QTEST_MAIN(Form1CommandsTest)
#include "form1_commands_test.moc"
