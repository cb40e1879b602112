#pragma once
// Looking into a database file before the program trusts it: its schema and its pages.

#include "data/progress.h"

#include <QString>

struct sqlite3;

namespace data {

// What a look into a file found.
enum class FileCheck {
    Sound,        // a whole database of this program, of the current or a known earlier version
    Missing,      // no file of that name
    NotADatabase, // not a database at all (or an empty file)
    Damaged,      // a database whose schema or pages cannot be read whole
    OtherSchema,  // a database whose tables, indexes, triggers or views are not this program's
    NewerVersion, // a database of a later version than this program knows
    PendingWal,   // a -wal file beside it holds changes the file itself lacks
};

// Reads the whole schema of the connection's database and compares it with the shapes this
// program knows: every table with its columns, every index, trigger and view exactly those of
// the current version, or of an earlier one the upgrade brings up to date, nothing more and
// nothing less. Texts are compared as SQLite reads them: comments, blanks and the case of
// keywords and names aside. Sound, NotADatabase, Damaged, OtherSchema or NewerVersion.
FileCheck checkSchema(sqlite3* handle);

// SQLite's quick_check over every page: true only when it finds nothing wrong. `checking` is
// told from time to time while it reads (with no total).
bool passesQuickCheck(sqlite3* handle, const Progress& checking = {});

// An SQL text as SQLite reads it, for comparing: comments dropped, each run of blanks one
// space (none beside punctuation), ASCII letters lowered except inside string literals.
QString normalizedSql(const QString& sql);

} // namespace data
