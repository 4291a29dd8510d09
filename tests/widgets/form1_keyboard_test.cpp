// SPDX-License-Identifier: GPL-3.0-or-later
// A whole calculation without the mouse.

#include "tests/support/form1_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

class Form1KeyboardTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void calculationByKeyboardAlone_data();
    void calculationByKeyboardAlone();

private:
    // Presses a key where the focus is, and tells which control has it afterwards.
    QString press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    QString report() const { return control<QPlainTextEdit>(u"Text1(1)"_s)->toPlainText(); }
    int row(int list) const { return control<QListWidget>(u"List1(%1)"_s.arg(list))->currentRow(); }
};

void Form1KeyboardTest::calculationByKeyboardAlone_data()
{
    QTest::addColumn<Qt::Key>("pressButton");

    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
}

void Form1KeyboardTest::calculationByKeyboardAlone()
{
    QFETCH(Qt::Key, pressButton);

    // The window opens on the assignment; Tab goes on to the report and the lists.
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Text1(0)"_s);
    QCOMPARE(press(Qt::Key_Tab), u"Text1(1)"_s);
    QCOMPARE(press(Qt::Key_Tab), u"List1(0)"_s);
    QCOMPARE(press(Qt::Key_Tab), u"List1(1)"_s);
    // The C list is hidden with two inputs: Tab passes it by.
    QCOMPARE(press(Qt::Key_Tab), u"Option1(0)"_s);

    // Three inputs: the arrow moves to "3" and checks it; the C list comes back.
    QCOMPARE(press(Qt::Key_Right), u"Option1(1)"_s);
    QVERIFY(control<QRadioButton>(u"Option1(1)"_s)->isChecked());
    QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"List1(2)"_s);
    QCOMPARE(press(Qt::Key_Down), u"List1(2)"_s);
    QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"List1(1)"_s);
    QCOMPARE(press(Qt::Key_Down), u"List1(1)"_s);
    QCOMPARE(row(1), 1);
    QCOMPARE(row(2), 1);

    // Tab enters each option group at its checked button.
    QCOMPARE(press(Qt::Key_Tab), u"List1(2)"_s);
    QCOMPARE(press(Qt::Key_Tab), u"Option1(1)"_s);
    QCOMPARE(press(Qt::Key_Tab), u"Option2(0)"_s);
    QCOMPARE(press(Qt::Key_Right), u"Option2(1)"_s);
    QCOMPARE(press(Qt::Key_Right), u"Option2(2)"_s);
    QCOMPARE(press(Qt::Key_Right), u"Option2(3)"_s);
    QVERIFY(control<QRadioButton>(u"Option2(3)"_s)->isChecked());

    // Nand comes after the buttons in the tab order, so they are back the other way.
    QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"Command1(1)"_s);
    QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"Command1(0)"_s);
    QCOMPARE(press(pressButton), u"Command1(0)"_s);
    QCOMPARE(report(), u"Входни данни: \nA = False\nB = True\nC = True\nИзходни данни: True\n"_s);

    QCOMPARE(press(Qt::Key_Tab), u"Command1(1)"_s);
    QCOMPARE(press(pressButton), u"Command1(1)"_s);
    QCOMPARE(report(), QString());
    for (int list = 0; list < 3; ++list)
        QCOMPARE(row(list), 0);

    // Then the checked function and the notation box; Tab wraps to the assignment.
    QCOMPARE(press(Qt::Key_Tab), u"Option2(3)"_s);
    QCOMPARE(press(Qt::Key_Tab), u"Picture1(6)"_s);
    QCOMPARE(press(Qt::Key_Tab), u"Text1(0)"_s);
}

QTEST_MAIN(Form1KeyboardTest)
#include "form1_keyboard_test.moc"
