#include "data/backup.h"

#include "data/database.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace data {
namespace {

// The tables every database of this program holds.
const char* const ProgramTables[] = {"admin", "log", "类型", "quanxian", "会员", "供应商",
                                     "商品列表", "库存", "销售单", "销售明细", "pay", "物流"};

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

bool backUpDatabase(Database& db, const QString& target)
{
    if (!db.isOpen() || QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        return false;
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(target.toUtf8().constData(), &copy,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(copy);
        QFile::remove(target);
        return false;
    }
    bool copied = false;
    if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db.handle(), "main")) {
        // All pages in one step: the copy is taken under one read lock, so it holds exactly
        // the committed state of one moment.
        const int stepped = sqlite3_backup_step(backup, -1);
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && stepped == SQLITE_DONE;
    }
    const bool closed = sqlite3_close(copy) == SQLITE_OK;
    if (!copied || !closed) {
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
        return false;
    }
    return true;
}

bool isProgramDatabase(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        sqlite3_close(handle);
        return false;
    }
    QSet<QString> tables;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "select name from sqlite_master where type='table'", -1,
                           &statement, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            tables.insert(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))).toLower());
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    for (const char* table : ProgramTables) {
        if (!tables.contains(QString::fromUtf8(table).toLower()))
            return false;
    }
    return true;
}

ReplaceResult replaceDatabase(const QString& databasePath, const QString& backupPath,
                              const QString& asidePath)
{
    if (!QFile::rename(databasePath, asidePath))
        return ReplaceResult::MoveFailed;
    // The old file was closed cleanly, so a journal still lying here belongs to no live
    // transaction; beside the copy it would be taken for the copy's own and corrupt it.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(databasePath + QLatin1String(suffix));
    if (!QFile::copy(backupPath, databasePath)) {
        // Put the old file back: without a database file the program could not start again.
        QFile::remove(databasePath);
        QFile::rename(asidePath, databasePath);
        return ReplaceResult::CopyFailed;
    }
    // A copy keeps the backup's permissions; the program must be able to write its database.
    QFile::setPermissions(databasePath, QFile::permissions(databasePath) | QFile::ReadOwner
                                            | QFile::WriteOwner);
    return ReplaceResult::Replaced;
}

} // namespace data
