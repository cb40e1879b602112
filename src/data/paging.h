#pragma once
// The paged listing every list window shares: count, clamp, label, one page of rows.

#include "data/database.h"
#include "data/search/listing.h"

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
    Listing current; // the listing last listed; the page buttons page through it
    // The rows the last listing of `current` counted (-1 before any): a page button pages
    // through them without counting again.
    qint64 rowCount = -1;
    ShownPage shown;
};

// A window's pages: how many rows each holds, and their order.
struct PageLayout {
    int pageSize = 11;
    SortOrder order = {{QStringLiteral("id"), true}};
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

// Whether a listing counts its rows or pages through the rows the last listing of the same
// query counted (the page buttons: the count of a large list costs more than its page).
enum class Count { Afresh, Kept };

// Lists the listing on the state's page: it becomes the current one, the page number is
// clamped into 1..pages (0 without rows) and the page's rows are read. A listing that fails
// gives no rows, its code in errorCode, and leaves the page number as it was.
// The rows of a page are those of the listing in the layout's order from (page - 1) x size on;
// pages past the middle are read from the other end of the order, and the page beside the one
// shown from that page's first or last key, which gives the same rows without walking every
// row before them.
Page listPage(Database& db, ListPageState& state, const Listing& listing, const PageLayout& layout,
              Count count = Count::Afresh);

} // namespace data
