#pragma once
// The operation log's search: the rows of one span of local days, of one operator when a name
// is given, whose text holds a content when one is given. The log's stamps are UTC; the bounds
// given here are the operator's local dates and are turned into UTC.

#include "data/search/listing.h"

#include <QDate>

namespace data {

// How the search reads its rows.
enum class LogRoad {
    TimeIndex,    // the rows between the bounds
    ContentIndex, // the content index over bounds holding every row
    ContentSpan,  // the content index between the lowest and the highest id of the bounds
    EveryRow,     // every row, newest first
};

// What the choice of road weighs, measured at 2,000,000 rows. Up to `shortSpan` rows between
// the bounds, the time index reads them all sooner than the content index finds a common
// text's rows among every day's (100,000 rows between the bounds read in about 90 ms, where
// the content index needs 250 ms to count a text held by one row in five when the bounds leave
// some days out). The index reads each row of one term in about the time a like reads a row of
// the log (`indexRow` of it), and each term more it joins adds `term` of that.
struct LogRoadCosts {
    qint64 shortSpan = 100'000;
    double indexRow = 1.0;
    double term = 1.0 / 40.0;
};

// The rows of the search by the like alone, read through the time index (LogRoad::TimeIndex).
Sql logSearchQuery(const QDate& from, const QDate& to, const QString& operatorName,
                   const QString& content);

// The window's search, in its order when listed by id, by whichever road reads least for these
// bounds and this text at these costs: the time index for a short span or no text, every row
// where the content index would read more or cannot tell the rows (a text holding a character
// of code 0 or 1), the content index otherwise, read between the lowest and the highest id of
// the bounds where they leave rows out. The listing names the road it took. The statements are
// for `db`'s own connection: they use its temporary tables and what it read as the search was
// made.
Listing logSearch(Database& db, const QDate& from, const QDate& to, const QString& operatorName,
                  const QString& content, const LogRoadCosts& costs = {});

} // namespace data
