// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/report.h"

#include <benchmark/benchmark.h>

namespace {

// Times logic::BuildReport on one fixed three-input Eqv calculation; DoNotOptimize keeps the
// compiler from discarding the unused result.
void BM_BuildReport(benchmark::State& state)
{
    const logic::CalculationInput input{logic::InputCount::Three, logic::LogicFunction::Eqv, "1", "0", "1"};
    for (auto _ : state)
        benchmark::DoNotOptimize(logic::BuildReport(input));
}
BENCHMARK(BM_BuildReport);

} // namespace
