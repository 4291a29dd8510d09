// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace logic {

// The six functions, in the order of their option buttons and formula pictures.
enum class LogicFunction : std::uint8_t { Or, Nor, And, Nand, Xor, Eqv };

inline constexpr int kFunctionCount = 6;

enum class InputCount : std::uint8_t { Two = 2, Three = 3 };

} // namespace logic
