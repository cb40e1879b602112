#pragma once
// Looking into a database file before the program trusts it: its schema and its pages.

struct sqlite3;

namespace data {

// Reads the whole schema of the connection's database. True when it can be read and names
// every table this program keeps; false for a file that is not a database, a damaged schema,
// or a database of another program.
bool holdsProgramSchema(sqlite3* handle);

// SQLite's quick_check over every page: true only when it finds nothing wrong.
bool passesQuickCheck(sqlite3* handle);

} // namespace data
