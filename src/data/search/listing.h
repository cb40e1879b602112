#pragma once
// The one shape a list takes from a search to the screen: its rows, how they are counted, the
// keys of every row where it has them, and the road the search took to read them.

#include "data/sql.h"

#include <QList>
#include <optional>
#include <span>
#include <variant>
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

// How a search read its rows, each search with its own roads declared beside it: a switch
// over one of them names every road (the build turns a missing case into an error). A
// window's own list or filter takes none.
enum class SaleLineRoad;     // sale_line_search.h
enum class SaleLineKeysRoad; // sale_line_search.h
enum class LogRoad;          // log_search.h
using Road = std::variant<std::monostate, SaleLineRoad, SaleLineKeysRoad, LogRoad>;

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
    Road road = {};

    Listing() = default;
    // A statement alone is counted by reading its rows.
    Listing(Sql rowsQuery, Sql countStatement = {}, Road taken = {})
        : rows(std::move(rowsQuery)), count(std::move(countStatement)), road(taken) {}
    bool operator==(const Listing&) const = default;
};

// A listing read by its keys alone.
Listing keyedListing(Sql keys, Sql keyedRows, Road road = {});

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
