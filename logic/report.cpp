// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/report.h"

#include "logic/function_table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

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

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == std::tolower(static_cast<unsigned char>(t));
           });
}

// A decimal number as digits times a power of ten: the significant digits
// without leading or trailing zeros, none at all for 0.
struct DecimalNumber {
    std::string digits;
    long long exponent = 0;
};

// Reads the longest decimal number at the start of the text, without sign:
// digits with an optional fraction, at least one digit, and an optional
// exponent that counts only with a digit. No hexadecimal, no locale.
std::optional<DecimalNumber> ReadDecimal(std::string_view text)
{
    constexpr long long kExponentLimit = 1'000'000'000; // far beyond any double
    DecimalNumber number;
    std::size_t i = 0;
    bool anyDigit = false;
    bool inFraction = false;
    std::size_t trailingZeros = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!IsDigit(c))
            break;
        anyDigit = true;
        if (inFraction)
            --number.exponent;
        if (c == '0' && number.digits.empty())
            continue;
        number.digits += c;
        trailingZeros = c == '0' ? trailingZeros + 1 : 0;
    }
    if (!anyDigit)
        return std::nullopt;
    number.digits.resize(number.digits.size() - trailingZeros);
    number.exponent += static_cast<long long>(trailingZeros);

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '-' || text[j] == '+'))
            ++j;
        long long exponent = 0;
        for (; j < text.size() && IsDigit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), kExponentLimit);
        if (j > i + 1 && IsDigit(text[j - 1]))
            number.exponent += negativeExponent ? -exponent : exponent;
    }
    number.exponent = std::clamp(number.exponent, -kExponentLimit, kExponentLimit);
    return number;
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
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
        // After a minus sign, infinity and NaN count as numbers, and neither is 0.
        if (StartsWithNoCase(text, "inf") || StartsWithNoCase(text, "nan"))
            return true;
    }
    const std::optional<DecimalNumber> number = ReadDecimal(text);
    if (!number || number->digits.empty())
        return false;
    // Without a decimal point the reading depends on no locale; strtod rounds
    // correctly, so 0 and infinity here are the numbers too small or too large
    // for a double, which do not count.
    const std::string plain = number->digits + 'e' + std::to_string(number->exponent);
    const double value = std::strtod(plain.c_str(), nullptr);
    return value != 0.0 && std::isfinite(value);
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
