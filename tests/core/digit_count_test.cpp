// Counting the numbers of a range that hold a digit string, against writing each one out.

#include "data/digit_count.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

qint64 writtenOut(qint64 from, qint64 to, const QString& digits)
{
    qint64 n = 0;
    for (qint64 i = from; i <= to; ++i)
        n += QString::number(i).contains(digits) ? 1 : 0;
    return n;
}

TEST(DigitCount, EveryRangeAndDigitStringCountsAsTheNumbersWrittenOut)
{
    // Digit strings with repeats (the matcher's fall-backs), zeros that no number begins with,
    // and ranges starting and ending at 0, at powers of ten and in between.
    const QStringList digitStrings = {"0", "1", "9", "00", "01", "10", "11", "12", "121", "112",
                                      "1212", "1121", "000", "909", "12345"};
    const struct {
        qint64 from;
        qint64 to;
    } ranges[] = {{0, 0}, {0, 9}, {0, 10}, {1, 99}, {0, 1000}, {10, 10}, {11, 11}, {99, 101},
                  {1, 12345}, {977, 31212}, {100000, 112200}, {5, 4}};
    for (const QString& digits : digitStrings)
        for (const auto& [from, to] : ranges)
            EXPECT_EQ(data::numbersHoldingDigits(from, to, digits), writtenOut(from, to, digits))
                << digits.toStdString() << " in " << from << ".." << to;
}

TEST(DigitCount, LargeRangesAndWhatIsNoDigitString)
{
    // Of 0..9,999,999 (seven places, leading zeros allowed) 9^7 hold no 7; millions of lines'
    // ids, written out.
    EXPECT_EQ(data::numbersHoldingDigits(0, 9'999'999, QStringLiteral("7")), 10'000'000 - 4'782'969);
    EXPECT_EQ(data::numbersHoldingDigits(1, 5'000'000, QStringLiteral("12")), writtenOut(1, 5'000'000, QStringLiteral("12")));
    for (const QString& notDigits : {QString(), QStringLiteral("1a"), QStringLiteral("-1"), QStringLiteral("１")})
        EXPECT_EQ(data::numbersHoldingDigits(0, 100, notDigits), 0) << notDigits.toStdString();
    EXPECT_FALSE(data::isDigitString(QStringLiteral("12%")));
    EXPECT_TRUE(data::isDigitString(QStringLiteral("0012")));
    EXPECT_EQ(data::numbersHoldingDigits(-5, 100, QStringLiteral("1")), 0) << "no negative numbers";
}

} // namespace
