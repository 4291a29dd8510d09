// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/logic_function.h"

#include <array>
#include <string_view>

namespace logic {

struct FunctionRow {
    LogicFunction index;
    std::string_view resultLabel;
    int pictureHolder; // index of the hidden picture box that holds the formula
    bool (*twoInputRule)(bool a, bool b);
    bool (*threeInputRule)(bool a, bool b, bool c);
    bool onlyAandB; // keeps the two-input rule when three inputs are chosen
};

const std::array<FunctionRow, kFunctionCount>& FunctionTable();

const FunctionRow& Row(LogicFunction function);

bool Evaluate(LogicFunction function, InputCount count, bool a, bool b, bool c);

// Whether the report must say that only A and B were considered.
bool ConsidersOnlyAandB(LogicFunction function, InputCount count);

} // namespace logic
