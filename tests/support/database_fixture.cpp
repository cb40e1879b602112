/*
 * Builds the shared database fixture. ProgramFolder makes a temporary folder with a data subfolder
 * and a copy of the delivered database. DatabaseTest opens that copy through its AppContext and
 * signs in as admin; rows, scalar and logRows hand results back as text. The drop and use helpers
 * reshape the open file into an earlier layout and set its user_version to 0. The free helpers
 * make files in particular states (free pages, an older auto_vacuum mode, a time zone) and check
 * what compaction did with them.
 */
#include "database_fixture.h"

#include "data/search_indexes_sql.h"

#include <QDir>
#include <QFile>

#include <ctime>

#include <sqlite3.h>

// Lets googletest show a QString as quoted text in failure messages instead of raw bytes.
void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

namespace testing_support {

ProgramFolder::ProgramFolder(bool withDatabase)
{
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    if (withDatabase) {
        QFile::copy(QStringLiteral(PRISTINE_DB), databasePath());
        // The copy is given owner read and write bits, so the tests can write it whatever bits the
        // source file carries.
        QFile(databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

// folder is declared before context, so it is built first and its path is ready when context is
// constructed.
DatabaseTest::DatabaseTest() : context(folder.path())
{
    EXPECT_TRUE(context.db.open(context.databasePath()));
    signInAs(QStringLiteral("admin"));
}

void DatabaseTest::signInAs(const QString& account)
{
    data::RecordSet row = context.db.query(
        data::Sql(QStringLiteral("select * from admin where 帐号=?"), {account}));
    row.next();
    // The fields follow the user's member order; the account is the one asked for, and the rest
    // come from the matched row.
    context.user = {row.read(QStringLiteral("id")).toLongLong(), account, row.read(QStringLiteral("quanxian")),
                    row.read(QStringLiteral("姓名")), row.read(QStringLiteral("类型"))};
}

void DatabaseTest::exec(const QString& sql)
{
    // A failed ASSERT here returns only from exec, not from the calling test, which goes on
    // running.
    ASSERT_TRUE(context.db.execute(data::Sql(sql))) << context.db.lastErrorMessage().toStdString();
}

QList<QStringList> DatabaseTest::rows(const QString& sql, const QVariantList& values)
{
    return rows(data::Sql(sql, values));
}

QList<QStringList> DatabaseTest::rows(const data::Sql& statement)
{
    data::RecordSet set = context.db.query(statement);
    QList<QStringList> out;
    while (set.next()) {
        QStringList row;
        for (const QString& column : set.columns())
            row << set.read(column);
        out << row;
    }
    return out;
}

QString DatabaseTest::scalar(const QString& sql, const QVariantList& values)
{
    const QList<QStringList> all = rows(sql, values);
    // Gives a null string when the query returns no row or the first row has no column.
    return all.isEmpty() || all.first().isEmpty() ? QString() : all.first().first();
}

QList<QStringList> DatabaseTest::logRows()
{
    return rows(QStringLiteral("select name,txt from log order by id"));
}

void DatabaseTest::breakLogInserts()
{
    exec(QStringLiteral(
        "create trigger log_broken before insert on log begin select raise(abort, 'log is broken'); end"));
}

void DatabaseTest::dropSearchIndexes()
{
    // AND binds tighter than OR: this matches triggers and indexes whose name holds the search
    // marker, plus the one object named after OR. Those go before the tables below, so no trigger
    // is left writing into a dropped table.
    for (const QStringList& row : rows(QStringLiteral(
             "select type, name from sqlite_master where type in ('trigger','index') and name like '%检索%' "
             "or name = '销售明细_会员id'")))
        exec(QStringLiteral("drop %1 %2").arg(row[0], row[1]));
    exec(QStringLiteral("drop table 销售明细_检索"));
    exec(QStringLiteral("drop table log_检索"));
    // Version 0 makes the file look like one made before versions were kept.
    exec(QStringLiteral("pragma user_version = 0"));
}

void DatabaseTest::dropKeptLineCounts()
{
    for (const char* trigger :
         {"销售明细_行数_新", "销售明细_行数_删", "销售明细_行数_改会员", "销售明细_行数_改商品", "销售明细_行数_改单号"})
        exec(QStringLiteral("drop trigger ") + QString::fromUtf8(trigger));
    for (const char* table : {"销售明细_会员行数", "销售明细_商品行数", "销售明细_单号行数"})
        exec(QStringLiteral("drop table ") + QString::fromUtf8(table));
    exec(QStringLiteral("pragma user_version = 0"));
}

void DatabaseTest::useCaseSensitiveLogIndex()
{
    exec(QStringLiteral("drop trigger log_检索_新"));
    exec(QStringLiteral("drop trigger log_检索_删"));
    exec(QStringLiteral("drop trigger log_检索_改"));
    exec(QStringLiteral("drop table log_检索"));
    // Run through sqlite3_exec, which executes every statement of the script in turn.
    ASSERT_EQ(sqlite3_exec(context.db.handle(), data::FirstLogSearchIndexScript, nullptr, nullptr, nullptr), SQLITE_OK);
    exec(QStringLiteral("pragma user_version = 0"));
}

void DatabaseTest::dropKeptLogCount()
{
    exec(QStringLiteral("drop trigger log_行数_新"));
    exec(QStringLiteral("drop trigger log_行数_删"));
    exec(QStringLiteral("drop table log_行数"));
    exec(QStringLiteral("pragma user_version = 0"));
}

ShopTimeZone::ShopTimeZone(const char* zone)
    : previous_(qgetenv("TZ")), hadOne_(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    // tzset makes the C time functions read the changed TZ.
    tzset();
}

ShopTimeZone::~ShopTimeZone()
{
    if (hadOne_)
        qputenv("TZ", previous_);
    else
        qunsetenv("TZ");
    tzset();
}

void freeLogPages(data::Database& db, int rows)
{
    // The recursive CTE yields 1 to rows, and each text is padded to 3000 digits, so each row
    // fills most of a 4096-byte page. For example, rows = 50 adds about 50 pages, which the delete
    // then frees.
    db.execute(data::Sql(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<?) "
        "insert into log(name,txt,time) select 'x', printf('%.3000d', i), '' from n"), {rows}));
    db.execute(data::Sql(QStringLiteral("delete from log")));
}

bool useEarlierFileFormat(data::Database& db)
{
    // Setting auto_vacuum only takes effect once vacuum rebuilds the file, so the check reads the
    // file space afterwards.
    return db.execute(data::Sql(QStringLiteral("pragma auto_vacuum=none")))
           && db.execute(data::Sql(QStringLiteral("vacuum")))
           && !data::fileSpace(db).incremental;
}

void expectCompacted(const data::FileSpace& before, const data::FileSpace& after, bool compacted)
{
    // Compacted means no free page left and a smaller file; otherwise both counts must stay
    // exactly as they were.
    if (compacted) {
        EXPECT_EQ(after.freePages, 0);
        EXPECT_LT(after.pages, before.pages);
    } else {
        EXPECT_EQ(after.freePages, before.freePages) << "nothing worth the wait to give back";
        EXPECT_EQ(after.pages, before.pages);
    }
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // An unreadable file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// descending(10, 3) gives 10, 9, 8.
QList<int> descending(int from, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << from - i;
    return out;
}

} // namespace testing_support
