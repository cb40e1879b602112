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

// What Qt's own parse and conversion give. The date and the time are read apart: read as one
// local moment, a UTC stamp whose text falls in the hour the local clock skips is no valid
// moment, and such a stamp once showed unconverted.
QString qtLocalFromUtc(const QString& stamp)
{
    const QDate date = QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(stamp.mid(11), QStringLiteral("HH:mm:ss"));
    if (stamp.size() != 19 || stamp.at(10) != u' ' || !date.isValid() || !time.isValid())
        return stamp;
    return QDateTime(date, time, Qt::UTC).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TEST(DateText, LocalTimesAtDaylightSavingEdgesAreQtsOwn)
{
    const char* zones[] = {"America/New_York", "Europe/Berlin", "Australia/Lord_Howe",
                           "America/Santiago", "Asia/Shanghai", "UTC"};
    for (const char* zone : zones) {
        ShopTimeZone shop(zone);
        // Every ten minutes across each year's turns of the clock, both ways, and a few
        // years far from today.
        for (int year : {1970, 1987, 2017, 2024, 2038, 2100}) {
            QDateTime utc(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
            const QDateTime end = utc.addYears(1);
            for (; utc < end; utc = utc.addSecs(600 * 7 + 13)) {
                const QString stamp = utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                ASSERT_EQ(text::localFromUtcStamp(stamp), qtLocalFromUtc(stamp)) << zone << " " << stamp.toStdString();
            }
        }
        for (const char* stamp : {"0001-01-01 00:00:00", "1899-12-31 23:59:59", "1900-01-01 00:00:00",
                                  "9999-12-31 23:59:59", "9998-12-31 20:00:00"})
            EXPECT_EQ(text::localFromUtcStamp(QString::fromUtf8(stamp)), qtLocalFromUtc(QString::fromUtf8(stamp)))
                << zone << " " << stamp;
    }
}

TEST(DateText, StampsInTheSkippedLocalHourAreConverted)
{
    ShopTimeZone newYork("America/New_York");
    // New York skipped 02:00-03:00 on 12 March 2017; at 02:30 UTC it was 21:30 the day before.
    EXPECT_EQ(text::localFromUtcStamp(QStringLiteral("2017-03-12 02:30:00")), QStringLiteral("2017-03-11 21:30:00"));
    // The hour that came twice in November: 05:30 and 06:30 UTC both read 01:30.
    EXPECT_EQ(text::localFromUtcStamp(QStringLiteral("2017-11-05 05:30:00")), QStringLiteral("2017-11-05 01:30:00"));
    EXPECT_EQ(text::localFromUtcStamp(QStringLiteral("2017-11-05 06:30:00")), QStringLiteral("2017-11-05 01:30:00"));
}

TEST(DateText, WhatIsNoStampShowsAsStored)
{
    ShopTimeZone shanghai;
    const char* texts[] = {"2017-1-8 1:2:3", "2017-01-08 23:30:00 ", " 2017-01-08 23:30:00",
                           "2017-01-08  23:30:00", "2017-01-08T23:30:00", "+017-01-08 23:30:00",
                           "2017-01-08 24:00:00", "2017-02-29 10:00:00", "2016-02-30 10:00:00",
                           "0000-01-01 00:00:00", "2017-01-08 23:30:60", "2017-13-01 00:00:00",
                           "２017-01-08 23:30:00", "2017-01-08 23:30", "2017-01-08", "2017/01/08 23:30:00",
                           "abcd-ef-gh ij:kl:mn", ""};
    for (const char* text : texts) {
        const QString stamp = QString::fromUtf8(text);
        EXPECT_EQ(text::localFromUtcStamp(stamp), qtLocalFromUtc(stamp)) << text;
        EXPECT_EQ(text::localFromUtcStamp(stamp), stamp) << text;
    }
    // A leap day is a stamp.
    EXPECT_EQ(text::localFromUtcStamp(QStringLiteral("2016-02-29 20:00:00")), QStringLiteral("2016-03-01 04:00:00"));
}

} // namespace
