#pragma once
// The sale-line list's statements over the view 销售明细1: every line, one bill's lines, and one
// line returned or undone (the search over the lines of all bills is in
// search/sale_line_search.h).

#include "data/paging.h"
#include "data/record_id.h"
#include "data/sql.h"

namespace data {

// Every sale line.
Sql saleLineStartQuery();
// The lines of one bill, found by its number.
Sql saleLineBillQuery(const QString& billNumber);

// Eleven lines a page, newest first.
inline PageLayout saleLinePageLayout() { return {11}; }

// One line returned or back to normal; a line in the other state is left as it is.
Sql saleLineReturnStatement(RecordId lineId);
Sql saleLineUndoReturnStatement(RecordId lineId);

} // namespace data
