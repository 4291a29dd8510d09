// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/report.h"

#include <gtest/gtest.h>

namespace {

using logic::CalculationInput;
using logic::InputCount;
using logic::LogicFunction;

// The whole text is compared, so the order of lines, the space after the first colon and each line
// break count. A xor B is True here, while the parity of 1, 0, 1 would be False, so the last line
// also shows that C is left out.
TEST(BuildReportTest, ThreeInputXorCarriesTheNoticeAndIgnoresC)
{
    const CalculationInput input{InputCount::Three, LogicFunction::Xor, "1", "0", "1"};
    EXPECT_EQ(logic::BuildReport(input),
              "Входни данни: \r\n"
              "A = True\r\n"
              "B = False\r\n"
              "C = True\r\n"
              "Разглеждат се само A и B\r\n"
              "Изходни данни: True\r\n");
}

// C is "0" on purpose: if it took part, Nand would give True. False shows that it is ignored as
// well as not printed.
TEST(BuildReportTest, TwoInputNandHasFourLines)
{
    const CalculationInput input{InputCount::Two, LogicFunction::Nand, "1", "1", "0"};
    EXPECT_EQ(logic::BuildReport(input),
              "Входни данни: \r\n"
              "A = True\r\n"
              "B = True\r\n"
              "Изходни данни: False\r\n");
}

TEST(BuildReportTest, ResultLineForOtherInputs)
{
    struct Case {
        InputCount count;
        LogicFunction function;
        const char *a, *b, *c, *lastLine;
    };
    const Case cases[] = {
        {InputCount::Two, LogicFunction::Eqv, "0", "0", "0", "Изходни данни: True\r\n"},
        {InputCount::Two, LogicFunction::Eqv, "1", "0", "0", "Изходни данни: False\r\n"},
        {InputCount::Three, LogicFunction::Xor, "1", "1", "1", "Изходни данни: False\r\n"},
        {InputCount::Three, LogicFunction::Or, "0", "0", "0", "Изходни данни: False\r\n"},
        {InputCount::Three, LogicFunction::Nor, "0", "0", "0", "Изходни данни: True\r\n"},
        {InputCount::Three, LogicFunction::And, "1", "1", "1", "Изходни данни: True\r\n"},
        {InputCount::Three, LogicFunction::Nand, "1", "1", "1", "Изходни данни: False\r\n"},
        // A hidden C list at "1" takes no part with two inputs.
        {InputCount::Two, LogicFunction::And, "1", "1", "1", "Изходни данни: True\r\n"},
        {InputCount::Two, LogicFunction::Or, "0", "0", "1", "Изходни данни: False\r\n"},
    };
    for (const Case& k : cases) {
        const std::string report = logic::BuildReport({k.count, k.function, k.a, k.b, k.c});
        const std::string lastLine = k.lastLine;
        ASSERT_GE(report.size(), lastLine.size());
        EXPECT_EQ(report.substr(report.size() - lastLine.size()), lastLine)
            << "function " << int(k.function) << ", A=" << k.a << " B=" << k.b << " C=" << k.c;
    }
}

TEST(BuildReportTest, LineStructureFollowsCountAndFunction)
{
    struct Case {
        InputCount count;
        LogicFunction function;
        bool cLine, notice;
    };
    const Case cases[] = {
        {InputCount::Two, LogicFunction::Xor, false, false},   {InputCount::Two, LogicFunction::Eqv, false, false},
        {InputCount::Two, LogicFunction::Or, false, false},    {InputCount::Three, LogicFunction::Or, true, false},
        {InputCount::Three, LogicFunction::Nand, true, false}, {InputCount::Three, LogicFunction::Eqv, true, true},
    };
    for (const Case& k : cases) {
        const std::string report = logic::BuildReport({k.count, k.function, "0", "1", "1"});
        EXPECT_EQ(report.find("C = ") != std::string::npos, k.cLine) << int(k.function);
        EXPECT_EQ(report.find("Разглеждат се само A и B\r\n") != std::string::npos, k.notice) << int(k.function);
        EXPECT_EQ(report.rfind("\r\n"), report.size() - 2);
    }
}

TEST(ReadTruthValueTest, ANumberOtherThanZeroIsTrue)
{
    struct Case {
        const char* text;
        bool value;
    };
    const Case cases[] = {
        {"0", false},
        {"1", true},
        {"2", true},
        {"-1", true},
        {" 1", true},
        {"+1", true},
        {"0.0", false},
        {"0.5", true},
        {"-0", false},
        {"", false},
        {"x", false},
        {"nan", false},
        {"1x", true},
        // Read as decimal numbers in any locale: no hexadecimal, no decimal comma.
        {"0x1", false},
        {"-0x1", false},
        {"1,5", true},
        {"0,5", false},
        {"-.5", true},
        {".", false},
        {"-", false},
        {"--1", false},
        {".e5", false},
        {"5.e", true},
        {"1e", true},
        {"1e+", true},
        {"0e5", false},
        {"0.00e-3", false},
        // After a minus sign, infinity and NaN are numbers other than 0.
        {"inf", false},
        {"-inf", true},
        {"-INFINITY", true},
        {"-nan", true},
        {"-nan(x)", true},
        {"-in", false},
        // A double too small or too large to hold the number reads it as 0.
        {"1e-310", true},
        {"2.4703282292062328e-324", true},
        {"2.4703282292062327e-324", false},
        {"1e-400", false},
        {"1.7976931348623157e308", true},
        {"1.7976931348623159e308", false},
        {"1e999999999999999999", false},
        {"0.0001e-320", false},
        {"100000e-328", true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(logic::ReadTruthValue(k.text), k.value) << '"' << k.text << '"';
}

} // namespace
