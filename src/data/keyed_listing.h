#pragma once
// Every row a listing finds, at once and without pages, for lists of hundreds of thousands of
// rows: the keys of all its rows are read first (one integer a row, cheap to read and to hold),
// and the rows themselves a block of keys at a time, when the list first shows or reads one of
// them. The list opens in the time its keys take, and a row never reached is never read.

#include "data/sql.h"

#include <optional>
#include <span>
#include <vector>

namespace data {

class Database;

struct KeyedListing {
    // Every row's key, in the list's order: one column of integers.
    Sql keys;
    // The rows whose keys are in the JSON array bound to its last placeholder, in any order;
    // each row holds its key in `keyColumn`.
    Sql rows;
    QString keyColumn = QStringLiteral("id");
};

// The keys of every row, in order; nothing when they cannot be read (the database keeps the
// failure's code).
std::optional<std::vector<qint64>> readKeys(Database& db, const KeyedListing& listing);

// The statement giving the rows of these keys.
Sql rowsOfKeys(const KeyedListing& listing, std::span<const qint64> keys);

} // namespace data
