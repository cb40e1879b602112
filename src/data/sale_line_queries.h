#pragma once
// The sale-line list's statements over the view 销售明细1: every line, one bill's lines, the
// search over the lines of all bills, and one line returned or undone.

#include "data/keyed_listing.h"
#include "data/paging.h"
#include "data/search_columns.h"
#include "data/sql.h"

#include <optional>


namespace data {

class Database;

// Every sale line.
Sql saleLineStartQuery();
// The lines of one bill, found by its number.
Sql saleLineBillQuery(const QString& billNumber);

// The columns of 销售明细1 the search combo offers, under their own names.
const SearchColumns& saleLineSearchColumns();
// The lines of every bill whose chosen column holds the text, with the statement that counts
// them. A column the combo does not offer lists nothing. The database is read to choose how
// the lines are found (the rows are the same whichever way).
Listing saleLineSearchQuery(Database& db, const QString& column, const QString& text);
// The same lines, in id order, for a listing of them all (不分页).
KeyedListing saleLineUnpaged(const QString& column, const QString& text);
// Every line of the bill the list opened on, in id order; every line without one.
KeyedListing saleLineUnpagedOpening(const std::optional<QString>& billNumber);

// Eleven lines a page, newest first.
inline PageLayout saleLinePageLayout() { return {11, QStringLiteral(" order by id desc")}; }

// One line returned or back to normal; a line in the other state is left as it is.
Sql saleLineReturnStatement(const QString& lineId);
Sql saleLineUndoReturnStatement(const QString& lineId);

} // namespace data
