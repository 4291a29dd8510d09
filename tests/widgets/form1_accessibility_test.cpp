// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the window.

#include "tests/support/form1_fixture.h"

#include "ui/controls/list_box.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty string both when the object has no interface and when the text itself is empty,
// so a check for non-empty text catches either.
QString accessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->text(text) : QString();
}

// Never returns null: a missing interface aborts the whole run with the object's name, so callers
// can use the result without a check.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("%s has no accessible interface", qPrintable(object->objectName()));
    return interface;
}

// How a value can be chosen without the mouse or the keys.
using Choice = std::function<void(ui::ListBox*, int row)>;

} // namespace

// The fixture is started and stopped around each test and each data row, so the tests count on the
// starting state: two inputs, the Or function, row 0 in the lists and no report.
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
    void windowIsAFrameNamedByItsCaption();
    void readOnlyBoxesOfferNothingThatWrites_data();
    void readOnlyBoxesOfferNothingThatWrites();
    void chosenValueIsTheRowInView_data();
    void chosenValueIsTheRowInView();
    void chosenValueCannotBeTakenAway();
    void itemsShowOnlyInTheViewOfAShownList();
    void onlyTheFocusedListsItemHasTheFocus();
    void listIsDescribedByItsValue();
    void reportShowsAsANotification();

private:
    ui::ListBox* list(int index) const { return control<ui::ListBox>(u"List1(%1)"_s.arg(index)); }
    // A list's accessible children are addressed by row, so child 0 is the item "0". The parameter
    // hides the method of the same name, hence the explicit this.
    QAccessibleInterface* item(int list, int row) const { return accessible(this->list(list))->child(row); }
};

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
    // Guards against a loop that skipped everything and so proved nothing. The bound is a minimum,
    // so adding controls does not break it.
    QVERIFY(focusable >= 20); // the lists, boxes, buttons, options and pictures were all looked at
}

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
    QTest::newRow("notation") << u"Picture1(6)"_s << u"Означение на избраната функция"_s << QAccessible::Graphic;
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

    // The fetched string hides the fixture's lookup function, which therefore has to be called
    // through this.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(this->control(control));
    QVERIFY(interface);
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(interface->role(), role);
}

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
    // Holds for each data row, since the form starts with Or chosen whatever the row before it
    // clicked.
    QCOMPARE(accessibleText(notation, QAccessible::Description), u"F е равно на A или B"_s);

    // Start from another function, so that every row is a change.
    QTest::mouseClick(control(u"Option2(%1)"_s.arg((function + 1) % 6)), Qt::LeftButton);
    // For function 0 the clicks go to 1 and then back to 0, so the Or text must be set again and
    // not just left from the start. For function 5 the first click goes to 0, as (5 + 1) % 6 wraps
    // round.
    QTest::mouseClick(control(u"Option2(%1)"_s.arg(function)), Qt::LeftButton);
    QCOMPARE(accessibleText(notation, QAccessible::Description), description);
}

void Form1AccessibilityTest::windowIsAFrameNamedByItsCaption()
{
    QAccessibleInterface* window = accessible(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Логически функции и таблици на истинност"_s);
}

void Form1AccessibilityTest::readOnlyBoxesOfferNothingThatWrites_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("assignment") << u"Text1(0)"_s;
    QTest::newRow("report") << u"Text1(1)"_s;
}

void Form1AccessibilityTest::readOnlyBoxesOfferNothingThatWrites()
{
    QFETCH(QString, box);
    // The report box is empty until a calculation runs, and the comparisons below need some text
    // in either box.
    QTest::mouseClick(control(u"Command1(0)"_s), Qt::LeftButton); // both boxes hold text
    auto* edit = control<QPlainTextEdit>(box);
    const QString text = edit->toPlainText();
    QVERIFY(!text.isEmpty());

    QAccessibleInterface* interface = accessible(edit);
    QVERIFY(!interface->editableTextInterface());
    // Where there is no editable text, Qt's AT-SPI bridge writes through setText.
    interface->setText(QAccessible::Value, u"x"_s);
    QCOMPARE(edit->toPlainText(), text);
    QVERIFY(interface->state().readOnly);
    QVERIFY(!interface->state().editable);

    // Still read and selected as text.
    QAccessibleTextInterface* readable = interface->textInterface();
    QVERIFY(readable);
    QCOMPARE(readable->characterCount(), text.size());
    // The accessible interface takes a start and an end offset, the end excluded, while mid takes
    // a start and a length: offsets 2 to 9 are 7 characters.
    QCOMPARE(readable->text(2, 9), text.mid(2, 7));
    readable->setSelection(0, 3, 9);
    // Offsets 3 to 9 cover 6 characters. QTextCursor gives a line break as a paragraph separator
    // and not as a newline, so this range has to stay within one line of the text.
    QCOMPARE(edit->textCursor().selectedText(), text.mid(3, 6));
}

void Form1AccessibilityTest::chosenValueIsTheRowInView_data()
{
    QTest::addColumn<Choice>("choose");
    QTest::newRow("selection model") << Choice([](ui::ListBox* list, int row) {
        list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    });
    QTest::newRow("accessible table") << Choice(
        [](ui::ListBox* list, int row) { QVERIFY(accessible(list)->tableInterface()->selectRow(row)); });
    QTest::newRow("item's toggle") << Choice([](ui::ListBox* list, int row) {
        accessible(list)->child(row)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    });
}

void Form1AccessibilityTest::chosenValueIsTheRowInView()
{
    QFETCH(Choice, choose);
    ui::ListBox* b = list(1);
    // The list starts at row 0, so each of the three steps is a real change, two of them downwards
    // and one back up.
    for (int row : {1, 0, 1}) {
        choose(b, row);
        QCOMPARE(b->selectedText(), QString::number(row));
        QCOMPARE(b->currentRow(), row);
        QCOMPARE(b->indexAt(QPoint(1, 1)).row(), row); // the one row in view
        QCOMPARE(b->selectedItems().size(), 1);
    }
}

void Form1AccessibilityTest::chosenValueCannotBeTakenAway()
{
    ui::ListBox* a = list(0);
    a->setCurrentRow(1);
    // Toggling an item that is already selected would normally deselect it. Here, and with the two
    // other ways tried below, the list must keep its value, as it always has one chosen.
    item(0, 1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(a->selectedText(), u"1"_s);
    // Keeping the row is not enough: the call must also report that nothing was unselected.
    QVERIFY(!accessible(a)->tableInterface()->unselectRow(1));
    a->selectionModel()->clearSelection();
    QCOMPARE(a->selectedText(), u"1"_s);
}

void Form1AccessibilityTest::itemsShowOnlyInTheViewOfAShownList()
{
    // Each list shows its item "0"; "1" lies below the view; the C list is hidden.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!item(i, 0)->state().invisible);
        QVERIFY(!item(i, 0)->state().offscreen);
        // An item scrolled out of view counts as offscreen. Being invisible as well is checked for
        // items whose whole list is hidden.
        QVERIFY(item(i, 1)->state().offscreen);
    }
    for (int row = 0; row < 2; ++row) {
        QVERIFY(item(2, row)->state().invisible);
        QVERIFY(item(2, row)->state().offscreen);
        QVERIFY(item(2, row)->rect().isEmpty()); // not over the buttons below
    }

    // Choosing three inputs shows the C list. Its items are asked for again, and their state must
    // follow the list's visibility at once.
    QTest::mouseClick(control(u"Option1(1)"_s), Qt::LeftButton);
    QVERIFY(!item(2, 0)->state().invisible);
    QVERIFY(!item(2, 0)->state().offscreen);
    QVERIFY(item(2, 1)->state().offscreen);
    // Where the item is, is where the list shows it.
    QCOMPARE(item(2, 0)->rect().topLeft(), list(2)->viewport()->mapToGlobal(QPoint(0, 0)));
}

void Form1AccessibilityTest::onlyTheFocusedListsItemHasTheFocus()
{
    QTest::mouseClick(control(u"Option1(1)"_s), Qt::LeftButton);
    // With the focus in a text box, the current item of each list must not claim it, though it is
    // still selected.
    control(u"Text1(0)"_s)->setFocus();
    for (int i = 0; i < 3; ++i)
        QVERIFY(!item(i, 0)->state().focused);

    list(1)->setFocus();
    QVERIFY(item(1, 0)->state().focused);
    // Within the focused list only the current row has the focus, not its other item; the current
    // items of the other two lists stay without it.
    QVERIFY(!item(1, 1)->state().focused);
    QVERIFY(!item(0, 0)->state().focused);
    QVERIFY(!item(2, 0)->state().focused);
}

void Form1AccessibilityTest::listIsDescribedByItsValue()
{
    QCOMPARE(accessibleText(list(0), QAccessible::Description), u"0"_s);
    list(0)->setCurrentRow(1);
    // The description must follow the current row, not keep the text it had when first read.
    QCOMPARE(accessibleText(list(0), QAccessible::Description), u"1"_s);
}

void Form1AccessibilityTest::reportShowsAsANotification()
{
    QAccessibleInterface* report = accessible(control(u"Text1(1)"_s));
    QCOMPARE(report->childCount(), 1);
    // This one pointer is read before the calculation, after it and after clearing, so the notice
    // has to stay the same object while only its state and name change.
    QAccessibleInterface* notice = report->child(0);
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->parent(), report);
    QVERIFY(notice->state().invisible); // no report yet

    // Row 1 of the B list stands for True and A stays at row 0, False. With Or still chosen the
    // result is False or True, which is the True that ends the expected text. C is left out, as
    // only two inputs are in use.
    list(1)->setCurrentRow(1);
    QTest::mouseClick(control(u"Command1(0)"_s), Qt::LeftButton);
    QVERIFY(!notice->state().invisible);
    QCOMPARE(notice->text(QAccessible::Name), u"Входни данни: \nA = False\nB = True\nИзходни данни: True"_s);

    QTest::mouseClick(control(u"Command1(1)"_s), Qt::LeftButton);
    // Clearing the report hides the notice again but does not remove it from the tree.
    QVERIFY(notice->state().invisible);
}

QTEST_MAIN(Form1AccessibilityTest)
#include "form1_accessibility_test.moc"
