#pragma once
// Operation log rows for the log benchmarks: operators, texts and stamps as a shop's log holds
// them, time growing with id.

namespace data {
class Database;
}

namespace bench {

// Adds `rows` log rows, one every `secondsApart` seconds from 2023-01-01, in one transaction;
// exits the process when that fails.
void fillLog(data::Database& db, int rows, int secondsApart);

} // namespace bench
