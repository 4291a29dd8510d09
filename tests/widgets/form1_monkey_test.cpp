// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of random user actions on the real window. Beside the window the
// test keeps its own account of what the user has done, and after every action
// the window must agree with that account. On the first disagreement the run is
// replayed on fresh windows with ever more of it left out, to find a short
// sequence of actions that still goes wrong.
//
// The test suite runs it from a few fixed seeds, so that every run takes the
// same paths and a failure comes back. MONKEY_SEED runs one seed instead: a
// number repeats that run, "random" draws a new seed from the clock.
// MONKEY_ACTIONS sets a run's length (MONKEY_DEFAULT_ACTIONS, which the
// build sets).

#include "tests/support/form1_fixture.h"

#include "ui/controls/list_box.h"
#include "ui/controls/picture_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <array>
#include <optional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

enum class Array : std::uint8_t { Text1, List1, Option1, Option2, Command1, Picture1, Label1 };

struct ControlId {
    Array array;
    int index;

    friend bool operator==(ControlId, ControlId) = default;

    QString name() const
    {
        static constexpr const char* kArrays[] = {"Text1",    "List1",    "Option1", "Option2",
                                                  "Command1", "Picture1", "Label1"};
        return u"%1(%2)"_s.arg(QLatin1StringView(kArrays[int(array)])).arg(index);
    }
    bool isOption() const { return array == Array::Option1 || array == Array::Option2; }
};

using enum Array;

// Where the keyboard focus can rest, in the order Tab visits it.
constexpr ControlId kTabOrder[] = {
    {Text1, 0},   {Text1, 1},   {List1, 0},    {List1, 1},    {List1, 2},   {Option1, 0}, {Option1, 1},  {Option2, 0},
    {Option2, 1}, {Option2, 2}, {Command1, 0}, {Command1, 1}, {Option2, 3}, {Option2, 4}, {Picture1, 6}, {Option2, 5},
};

const QString kResultLabels[] = {u"Or ="_s, u"Nor ="_s, u"And ="_s, u"Nand ="_s, u"Xor ="_s, u"Eqv ="_s};

QString oneLine(QString text)
{
    return text.replace(u'\n', u"\\n"_s);
}

// Where two texts part, with a little of each from there on.
QString textDifference(const QString& expected, const QString& actual)
{
    const auto [e, a] = std::ranges::mismatch(expected, actual);
    const qsizetype at = e - expected.begin();
    return u"from character %1 on expected \"%2\", the window has \"%3\""_s.arg(at).arg(oneLine(expected.mid(at, 40)),
                                                                                        oneLine(actual.mid(at, 40)));
}

enum class Gesture : std::uint8_t {
    Click,         // mouse click on the control, or on its view at point
    CtrlClick,     // the same with Ctrl held
    PressAndLeave, // mouse pressed on the control, let go outside it
    Wheel,         // mouse wheel turned over a list, one notch up (step -1) or down (+1)
    ScrollArrow,   // a click on the up (step -1) or down (+1) arrow of a list's scroll bar
    FocusAndSpace, // the focus put on the control, then Space pressed
    Key,           // a key pressed on the control, which has the focus
    Type,          // text typed into the control, which has the focus
    Paste,         // text put on the clipboard, then Ctrl+V on the control
    Compose,       // an input method commits text to the control
    Drop,          // text dragged onto the control's view and dropped at point
    Idle,          // the event loop runs once
};

struct Action {
    Gesture gesture;
    ControlId control{Text1, 0};
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers{};
    QPoint point{};
    QString text{};
    int step = 0;

    QString describe() const
    {
        const QString name = control.name();
        const QString text = oneLine(this->text);
        const QString at = point.isNull() ? QString() : u" at (%1, %2)"_s.arg(point.x()).arg(point.y());
        switch (gesture) {
        case Gesture::Click: return u"click %1%2"_s.arg(name, at);
        case Gesture::CtrlClick: return u"Ctrl+click %1%2"_s.arg(name, at);
        case Gesture::PressAndLeave: return u"press %1 and let go outside it"_s.arg(name);
        case Gesture::Wheel: return u"wheel %1 on %2"_s.arg(step < 0 ? u"up"_s : u"down"_s, name);
        case Gesture::ScrollArrow:
            return u"click the %1 arrow of %2's scroll bar"_s.arg(step < 0 ? u"up"_s : u"down"_s, name);
        case Gesture::FocusAndSpace: return u"focus %1 and press Space"_s.arg(name);
        case Gesture::Key: return u"key %1 on %2"_s.arg(QKeySequence(QKeyCombination(modifiers, key)).toString(), name);
        case Gesture::Type: return u"type \"%1\" into %2"_s.arg(text, name);
        case Gesture::Paste: return u"paste \"%1\" into %2"_s.arg(text, name);
        case Gesture::Compose: return u"compose \"%1\" in %2"_s.arg(text, name);
        case Gesture::Drop: return u"drop \"%1\" on %2%3"_s.arg(text, name, at);
        case Gesture::Idle: return u"let the event loop run"_s;
        }
        Q_UNREACHABLE();
    }
};

// What the user has done, as the user means it. Nothing here is read back
// from the window.
struct Model {
    int inputs = 2;
    int function = 0;
    std::array<int, 3> selected{}; // row chosen in the A, B and C lists
    std::array<int, 3> shown{};    // row that each list's one line shows
    ControlId focus{Text1, 0};
    QString report; // as the report box gives it back, LF line ends

    bool visible(ControlId control) const
    {
        const bool cRow = control == ControlId{List1, 2} || control == ControlId{Label1, 3};
        return !cRow || inputs == 3;
    }

    int checkedOption(Array group) const { return group == Option1 ? inputs - 2 : function; }
    static int optionCount(Array group) { return group == Option1 ? 2 : 6; }

    void checkOption(Array group, int index)
    {
        if (group == Option1) {
            inputs = index + 2;
        } else if (index != function) {
            function = index;
            report.clear();
        }
    }

    void selectRow(int list, int row)
    {
        selected[list] = row;
        shown[list] = row;
    }

    void command(int index)
    {
        if (index == 0) {
            calculate();
        } else {
            selected = {};
            shown = {};
            report.clear();
        }
    }

    // The report by the rules as a teacher states them, in how many inputs are
    // true: not by the table the program evaluates with.
    void calculate()
    {
        const bool a = selected[0] == 1, b = selected[1] == 1, c = inputs == 3 && selected[2] == 1;
        const int trueInputs = int(a) + int(b) + int(c);
        const bool results[] = {
            trueInputs > 0,       // Or: at least one
            trueInputs == 0,      // Nor: none
            trueInputs == inputs, // And: all
            trueInputs < inputs,  // Nand: not all
            a != b,               // Xor and Eqv: A and B alone, whatever C is
            a == b,
        };
        auto word = [](bool value) { return value ? u"True"_s : u"False"_s; };
        report = u"Входни данни: \nA = %1\nB = %2\n"_s.arg(word(a), word(b));
        if (inputs == 3)
            report += u"C = %1\n"_s.arg(word(selected[2] == 1));
        if (inputs == 3 && function >= 4)
            report += u"Разглеждат се само A и B\n"_s;
        report += u"Изходни данни: %1\n"_s.arg(word(results[function]));
    }

    // Tab stops at the checked button of an option group, and passes over the
    // whole group the focus is leaving.
    bool isTabStop(ControlId control) const
    {
        if (!visible(control))
            return false;
        if (!control.isOption())
            return true;
        if (focus.isOption() && focus.array == control.array)
            return false;
        return control.index == checkedOption(control.array);
    }

    void tab(bool forward)
    {
        const int count = int(std::size(kTabOrder));
        const int from = int(std::ranges::find(kTabOrder, focus) - std::begin(kTabOrder));
        for (int step = 1; step < count; ++step) {
            const ControlId next = kTabOrder[(from + (forward ? step : count - step)) % count];
            if (isTabStop(next)) {
                focus = next;
                return;
            }
        }
    }

    // An arrow key moves the focus to the neighbouring button of the row, and
    // the check with it when the button it leaves is checked.
    void arrowOnOption(Qt::Key key)
    {
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return; // the buttons stand in one row: nothing above or below
        const int next = focus.index + (key == Qt::Key_Left ? -1 : 1);
        if (next < 0 || next >= optionCount(focus.array))
            return;
        if (checkedOption(focus.array) == focus.index)
            checkOption(focus.array, next);
        focus.index = next;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            tab(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
            return;
        }
        switch (focus.array) {
        case Option1:
        case Option2:
            if (key == Qt::Key_Space)
                checkOption(focus.array, focus.index);
            else
                arrowOnOption(key);
            break;
        case List1:
            switch (key) {
            case Qt::Key_Up:
            case Qt::Key_Home:
            case Qt::Key_PageUp: selectRow(focus.index, 0); break;
            case Qt::Key_Down:
            case Qt::Key_End:
            case Qt::Key_PageDown: selectRow(focus.index, 1); break;
            default: break; // Space and Ctrl+Space keep the item selected
            }
            break;
        case Command1:
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
                command(focus.index);
            break;
        case Text1:
        case Picture1:
        case Label1: break; // nothing the user can change there
        }
    }
};

struct Mismatch {
    QString check;
    QString detail;
};

// One fresh window, the account of what was done to it, and the user's hands.
class Session : public Form1Fixture {
public:
    bool open()
    {
        start();
        if (QTest::currentTestFailed())
            return false;
        for (int i = 0; i < 2; ++i) {
            options1[i] = control<QRadioButton>(u"Option1(%1)"_s.arg(i));
            texts[i] = control<QPlainTextEdit>(u"Text1(%1)"_s.arg(i));
            commands[i] = control<QPushButton>(u"Command1(%1)"_s.arg(i));
        }
        for (int i = 0; i < 3; ++i)
            lists[i] = control<ui::ListBox>(u"List1(%1)"_s.arg(i));
        for (int i = 0; i < 6; ++i)
            options2[i] = control<QRadioButton>(u"Option2(%1)"_s.arg(i));
        for (int i = 0; i < 7; ++i)
            pictures[i] = control<ui::PictureBox>(u"Picture1(%1)"_s.arg(i));
        for (int i = 0; i < 6; ++i)
            labels[i] = control<QLabel>(u"Label1(%1)"_s.arg(i));
        assignment = texts[0]->toPlainText();
        // A text is read again only once its document says it has changed.
        for (int i = 0; i < 2; ++i)
            QObject::connect(texts[i]->document(), &QTextDocument::contentsChanged, form.get(),
                             [this, i] { textChanged[i] = true; });
        // A button paints itself at once on every press and release, which would
        // take most of the run; the window paints when the event loop runs instead.
        form->setUpdatesEnabled(false);
        return true;
    }

    QWidget* widget(ControlId id) const
    {
        switch (id.array) {
        case Text1: return texts[id.index];
        case List1: return lists[id.index];
        case Option1: return options1[id.index];
        case Option2: return options2[id.index];
        case Command1: return commands[id.index];
        case Picture1: return pictures[id.index];
        case Label1: return labels[id.index];
        }
        Q_UNREACHABLE();
    }

    // Where the mouse meets the control: lists and text boxes take it on their view.
    QWidget* view(ControlId id) const
    {
        if (id.array == List1)
            return lists[id.index]->viewport();
        if (id.array == Text1)
            return texts[id.index]->viewport();
        return widget(id);
    }

    // Whether the user can do this now: keys go to the focused control, and
    // only a shown control can be clicked.
    bool applicable(const Action& action) const
    {
        switch (action.gesture) {
        case Gesture::Idle: return true;
        case Gesture::Key:
        case Gesture::Type:
        case Gesture::Paste:
        case Gesture::Compose: return model.focus == action.control;
        default: return model.visible(action.control);
        }
    }

    void perform(const Action& action);
    std::optional<Mismatch> disagreement() const;

    Model model;

private:
    void type(QWidget* target, const QString& text);
    void compose(QWidget* target, const QString& text);
    void drop(QWidget* view, QPoint point, const QString& text);
    void wheel(QWidget* view, int step);

    std::array<QRadioButton*, 2> options1{};
    std::array<QRadioButton*, 6> options2{};
    std::array<ui::ListBox*, 3> lists{};
    std::array<QPlainTextEdit*, 2> texts{};
    std::array<QPushButton*, 2> commands{};
    std::array<ui::PictureBox*, 7> pictures{};
    std::array<QLabel*, 6> labels{};
    QString assignment;
    mutable std::array<bool, 2> textChanged{true, true};
    mutable QString checkedReport; // the report the window was last found to show
};

void Session::perform(const Action& action)
{
    const ControlId id = action.control;
    QWidget* target = widget(id);
    QWidget* view = this->view(id);
    switch (action.gesture) {
    case Gesture::Click:
    case Gesture::CtrlClick: {
        const Qt::KeyboardModifiers modifiers =
            action.gesture == Gesture::CtrlClick ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mouseClick(view, Qt::LeftButton, modifiers, action.point);
        if (id.array != Label1) // a label takes no focus
            model.focus = id;
        if (id.isOption())
            model.checkOption(id.array, id.index);
        else if (id.array == List1)
            model.selectRow(id.index, model.shown[id.index]);
        else if (id.array == Command1)
            model.command(id.index);
        break;
    }
    case Gesture::PressAndLeave: {
        const QPoint outside(target->width() / 2, target->height() + 40);
        QTest::mousePress(target, Qt::LeftButton);
        QTest::mouseMove(target, outside);
        QTest::mouseRelease(target, Qt::LeftButton, {}, outside);
        model.focus = id;
        break;
    }
    case Gesture::Wheel:
        // The row the list scrolls to is its value.
        wheel(view, action.step);
        model.selectRow(id.index, action.step < 0 ? 0 : 1);
        break;
    case Gesture::ScrollArrow: {
        // Too short for a slider: the bar's upper half is its up arrow, the lower half its down arrow.
        QScrollBar* bar = lists[id.index]->verticalScrollBar();
        const QPoint arrow(bar->width() / 2, bar->height() * (action.step < 0 ? 1 : 3) / 4);
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
        model.focus = id;
        model.selectRow(id.index, action.step < 0 ? 0 : 1);
        break;
    }
    case Gesture::FocusAndSpace:
        target->setFocus(Qt::OtherFocusReason);
        model.focus = id;
        QTest::keyClick(target, Qt::Key_Space);
        model.key(Qt::Key_Space, {});
        break;
    case Gesture::Key:
        QTest::keyClick(target, action.key, action.modifiers);
        model.key(action.key, action.modifiers);
        break;
    case Gesture::Type: type(target, action.text); break;
    case Gesture::Paste:
        QApplication::clipboard()->setText(action.text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        break;
    case Gesture::Compose: compose(target, action.text); break;
    case Gesture::Drop: drop(view, action.point, action.text); break;
    case Gesture::Idle:
        form->setUpdatesEnabled(true);
        QCoreApplication::processEvents();
        form->setUpdatesEnabled(false);
        break;
    }
}

void Session::type(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        // A printable key's code is its upper-case letter, Cyrillic ones too; a line break is Return.
        if (c == u'\n')
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Return, u"\r"_s, Qt::NoModifier);
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// The way the platform's input method hands over composed text: only to a
// control that says it takes input method text.
void Session::compose(QWidget* target, const QString& text)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(target, &query);
    if (!query.value(Qt::ImEnabled).toBool())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(target, &commit);
}

void Session::drop(QWidget* view, QPoint point, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QDropEvent dropped(QPointF(point), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &dropped);
}

void Session::wheel(QWidget* view, int step)
{
    const QPoint centre = view->rect().center();
    QWheelEvent event(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, -120 * step), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(view, &event);
}

std::optional<Mismatch> Session::disagreement() const
{
    auto mismatch = [](const char* check, const QString& expected, const QString& actual) {
        return Mismatch{QString::fromLatin1(check), u"expected %1, the window has %2"_s.arg(expected, actual)};
    };
    auto yesNo = [](bool value) { return value ? u"shown"_s : u"hidden"_s; };

    for (int i = 0; i < 2; ++i)
        if (options1[i]->isChecked() != (i == model.inputs - 2))
            return mismatch("input count", QString::number(model.inputs), options1[1]->isChecked() ? u"3"_s : u"2"_s);
    for (int i = 0; i < 6; ++i)
        if (options2[i]->isChecked() != (i == model.function))
            return mismatch("function", kResultLabels[model.function].chopped(2),
                            u"Option2(%1) %2"_s.arg(i).arg(options2[i]->isChecked() ? "checked" : "unchecked"));
    const bool threeInputs = model.inputs == 3;
    if (labels[3]->isVisible() != threeInputs)
        return mismatch("C row", u"Label1(3) "_s + yesNo(threeInputs), yesNo(labels[3]->isVisible()));
    if (lists[2]->isVisible() != threeInputs)
        return mismatch("C row", u"List1(2) "_s + yesNo(threeInputs), yesNo(lists[2]->isVisible()));

    if (const QString& label = kResultLabels[model.function]; labels[4]->text() != label)
        return mismatch("result label", label, labels[4]->text());
    if (pictures[6]->picture().cacheKey() != pictures[model.function]->picture().cacheKey())
        return mismatch("notation", u"the picture of Picture1(%1)"_s.arg(model.function), u"another"_s);
    for (int i = 0; i < 6; ++i)
        if (pictures[i]->isVisible())
            return mismatch("notation", u"Picture1(%1) hidden"_s.arg(i), u"it shown"_s);

    for (int i = 0; i < 3; ++i) {
        const ui::ListBox& list = *lists[i];
        const int row = model.selected[i];
        if (!list.item(row)->isSelected() || list.item(1 - row)->isSelected())
            return mismatch("list selection", u"List1(%1) at \"%2\""_s.arg(i).arg(row),
                            u"\"%1\""_s.arg(list.selectedText()));
        const QPoint middle = list.viewport()->rect().center();
        if (list.isVisible() && !list.visualItemRect(list.item(model.shown[i])).contains(middle)) {
            const QListWidgetItem* shown = list.itemAt(middle);
            return mismatch("list line", u"List1(%1) showing \"%2\""_s.arg(i).arg(model.shown[i]),
                            shown ? u"\"%1\""_s.arg(shown->text()) : u"no item"_s);
        }
    }

    if (textChanged[1] || model.report != checkedReport) {
        if (const QString report = texts[1]->toPlainText(); report != model.report)
            return Mismatch{u"report"_s, textDifference(model.report, report)};
        textChanged[1] = false;
        checkedReport = model.report;
    }
    if (textChanged[0]) {
        if (const QString text = texts[0]->toPlainText(); text != assignment)
            return Mismatch{u"assignment"_s, textDifference(assignment, text)};
        textChanged[0] = false;
    }

    QWidget* focused = QApplication::focusWidget();
    if (focused != widget(model.focus))
        return mismatch("focus", model.focus.name(), focused ? focused->objectName() : u"none"_s);
    return std::nullopt;
}

// The monkey: picks each action among those that make sense in the window as
// the model sees it.
class Monkey {
public:
    explicit Monkey(quint64 seed)
        : random_(seed)
    {
    }

    Action next(const Session& session)
    {
        const Model& model = session.model;
        for (;;) {
            switch (below(18)) {
            case 0: return {.gesture = Gesture::Click, .control = {Option1, below(2)}};
            case 1:
            case 2: return {.gesture = Gesture::Click, .control = {Option2, below(6)}};
            case 3:
                return {.gesture = Gesture::PressAndLeave,
                        .control = below(3) ? ControlId{Option2, below(6)} : ControlId{Command1, below(2)}};
            case 4:
            case 5: {
                const ControlId list{List1, below(3)};
                if (!model.visible(list))
                    continue;
                return {.gesture = below(4) ? Gesture::Click : Gesture::CtrlClick,
                        .control = list,
                        .point = pointIn(session.view(list)->rect())};
            }
            case 6: {
                const ControlId list{List1, below(3)};
                if (!model.visible(list))
                    continue;
                return {.gesture = below(2) ? Gesture::Wheel : Gesture::ScrollArrow,
                        .control = list,
                        .step = below(2) ? 1 : -1};
            }
            case 7: {
                const ControlId button{Command1, below(2)};
                if (below(3))
                    return {
                        .gesture = Gesture::Click, .control = button, .point = pointIn(session.view(button)->rect())};
                return {.gesture = Gesture::FocusAndSpace, .control = button};
            }
            case 8: {
                const ControlId box{Text1, below(2)};
                return {.gesture = Gesture::Click, .control = box, .point = pointIn(session.view(box)->rect())};
            }
            case 9: {
                const ControlId box{Text1, below(2)};
                return {.gesture = Gesture::Drop,
                        .control = box,
                        .point = pointIn(session.view(box)->rect()),
                        .text = randomText(20)};
            }
            case 10: {
                if (below(3))
                    continue;
                const ControlId label{Label1, below(6)};
                if (below(3) || !model.visible(label))
                    return {.gesture = Gesture::Click, .control = {Picture1, 6}};
                return {.gesture = Gesture::Click, .control = label};
            }
            case 11:
                if (below(24)) // a whole repaint of the window: now and then
                    continue;
                return {.gesture = Gesture::Idle};
            default: return keyOn(model.focus);
            }
        }
    }

private:
    int below(int bound) { return int(random_() % quint64(bound)); }

    QPoint pointIn(QRect area) { return {area.left() + below(area.width()), area.top() + below(area.height())}; }

    QString randomText(int longest)
    {
        static const QString kLetters = u"abcxyzABC0123456789 .,;=+-()\"'\nабвгдежзийклмнопрстуфхцчшщъьюяАБВ"_s;
        QString text;
        for (int i = 1 + below(longest); i > 0; --i)
            text += kLetters[below(int(kLetters.size()))];
        return text;
    }

    Action key(ControlId target, std::initializer_list<QKeyCombination> keys)
    {
        const QKeyCombination chosen = keys.begin()[below(int(keys.size()))];
        return {
            .gesture = Gesture::Key, .control = target, .key = chosen.key(), .modifiers = chosen.keyboardModifiers()};
    }

    Action keyOn(ControlId focus)
    {
        const QKeyCombination tab(Qt::Key_Tab);
        const QKeyCombination shiftTab(Qt::ShiftModifier, Qt::Key_Tab);
        const QKeyCombination backtab(Qt::ShiftModifier, Qt::Key_Backtab);
        switch (focus.array) {
        case Option1:
        case Option2:
            return key(focus,
                       {Qt::Key_Left, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                        Qt::Key_Space, Qt::Key_Return, tab, shiftTab, backtab});
        case List1:
            return key(focus,
                       {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
                        Qt::Key_Space, QKeyCombination(Qt::ControlModifier, Qt::Key_Space), tab, shiftTab});
        case Command1:
            return key(focus,
                       {Qt::Key_Space, Qt::Key_Space, Qt::Key_Return,
                        QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), tab, shiftTab, backtab});
        case Picture1:
        case Label1: return key(focus, {Qt::Key_Space, Qt::Key_Left, tab, shiftTab});
        case Text1:
            switch (below(8)) {
            case 0: return {.gesture = Gesture::Type, .control = focus, .text = randomText(8)};
            case 1: return {.gesture = Gesture::Paste, .control = focus, .text = randomText(40)};
            case 2: return {.gesture = Gesture::Compose, .control = focus, .text = randomText(4)};
            default:
                return key(focus,
                           {Qt::Key_Delete, Qt::Key_Backspace, QKeyCombination(Qt::ControlModifier, Qt::Key_X),
                            QKeyCombination(Qt::ControlModifier, Qt::Key_A),
                            QKeyCombination(Qt::ControlModifier, Qt::Key_Z), Qt::Key_Return,
                            QKeyCombination(Qt::ShiftModifier, Qt::Key_Right),
                            QKeyCombination(Qt::ControlModifier, Qt::Key_End), tab, shiftTab});
            }
        }
        Q_UNREACHABLE();
    }

    std::mt19937_64 random_;
};

struct Replay {
    std::optional<Mismatch> mismatch;
    std::vector<Action> performed; // the applicable actions, up to the one that went wrong
};

Replay replay(const std::vector<Action>& actions)
{
    Session session;
    Replay result;
    if (!session.open())
        return result;
    for (const Action& action : actions) {
        if (!session.applicable(action))
            continue;
        session.perform(action);
        result.performed.push_back(action);
        if ((result.mismatch = session.disagreement()))
            break;
    }
    return result;
}

// Delta debugging: leave out ever smaller chunks of the actions, keeping any
// shorter sequence that still fails the same check. It stops early once it
// has replayed a few times as many actions as a whole run has.
std::vector<Action> shrink(std::vector<Action> failing, const QString& check)
{
    std::size_t budget = 10 * std::size_t(std::max<qsizetype>(failing.size(), 100000));
    auto stillFails = [&](const std::vector<Action>& candidate) {
        budget -= std::min(budget, candidate.size());
        Replay result = replay(candidate);
        if (!result.mismatch || result.mismatch->check != check)
            return false;
        failing = std::move(result.performed);
        return true;
    };

    std::size_t parts = 2;
    while (failing.size() >= 2 && budget > 0) {
        const std::size_t chunk = (failing.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t begin = 0; begin < failing.size() && !reduced; begin += chunk) {
            const auto first = failing.begin() + std::ptrdiff_t(begin);
            const auto last = failing.begin() + std::ptrdiff_t(std::min(begin + chunk, failing.size()));
            if (stillFails(std::vector<Action>(first, last))) {
                parts = 2;
                reduced = true;
            }
        }
        for (std::size_t begin = 0; begin < failing.size() && !reduced; begin += chunk) {
            std::vector<Action> rest(failing.begin(), failing.begin() + std::ptrdiff_t(begin));
            rest.insert(rest.end(), failing.begin() + std::ptrdiff_t(std::min(begin + chunk, failing.size())),
                        failing.end());
            if (stillFails(rest)) {
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
            }
        }
        if (!reduced) {
            if (parts >= failing.size())
                break;
            parts = std::min(parts * 2, failing.size());
        }
    }
    return failing;
}

// Fixed, so that every run of the suite does the same actions and a failure
// in it comes back in the next.
constexpr quint64 kFixedSeeds[] = {1, 2, 3};

int actionCountFromEnvironment()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("MONKEY_ACTIONS", &ok);
    return ok && count > 0 ? count : MONKEY_DEFAULT_ACTIONS;
}

} // namespace

class Form1MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void windowAgreesWithWhatTheUserDid_data();
    void windowAgreesWithWhatTheUserDid();
};

void Form1MonkeyTest::windowAgreesWithWhatTheUserDid_data()
{
    QTest::addColumn<QString>("given");
    const QString chosen = qEnvironmentVariable("MONKEY_SEED");
    if (!chosen.isEmpty()) {
        QTest::newRow("MONKEY_SEED") << chosen;
        return;
    }
    for (const quint64 seed : kFixedSeeds)
        QTest::addRow("seed %llu", seed) << QString::number(seed);
}

void Form1MonkeyTest::windowAgreesWithWhatTheUserDid()
{
    QFETCH(QString, given);
    bool ok = true;
    const quint64 seed = given == u"random"_s ? quint64(QDateTime::currentMSecsSinceEpoch()) : given.toULongLong(&ok);
    QVERIFY2(ok, qPrintable(u"MONKEY_SEED is \"%1\": a number or random"_s.arg(given)));
    const int count = actionCountFromEnvironment();
    qInfo("MONKEY_SEED=%llu MONKEY_ACTIONS=%d", seed, count);

    QElapsedTimer clock;
    clock.start();
    Monkey monkey(seed);
    Session session;
    QVERIFY(session.open());
    std::vector<Action> done;
    done.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const Action action = monkey.next(session);
        session.perform(action);
        done.push_back(action);
        const std::optional<Mismatch> mismatch = session.disagreement();
        if (!mismatch)
            continue;

        qInfo("Action %d, %s: %s: %s", i + 1, qPrintable(action.describe()), qPrintable(mismatch->check),
              qPrintable(mismatch->detail));
        session.stop();
        const Replay again = replay(done);
        if (!again.mismatch || again.mismatch->check != mismatch->check) {
            // Nothing to shrink: the actions that led up to it instead.
            const std::size_t shown = std::min<std::size_t>(done.size(), 20);
            qInfo("The last %zu actions (seed %llu):", shown, seed);
            for (std::size_t n = done.size() - shown; n < done.size(); ++n)
                qInfo("  %zu. %s", n + 1, qPrintable(done[n].describe()));
            QFAIL(qPrintable(
                u"the run does not go wrong again on a fresh window; MONKEY_SEED=%1 repeats it"_s.arg(seed)));
        }
        const std::vector<Action> shortest = shrink(again.performed, mismatch->check);
        const Replay last = replay(shortest);
        qInfo("Shortest sequence that still fails (%zu actions, seed %llu):", shortest.size(), seed);
        for (std::size_t n = 0; n < shortest.size(); ++n)
            qInfo("  %zu. %s", n + 1, qPrintable(shortest[n].describe()));
        if (last.mismatch)
            qInfo("  then %s: %s", qPrintable(last.mismatch->check), qPrintable(last.mismatch->detail));
        QFAIL(qPrintable(
            u"the window disagrees with the user's actions (%1); MONKEY_SEED=%2 repeats the run"_s.arg(mismatch->check)
                .arg(seed)));
    }
    qInfo("%d actions in %lld ms", count, clock.elapsed());
}

QTEST_MAIN(Form1MonkeyTest)
#include "form1_monkey_test.moc"
