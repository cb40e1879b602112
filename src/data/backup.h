#pragma once
// Copies of the database file: their names, making one while the program runs, checking a
// chosen copy, and putting a copy in place of the database file.

#include <QDateTime>
#include <QString>

namespace data {

class Database;

// Year, month, day, hour, minute and second in decimal without leading zeros:
// 5 January 2017, 08:03:09 gives "201715839".
QString backupStamp(const QDateTime& moment);
// "yh" + the stamp + ".yh".
QString backupFileName(const QDateTime& moment);
// The path for a copy made at `moment` in `folder` that names no existing file: the plain
// name, or "yh<stamp>-2.yh", "-3", ... when a copy of that name is there already, so that an
// earlier copy is never replaced.
QString freeBackupPath(const QString& folder, const QDateTime& moment);

// Writes a consistent copy of the open database into the new file `target` through SQLite's
// backup API. False when the file could not be made or the copy failed; no partial file is
// left behind then.
bool backUpDatabase(Database& db, const QString& target);

// True when `path` is an SQLite database holding every table of this program. The file is
// opened read-only and left as it was.
bool isProgramDatabase(const QString& path);

enum class ReplaceResult { Replaced, MoveFailed, CopyFailed };

// Moves the (closed) database file to `asidePath` and copies `backupPath` in its place,
// removing journal files left beside it, which would otherwise be replayed into the copy.
// MoveFailed leaves the database file where it was; CopyFailed puts the old file back in
// its place.
ReplaceResult replaceDatabase(const QString& databasePath, const QString& backupPath,
                              const QString& asidePath);

} // namespace data
