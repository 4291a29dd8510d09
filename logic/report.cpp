// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include "function_table.h"

#include <charconv>

namespace logic {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string_view Written(bool value)
{
    return value ? "True" : "False";
}

void AppendLine(std::string& report, std::string_view head, std::string_view tail = {})
{
    report.append(head).append(tail).append(kLineEnd);
}

} // namespace

bool ReadTruthValue(std::string_view text)
{
    // Like a numeric reading of the text: leading blanks are skipped, a leading
    // '+' is allowed, and text that does not start with a number reads as 0.
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    if (text.front() == '+')
        text.remove_prefix(1);
    // from_chars would also take "inf" and "nan", which are not numbers here.
    if (text.empty() || !(text.front() == '-' || text.front() == '.' || (text.front() >= '0' && text.front() <= '9')))
        return false;
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value != 0.0;
}

std::string BuildReport(const CalculationInput& input)
{
    const bool a = ReadTruthValue(input.aText);
    const bool b = ReadTruthValue(input.bText);
    const bool c = ReadTruthValue(input.cText);
    const bool result = Evaluate(input.function, input.inputCount, a, b, c);

    std::string report;
    AppendLine(report, "Входни данни: ");
    AppendLine(report, "A = ", Written(a));
    AppendLine(report, "B = ", Written(b));
    if (input.inputCount == InputCount::Three)
        AppendLine(report, "C = ", Written(c));
    if (ConsidersOnlyAandB(input.function, input.inputCount))
        AppendLine(report, "Разглеждат се само A и B");
    AppendLine(report, "Изходни данни: ", Written(result));
    return report;
}

} // namespace logic
