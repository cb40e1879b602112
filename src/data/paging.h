#pragma once
// The paged listing every list window shares: count, clamp, label, one page of rows.

#include "data/database.h"

namespace data {

// The page a listing showed, by the keys of its first and last rows, so that the next or the
// previous page can be read by seeking from a key instead of skipping every row before it.
struct ShownPage {
    int number = 0;      // 0: none, or one whose keys cannot be used
    qint64 firstId = 0;
    qint64 lastId = 0;
};

// One list window's paging state; the program keeps it for the whole run.
struct ListPageState {
    int pageNumber = 0;
    Sql currentQuery;   // the query last listed; the page buttons list it again
    Sql currentCount;   // the statement that counted it, when it has one of its own
    Sql startQuery;     // the window's base query; searches add their conditions to it
    Sql filterQuery;    // sales list only
    Sql openingQuery;   // sale-line list, ledger and shipment windows only
    // The rows the last listing of `currentQuery` counted (-1 before any): a page button pages
    // through them without counting again.
    qint64 rowCount = -1;
    ShownPage shown;
};

struct PageLayout {
    int pageSize = 11;
    QString orderClause = QStringLiteral(" order by id desc");
    // A query whose row count the database keeps, and the statement that reads that count
    // (one row, column n): listing exactly that query reads the count instead of counting.
    Sql keptCountQuery = {};
    Sql keptCount = {};
};

// A query with a statement of its own that counts its rows (one row, column n), for a query
// whose rows can be counted without reading them; without one the query's rows are counted.
struct Listing {
    Sql rows;
    Sql count = {};

    Listing() = default;
    // A query alone is counted by reading its rows.
    Listing(Sql rowsQuery, Sql countStatement = {})
        : rows(std::move(rowsQuery)), count(std::move(countStatement)) {}
};

// The statement counting a listing's rows (one row, column n): its own where it has one,
// otherwise a count of the query's rows.
Sql countStatement(const Listing& listing);
// The number of a listing's rows, by that statement.
qint64 countListing(Database& db, const Listing& listing);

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

// Whether a listing counts its rows or pages through the rows the last listing of the same
// query counted (the page buttons: the count of a large list costs more than its page).
enum class Count { Afresh, Kept };

// Lists `query` (a plain SELECT with at most a WHERE clause) on the state's page: the query
// becomes the current one, the page number is clamped into 1..pages (0 without rows) and the
// page's rows are read. A query that fails gives no rows, its code in errorCode, and leaves the
// page number as it was.
// The rows of a page are those of the query in the layout's order from (page - 1) x size on;
// pages past the middle are read from the other end of the order, and the page beside the one
// shown from that page's first or last key, which gives the same rows without walking every
// row before them.
Page listPage(Database& db, ListPageState& state, const Sql& query, const PageLayout& layout,
              Count count = Count::Afresh);
// The same, counting the rows by the listing's own count statement when it has one.
Page listPage(Database& db, ListPageState& state, const Listing& listing, const PageLayout& layout,
              Count count = Count::Afresh);

} // namespace data
