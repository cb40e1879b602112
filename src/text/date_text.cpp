#include "text/date_text.h"

#include <ctime>
#include <optional>

namespace text {
namespace {

const QString StampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The number the ASCII digits at [from, from + count) spell, or -1 when one is no digit.
int digitsAt(const QString& text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A stamp read by the positions of its fields, as exactly as QDateTime::fromString reads the
// stamp format: the same texts are stamps, without a format parse for every row of a list.
std::optional<QDateTime> parseStamp(const QString& stamp)
{
    if (stamp.size() != 19 || stamp.at(4) != u'-' || stamp.at(7) != u'-' || stamp.at(10) != u' '
        || stamp.at(13) != u':' || stamp.at(16) != u':')
        return std::nullopt;
    const int year = digitsAt(stamp, 0, 4), month = digitsAt(stamp, 5, 2), day = digitsAt(stamp, 8, 2);
    const int hour = digitsAt(stamp, 11, 2), minute = digitsAt(stamp, 14, 2), second = digitsAt(stamp, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString chineseDateTime(const QDate& date, const QTime& time)
{
    QString text = QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
    const int h = time.hour(), m = time.minute(), s = time.second();
    if (h == 0 && m == 0 && s == 0)
        return text;
    text += QString::number(h) + QStringLiteral("时");
    if (m != 0 || s != 0)
        text += QString::number(m) + QStringLiteral("分");
    if (s != 0)
        text += QString::number(s) + QStringLiteral("秒");
    return text;
}

QString utcStamp(const QDateTime& local)
{
    return local.toUTC().toString(StampFormat);
}

QString localFromUtcStamp(const QString& stamp)
{
    const std::optional<QDateTime> moment = parseStamp(stamp);
    if (!moment)
        return stamp;
    // localtime_r reads the zone once (and again after tzset()), where QDateTime::toLocalTime
    // asks the system for it at every call: a list shows a page of stamps at a time.
    // Years far from today are left to Qt, whose calendar has no year 0.
    const int year = moment->date().year();
    const std::time_t seconds = std::time_t(moment->toSecsSinceEpoch());
    std::tm local{};
    if (year < 1900 || year > 9998 || !localtime_r(&seconds, &local))
        return moment->toLocalTime().toString(StampFormat);
    return padded(local.tm_year + 1900, 4) + u'-' + padded(local.tm_mon + 1, 2) + u'-'
           + padded(local.tm_mday, 2) + u' ' + padded(local.tm_hour, 2) + u':'
           + padded(local.tm_min, 2) + u':' + padded(local.tm_sec, 2);
}

} // namespace text
