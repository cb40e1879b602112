#pragma once
// The operation log's statements, shared by its window and the benchmarks. The log's stamps
// are UTC; the bounds given here are the operator's local dates and are turned into UTC.

#include "data/paging.h"
#include "data/sql.h"

#include <QDate>

namespace data {

// Every row; the window lists it at opening and after a purge.
Sql logStartQuery();

// The number of rows of the start query, kept by the database (column n).
Sql logRowCountQuery();

// Twenty-eight rows a page, newest first; the start query's count is the kept one.
inline PageLayout logPageLayout()
{
    return {28, QStringLiteral(" order by id desc"), logStartQuery(), logRowCountQuery()};
}

// The rows from the start of `from` to the end of `to` (local days), of one operator when a
// name is given, whose text holds `content` when one is given.
Sql logSearchQuery(const QDate& from, const QDate& to, const QString& operatorName,
                   const QString& content);

// The roads a search can read the log by; each gives the rows of logSearchQuery.
enum class LogRoad {
    TimeIndex,     // the rows between the bounds (logSearchQuery itself)
    ContentIndex,  // the rows the content index finds for the text, newest first
    EveryRow,      // every row, newest first
};

// The search by one road, with a statement counting its rows where the road has one. The
// content index cannot tell the rows of a text holding a character of code 0 or 1, which
// take the road of every row. The statements are for `db`'s own connection: they use its
// temporary tables and what it read as the search was made.
Listing logSearchBy(Database& db, LogRoad road, const QDate& from, const QDate& to,
                    const QString& operatorName, const QString& content);

// The window's search: the rows of logSearchQuery, in its order when listed by id, read and
// counted by whichever road reads least for these bounds and this text (the log's content
// index for a text found in few enough rows, the time index for a short span, every row
// otherwise), with a statement counting them.
Listing logSearch(Database& db, const QDate& from, const QDate& to, const QString& operatorName,
                  const QString& content);

// Every operator name of the log, once each, in order.
Sql logOperatorNamesQuery();

// Deletes the rows written before the start of the local day `limit`.
Sql logPurgeStatement(const QDate& limit);

} // namespace data
