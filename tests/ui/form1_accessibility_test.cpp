// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the window.

#include "form1_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// An object without an accessible interface gives an empty string, so the caller's comparison
// fails instead of a null pointer being followed.
QString accessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->text(text) : QString();
}

} // namespace

// Each test function, and each row of its data, gets a new window from init() and loses it in
// cleanup(), so a choice clicked in one row can't reach the next.
class Form1AccessibilityTest : public QObject, Form1Fixture {
    Q_OBJECT
private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void everyControlThatTakesFocusHasAName();
    void controlsAreNamedForWhatTheyAre_data();
    void controlsAreNamedForWhatTheyAre();
    void notationBoxDescribesTheChosenFormula_data();
    void notationBoxDescribesTheChosenFormula();
};

// Walks all the widgets inside the window, at any depth, and stops at the first nameless one,
// whose object name is the message.
void Form1AccessibilityTest::everyControlThatTakesFocusHasAName()
{
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    int focusable = 0;
    for (QWidget* widget : widgets) {
        // Scroll bars and viewports belong to the box around them.
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy() || widget->objectName().isEmpty())
            continue;
        ++focusable;
        QVERIFY2(!accessibleText(widget, QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
    }
    // Guards against a loop that skips too much and so passes without having checked anything.
    QVERIFY(focusable >= 20); // the lists, boxes, buttons, options and pictures were all looked at
}

// Qt Test calls a _data function before init(), when no window exists, so the rows hold object
// names and the test looks the controls up later.
void Form1AccessibilityTest::controlsAreNamedForWhatTheyAre_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");

    QTest::newRow("A") << u"List1(0)"_s << u"Стойност на A"_s << QAccessible::List;
    QTest::newRow("B") << u"List1(1)"_s << u"Стойност на B"_s << QAccessible::List;
    QTest::newRow("C") << u"List1(2)"_s << u"Стойност на C"_s << QAccessible::List;
    QTest::newRow("report") << u"Text1(1)"_s << u"Резултат от пресмятането"_s << QAccessible::EditableText;
    QTest::newRow("assignment") << u"Text1(0)"_s << u"Задание на проекта"_s << QAccessible::EditableText;
    QTest::newRow("notation") << u"Picture1(6)"_s << u"Означение на избраната функция"_s
                              << QAccessible::Graphic;
    QTest::newRow("calculate") << u"Command1(0)"_s << u"Сметни"_s << QAccessible::Button;
    QTest::newRow("clear") << u"Command1(1)"_s << u"Чисти"_s << QAccessible::Button;
    QTest::newRow("three") << u"Option1(1)"_s << u"3"_s << QAccessible::RadioButton;
    QTest::newRow("Nand") << u"Option2(3)"_s << u"Nand"_s << QAccessible::RadioButton;
}

void Form1AccessibilityTest::controlsAreNamedForWhatTheyAre()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);

    // The fetched string named control hides the fixture's function of that name, hence this->. A
    // name that matches no control ends the whole program through qFatal.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(this->control(control));
    // Has to come before the interface is used: on null it leaves the test here.
    QVERIFY(interface);
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(interface->role(), role);
}

// The numbers are the indexes of the Option2 buttons that the test clicks.
void Form1AccessibilityTest::notationBoxDescribesTheChosenFormula_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("description");

    QTest::newRow("Or") << 0 << u"F е равно на A или B"_s;
    QTest::newRow("Nor") << 1 << u"F е равно на отрицанието на целия израз A или B"_s;
    QTest::newRow("And") << 2 << u"F е равно на A и B"_s;
    QTest::newRow("Nand") << 3 << u"F е равно на отрицанието на целия израз A и B"_s;
    QTest::newRow("Xor") << 4 << u"F е равно на A сума по модул 2 B"_s;
    QTest::newRow("Eqv") << 5 << u"F е равно на отрицанието на целия израз A сума по модул 2 B"_s;
}

void Form1AccessibilityTest::notationBoxDescribesTheChosenFormula()
{
    QFETCH(int, function);
    QFETCH(QString, description);

    QWidget* notation = control(u"Picture1(6)"_s);
    // A new window starts with Or chosen, so the Or row would pass without any click having
    // worked.
    QCOMPARE(accessibleText(notation, QAccessible::Description), u"F е равно на A или B"_s);

    // Start from another function, so that every row is a change.
    QTest::mouseClick(control(u"Option2(%1)"_s.arg((function + 1) % 6)), Qt::LeftButton);
    // Row 0 clicks button 1 and then 0; row 5 wraps round to button 0, which is already chosen,
    // and then clicks 5.
    QTest::mouseClick(control(u"Option2(%1)"_s.arg(function)), Qt::LeftButton);
    // The description is asked for again after the clicks, so it has to follow the choice and not
    // stay as it was at the start.
    QCOMPARE(accessibleText(notation, QAccessible::Description), description);
}

QTEST_MAIN(Form1AccessibilityTest)
#include "form1_accessibility_test.moc"
