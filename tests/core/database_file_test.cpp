// A database file that opens but cannot serve the shop: damaged pages, not a database at all,
// another program's file, or a file the program may only read.

#include "support/database_files.h"
#include "support/database_fixture.h"

#include "data/change_script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace testing_support;

namespace {

using FileState = data::Database::FileState;

// The schema's first page; below it, the root pages of tables and indexes are looked up.
constexpr int SchemaPage = 1;

TEST(DatabaseFile, TheCheckAfterTheOpenTellsAFileTheShopCannotUse)
{
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        FileState state;
    };
    const Case cases[] = {
        {"the delivered database", [](const QString&) {}, FileState::Usable},
        {"page 1 overwritten", [](const QString& p) { ASSERT_TRUE(overwritePage(p, SchemaPage)); },
         FileState::Damaged},
        {"a text file", [](const QString& p) { writeFile(p, "这不是数据库 just text\n"); }, FileState::Damaged},
        {"an empty file", [](const QString& p) { writeFile(p, ""); }, FileState::Damaged},
        {"another program's database",
         [](const QString& p) {
             ASSERT_TRUE(QFile::remove(p));
             data::Database other;
             ASSERT_TRUE(other.open(p, true));
             ASSERT_TRUE(other.execute(data::Sql("create table admin(id integer primary key)")));
         },
         FileState::OtherSchema},
        {"a trigger added to the program's database",
         [](const QString& p) {
             ASSERT_TRUE(executeOn(p, QStringLiteral("create trigger 清空 after insert on log begin delete from 销售单; end")));
         },
         FileState::OtherSchema},
        {"a database of a later version",
         [](const QString& p) { ASSERT_TRUE(executeOn(p, QStringLiteral("pragma user_version = 99"))); },
         FileState::NewerVersion},
        {"a file without write permission", [](const QString& p) { ASSERT_TRUE(makeReadOnly(p)); },
         FileState::ReadOnly},
        // Damage below the schema is found by the statements that meet it.
        {"the admin table's page overwritten",
         [](const QString& p) { ASSERT_TRUE(overwriteRootPage(p, QStringLiteral("admin"))); }, FileState::Usable},
        {"an index page overwritten",
         [](const QString& p) { ASSERT_TRUE(overwriteRootPage(p, QStringLiteral("admin_帐号"))); }, FileState::Usable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        c.make(folder.databasePath());
        data::Database db;
        {
            ObeyFilePermissions asEveryoneElse; // root would open any file for writing
            ASSERT_TRUE(db.open(folder.databasePath()));
            EXPECT_EQ(db.checkFile(), c.state);
        }
    }
}

TEST(DatabaseFile, AFolderWhereNoJournalCanBeMadeIsFoundBeforeAnyChangeFails)
{
    ProgramFolder folder;
    makeFolderReadOnly(folder.databasePath()); // the file itself stays writable
    data::Database db;
    {
        ObeyFilePermissions asTheShopsUser;
        ASSERT_TRUE(db.open(folder.databasePath()));
        EXPECT_EQ(db.checkFile(), FileState::ReadOnlyFolder);
        // What every change would meet: SQLite cannot make its journal.
        EXPECT_EQ(data::runChangeScript(db, {data::makeLogInsert(QStringLiteral("op"), QStringLiteral("x"))}) & 0xff, 8);
    }
    makeFolderWritable(folder.databasePath());
    EXPECT_EQ(db.checkFile(), FileState::Usable);
    EXPECT_EQ(QDir(QFileInfo(folder.databasePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kq-yhdate.db")})
        << "the question leaves nothing behind";
}

// A delivered database with one page overwritten (a page by number, or a table's or an
// index's root page by name), opened, and a handler counting the damage the connection reports.
struct DamagedDatabase {
    explicit DamagedDatabase(int page)
    {
        EXPECT_TRUE(overwritePage(folder.databasePath(), page));
        open();
    }
    explicit DamagedDatabase(const char* rootOf)
    {
        EXPECT_TRUE(overwriteRootPage(folder.databasePath(), QString::fromUtf8(rootOf)));
        open();
    }
    void open()
    {
        EXPECT_TRUE(db.open(folder.databasePath()));
        db.setDamageHandler([this] { ++reported; });
    }

    ProgramFolder folder;
    data::Database db;
    int reported = 0;
};

TEST(DamagedPage, AStatementThatMeetsTheDamageFailsAsDamageNotAsAnEmptyAnswer)
{
    struct Case {
        const char* what;
        const char* rootOf;
        data::Sql query;
        data::Sql change;
    };
    const Case cases[] = {
        {"admin table", "admin",
         data::Sql(QStringLiteral("select * from admin where 帐号=?"), {QStringLiteral("admin")}),
         data::Sql(QStringLiteral("update admin set 备注=? where 帐号=?"), {QStringLiteral("x"), QStringLiteral("admin")})},
        {"admin index", "admin_帐号",
         data::Sql(QStringLiteral("select * from admin where 帐号=?"), {QStringLiteral("admin")}),
         data::Sql(QStringLiteral("insert into admin(帐号,password) values (?,?)"), {QStringLiteral("b"), QStringLiteral("p")})},
        {"log table", "log", data::Sql("select * from log order by id desc"),
         data::makeLogInsert(QStringLiteral("op"), QStringLiteral("text"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamagedDatabase damaged(c.rootOf);
        data::Database& db = damaged.db;
        EXPECT_EQ(db.checkFile(), FileState::Usable);

        EXPECT_EQ(db.query(c.query).count(), 0);
        EXPECT_TRUE(db.lastErrorIsDamage());
        EXPECT_EQ(db.lastErrorCode(), 11);
        EXPECT_EQ(damaged.reported, 1);

        EXPECT_EQ(data::runChangeScript(db, {c.change}), 11) << "the change fails with the code of the damage";
        EXPECT_GE(damaged.reported, 2);

        // Statements that never touch the damaged page go on as before.
        damaged.reported = 0;
        EXPECT_EQ(db.query(data::Sql("select name from 类型 where sid='0'")).count(), 7);
        EXPECT_FALSE(db.lastErrorIsDamage());
        EXPECT_EQ(damaged.reported, 0);
    }
}

TEST(DamagedPage, AFileThatIsNoDatabaseAtAllFailsAsDamage)
{
    DamagedDatabase damaged(SchemaPage);
    EXPECT_EQ(damaged.db.query(data::Sql("select * from admin")).count(), 0);
    EXPECT_EQ(damaged.db.lastErrorCode(), 26);
    EXPECT_TRUE(damaged.db.lastErrorIsDamage());
    EXPECT_EQ(damaged.reported, 1);
}

TEST(DatabaseErrors, OnlyCorruptNotADatabaseAndIoErrorsAreDamage)
{
    EXPECT_TRUE(data::Database::isDamage(11));  // corrupt
    EXPECT_TRUE(data::Database::isDamage(26));  // not a database
    EXPECT_TRUE(data::Database::isDamage(10));  // disk I/O error
    EXPECT_TRUE(data::Database::isDamage(266)); // an extended I/O error code
    for (int code : {0, 1, 5, 8, 19, 21})       // ok, SQL error, busy, read-only, constraint, misuse
        EXPECT_FALSE(data::Database::isDamage(code)) << code;

    ProgramFolder folder;
    data::Database db;
    ASSERT_TRUE(db.open(folder.databasePath()));
    int reported = 0;
    db.setDamageHandler([&] { ++reported; });
    EXPECT_EQ(db.query(data::Sql("select nosuch from log")).count(), 0);
    EXPECT_EQ(data::runChangeScript(db, {data::Sql("insert into 类型(id,sid,name) values (1,'0','x')")}) & 0xff, 19);
    EXPECT_EQ(reported, 0) << "an SQL error or a constraint is no damage";
}

} // namespace
