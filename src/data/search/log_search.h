#pragma once
// The operation log's search: the rows of one span of local days, of one operator when a name
// is given, whose text holds a content when one is given. The log's stamps are UTC; the bounds
// given here are the operator's local dates and are turned into UTC.

#include "data/search/listing.h"

#include <QDate>

namespace data {

// The rows of the search by the like alone, read through the time index (Road::LogTimeIndex).
Sql logSearchQuery(const QDate& from, const QDate& to, const QString& operatorName,
                   const QString& content);

// The search by one road: LogTimeIndex, LogContentIndex or LogEveryRow. The content index
// cannot tell the rows of a text holding a character of code 0 or 1, which take the road of
// every row, nor those of no text, which take the time index; over bounds that leave rows out
// it is read between the lowest and the highest id of the bounds (LogContentSpan). The
// listing names the road it took. The statements are for `db`'s own connection: they use its
// temporary tables and what it read as the search was made.
Listing logSearchBy(Database& db, Road road, const QDate& from, const QDate& to,
                    const QString& operatorName, const QString& content);

// The window's search, in its order when listed by id, by whichever road reads least for these
// bounds and this text: the time index for a short span or no text, every row where the
// content index would read more, the content index otherwise.
Listing logSearch(Database& db, const QDate& from, const QDate& to, const QString& operatorName,
                  const QString& content);

} // namespace data
