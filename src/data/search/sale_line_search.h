#pragma once
// The search over the lines of every bill (the view 销售明细1), paged or every line at once
// (不分页).

#include "data/search/listing.h"
#include "data/search_columns.h"

#include <optional>

namespace data {

class Database;

// How the paged search reads its lines.
enum class SaleLineRoad {
    Nothing,          // a column the combo does not offer: no rows
    LinesOfFewNames,  // the lines of the matching members (goods), found by the name and sorted
    LinesOfManyNames, // the same, read in the list's order; counted from the kept line counts
    IdDigits,         // id by the like, counted from the digits of the run of ids
    IdLike,           // id by the like, counted in the smallest index
    BillNumberCounts, // 单号 by the like, counted from the kept line counts of the numbers
    TextIndex,        // the full-text index narrows, the like decides
    Like,             // the like alone
};

// How every line of a search is read at once (不分页): its keys, then its rows by blocks.
enum class SaleLineKeysRoad {
    OfNames,  // the lines of the matching members (goods)
    OfColumn, // the lines whose own column holds the text
    OfBill,   // the lines of the opening bill, or every line
};

// The columns of 销售明细1 the search combo offers, under their own names.
const SearchColumns& saleLineSearchColumns();

// The lines of every bill whose chosen column holds the text, with the statement that counts
// them. A column the combo does not offer lists nothing. The database is read to choose the
// road (the rows are the same whichever it takes).
Listing saleLineSearch(Database& db, const QString& column, const QString& text);
// The same lines by their keys, in id order, for a listing of them all (不分页).
Listing saleLineUnpaged(const QString& column, const QString& text);
// Every line of the bill the list opened on, by their keys in id order; every line without one.
Listing saleLineUnpagedOpening(const std::optional<QString>& billNumber);

} // namespace data
