// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"

#include "ui/accessibility/report_notice.h"
#include "ui/control_factory.h"
#include "ui/controls/focus_ring.h"
#include "ui/controls/light_palette.h"
#include "ui/controls/list_box.h"
#include "ui/controls/option_tab_stop.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"
#include "ui/desktop/fixed_size_guard.h"
#include "ui/form1_definition.h"

#include "logic/function_table.h"
#include "logic/report.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

constexpr Qt::WindowFlags kFixedFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

template <typename Widget>
Widget* control(const QWidget& form, const QString& name)
{
    auto* widget = form.findChild<Widget*>(name);
    if (!widget)
        qFatal("Form1 has no control %s of the expected kind", qPrintable(name));
    return widget;
}

template <typename Widget, std::size_t N>
void collect(const QWidget& form, std::array<Widget*, N>& array, const char* name)
{
    for (std::size_t i = 0; i < N; ++i)
        array[i] = control<Widget>(form, controlName(name, int(i)));
}

// Each button's id in the group is its index in the array.
template <typename Button, std::size_t N>
QButtonGroup* groupOf(const std::array<Button*, N>& buttons, QObject* owner, bool exclusive = true)
{
    auto* group = new QButtonGroup(owner);
    group->setExclusive(exclusive);
    for (std::size_t i = 0; i < N; ++i)
        group->addButton(buttons[i], int(i));
    return group;
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, kFixedFrame)
{
    const WindowDefinition& window = form1Window();
    setObjectName(QString::fromLatin1(window.name));
    setWindowTitle(QString::fromUtf8(window.caption));
    setFixedSize(window.clientSize);
    new FixedSizeGuard(this);
    // The window's colours are fixed and light: under a dark desktop palette its
    // text would turn light on them. Every control takes its other colours from
    // a light desktop's palette instead, whatever the desktop's own.
    setPalette(lightPalette());
    fillBackground(this, window.background);

    buildControls();
    collectControls();
    connectHandlers();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    Form_Load();
}

void Form1::buildControls()
{
    std::vector<std::pair<int, QWidget*>> tabStops;
    auto* focusRing = new FocusRing(this);
    for (const ControlDefinition& definition : form1Controls()) {
        QWidget* container = qstrcmp(definition.container, form1Window().name) == 0
            ? this
            : control<QWidget>(*this, QString::fromLatin1(definition.container));
        QWidget* widget = createControl(definition, container);
        if (definition.kind == ControlKind::Label)
            widget->lower(); // labels lie on the window's surface, beneath every other control
        if (takesFocus(definition.kind))
            tabStops.emplace_back(definition.tab, widget);
        if (takesFocus(definition.kind) && !drawsItsOwnFocusRing(definition.kind))
            focusRing->surround(widget);
    }

    std::sort(tabStops.begin(), tabStops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    // The first control in the tab order has the focus when the window first shows.
    if (!tabStops.empty())
        tabStops.front().second->setFocus();
}

void Form1::collectControls()
{
    collect(*this, Label1, "Label1");
    collect(*this, Text1, "Text1");
    collect(*this, List1, "List1");
    collect(*this, Option1, "Option1");
    collect(*this, Option2, "Option2");
    collect(*this, Command1, "Command1");
    collect(*this, Picture1, "Picture1");
}

void Form1::connectHandlers()
{
    // idToggled, not idClicked: a selection made in code must run the handler too.
    QButtonGroup* option1 = groupOf(Option1, this);
    connect(option1, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Option1_Click(qint16(id));
    });
    QButtonGroup* option2 = groupOf(Option2, this);
    connect(option2, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Option2_Click(qint16(id));
    });
    keepTabStopOnCheckedButton(option1);
    keepTabStopOnCheckedButton(option2);

    QButtonGroup* command1 = groupOf(Command1, this, false);
    connect(command1, &QButtonGroup::idClicked, this, [this](int id) { Command1_Click(qint16(id)); });
    announceReports(Text1[1]);
}

// The load handler states the whole start-up state itself, the label and the
// hidden C list too, so that it holds even if a handler it runs changes.
void Form1::Form_Load()
{
    Option1[0]->setChecked(true); // runs Option1_Click(0): hides the C row
    Option2[0]->setChecked(true); // runs Option2_Click(0): the Or picture and label
    Label1[4]->setText(QString::fromUtf8(logic::Row(logic::LogicFunction::Or).resultLabel));
    List1[0]->setCurrentRow(0);
    List1[1]->setCurrentRow(0);
    List1[2]->setCurrentRow(0);
    List1[2]->hide();
}

void Form1::Option1_Click(qint16 index)
{
    switch (index) {
    case 0:
        Label1[3]->hide();
        List1[2]->hide();
        break;
    case 1:
        Label1[3]->show();
        List1[2]->show();
        break;
    default: break;
    }
}

void Form1::Option2_Click(qint16 index)
{
    if (index < 0 || index >= logic::kFunctionCount)
        return;
    const logic::FunctionRow& row = logic::Row(logic::LogicFunction(index));
    Text1[1]->clear();
    Picture1[6]->showSameAs(*Picture1[row.pictureHolder]);
    Label1[4]->setText(QString::fromUtf8(row.resultLabel));
}

void Form1::Command1_Click(qint16 index)
{
    switch (index) {
    case 0: Calculate(); break;
    case 1: ClearAll(); break;
    default: break;
    }
}

logic::CalculationInput Form1::readCalculationInput() const
{
    logic::CalculationInput input;
    input.inputCount = Option1[0]->isChecked() ? logic::InputCount::Two : logic::InputCount::Three;
    const auto chosen =
        std::find_if(Option2.begin(), Option2.end(), [](const QRadioButton* button) { return button->isChecked(); });
    input.function =
        chosen == Option2.end() ? logic::LogicFunction::Or : logic::LogicFunction(chosen - Option2.begin());
    input.aText = List1[0]->selectedText().toStdString();
    input.bText = List1[1]->selectedText().toStdString();
    input.cText = List1[2]->selectedText().toStdString();
    return input;
}

void Form1::Calculate()
{
    Text1[1]->setPlainTextWithEndInView(QString::fromStdString(logic::BuildReport(readCalculationInput())));
}

void Form1::ClearAll()
{
    for (ListBox* list : List1)
        list->setCurrentRow(0);
    Text1[1]->clear();
}

} // namespace ui
