// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/logic_function.h"

#include <string>
#include <string_view>

namespace logic {

// What the window shows when the user asks for a calculation.
struct CalculationInput {
    InputCount inputCount = InputCount::Two;
    LogicFunction function = LogicFunction::Or;
    std::string aText;
    std::string bText;
    std::string cText; // read whatever the count; it counts only with three inputs
};

// An input's text is read as a number; any number other than 0 is true.
bool ReadTruthValue(std::string_view text);

// The report as UTF-8 text, every line ended by CR LF.
std::string BuildReport(const CalculationInput& input);

} // namespace logic
