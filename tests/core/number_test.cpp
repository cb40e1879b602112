// Reading texts as numbers.

#include "text/number.h"

#include <gtest/gtest.h>

namespace {

// Checks that readNumber takes the longest number a text begins with, after leading blanks
// including the full-width one, reads full-width digits and point, and gives 0 when no number
// leads; readInteger drops the fraction toward zero.
TEST(ReadNumber, TakesTheLongestLeadingNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12},       {"  12.5kg", 12.5}, {"-3", -3},      {"+4.", 4},
        {".5", 0.5},      {"1e3", 1000},      {"1e", 1},       {"2.5e-1x", 0.25},
        {"１２．５", 12.5}, {"　７", 7},         {"abc", 0},      {"", 0},
        {"-", 0},         {"1.2.3", 1.2},     {"0012", 12},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(text::readNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ReadNumber, WholeNumbersDropTheFractionAndRefuseOverflow)
{
    EXPECT_EQ(text::readInteger(QStringLiteral("3.9")), 3);
    EXPECT_EQ(text::readInteger(QStringLiteral("-3.9")), -3);
    // An overflowing whole number reads as 0, not as a wrapped or clamped value.
    EXPECT_EQ(text::readInteger(QStringLiteral("99999999999")), 0);
}

} // namespace
