#pragma once
// The payment ledger's statements over the view 收支明细: every payment, one bill's payments,
// the search, and one day's payments paged or all at once. Dates are compared as the texts
// the date boxes write (yyyy-MM-dd), the form pay.时间 is stored in.

#include "data/paging.h"
#include "data/record_id.h"
#include "data/search_columns.h"
#include "data/sql.h"

namespace data {

// Every payment row.
Sql ledgerStartQuery();
// The payments of one bill.
Sql ledgerBillQuery(RecordId billId);

// The columns the search combo offers, under their own names.
const SearchColumns& ledgerSearchColumns();

struct LedgerSearch {
    QString column;   // a caption of ledgerSearchColumns(); any other lists nothing
    QString text;
    QString type;     // 类型 contains it
    QString method;   // the method's name contains it
    QString from;     // 时间 between from and to, both days included
    QString to;
};
// The payments of every bill that the search finds.
Sql ledgerSearchQuery(const LedgerSearch& search);

// One day's payments, for the pager.
Sql ledgerDayQuery(const QString& day);
// One day's payments all at once, newest first; with a text, only those whose chosen column
// holds it. A text without a column lists the whole day.
Sql ledgerUnpagedQuery(const QString& column, const QString& text, const QString& day);

// Eleven payments a page, newest first.
inline PageLayout ledgerPageLayout() { return {11}; }

} // namespace data
