// Stamps kept in UTC and read in the shop's local time.

#include "support/database_fixture.h"

#include "text/date_text.h"

using namespace testing_support;

namespace {

TEST(DateText, StampsAreUtcAndShowInLocalTime)
{
    ShopTimeZone shanghai;
    const QDateTime morning(QDate(2017, 10, 9), QTime(7, 30));
    EXPECT_EQ(text::utcStamp(morning), QStringLiteral("2017-10-08 23:30:00"));
    EXPECT_EQ(text::localFromUtcStamp(QStringLiteral("2017-10-08 23:30:00")),
              QStringLiteral("2017-10-09 07:30:00"));
    EXPECT_EQ(text::localFromUtcStamp(QStringLiteral("2017-12-31 16:00:00")),
              QStringLiteral("2018-01-01 00:00:00"));
    // What is no stamp shows as stored.
    EXPECT_EQ(text::localFromUtcStamp(QStringLiteral("昨天")), QStringLiteral("昨天"));
    EXPECT_EQ(text::localFromUtcStamp(QString()), QString());
}

} // namespace
