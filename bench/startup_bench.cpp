// Creating the window with its start-up selections, the cost a user waits for.

#include "form1.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_CreateForm1(benchmark::State& state)
{
    for (auto _ : state) {
        ui::Form1 form;
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_CreateForm1)->Unit(benchmark::kMicrosecond);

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
