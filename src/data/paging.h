#pragma once
// The paged listing every list window shares: count, clamp, label, one page of rows.

#include "data/database.h"

namespace data {

// One list window's paging state; the program keeps it for the whole run.
struct ListPageState {
    int pageNumber = 0;
    Sql currentQuery;   // the query last listed; the page buttons list it again
    Sql startQuery;     // the window's base query; searches add their conditions to it
    Sql filterQuery;    // sales list only
    Sql openingQuery;   // sale-line list, ledger and shipment windows only
};

struct PageLayout {
    int pageSize = 11;
    QString orderClause = QStringLiteral(" order by id desc");
};

struct Page {
    int number = 0;
    qint64 rowCount = 0;
    qint64 pageCount = 0;
    RecordSet rows;
    // Not 0: the list could not be read (the extended result code); nothing is known of its
    // rows, which is no empty list.
    int errorCode = 0;
    // "第2页/共3页/共25条"
    QString label() const;
};

// Page-button moves: they only change the number; listing clamps it.
enum class PageMove { First, Previous, Next, Last };
void movePage(ListPageState& state, PageMove move);

// Lists `query` (a plain SELECT with at most a WHERE clause) on the state's page: the query
// becomes the current one, the page number is clamped into 1..pages (0 without rows) and the
// page's rows are read. A query that fails gives no rows, its code in errorCode, and leaves the
// page number as it was.
Page listPage(Database& db, ListPageState& state, const Sql& query, const PageLayout& layout);

} // namespace data
