#include "text/save_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace text {
namespace {

SaveResult failureOf(int error)
{
    return isDiskFullError(error) ? SaveResult::DiskFull : SaveResult::NotWritable;
}

// Every byte written, each failure seen at once: a buffered write would report bytes the disk
// never took.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool isDiskFullError(int error)
{
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

SaveResult saveFile(const QString& path, const QByteArray& bytes)
{
    // A link is followed, so that the file it names is the one replaced.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

    QByteArray temporary = targetName + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return failureOf(errno);
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    struct stat old;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, ::stat(targetName.constData(), &old) == 0 ? old.st_mode & 07777 : 0666 & ~mask);

    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.constData());
        return failureOf(error);
    }
    if (std::rename(temporary.constData(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failureOf(error);
    }
    syncFolder(folder);
    return SaveResult::Saved;
}

} // namespace text
