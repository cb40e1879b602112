#pragma once
// Date and time texts: the long Chinese form the operator reads, and the stamps the database
// keeps. Stamps written with datetime('now') are UTC; the operator reads and types local time.

#include <QDateTime>
#include <QString>

namespace text {

// 2017年10月9日, then the time of day when it is not midnight, with trailing zero parts left
// out (14时, 14时30分, 14时0分5秒).
QString chineseDateTime(const QDate& date, const QTime& time);

// A local moment as the database stamps it in UTC: "yyyy-MM-dd HH:mm:ss".
QString utcStamp(const QDateTime& local);

// A stored UTC stamp ("yyyy-MM-dd HH:mm:ss") as local time in the same form; a text that is no
// such stamp is given back as it is.
QString localFromUtcStamp(const QString& stamp);

} // namespace text
