// Which numbers a NUMERIC column gives back exactly, asked of the database itself, and reading
// stored values without taking an out-of-range one for 0.

#include "support/database_fixture.h"

#include "data/stored_number.h"

#include <QRandomGenerator>

using namespace testing_support;

namespace {

class StoredNumberTest : public DatabaseTest {
protected:
    // What a NUMERIC column gives back for the text, read as the program reads numbers.
    QString throughTheDatabase(const QString& number)
    {
        exec(QStringLiteral("create temp table if not exists trip(value numeric)"));
        exec(QStringLiteral("delete from trip"));
        EXPECT_TRUE(context.db.execute(data::Sql(QStringLiteral("insert into trip values (?)"), {number})));
        return scalar(QStringLiteral("select value from trip"));
    }
    bool survives(const QString& number)
    {
        const std::optional<text::Decimal> back = data::readStoredNumber(throughTheDatabase(number));
        return back && *back == *text::Decimal::parse(number);
    }
};

TEST_F(StoredNumberTest, TheCheckAgreesWithTheDatabaseOnTheEdges)
{
    const char* numbers[] = {
        "0", "5", "5.", ".5", "0.1", "-2.5", "007", "12.50",
        "123456789012345",             // 15 digits
        "12345678901234.5", "0.000000000000000001", "-0.00000000000000123456789012345",
        "123456789012345.6",           // 16 significant digits as a fraction
        "12345678901234567.89",        // becomes 12345678901234568
        "1234567890123456",            // a whole number without a point: an integer
        "-9223372036854775807", "9223372036854775807",
        "9223372036854775808", "9999999999999999999", // beyond 64 bits: a double
        "1000000000000000000", "1000000000000000000.0",
        "9007199254740992.0",          // 2^53 with a point: exact as a double
        "9007199254740993.0",          // 2^53 + 1 with a point: not
        "1234567890123456.0", "0.1234567890123456",
    };
    for (const char* number : numbers) {
        const QString text = QString::fromLatin1(number);
        SCOPED_TRACE(number);
        EXPECT_EQ(data::storesExactly(text), survives(text)) << "stored back as " << throughTheDatabase(text).toStdString();
    }
    EXPECT_FALSE(data::storesExactly(QStringLiteral("99999999999999999999.99"))) << "beyond the decimal range";
    EXPECT_FALSE(data::storesExactly(QStringLiteral("1e5"))) << "no number of the boxes";
}

TEST_F(StoredNumberTest, EveryNumberTheCheckLetsThroughComesBackExactly)
{
    // Random numbers of up to 19 digits at every scale the boxes can take: whatever passes the
    // check must come back as it went in.
    QRandomGenerator random(20260613);
    int passed = 0;
    for (int i = 0; i < 3000; ++i) {
        const int digits = 1 + int(random.bounded(19));
        QString number;
        for (int d = 0; d < digits; ++d)
            number += QChar(u'0' + random.bounded(10));
        const int point = int(random.bounded(digits + 1));
        if (point < digits && random.bounded(3) != 0)
            number.insert(point, QLatin1Char('.'));
        if (random.bounded(4) == 0)
            number.prepend(QLatin1Char('-'));
        if (!data::storesExactly(number))
            continue;
        ++passed;
        ASSERT_TRUE(survives(number)) << number.toStdString() << " came back as "
                                      << throughTheDatabase(number).toStdString();
    }
    EXPECT_GT(passed, 1000);
}

TEST(StoredNumber, AStoredValueOutOfRangeIsNoZero)
{
    EXPECT_EQ(data::readStoredNumber(QString()), text::Decimal()) << "NULL: nothing stored";
    EXPECT_EQ(data::readStoredNumber(QStringLiteral("-12.5")), *text::Decimal::parse(QStringLiteral("-12.5")));
    EXPECT_EQ(data::readStoredNumber(QStringLiteral("1.5e-05")), *text::Decimal::parse(QStringLiteral("0.000015")));
    EXPECT_EQ(data::readStoredNumber(QStringLiteral("0")), text::Decimal());
    for (const char* unreadable : {"-1.0e+19", "1.0e+20", "Inf", "-Inf", "abc", "12abc"})
        EXPECT_FALSE(data::readStoredNumber(QString::fromLatin1(unreadable))) << unreadable;
}

} // namespace
