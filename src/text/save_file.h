#pragma once
// Writing a file whole or not at all. The bytes go to a new file beside the old one, which is
// synced and then renamed over it in one step: a failure at any point (a full disk, a file-size
// limit, a folder that cannot be written) leaves the old file byte for byte and no new file.

#include <QByteArray>
#include <QString>

namespace text {

enum class SaveResult {
    Saved,
    DiskFull,    // no space left, or the file would pass the size this process may write
    NotWritable, // the folder or the file cannot be written
};

// The new file is one of the program's temporary files (below); those a killed save left in the
// folder are removed first.
SaveResult saveFile(const QString& path, const QByteArray& bytes);

// The program's temporary files: a file written before it takes its name `path` is first named
// "<path>.yanhe-<process id>-<tag>", where the tag is six letters and digits (a backup has its
// SQLite "-journal" beside it while it is written; a restore's own names end in "-restore" and
// "-aside"). Nothing else is named so, and the process id tells whether its writer still runs.
QString temporaryName(const QString& path, const QString& tag);
// The same for the process `processId`, to find what that process wrote.
QString temporaryName(const QString& path, const QString& tag, qint64 processId);
// Makes a new, empty temporary file for `path`, with the permissions `path` has (those of a new
// file where there is none); its name in `temporary`. The open descriptor, or -1 with errno.
int createTemporary(const QString& path, QByteArray& temporary);
// Whether the process that named a temporary file after its id has ended.
bool hasEnded(qint64 processId);
// Removes from `folder` the temporary files (and their journals) of processes that have ended,
// as a kill leaves them half-written; never another file.
void removeLeftTemporaries(const QString& folder);

// Makes what was written to a file, or the names in a folder, reach the disk.
bool syncToDisk(const QString& path);

// Whether a failed write's errno means the disk had no room for it: no space left, a file-size
// limit or a quota reached.
bool isDiskFullError(int error);

} // namespace text
