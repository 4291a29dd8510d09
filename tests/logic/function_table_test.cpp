// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/function_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using logic::InputCount;
using logic::LogicFunction;

// Truth by counting the true inputs, written apart from the table's own rules.
bool Expected(LogicFunction function, InputCount count, bool a, bool b, bool c)
{
    // A and B are summed apart from C because Xor and Eqv judge by this sum alone, while the other
    // four functions use allTrue.
    const int abTrue = int(a) + int(b);
    // With two inputs a true C is left out. For A=1, B=0, C=1 the count is 1 against 2 inputs, so
    // And gives false and Or gives true.
    const int allTrue = abTrue + (count == InputCount::Three ? int(c) : 0);
    const int inputs = count == InputCount::Three ? 3 : 2;
    switch (function) {
    case LogicFunction::Or: return allTrue > 0;
    case LogicFunction::Nor: return allTrue == 0;
    case LogicFunction::And: return allTrue == inputs;
    case LogicFunction::Nand: return allTrue != inputs;
    case LogicFunction::Xor: return abTrue == 1; // C never counts
    case LogicFunction::Eqv: return abTrue != 1;
    }
    // Reached only for a value that is none of the six functions.
    return false;
}

TEST(EvaluateTest, EveryCombinationMatchesTheTruthDefinitions)
{
    for (InputCount count : {InputCount::Two, InputCount::Three}) {
        for (int f = 0; f < logic::kFunctionCount; ++f) {
            for (int bits = 0; bits < 8; ++bits) {
                const auto function = LogicFunction(f);
                const bool a = bits & 4, b = bits & 2, c = bits & 1;
                EXPECT_EQ(logic::Evaluate(function, count, a, b, c), Expected(function, count, a, b, c))
                    << "function " << f << ", " << int(count) << " inputs, A=" << a << " B=" << b << " C=" << c;
            }
        }
    }
}

TEST(EvaluateTest, ThreeInputCornersOfTheNegatedAndTwoOperandFunctions)
{
    struct Case {
        LogicFunction function;
        bool a, b, c, result;
    };
    const Case cases[] = {
        {LogicFunction::Xor, true, true, true, false}, // not the parity of three
        {LogicFunction::Eqv, false, false, true, true},  {LogicFunction::Nor, false, false, false, true},
        {LogicFunction::Nor, false, false, true, false}, {LogicFunction::Nand, true, true, true, false},
        {LogicFunction::Nand, true, true, false, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(logic::Evaluate(k.function, InputCount::Three, k.a, k.b, k.c), k.result)
            << "function " << int(k.function);
}

TEST(FunctionTableTest, RowsAreInIndexOrderWithTheirResultLabelsAndPictures)
{
    const std::array<std::string, 6> resultLabels{"Or =", "Nor =", "And =", "Nand =", "Xor =", "Eqv ="};
    const auto& table = logic::FunctionTable();
    for (int i = 0; i < logic::kFunctionCount; ++i) {
        const auto& row = logic::Row(LogicFunction(i));
        EXPECT_EQ(&row, &table[i]);
        EXPECT_EQ(int(row.index), i);
        EXPECT_EQ(row.resultLabel, resultLabels[i]);
        EXPECT_EQ(row.pictureHolder, i);
    }
}

// With two inputs there is no C to leave out, so the answer is false even for Xor and Eqv.
TEST(FunctionTableTest, OnlyXorAndEqvWithThreeInputsConsiderJustAandB)
{
    for (int f = 0; f < logic::kFunctionCount; ++f) {
        const auto function = LogicFunction(f);
        const bool twoOperand = function == LogicFunction::Xor || function == LogicFunction::Eqv;
        EXPECT_EQ(logic::ConsidersOnlyAandB(function, InputCount::Three), twoOperand) << f;
        EXPECT_FALSE(logic::ConsidersOnlyAandB(function, InputCount::Two)) << f;
    }
}

} // namespace
