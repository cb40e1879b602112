#pragma once
// Database files seen from outside the program: what a query on a file opened on its own
// answers, and faults a shop's files meet, made on purpose: a page overwritten, and a file
// the program may read but not write. Needs the core library, Qt Core and Linux only.

#include "data/database.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

// The first column of every row a query gives on a database file opened on its own;
// "<cannot open>" when the file cannot be opened.
inline QStringList queryColumn(const QString& path, const QString& sql)
{
    data::Database db;
    if (!db.open(path))
        return {QStringLiteral("<cannot open>")};
    data::RecordSet set = db.query(data::Sql(sql));
    QStringList out;
    while (set.next())
        out << set.read(set.columns().first());
    return out;
}

// Runs a statement on a database file opened on its own; false when it cannot.
inline bool executeOn(const QString& path, const QString& sql)
{
    data::Database db;
    return db.open(path) && db.execute(data::Sql(sql));
}

// The database page size of the delivered file.
constexpr int DatabasePageSize = 4096;

// The root page of a table or index in a database file: where its rows begin, wherever the
// file's layout puts it (an incremental file keeps pages of pointers among them).
inline int rootPageOf(const QString& path, const QString& object)
{
    const QStringList pages = queryColumn(
        path, QStringLiteral("select rootpage from sqlite_master where name='%1'").arg(object));
    return pages.size() == 1 ? pages.first().toInt() : 0;
}

// Overwrites page `page` (1-based) of a database file with bytes that are no page at all, as
// a failing disk or a stray write leaves it.
inline bool overwritePage(const QString& path, int page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(page - 1) * DatabasePageSize))
        return false;
    return file.write(QByteArray(DatabasePageSize, '\x5a')) == DatabasePageSize;
}

// A new database file made by running a shape's scripts in order (data::knownShapes), marked
// with `version`: a file of that shape as an earlier program left it. False when it cannot be.
inline bool makeDatabaseOfShape(const QString& path, const QList<const char*>& scripts, int version)
{
    sqlite3* handle = nullptr;
    bool made = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr)
                == SQLITE_OK;
    // One transaction, unsynced: a test makes dozens of such files.
    made = made && sqlite3_exec(handle, "pragma synchronous=off; begin", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char* script : scripts)
        made = made && sqlite3_exec(handle, script, nullptr, nullptr, nullptr) == SQLITE_OK;
    made = made && sqlite3_exec(handle, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    const QByteArray setVersion = "pragma user_version = " + QByteArray::number(version);
    made = made && sqlite3_exec(handle, setVersion.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return made;
}

// Leaves the file's last change in a -wal file beside it, not yet in the file itself, as a copy
// taken from a program that writes ahead leaves it. False when it cannot.
inline bool leaveChangeInWal(const QString& path, const char* change)
{
    sqlite3* handle = nullptr;
    bool done = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                && sqlite3_exec(handle, "pragma journal_mode=wal", nullptr, nullptr, nullptr) == SQLITE_OK
                && sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK
                && sqlite3_exec(handle, change, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return done && QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

// Overwrites the root page of a table or index.
inline bool overwriteRootPage(const QString& path, const QString& object)
{
    const int page = rootPageOf(path, object);
    return page > 0 && overwritePage(path, page);
}

// While it lives, this thread obeys file permission bits even as root: the two capabilities
// that let root write any file leave the effective set, and come back when it ends. Together
// with a file without write permission it gives a file the program can only read, on any
// machine (as an ordinary user the bits alone do it).
class ObeyFilePermissions {
public:
    ObeyFilePermissions() { restored_ = setOverride(false); }
    ~ObeyFilePermissions()
    {
        if (restored_)
            setOverride(true);
    }
    ObeyFilePermissions(const ObeyFilePermissions&) = delete;
    ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

private:
    static bool setOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) != 0)
            return false;
        const unsigned override = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        if (on)
            data[0].effective |= override & data[0].permitted;
        else
            data[0].effective &= ~override;
        return syscall(SYS_capset, &header, data) == 0;
    }

    bool restored_ = false;
};

// Takes the write permission off a file for everyone.
inline bool makeReadOnly(const QString& path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

// Takes the write permission off the folder that holds a file: the file itself stays
// writable, but no journal can be made beside it. Gives the folder's path.
inline QString makeFolderReadOnly(const QString& filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::ExeOther);
    return folder;
}

// Gives the folder its write permission back, so that it can be cleaned up.
inline void makeFolderWritable(const QString& filePath)
{
    QFile::setPermissions(QFileInfo(filePath).absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace testing_support
