#include "text/date_text.h"


namespace text {
namespace {

const QString StampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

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
    QDateTime moment = QDateTime::fromString(stamp, StampFormat);
    if (!moment.isValid())
        return stamp;
    moment.setTimeSpec(Qt::UTC);
    return moment.toLocalTime().toString(StampFormat);
}

} // namespace text
