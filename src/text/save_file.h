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

SaveResult saveFile(const QString& path, const QByteArray& bytes);

// Whether a failed write's errno means the disk had no room for it: no space left, a file-size
// limit or a quota reached.
bool isDiskFullError(int error);

} // namespace text
