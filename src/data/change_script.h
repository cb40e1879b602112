#pragma once
// Writing one change: its statements and, as a rule, its log row, all or nothing.

#include "data/database.h"

namespace data {

// Runs the script between BEGIN and COMMIT. When a statement fails, its extended result code
// (the primary code in its low byte) is taken before the rollback and returned; 0 means the
// change is committed.
int runChangeScript(Database& db, const Script& script);

// The statement that writes one row of the operation log, stamped with SQLite's UTC time.
Sql makeLogInsert(const QString& operatorName, const QString& text);

} // namespace data
