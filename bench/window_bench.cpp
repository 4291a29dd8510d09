// SPDX-License-Identifier: GPL-3.0-or-later
// The waits a user has in the window: opening it, a calculation, a change of
// function. The window is the real one, driven by mouse clicks, headless.

#include "tests/support/form1_fixture.h"

#include "logic/function_table.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// With a repaint, the wait lasts until the window's pixels are new as well.
// A button repaints itself at once on press and release, so much of the
// painting is in either way; the repaint adds what the handler changed.
void settle(const benchmark::State& state)
{
    if (state.range(0))
        QCoreApplication::processEvents();
}

void BM_CreateForm1(benchmark::State& state)
{
    Form1Fixture::startApplication();
    for (auto _ : state) {
        ui::Form1 form;
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_CreateForm1)->Unit(benchmark::kMicrosecond);

void BM_CalculateClick(benchmark::State& state)
{
    Form1Fixture window;
    window.start();
    auto* calculate = window.control<QPushButton>(u"Command1(0)"_s);
    auto* report = window.control<QPlainTextEdit>(u"Text1(1)"_s);
    qint64 reportsWritten = 0;
    QObject::connect(report, &QPlainTextEdit::textChanged, report, [&] {
        if (!report->document()->isEmpty())
            ++reportsWritten;
    });

    for (auto _ : state) {
        QTest::mouseClick(calculate, Qt::LeftButton);
        settle(state);
    }

    if (reportsWritten < state.iterations() || !report->toPlainText().contains(u"Изходни данни: False"_s))
        state.SkipWithError("a click on Сметни did not write the report");
}
BENCHMARK(BM_CalculateClick)->ArgName("repaint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Each click is a change, between And and Nand: a new picture and label every time.
void BM_FunctionChoiceClick(benchmark::State& state)
{
    constexpr logic::LogicFunction kChoices[2] = {logic::LogicFunction::And, logic::LogicFunction::Nand};
    Form1Fixture window;
    window.start();
    QRadioButton* buttons[2];
    qint64 choicesMade = 0;
    for (int i = 0; i < 2; ++i) {
        buttons[i] = window.control<QRadioButton>(u"Option2(%1)"_s.arg(int(kChoices[i])));
        QObject::connect(buttons[i], &QRadioButton::toggled, buttons[i], [&](bool checked) { choicesMade += checked; });
    }
    auto* report = window.control<QPlainTextEdit>(u"Text1(1)"_s);
    auto* notation = window.control<QLabel>(u"Picture1(6)"_s);
    auto* resultLabel = window.control<QLabel>(u"Label1(4)"_s);
    QTest::mouseClick(window.control(u"Command1(0)"_s), Qt::LeftButton); // a report to empty

    int next = 0;
    for (auto _ : state) {
        QTest::mouseClick(buttons[next], Qt::LeftButton);
        settle(state);
        next = 1 - next;
    }

    const logic::FunctionRow& chosen = logic::Row(kChoices[1 - next]);
    const auto* holder = window.control<QLabel>(u"Picture1(%1)"_s.arg(chosen.pictureHolder));
    const bool shown = notation->pixmap().cacheKey() == holder->pixmap().cacheKey()
        && resultLabel->text() == QString::fromUtf8(chosen.resultLabel.data(), qsizetype(chosen.resultLabel.size()))
        && report->document()->isEmpty();
    if (choicesMade < state.iterations() || !shown)
        state.SkipWithError("a click on a function did not choose it");
}
BENCHMARK(BM_FunctionChoiceClick)->ArgName("repaint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
