#pragma once
// The sales list's statements, shared by its window and the benchmarks: the five preset
// filters over the view 销售单1, the search that narrows the filter in force, and the four
// flag changes of a bill (return, undo return, soft delete, restore).

#include "data/paging.h"
#include "data/record_id.h"
#include "data/search_columns.h"
#include "data/sql.h"

namespace data {

// The preset filters; Open is the default one, listed at opening and by 首页刷新.
enum class SalesFilter {
    Open,           // not deleted, not paid, not signed for
    Deleted,
    Paid,
    PaidAndSigned,
    Returned,
};

Sql salesListFilterQuery(SalesFilter filter);
inline Sql salesListStartQuery() { return salesListFilterQuery(SalesFilter::Open); }

// The columns of 销售单1 the search combo offers, under their own names.
const SearchColumns& salesListSearchColumns();

// The filter in force narrowed to the rows whose chosen column holds the text; with an empty
// column or text, the filter itself. A column the combo does not offer lists nothing.
Sql salesListSearchQuery(const Sql& filter, const QString& column, const QString& text);

// Eleven bills a page, newest first.
inline PageLayout salesListPageLayout() { return {11}; }

// A bill and all its lines returned; only rows in the other state change.
Script billReturnStatements(RecordId billId);
Script billUndoReturnStatements(RecordId billId);
// The bill's deleted flag set and cleared; its lines stay as they are.
Script billDeleteStatements(RecordId billId);
Script billRestoreStatements(RecordId billId);

} // namespace data
