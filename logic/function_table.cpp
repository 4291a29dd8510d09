// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/function_table.h"

namespace logic {
namespace {

// Three inputs combine from left to right; the negated functions negate last.
constexpr std::array<FunctionRow, kFunctionCount> kTable{{
    {LogicFunction::Or, "Or =", 0, [](bool a, bool b) { return a || b; },
     [](bool a, bool b, bool c) { return (a || b) || c; }, false},
    {LogicFunction::Nor, "Nor =", 1, [](bool a, bool b) { return !(a || b); },
     [](bool a, bool b, bool c) { return !((a || b) || c); }, false},
    {LogicFunction::And, "And =", 2, [](bool a, bool b) { return a && b; },
     [](bool a, bool b, bool c) { return (a && b) && c; }, false},
    {LogicFunction::Nand, "Nand =", 3, [](bool a, bool b) { return !(a && b); },
     [](bool a, bool b, bool c) { return !((a && b) && c); }, false},
    {LogicFunction::Xor, "Xor =", 4, [](bool a, bool b) { return a != b; }, [](bool a, bool b, bool) { return a != b; },
     true},
    {LogicFunction::Eqv, "Eqv =", 5, [](bool a, bool b) { return a == b; }, [](bool a, bool b, bool) { return a == b; },
     true},
}};

} // namespace

const std::array<FunctionRow, kFunctionCount>& FunctionTable()
{
    return kTable;
}

const FunctionRow& Row(LogicFunction function)
{
    // The enumerator's value is the position in kTable, so the rows must stay in the order of the
    // enumeration: Eqv is 5 and picks the last row. A value cast from outside the enumeration
    // makes at() throw std::out_of_range.
    return kTable.at(static_cast<std::size_t>(function));
}

bool Evaluate(LogicFunction function, InputCount count, bool a, bool b, bool c)
{
    const FunctionRow& row = Row(function);
    // With two inputs c is never looked at. The three-input rules of Xor and Eqv ignore it too:
    // Xor of true, false, true gives true, where chaining all three would give false.
    return count == InputCount::Two ? row.twoInputRule(a, b) : row.threeInputRule(a, b, c);
}

bool ConsidersOnlyAandB(LogicFunction function, InputCount count)
{
    // False for two inputs even with Xor and Eqv, because then no third input is left out.
    return count == InputCount::Three && Row(function).onlyAandB;
}

} // namespace logic
