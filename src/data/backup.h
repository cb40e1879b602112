#pragma once
// Copies of the database file: their names, making one while the program runs, checking a
// chosen copy, and putting a copy in place of the database file.

#include "data/file_check.h"
#include "data/progress.h"

#include <QDateTime>
#include <QString>
#include <functional>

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
// backup API, and checks every page of the copy. False when the file could not be made, the
// copy failed, or the copy is not whole (the database itself is damaged); no file is left
// behind then, and `failureCode` (when given) receives SQLite's result code of what failed:
// the copy's file could not be made (cannot open), the disk is full, the database is held
// by another program (busy), the copy is damaged (corrupt).
struct BackupObserver {
    Progress copying;  // pages copied of the database's pages
    Progress checking; // the copy being checked: no total
};
bool backUpDatabase(Database& db, const QString& target, int* failureCode = nullptr,
                    const BackupObserver& observer = {});
// The same through a connection of its own to the database file at `databasePath`, which it
// closes again: the copy may run on a thread of its own while the program's connection is
// left to the windows.
bool backUpDatabase(const QString& databasePath, const QString& target, int* failureCode = nullptr,
                    const BackupObserver& observer = {});

// Sound when `path` is a whole SQLite database (quick_check finds nothing wrong) of this
// program's schema, current or of a known earlier version (data::checkSchema); else why not.
// A file with a -wal file beside it is refused unopened: only the file itself would be copied,
// without the changes the -wal holds. The file is opened read-only and left as it was;
// `checking` is told from time to time while its pages are read.
FileCheck checkBackupFile(const QString& path, const Progress& checking = {});

// The size of the pieces a restore copies; the observer of replaceDatabase is told Copying
// after each.
constexpr qint64 RestorePieceBytes = 64 * 1024;

// DiskFull is a CopyFailed for want of room on the disk (or of the size a process may write).
enum class ReplaceResult { Replaced, KeepFailed, CopyFailed, DiskFull };

// The points a replacement passes, in order; Copying after each piece of the copy.
enum class ReplaceStep { Copying, CopySynced, OldKept, JournalsRemoved, Renamed, KeptNamed };
using ReplaceObserver = std::function<void(ReplaceStep)>;

// Puts a copy of `backupPath` in the place of the (closed) database file so that the file's
// name holds a whole database at every moment, the old one or the new one: the backup is copied
// into a new file beside the database and synced, the old file is kept under a temporary name
// in the folder of `asidePath` (a second name of the same file, or a copy where the disk allows
// no second name), journals of the old file are removed, which would otherwise be replayed into
// the copy, the copy is renamed over the database in one step, and the old file then takes
// `asidePath`. Every result but Replaced leaves the database file as it was and no file of its
// own behind; a taken `asidePath` is KeepFailed. `reached` is told of each step as it is passed.
// The copy and the kept file are named as the program's temporary files (text::temporaryName).
ReplaceResult replaceDatabase(const QString& databasePath, const QString& backupPath,
                              const QString& asidePath, const ReplaceObserver& reached = {});

// What a restore killed half-way left, as a start finds it: before the copy took the database's
// name, the copy and the kept file are removed (the database is the old one); after, the kept
// old file takes a free backup name of `now` in `asideFolder`. Restores still running are left
// alone.
void finishInterruptedRestore(const QString& databasePath, const QString& asideFolder, const QDateTime& now);

} // namespace data
