#pragma once
// The operation log's statements, shared by its window and the benchmarks (its search is in
// search/log_search.h). The log's stamps are UTC; the bound given here is the operator's local
// date and is turned into UTC.

#include "data/paging.h"
#include "data/search/listing.h"
#include "data/sql.h"

#include <QDate>

namespace data {

// Every row; the window lists it at opening and after a purge.
Sql logStartQuery();

// The number of rows of the start query, kept by the database (column n).
Sql logRowCountQuery();

// Every row, counted by the count the database keeps.
Listing logStartListing();

// Twenty-eight rows a page, newest first.
inline PageLayout logPageLayout() { return {28}; }

// Every operator name of the log, once each, in order.
Sql logOperatorNamesQuery();

// Deletes the rows written before the start of the local day `limit`.
Sql logPurgeStatement(const QDate& limit);

} // namespace data
