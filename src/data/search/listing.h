#pragma once
// The one shape a list takes from a search to the screen: its rows, how they are counted, the
// keys of every row where it has them, and the road the search took to read them.

#include "data/sql.h"

#include <QList>
#include <optional>
#include <span>
#include <vector>

namespace data {

class Database;

// One key of a list's order.
struct SortKey {
    QString column;
    bool descending = false;
};
using SortOrder = QList<SortKey>;

// " order by 数量 desc, id desc".
QString orderClause(const SortOrder& order);

// How a search reads its rows; each listing says which it took.
enum class Road {
    Plain,             // the statement as given (a window's own list, a filter)
    Nothing,           // a column no search offers: no rows
    // The sale-line search over every bill.
    LinesOfFewNames,   // the lines of the matching members (goods), found by the name and sorted
    LinesOfManyNames,  // the same, read in the list's order; counted from the kept line counts
    LineIdDigits,      // id by the like, counted from the digits of the run of ids
    LineIdLike,        // id by the like, counted in the smallest index
    BillNumberCounts,  // 单号 by the like, counted from the kept line counts of the numbers
    TextIndex,         // the full-text index narrows, the like decides
    Like,              // the like alone
    // Every line of a sale-line search at once (不分页): its keys, then its rows by blocks.
    KeysOfNames,       // the lines of the matching members (goods)
    KeysOfColumn,      // the lines whose own column holds the text
    KeysOfBill,        // the lines of the opening bill, or every line
    // The operation log's search.
    LogTimeIndex,      // the rows between the bounds
    LogContentIndex,   // the content index over bounds holding every row
    LogContentSpan,    // the content index between the lowest and the highest id of the bounds
    LogEveryRow,       // every row, newest first
};

struct Listing {
    // The rows: a plain SELECT with at most a WHERE clause, which paging orders and limits.
    Sql rows;
    // A statement counting them (one row, column n); empty: they are counted by reading them.
    Sql count = {};
    // Every row's key, in the list's order (one column of integers), and the rows whose keys
    // are in the JSON array bound to its last placeholder, in any order, each holding its key in
    // `keyColumn`. Empty where the listing is read by pages only.
    Sql keys = {};
    Sql keyedRows = {};
    QString keyColumn = QStringLiteral("id");
    Road road = Road::Plain;

    Listing() = default;
    // A statement alone is counted by reading its rows.
    Listing(Sql rowsQuery, Sql countStatement = {}, Road taken = Road::Plain)
        : rows(std::move(rowsQuery)), count(std::move(countStatement)), road(taken) {}
    bool operator==(const Listing&) const = default;
};

// A listing read by its keys alone.
Listing keyedListing(Sql keys, Sql keyedRows, Road road = Road::Plain);

// The statement counting a listing's rows (one row, column n): its own where it has one,
// otherwise a count of its rows.
Sql countStatement(const Listing& listing);
// The number of a listing's rows, by that statement.
qint64 countListing(Database& db, const Listing& listing);

// The keys of every row, in order; nothing when they cannot be read (the database keeps the
// failure's code).
std::optional<std::vector<qint64>> readKeys(Database& db, const Listing& listing);
// The statement giving the rows of these keys.
Sql rowsOfKeys(const Listing& listing, std::span<const qint64> keys);

} // namespace data
