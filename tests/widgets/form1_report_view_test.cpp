// SPDX-License-Identifier: GPL-3.0-or-later
// After every "Сметни" the report box shows the result line whole, and a
// report that fits the box shows from its first line.

#include "tests/support/form1_fixture.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array kFunctions{"Or", "Nor", "And", "Nand", "Xor", "Eqv"};

// Whether the whole of the report's last line, every row it wraps to, lies
// inside the box's view as it is scrolled now.
bool resultLineInView(const QPlainTextEdit& box)
{
    QTextBlock result = box.document()->lastBlock();
    while (result.text().isEmpty() && result.previous().isValid())
        result = result.previous(); // the report ends in a line end: the empty row after it
    QTextCursor cursor(result);
    const QRect firstRow = box.cursorRect(cursor);
    cursor.movePosition(QTextCursor::EndOfBlock);
    const QRect lastRow = box.cursorRect(cursor);
    return firstRow.top() >= 0 && lastRow.bottom() < box.viewport()->height();
}

} // namespace

class Form1ReportViewTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void resultLineIsInViewAfterEveryCalculation_data();
    void resultLineIsInViewAfterEveryCalculation();

private:
    void checkResultInView(bool twoInputs);
};

void Form1ReportViewTest::resultLineIsInViewAfterEveryCalculation_data()
{
    QTest::addColumn<int>("inputCount");
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("values");

    for (const int inputCount : {2, 3}) {
        for (int function = 0; function < int(kFunctions.size()); ++function) {
            for (int combination = 0; combination < (1 << inputCount); ++combination) {
                QString values;
                for (int input = inputCount - 1; input >= 0; --input)
                    values += (combination >> input & 1) ? u'1' : u'0';
                QTest::addRow("%d inputs, %s, %s", inputCount, kFunctions[function], qPrintable(values))
                    << inputCount << function << values;
            }
        }
    }
}

void Form1ReportViewTest::resultLineIsInViewAfterEveryCalculation()
{
    QFETCH(int, inputCount);
    QFETCH(int, function);
    QFETCH(QString, values);

    QTest::mouseClick(control(u"Option1(%1)"_s.arg(inputCount - 2)), Qt::LeftButton);
    QTest::mouseClick(control(u"Option2(%1)"_s.arg(function)), Qt::LeftButton);
    for (int input = 0; input < values.size(); ++input)
        control<QListWidget>(u"List1(%1)"_s.arg(input))->setCurrentRow(values[input] == u'1' ? 1 : 0);

    QTest::mouseClick(control(u"Command1(0)"_s), Qt::LeftButton);
    checkResultInView(inputCount == 2);

    // Again, after the user has scrolled the box to its very end.
    auto* box = control<QPlainTextEdit>(u"Text1(1)"_s);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    QTest::mouseClick(control(u"Command1(0)"_s), Qt::LeftButton);
    checkResultInView(inputCount == 2);
}

void Form1ReportViewTest::checkResultInView(bool twoInputs)
{
    auto* box = control<QPlainTextEdit>(u"Text1(1)"_s);
    QVERIFY(!box->toPlainText().isEmpty());
    QScrollBar* rows = box->verticalScrollBar();
    const int shown = rows->value();
    QVERIFY2(resultLineInView(*box), qPrintable(u"scrolled to row %1 of %2"_s.arg(shown).arg(rows->maximum())));

    // Where the report fits, it shows from its first line; otherwise the box
    // scrolls no further than the result line needs.
    rows->setValue(0);
    const bool fits = resultLineInView(*box);
    if (twoInputs)
        QVERIFY2(fits, "a two-input report fits the box");
    if (fits) {
        QCOMPARE(shown, 0);
    } else {
        rows->setValue(shown - 1);
        QVERIFY2(!resultLineInView(*box), "scrolled further than the result line needs");
    }
    rows->setValue(shown);
}

QTEST_MAIN(Form1ReportViewTest)
#include "form1_report_view_test.moc"
