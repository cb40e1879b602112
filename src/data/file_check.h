#pragma once
// Looking into a database file before the program trusts it: its schema and its pages.

#include "data/progress.h"

struct sqlite3;

namespace data {

// Reads the whole schema of the connection's database. True when it can be read and names
// every table this program keeps; false for a file that is not a database, a damaged schema,
// or a database of another program.
bool holdsProgramSchema(sqlite3* handle);

// SQLite's quick_check over every page: true only when it finds nothing wrong. `checking` is
// told from time to time while it reads (with no total).
bool passesQuickCheck(sqlite3* handle, const Progress& checking = {});

} // namespace data
