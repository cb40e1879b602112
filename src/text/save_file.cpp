/*
 * Saves bytes by writing them to a temporary file beside the target, syncing it, and renaming it
 * over the target. The folder is then synced so that the rename itself reaches the disk.
 * Temporaries carry their writer's process id, so the leftovers of ended processes can be found
 * and deleted before each save. Every failure is mapped from errno to DiskFull or NotWritable.
 */
#include "text/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <csignal>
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
        // An interrupted write is retried. A write that takes no bytes is reported as ENOSPC, so
        // the caller sees a full disk instead of the loop spinning.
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

} // namespace

bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool isDiskFullError(int error)
{
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

QString temporaryName(const QString& path, const QString& tag)
{
    return temporaryName(path, tag, ::getpid());
}

QString temporaryName(const QString& path, const QString& tag, qint64 processId)
{
    // For example, /data/shop.ini with the tag XXXXXX in process 4242 gives
    // /data/shop.ini.yanhe-4242-XXXXXX, whose last six characters mkstemp replaces.
    return path + QStringLiteral(".yanhe-") + QString::number(processId) + QLatin1Char('-') + tag;
}

int createTemporary(const QString& path, QByteArray& temporary)
{
    temporary = QFile::encodeName(temporaryName(path, QStringLiteral("XXXXXX")));
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return -1;
    struct stat old;
    // The umask can only be read by setting it, so it is set to 0 and put straight back. The
    // temporary then gets the old file's permission bits, or 0666 minus the mask when no file
    // exists yet.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, ::stat(QFile::encodeName(path).constData(), &old) == 0 ? old.st_mode & 07777 : 0666 & ~mask);
    return fd;
}

bool hasEnded(qint64 processId)
{
    // Signal 0 only probes for the process, and ESRCH means it is gone. The program's own id and
    // ids of zero or less never count as ended, so a running save keeps its temporary.
    return processId > 0 && processId != ::getpid() && ::kill(pid_t(processId), 0) != 0 && errno == ESRCH;
}

void removeLeftTemporaries(const QString& folder)
{
    // Only names of this exact shape are removed, together with a "-journal" beside one. The
    // "-restore" and "-aside" names do not fit the six-character tag, so they stay.
    static const QRegularExpression temporary(QStringLiteral("^.+\\.yanhe-([0-9]+)-[A-Za-z0-9]{6}(-journal)?$"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.yanhe-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = temporary.match(name);
        if (match.hasMatch() && hasEnded(match.captured(1).toLongLong()))
            QFile::remove(dir.filePath(name));
    }
}

SaveResult saveFile(const QString& path, const QByteArray& bytes)
{
    // A link is followed, so that the file it names is the one replaced.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray targetName = QFile::encodeName(target);
    const QString folder = QFileInfo(target).absolutePath();

    removeLeftTemporaries(folder);
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return failureOf(errno);

    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // errno is kept before close, which may overwrite it. When writing succeeded, the close's
    // errno is the one reported.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.constData());
        return failureOf(error);
    }
    // rename replaces the target in one step, so the path holds either the old file or the whole
    // new one.
    if (std::rename(temporary.constData(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failureOf(error);
    }
    // A failure to sync the folder is ignored, because the new file is already in place.
    syncToDisk(folder);
    return SaveResult::Saved;
}

} // namespace text
