// Exact decimal money: reading, arithmetic, rounding, comparing and writing.

#include "text/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <type_traits>
#include <vector>

namespace text {

// gtest looks up PrintTo in the value's own namespace to show a Decimal in failure messages. An
// out-of-range value prints a marker because its toString() is empty, as the range test below
// checks.
void PrintTo(const Decimal& value, std::ostream* out)
{
    *out << (value.isValid() ? value.toString().toStdString() : std::string("(out of range)"));
}

} // namespace text

namespace {

using text::Decimal;

// Checked at compile time, so a constructor taking a double or float would stop this test from
// building rather than fail at run time.
static_assert(!std::is_constructible_v<Decimal, double>, "money never passes through a double");
static_assert(!std::is_constructible_v<Decimal, float>);

// A well-formed number of the tables below.
Decimal number(const char* text)
{
    // The strict parse is used so that a typo in a table is reported rather than quietly read as
    // its leading number. A refused string still returns a default Decimal, which the column sums
    // below show adds as zero.
    const std::optional<Decimal> value = Decimal::parse(QString::fromUtf8(text));
    if (!value)
        ADD_FAILURE() << "not a number: " << text;
    return value.value_or(Decimal());
}

// Each row is computed and compared as text. toString() drops trailing zeros, so 2.5 + 1.5 reads
// "4" and 0.5 - 0.5 reads "0".
TEST(DecimalArithmetic, IsExact)
{
    const struct {
        const char* left;
        // Percent works like this: 1234567.89 at 88 gives 987654.312 + 98765.4312 = 1086419.7432,
        // with every digit kept.
        char operation; // + - *, or % for "left at right percent"
        const char* right;
        // In the last three rows the exact products are 1e-18, 5e-19 and 4e-19. Half-up at 18
        // decimals keeps the first, lifts the second to 0.000000000000000001 and drops the third
        // to 0.
        const char* result;
    } cases[] = {
        {"3", '*', "9.9", "29.7"},
        {"29.7", '+', "25.9", "55.6"},
        {"2.5", '+', "1.5", "4"},
        {"19.9", '%', "88", "17.512"},
        {"12.5", '*', "2", "25"},
        {"10", '%', "85", "8.5"},
        {"8.5", '*', "4", "34"},
        {"0.1", '+', "0.2", "0.3"},
        {"1234567.89", '%', "88", "1086419.7432"},
        {"1234567.89", '-', "1234567.88", "0.01"},
        {"131072.07", '+', "0.01", "131072.08"},
        {"-2.5", '*', "4", "-10"},
        {"-1.5", '*', "-2", "3"},
        {"5", '-', "7.25", "-2.25"},
        {"0.5", '-', "0.5", "0"},
        {"123456789.123456789", '*', "987654321.987654321", "121932631356500531.347203169112635269"},
        // Digits beyond 128 bits on the way, exact again once rounded to 18 decimals.
        {"1000000000.123456789012345678", '*', "1.000000000000000001", "1000000000.123456790012345678"},
        {"0.000000001", '*', "0.000000001", "0.000000000000000001"},
        {"0.00000000005", '*', "0.00000001", "0.000000000000000001"},
        {"0.00000000004", '*', "0.00000001", "0"},
    };
    for (const auto& c : cases) {
        const Decimal left = number(c.left);
        const Decimal right = number(c.right);
        Decimal result;
        switch (c.operation) {
        case '+': result = left + right; break;
        case '-': result = left - right; break;
        case '*': result = left * right; break;
        case '%': result = left.timesPercent(right); break;
        }
        EXPECT_EQ(result.toString(), QString::fromUtf8(c.result)) << c.left << ' ' << c.operation << ' ' << c.right;
    }
    // With binary floating point 0.1 + 0.2 - 0.3 misses zero, so both isZero() and equality with
    // the integer 0 are checked.
    EXPECT_TRUE((number("0.1") + number("0.2") - number("0.3")).isZero());
    EXPECT_EQ(number("0.1") + number("0.2") - number("0.3"), Decimal(0));
}

// The discounted price is cut to unit-price places and the amount to amount places. 19.9 at 88 is
// 17.512, which stays 17.512 as a unit price, and one of them makes 17.51 as an amount.
TEST(DecimalArithmetic, LineAmountsFollowPriceRateAndQuantity)
{
    // The line item editor: discounted price = price at rate %, a rate typed back from a
    // discounted price, amount = quantity x discounted price.
    const struct {
        const char* price;
        const char* rate;
        const char* discounted;
        const char* quantity;
        const char* amount;
    } cases[] = {
        {"12.5", "100", "12.5", "2", "25"},
        {"12.0", "100", "12", "", "0"},
        {"10", "85", "8.5", "4", "34"},
        {"19.9", "88", "17.512", "1", "17.51"},
        {"9.9", "100", "9.9", "3", "29.7"},
        {"1234567.89", "88", "1086419.7432", "1", "1086419.74"},
    };
    for (const auto& c : cases) {
        // The lenient read is used here, so the empty quantity of the second row counts as 0 and
        // its amount is 0.
        const Decimal price = Decimal::read(QString::fromUtf8(c.price));
        const Decimal discounted = price.timesPercent(Decimal::read(QString::fromUtf8(c.rate))).toUnitPrice();
        EXPECT_EQ(discounted.toString(), QString::fromUtf8(c.discounted)) << c.price << " at " << c.rate;
        const Decimal amount = (Decimal::read(QString::fromUtf8(c.quantity)) * discounted).toAmount();
        EXPECT_EQ(amount.toString(), QString::fromUtf8(c.amount)) << c.quantity << " x " << c.discounted;
    }
    // rate() gives part / whole as a percent to 2 places: 9 / 9.9 = 0.90909..., which is 90.91.
    EXPECT_EQ(Decimal::rate(number("8"), number("10")).toString(), QStringLiteral("80"));
    EXPECT_EQ(Decimal::rate(number("9"), number("9.9")).toString(), QStringLiteral("90.91"));
}

// Halves round away from zero on both signs: -1 / 8 = -0.125 gives -0.13, and 20 / -3 to 4 places
// gives -6.6667.
TEST(DecimalArithmetic, DividesRoundingHalfUpToTheNamedPlaces)
{
    const struct {
        const char* dividend;
        const char* divisor;
        int places;
        const char* quotient;
    } cases[] = {
        {"10", "3", 2, "3.33"},
        {"20", "3", 2, "6.67"},
        {"-20", "3", 2, "-6.67"},
        {"20", "-3", 4, "-6.6667"},
        {"1", "8", 2, "0.13"},
        {"-1", "8", 2, "-0.13"},
        {"1", "8", 3, "0.125"},
        {"2", "3", 0, "1"},
        {"12345.678", "1000", 2, "12.35"},
        {"1234567.89", "1", 4, "1234567.89"},
        {"1", "3", 18, "0.333333333333333333"},
        {"0.000000000000000001", "3", 18, "0"},
        {"0.000000000000000002", "3", 18, "0.000000000000000001"},
        {"9.9", "0.0001", 2, "99000"},
        {"2", "0", 2, "0"}, // a zero divisor gives 0
        {"0", "0", 4, "0"},
    };
    // Rows with a zero divisor expect 0 and no out-of-range value. Also 2 / 3 to 0 places is 0.67,
    // which rounds up to 1.
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::divide(number(c.dividend), number(c.divisor), c.places).toString(),
                  QString::fromUtf8(c.quotient))
            << c.dividend << " / " << c.divisor << " to " << c.places;

    // Part and whole go through the same 2-place rounding: 1 of 3 is 33.33, 2 of 3 is 66.67, and a
    // zero whole gives 0.
    const struct {
        const char* part;
        const char* whole;
        const char* rate;
    } rates[] = {
        {"9", "9.9", "90.91"}, {"8", "10", "80"}, {"1", "3", "33.33"}, {"2", "3", "66.67"},
        {"12.5", "12.5", "100"}, {"5", "0", "0"}, {"-1", "8", "-12.5"},
    };
    for (const auto& c : rates)
        EXPECT_EQ(Decimal::rate(number(c.part), number(c.whole)).toString(), QString::fromUtf8(c.rate))
            << c.part << " of " << c.whole;
}

TEST(DecimalRounding, IsHalfUpAwayFromZero)
{
    const struct {
        const char* value;
        int places;
        const char* rounded;
    } cases[] = {
        {"2.345", 2, "2.35"},     {"-2.345", 2, "-2.35"},   {"2.3449", 2, "2.34"},
        {"-2.3449", 2, "-2.34"},  {"1.23455", 4, "1.2346"}, {"-1.23455", 4, "-1.2346"},
        {"1.23454", 4, "1.2345"}, {"17.512", 2, "17.51"},   {"0.005", 2, "0.01"},
        {"-0.005", 2, "-0.01"},   {"-0.004", 2, "0"},       {"9.995", 2, "10"},
        {"0.5", 0, "1"},          {"-0.5", 0, "-1"},        {"3", 2, "3"},
        {"8.50", 4, "8.5"},       {"0.00005", 4, "0.0001"}, {"0.00004999", 4, "0"},
    };
    // A negative value that rounds to zero, such as -0.004 at 2 places, must print "0" and not
    // "-0".
    for (const auto& c : cases)
        EXPECT_EQ(number(c.value).roundedTo(c.places).toString(), QString::fromUtf8(c.rounded))
            << c.value << " to " << c.places;
    // The rows below show that toAmount() keeps 2 places (17.515 becomes 17.52) and toUnitPrice()
    // keeps 4 (9.89995 becomes 9.9000, shown as 9.9).
    EXPECT_EQ(number("17.515").toAmount(), number("17.52"));
    EXPECT_EQ(number("-17.51249").toAmount(), number("-17.51"));
    EXPECT_EQ(number("9.89995").toUnitPrice(), number("9.9"));
    EXPECT_EQ(number("-9.89994").toUnitPrice(), number("-9.8999"));
}

// read() takes the number at the start of the text and ignores the rest. It accepts full-width
// digits, signs and spaces, a leading '+' and an exponent. Anything beyond nineteen whole digits
// reads as 0.
TEST(DecimalText, ReadsTheLeadingNumberOfAnyText)
{
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"１２．５", "12.5"},   {"  12abc", "12"},        {"abc", "0"},           {"", "0"},
        {"-3.5", "-3.5"},       {"－３", "-3"},            {"　７", "7"},           {"+4.", "4"},
        {".5", "0.5"},          {"1e3", "1000"},          {"1.5E-2", "0.015"},    {"2.5e-1x", "0.25"},
        {"1e", "1"},            {"1.2.3", "1.2"},         {"0012", "12"},         {"-", "0"},
        {"29.70", "29.7"},      {"4.00", "4"},            {"-0", "0"},            {"-0.00", "0"},
        {"131072.07", "131072.07"},                       {"1234567.89元", "1234567.89"},
        {"0.1234567890123456789", "0.123456789012345679"}, // beyond 18 decimals: half up
        {"-0.0000000000000000004", "0"},
        {"9999999999999999999", "9999999999999999999"},   // nineteen whole digits fit
        {"10000000000000000000", "0"},                    // twenty do not: reads as 0
        {"1e19", "0"},                                    {"1e400", "0"},
        {"1e-400", "0"},                                  {"12e99999999999999999999", "0"},
        {"0.00000000000000000000000000000000000000000000001e47", "1"},
    };
    // The last row has its digit 47 places down, and the exponent brings it back to 1. So the
    // exponent must be applied before decimals past 18 are rounded away.
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::read(QString::fromUtf8(c.text)).toString(), QString::fromUtf8(c.value)) << c.text;
}

// parse() returns no value unless the whole text is one plain decimal number: no sign other than
// '-', no spaces, exponent, grouping or full-width digits.
TEST(DecimalText, ParsesOnlyAWellFormedDecimalNumber)
{
    const struct {
        const char* text;
        const char* value; // nullptr: refused
    } cases[] = {
        {"12.5", "12.5"},   {"-3.5", "-3.5"}, {"0", "0"},   {"007", "7"},      {"5.", "5"},
        {".5", "0.5"},      {"-0", "0"},      {"1234567.89", "1234567.89"},    {"", nullptr},
        {"1.2.3", nullptr}, {".", nullptr},   {"-", nullptr}, {"-.", nullptr}, {"12a", nullptr},
        {"+1", nullptr},    {" 1", nullptr},  {"1 ", nullptr}, {"１２", nullptr}, {"1e3", nullptr},
        {"--1", nullptr},   {"1-", nullptr},  {"1,000", nullptr},
        {"0.0000000000000000001", nullptr}, // more decimals than it holds
        {"1.0000000000000000000", "1"},     // ... unless they are zeros
        {"10000000000000000000", nullptr},  // twenty whole digits
    };
    // There are three outcomes: a refused row must give no value, an accepted row must give a
    // value, and that value must match the expected text.
    for (const auto& c : cases) {
        const std::optional<Decimal> parsed = Decimal::parse(QString::fromUtf8(c.text));
        if (c.value == nullptr)
            EXPECT_FALSE(parsed.has_value()) << c.text;
        else if (!parsed)
            ADD_FAILURE() << "refused: " << c.text;
        else
            EXPECT_EQ(parsed->toString(), QString::fromUtf8(c.value)) << c.text;
    }
}

// toFixed() pads with zeros to exactly the places asked for and rounds half up. -0.001 at 2 places
// prints "0.00" with no sign, while -0.05 at 1 place prints "-0.1".
TEST(DecimalText, WritesFixedDecimalsRoundedHalfUp)
{
    const struct {
        const char* value;
        int places;
        const char* text;
    } cases[] = {
        {"17.512", 2, "17.51"},        {"0.005", 2, "0.01"},       {"3", 2, "3.00"},
        {"-2.345", 2, "-2.35"},        {"-0.001", 2, "0.00"},      {"1234567.89", 2, "1234567.89"},
        {"131072.07", 2, "131072.07"}, {"12.5", 0, "13"},          {"0.5", 4, "0.5000"},
        {"9.995", 2, "10.00"},         {"-0.05", 1, "-0.1"},       {"29.7", 1, "29.7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(number(c.value).toFixed(c.places), QString::fromUtf8(c.text)) << c.value << " to " << c.places;
}

TEST(DecimalCompare, ByValue)
{
    // Equality goes by value, not by how the number was written, so trailing zeros and a negative
    // zero all compare equal.
    EXPECT_EQ(number("80"), number("80.0"));
    EXPECT_EQ(number("80.0"), number("80.00"));
    EXPECT_EQ(Decimal::read(QStringLiteral("８０.００")), Decimal(80));
    EXPECT_EQ(number("-0.0"), Decimal(0));

    // Each list is in ascending order.
    const std::vector<const char*> ascending = {
        "-9999999999999999999", "-1.5", "-1.2", "-1", "-0.5", "-0.000000000000000001", "0",
        "0.000000000000000001", "0.1", "0.2", "0.3", "1.999", "2", "9.99", "10", "80.01",
        "131072.07", "1234567.89", "9999999999999999999.999999999999999999",
    };
    // Every ordered pair is checked, so <, == and >= must agree with list position. This holds
    // from the most negative whole value through single steps of 1e-18 up to the largest value
    // with all 18 decimals.
    for (std::size_t i = 0; i < ascending.size(); ++i)
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            const Decimal a = number(ascending[i]);
            const Decimal b = number(ascending[j]);
            EXPECT_EQ(a < b, i < j) << ascending[i] << " < " << ascending[j];
            EXPECT_EQ(a == b, i == j) << ascending[i] << " == " << ascending[j];
            EXPECT_EQ(a >= b, i >= j) << ascending[i] << " >= " << ascending[j];
        }
}

TEST(DecimalSum, AColumnStaysExactToTheFen)
{
    const Decimal large = number("1234567.89");
    const Decimal fen = Decimal::read(QStringLiteral("0.01"));
    const Decimal odd = number("131072.07");
    const Decimal even = number("-0.07");
    Decimal total;
    Decimal small;
    Decimal mixed;
    // A million additions each. Exact sums are 1234567.89 × 10^6 = 1234567890000 and 0.01 × 10^6 =
    // 10000. The mixed column is 500000 × (131072.07 - 0.07) = 65536000000.
    for (int row = 0; row < 1000000; ++row) {
        total += large;
        small += fen;
        mixed += row % 2 == 0 ? odd : even;
    }
    EXPECT_EQ(total.toString(), QStringLiteral("1234567890000"));
    EXPECT_EQ(small.toString(), QStringLiteral("10000"));
    EXPECT_EQ(mixed.toFixed(2), QStringLiteral("65536000000.00"));

    const QStringList column = {QStringLiteral("29.7"), QStringLiteral("25.9"), QStringLiteral(""),
                                QStringLiteral("-5.6"), QStringLiteral("１.５"), QStringLiteral("x")};
    // Each cell is read leniently: 29.7 + 25.9 + 0 - 5.6 + 1.5 + 0 = 51.5, with the empty and "x"
    // cells counting as 0.
    EXPECT_EQ(Decimal::sumOf(column).toString(), QStringLiteral("51.5"));
    EXPECT_EQ(Decimal::read(QStringLiteral("131072.07")).toString(), QStringLiteral("131072.07"));
    EXPECT_EQ((number("131072.07") + number("1234567.89")).toFixed(2), QStringLiteral("1365639.96"));
}

TEST(DecimalRange, AResultBeyondTheRangeIsNotANumber)
{
    // Nineteen nines is the largest whole value. Adding 1 reaches 10^19, which is out of range.
    const Decimal largest = number("9999999999999999999");
    const Decimal beyond = largest + Decimal(1);
    EXPECT_FALSE(beyond.isValid());
    EXPECT_EQ(beyond.toString(), QString());
    EXPECT_EQ(beyond.toFixed(2), QString());
    // Once out of range, a value stays out of range through every operation, even multiplying by
    // zero.
    EXPECT_FALSE((beyond - Decimal(1)).isValid()) << "stays out of range";
    EXPECT_FALSE((beyond * Decimal(0)).isValid());
    EXPECT_FALSE(Decimal::divide(beyond, Decimal(2), 2).isValid());
    EXPECT_FALSE(beyond.roundedTo(2).isValid());
    // As these two checks expect, an out-of-range value sorts below every valid value and equals
    // any other out-of-range value.
    EXPECT_LT(beyond, -largest);
    EXPECT_EQ(beyond, largest * Decimal(2));

    EXPECT_FALSE((-largest - Decimal(1)).isValid());
    // About 10^20 is more than nineteen whole digits.
    EXPECT_FALSE((number("9999999999") * number("9999999999")).isValid());
    // Rounding up the .5 would carry to 10^19.
    EXPECT_FALSE(number("9999999999999999999.5").roundedTo(0).isValid());
    // Dividing by 0.1 makes the largest value ten times larger.
    EXPECT_FALSE(Decimal::divide(largest, number("0.1"), 0).isValid());
    // Values chosen so that digits lost past 128 bits would leave a small, plausible number.
    EXPECT_FALSE((number("1844674407370955161.6") * number("1844674407370955161.6")).isValid());
    // The quotient is 3.41 × 10^20.
    EXPECT_FALSE(Decimal::divide(Decimal(341), number("0.000000000000000001"), 18).isValid());
    // The largest unsigned 64-bit value has twenty digits, while the smallest signed one has
    // nineteen and still fits.
    EXPECT_FALSE(Decimal(std::numeric_limits<std::uint64_t>::max()).isValid());
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).toString(), QStringLiteral("-9223372036854775808"));
    // Stepping down and back up ends exactly on the largest value, which is itself in range.
    EXPECT_TRUE((largest - Decimal(1) + Decimal(1)).isValid());
}

} // namespace
