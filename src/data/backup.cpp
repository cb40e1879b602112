#include "data/backup.h"

#include "data/database.h"
#include "data/file_check.h"
#include "text/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace data {
namespace {

// Pages a backup copies between two reports of its progress: 4 MiB of 4 KiB pages.
constexpr int BackupStepPages = 1024;

using text::syncToDisk;

} // namespace

QString backupStamp(const QDateTime& moment)
{
    const QDate day = moment.date();
    const QTime time = moment.time();
    QString stamp;
    for (int part : {day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()})
        stamp += QString::number(part);
    return stamp;
}

QString backupFileName(const QDateTime& moment)
{
    return QStringLiteral("yh") + backupStamp(moment) + QStringLiteral(".yh");
}

QString freeBackupPath(const QString& folder, const QDateTime& moment)
{
    const QString base = folder + QStringLiteral("/yh") + backupStamp(moment);
    QString path = base + QStringLiteral(".yh");
    for (int n = 2; QFileInfo(path).exists() || QFileInfo(path).isSymLink(); ++n)
        path = base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".yh");
    return path;
}

bool backUpDatabase(Database& db, const QString& target, int* failureCode, const BackupObserver& observer)
{
    const auto failed = [&](int code) {
        if (failureCode)
            *failureCode = code != SQLITE_OK ? code : SQLITE_ERROR;
        return false;
    };
    if (!db.isOpen())
        return failed(SQLITE_MISUSE);
    const auto taken = [&target] { return QFileInfo(target).exists() || QFileInfo(target).isSymLink(); };
    if (taken())
        return failed(SQLITE_CANTOPEN);
    // The copy is written under a temporary name and takes the backup's name only once it is
    // whole and checked: a name that looks like a backup is always one. What a killed backup
    // left here goes first.
    const QString folder = QFileInfo(target).absolutePath();
    text::removeLeftTemporaries(folder);
    QByteArray temporary;
    const int fd = text::createTemporary(target, temporary);
    if (fd < 0)
        return failed(text::isDiskFullError(errno) ? SQLITE_FULL : SQLITE_CANTOPEN);
    ::close(fd);
    const QString partial = QFile::decodeName(temporary);
    const auto removePartial = [&partial] {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
    };
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(partial.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const int code = copy ? sqlite3_extended_errcode(copy) : SQLITE_NOMEM;
        sqlite3_close(copy);
        removePartial();
        return failed(code);
    }
    int code = SQLITE_OK;
    // Each copy may wait as long as a statement would for a second program to let go.
    db.renewBusyWait();
    // One read transaction around every step: the copy is taken under one read lock, so it
    // holds exactly the committed state of one moment, and is told page by page as it goes.
    db.begin();
    if (db.query(Sql(QStringLiteral("select count(*) from sqlite_master"))).count() != 1) {
        code = db.lastExtendedErrorCode() != SQLITE_OK ? db.lastExtendedErrorCode() : SQLITE_ERROR;
    } else if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db.handle(), "main")) {
        int stepped;
        do {
            stepped = sqlite3_backup_step(backup, BackupStepPages);
            if (observer.copying) {
                const int pages = sqlite3_backup_pagecount(backup);
                observer.copying(pages - sqlite3_backup_remaining(backup), pages);
            }
        } while (stepped == SQLITE_OK);
        const int finished = sqlite3_backup_finish(backup);
        code = stepped != SQLITE_DONE ? stepped : finished;
    } else {
        code = sqlite3_extended_errcode(copy);
    }
    if (sqlite3_get_autocommit(db.handle()) == 0)
        db.commit();
    // SQLite calls only "no space left" a full disk; a file-size or quota limit reached is as
    // full for the shop.
    const int systemError = sqlite3_system_errno(copy);
    if ((code & 0xff) == SQLITE_IOERR && text::isDiskFullError(systemError))
        code = SQLITE_FULL;
    // The backup API copies pages as they are: a damaged database gives a damaged copy,
    // which must not pass for a backup.
    if (code == SQLITE_OK && !passesQuickCheck(copy, observer.checking))
        code = SQLITE_CORRUPT;
    const int closed = sqlite3_close(copy);
    if (code == SQLITE_OK)
        code = closed;
    if (code == SQLITE_OK && (taken() || std::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0))
        code = SQLITE_CANTOPEN;
    if (code != SQLITE_OK) {
        removePartial();
        return failed(code);
    }
    syncToDisk(folder);
    return true;
}

bool backUpDatabase(const QString& databasePath, const QString& target, int* failureCode,
                    const BackupObserver& observer)
{
    Database source;
    if (!source.open(databasePath)) {
        if (failureCode)
            *failureCode = source.lastExtendedErrorCode();
        return false;
    }
    return backUpDatabase(source, target, failureCode, observer);
}

FileCheck checkBackupFile(const QString& path, const Progress& checking)
{
    if (!QFileInfo(path).isFile())
        return FileCheck::Missing;
    const QString wal = path + QStringLiteral("-wal");
    if (QFileInfo(wal).exists() || QFileInfo(wal).isSymLink())
        return FileCheck::PendingWal;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        sqlite3_close(handle);
        return FileCheck::NotADatabase;
    }
    FileCheck check = checkSchema(handle);
    if (check == FileCheck::Sound && !passesQuickCheck(handle, checking))
        check = FileCheck::Damaged;
    sqlite3_close(handle);
    return check;
}

namespace {

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Gives the database file a second name: the same file under a hard link, or a synced copy
// where the disk has no hard links. An existing file of that name is never replaced.
bool keepUnder(const QString& databasePath, const QString& asidePath)
{
    const bool linked =
        ::link(nativePath(databasePath).constData(), nativePath(asidePath).constData()) == 0;
    if (!linked && (errno == EEXIST || !QFile::copy(databasePath, asidePath)))
        return false;
    if ((linked || syncToDisk(asidePath)) && syncToDisk(folderOf(asidePath)))
        return true;
    QFile::remove(asidePath);
    return false;
}

// Copies `from` into a new file `to` piece by piece and syncs it; `diskFull` tells whether a
// failure was the disk's room (or the size a process may write) running out.
bool copyAndSync(const QString& from, const QString& to, QFileDevice::Permissions permissions,
                 const ReplaceObserver& reached, bool& diskFull)
{
    errno = 0;
    const auto failed = [&diskFull] {
        diskFull = text::isDiskFullError(errno);
        return false;
    };
    QFile source(from);
    QFile target(to);
    QFile::remove(to); // a file left by an earlier, interrupted restore
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failed();
    while (!source.atEnd()) {
        const QByteArray piece = source.read(RestorePieceBytes);
        if (piece.isEmpty() || target.write(piece) != piece.size() || !target.flush())
            return failed();
        if (reached)
            reached(ReplaceStep::Copying);
    }
    if (source.error() != QFileDevice::NoError || !target.setPermissions(permissions)
        || ::fsync(target.handle()) != 0)
        return failed();
    target.close();
    return target.error() == QFileDevice::NoError || failed();
}

} // namespace

namespace {

// The names a restore writes under before the end: the copy beside the database, and the old
// file in the folder where it is kept.
QString restoreName(const QString& databasePath, const QString& folder, qint64 processId, const char* tag)
{
    return text::temporaryName(folder + QLatin1Char('/') + QFileInfo(databasePath).fileName(), QLatin1String(tag),
                               processId);
}

// Gives the old file kept under its temporary name the name it keeps, never replacing a file.
void nameKeptFile(const QString& kept, const QString& asidePath)
{
    const bool taken = QFileInfo(asidePath).exists() || QFileInfo(asidePath).isSymLink();
    if (!taken && std::rename(nativePath(kept).constData(), nativePath(asidePath).constData()) == 0)
        syncToDisk(folderOf(asidePath));
}

} // namespace

ReplaceResult replaceDatabase(const QString& databasePath, const QString& backupPath,
                              const QString& asidePath, const ReplaceObserver& reached)
{
    const auto tell = [&reached](ReplaceStep step) {
        if (reached)
            reached(step);
    };
    if (QFileInfo(asidePath).exists() || QFileInfo(asidePath).isSymLink())
        return ReplaceResult::KeepFailed;

    // The copy is made beside the database, on the same disk, so that the rename below is
    // one step; until then the database's own name still holds the old file. The old file is
    // kept under a temporary name until the copy holds the database's name: what a killed
    // restore left is then told from what it kept (finishInterruptedRestore).
    const qint64 self = ::getpid();
    const QString incoming = restoreName(databasePath, folderOf(databasePath), self, "restore");
    const QString kept = restoreName(databasePath, folderOf(asidePath), self, "aside");
    // The program must be able to write its database, whatever the backup's permissions.
    const QFileDevice::Permissions permissions =
        QFile::permissions(databasePath) | QFile::ReadOwner | QFile::WriteOwner;
    const auto fail = [&] {
        QFile::remove(incoming);
        QFile::remove(kept);
        return ReplaceResult::CopyFailed;
    };
    bool diskFull = false;
    if (!copyAndSync(backupPath, incoming, permissions, reached, diskFull)) {
        fail();
        return diskFull ? ReplaceResult::DiskFull : ReplaceResult::CopyFailed;
    }
    tell(ReplaceStep::CopySynced);
    if (!keepUnder(databasePath, kept)) {
        fail();
        return ReplaceResult::KeepFailed;
    }
    tell(ReplaceStep::OldKept);

    // The old file was closed cleanly, so a journal still lying here belongs to no live
    // transaction; beside the copy it would be taken for the copy's own and corrupt it.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(databasePath + QLatin1String(suffix));
    tell(ReplaceStep::JournalsRemoved);

    if (std::rename(nativePath(incoming).constData(), nativePath(databasePath).constData()) != 0)
        return fail();
    syncToDisk(folderOf(databasePath));
    tell(ReplaceStep::Renamed);
    nameKeptFile(kept, asidePath);
    tell(ReplaceStep::KeptNamed);
    return ReplaceResult::Replaced;
}

void finishInterruptedRestore(const QString& databasePath, const QString& asideFolder, const QDateTime& now)
{
    const QString name = QRegularExpression::escape(QFileInfo(databasePath).fileName());
    const QRegularExpression left(QStringLiteral("^") + name + QStringLiteral("\\.yanhe-([0-9]+)-(restore|aside)$"));
    const auto ended = [&left](const QString& folder, const char* tag) {
        QList<qint64> processes;
        for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QRegularExpressionMatch match = left.match(file);
            if (match.hasMatch() && match.captured(2) == QLatin1String(tag)
                && text::hasEnded(match.captured(1).toLongLong()))
                processes << match.captured(1).toLongLong();
        }
        return processes;
    };
    // A copy still there: the database kept its name and the old file; the rest goes.
    for (const qint64 process : ended(folderOf(databasePath), "restore")) {
        QFile::remove(restoreName(databasePath, folderOf(databasePath), process, "restore"));
        QFile::remove(restoreName(databasePath, asideFolder, process, "aside"));
    }
    // No copy: it took the database's name, and the old file takes the name it keeps.
    for (const qint64 process : ended(asideFolder, "aside"))
        nameKeptFile(restoreName(databasePath, asideFolder, process, "aside"), freeBackupPath(asideFolder, now));
}

} // namespace data
