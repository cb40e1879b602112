#pragma once
// Operation log rows for the log benchmarks: operators, texts and stamps as a shop's log holds
// them, time growing with id.

#include <QString>

namespace data {
class Database;
}

namespace bench {

// Adds `rows` log rows, one every `secondsApart` seconds from 2023-01-01, in one transaction;
// exits the process when that fails.
void fillLog(data::Database& db, int rows, int secondsApart);

// The path of the database whose log holds 20,000,000 rows, made first when it is missing (in
// minutes); exits the process when it cannot be made.
QString log20MDatabase();

} // namespace bench
