// Bringing a file of an earlier shape up to the current one: every earlier shape, once, through
// every step; two copies starting together on one old file; the progress the start-up bar is
// fed; the clear-text passwords of an older file.

#include "support/database_files.h"
#include "support/database_fixture.h"

#include "data/backup.h"
#include "data/file_check.h"
#include "data/password.h"
#include "data/schema_upgrade.h"

#include <sqlite3.h>

using namespace testing_support;

namespace {

// Each test starts from the delivered current file with 300 sale lines of one member and 200 log
// rows, the numbers expectCurrent checks after any upgrade.
class SchemaUpgradeTest : public DatabaseTest {
protected:
    SchemaUpgradeTest()
    {
        exec(QStringLiteral("insert into 会员(id,name) values (1,'张三丰')"));
        exec(QStringLiteral("insert into 商品列表(id,name) values (1,'矿泉水500ml')"));
        // The recursive CTE counts i from 1 to 300, giving 单号 YH-20240101-1 up to YH-20240101-300,
        // all for member 1 and goods 1.
        exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<300) "
                            "insert into 销售明细(会员id,单号,商品id) select 1, 'YH-20240101-' || i, 1 from n"));
        // 200 log rows, each text holding the phrase 会员:张 that the log search must find.
        exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<200) "
                            "insert into log(name,txt,time) select 'admin', '添加了会员:张' || i, '' from n"));
    }
    int version() { return scalar(QStringLiteral("pragma user_version")).toInt(); }
    // What every current file holds, whatever shape it came from, each row once.
    void expectCurrent()
    {
        EXPECT_EQ(version(), data::currentSchemaVersion());
        EXPECT_TRUE(data::schemaIsCurrent(context.db));
        // The quoted phrase must find all 300 lines, so the search index holds rows written before
        // it was built.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from 销售明细_检索 where 会员名称 match '\"张三丰\"'")),
                  QStringLiteral("300"));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from log_检索 where txt match '\"会员:张\"'")),
                  QStringLiteral("200"));
        // The kept counts must equal the real ones: 200 log rows, and 300 lines summed over
        // members, here all on member 1.
        EXPECT_EQ(scalar(QStringLiteral("select n from log_行数")), QStringLiteral("200"));
        EXPECT_EQ(scalar(QStringLiteral("select sum(n) from 销售明细_会员行数")), QStringLiteral("300"));
    }
};

TEST_F(SchemaUpgradeTest, TheDeliveredFileIsCurrent)
{
    EXPECT_EQ(version(), data::currentSchemaVersion());
    // Version 0 is left for files from before versions, so the current one is at least 1.
    EXPECT_GE(data::currentSchemaVersion(), 1);
    // With nothing to do the upgrade still returns 0, the success code used throughout.
    EXPECT_EQ(data::upgradeSchema(context.db), 0);
}

// Every shape is made by undoing pieces of the same open file; after each upgrade the file is
// current again, so the next shape starts from the current file.
TEST_F(SchemaUpgradeTest, AFileOfEveryEarlierShapeIsUpgradedOnce)
{
    const struct {
        const char* shape;
        std::function<void()> make;
    } shapes[] = {
        {"whole, from before versions", [this] { exec(QStringLiteral("pragma user_version = 0")); }},
        {"no search indexes", [this] { dropSearchIndexes(); }},
        {"the log's first index", [this] { useCaseSensitiveLogIndex(); }},
        {"no kept log count", [this] { dropKeptLogCount(); }},
        {"no kept line counts", [this] { dropKeptLineCounts(); }},
        {"none of them",
         [this] {
             dropSearchIndexes();
             dropKeptLogCount();
             dropKeptLineCounts();
         }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.shape);
        shape.make();
        // Each shape must really be out of date, or the upgrade below would pass without doing
        // anything.
        ASSERT_FALSE(data::schemaIsCurrent(context.db));
        qint64 lastDone = -1;
        qint64 lastTotal = 0;
        bool backwards = false;
        // The second option is the progress callback; it records whether done ever fell and what
        // was reported last.
        EXPECT_EQ(data::upgradeSchema(context.db, {{}, [&](qint64 done, qint64 total) {
                                                       backwards = backwards || done < lastDone;
                                                       lastDone = done;
                                                       lastTotal = total;
                                                   }}),
                  0);
        EXPECT_FALSE(backwards);
        EXPECT_EQ(lastDone, lastTotal) << "the bar ends full";
        expectCurrent();
        // The next start finds nothing to do.
        const QString schema = scalar(QStringLiteral("select group_concat(sql) from sqlite_master"));
        EXPECT_EQ(data::upgradeSchema(context.db), 0);
        EXPECT_EQ(scalar(QStringLiteral("select group_concat(sql) from sqlite_master")), schema);
    }
}

// Each shape a file from before versions may have, made from the scripts of its pieces and
// holding rows, goes through every step to exactly the delivered shape, its pieces filled.
TEST_F(SchemaUpgradeTest, EachEarlierShapeGoesThroughEveryStepToTheCurrentShape)
{
    // knownShapes(0) lists the script sets a file from before versions may have been built from;
    // fewer than two would leave this test with little to cover.
    const QList<QList<const char*>> shapes = data::knownShapes(0);
    ASSERT_GE(shapes.size(), 2);
    int n = 0;
    for (const QList<const char*>& shape : shapes) {
        SCOPED_TRACE(QStringLiteral("shape %1 of %2 scripts").arg(n).arg(shape.size()).toStdString());
        const QString path = folder.path() + QStringLiteral("/older%1.db").arg(n++);
        // A fresh file is built from just those scripts, with user_version 0.
        ASSERT_TRUE(makeDatabaseOfShape(path, shape, 0));
        data::Database older;
        ASSERT_TRUE(older.open(path));
        // Rows go in before the upgrade, so the new indexes and counts must be filled from
        // existing data: two lines of one member and one log row.
        ASSERT_TRUE(older.execute(data::Script{
            data::Sql(QStringLiteral("insert into 会员(id,name) values (1,'张三丰')")),
            data::Sql(QStringLiteral("insert into 商品列表(id,name) values (1,'矿泉水500ml')")),
            data::Sql(QStringLiteral("insert into 销售明细(会员id,单号,商品id) values (1,'YH-1',1),(1,'YH-2',1)")),
            data::Sql(QStringLiteral("insert into log(name,txt,time) values ('admin','添加了会员:张三丰','')")),
        }));
        qint64 lastDone = -1;
        qint64 lastTotal = 0;
        ASSERT_EQ(data::upgradeSchema(older, {{}, [&](qint64 done, qint64 total) {
                                                  // Progress must never go back within one upgrade.
                                                  EXPECT_GE(done, lastDone);
                                                  lastDone = done;
                                                  lastTotal = total;
                                              }}),
                  0);
        EXPECT_EQ(lastDone, lastTotal);
        const auto read = [&older](const char* sql) {
            const data::RecordSet set = older.query(data::Sql(QString::fromUtf8(sql)));
            return set.count() == 1 ? set.read(1, set.columns().first()) : QStringLiteral("<none>");
        };
        EXPECT_EQ(read("pragma user_version"), QString::number(data::currentSchemaVersion()));
        EXPECT_EQ(data::checkSchema(older.handle()), data::FileCheck::Sound);
        // The current shape is also among the shapes accepted for version 0, so the check holds at
        // either number; the version is put back afterwards.
        older.execute(data::Sql(QStringLiteral("pragma user_version = 0")));
        EXPECT_EQ(data::checkSchema(older.handle()), data::FileCheck::Sound);
        older.execute(data::Sql(QStringLiteral("pragma user_version = %1").arg(data::currentSchemaVersion())));
        // Two lines of 张三丰 and one log row, all written before the upgrade, must be found.
        EXPECT_EQ(read("select count(*) from 销售明细_检索 where 会员名称 match '\"张三丰\"'"), QStringLiteral("2"));
        EXPECT_EQ(read("select count(*) from log_检索 where txt match '\"会员:张\"'"), QStringLiteral("1"));
        EXPECT_EQ(read("select n from log_行数"), QStringLiteral("1"));
        // Each 单号 was used once, so its kept count is 1.
        EXPECT_EQ(read("select n from 销售明细_单号行数 where 单号='YH-2'"), QStringLiteral("1"));
    }
}

// An older file keeps its accounts' passwords in clear text; after the upgrade neither the
// file nor a backup made after it holds any of them, and each account signs in as before.
TEST_F(SchemaUpgradeTest, ClearTextPasswordsBecomeHashesInTheUpgrade)
{
    // The fourth account has an empty password: it cannot be looked for in the bytes but must
    // still be hashed and still sign in.
    const QStringList accounts{QStringLiteral("admin"), QStringLiteral("收银员甲"), QStringLiteral("店长"),
                               QStringLiteral("夜班")};
    const QStringList passwords{QStringLiteral("Adm1n-clear-text"), QStringLiteral("收银员甲的密码123"),
                                QStringLiteral("店长 with blanks "), QStringLiteral("")};
    exec(QStringLiteral("update admin set password='Adm1n-clear-text' where 帐号='admin'"));
    for (int i = 1; i < accounts.size(); ++i)
        ASSERT_TRUE(context.db.execute(data::Sql(QStringLiteral("insert into admin(帐号,password,姓名) values (?,?,?)"),
                                                 {accounts[i], passwords[i], accounts[i]})));
    dropKeptLogCount(); // a file from before versions
    // Scans the raw file bytes for the UTF-8 form of each nonempty password and returns those
    // found.
    const auto holdsAPassword = [&](const QString& path) {
        const QByteArray bytes = contentOf(path);
        EXPECT_FALSE(bytes.isEmpty()) << path.toStdString();
        QStringList found;
        for (const QString& password : passwords) {
            if (!password.isEmpty() && bytes.contains(password.toUtf8()))
                found << password;
        }
        return found;
    };
    // Three, since the empty password is never looked for.
    ASSERT_EQ(holdsAPassword(folder.databasePath()).size(), 3) << "the older file holds them in clear text";

    ASSERT_EQ(data::upgradeSchema(context.db), 0);
    EXPECT_EQ(holdsAPassword(folder.databasePath()), QStringList());
    const QString backup = folder.path() + QStringLiteral("/after.yh");
    // A backup made after the upgrade must hold none of them either.
    ASSERT_TRUE(data::backUpDatabase(context.db, backup));
    EXPECT_EQ(holdsAPassword(backup), QStringList());
    for (int i = 0; i < accounts.size(); ++i) {
        SCOPED_TRACE(accounts[i].toStdString());
        const QString stored = scalar(QStringLiteral("select password from admin where 帐号=?"), {accounts[i]});
        EXPECT_TRUE(data::isPasswordHash(stored));
        // Each stored hash matches its own password, the empty one included, and the same password
        // with one more character is refused.
        EXPECT_EQ(data::checkPassword(stored, passwords[i]), data::PasswordCheck::Match);
        EXPECT_EQ(data::checkPassword(stored, passwords[i] + QLatin1Char('x')), data::PasswordCheck::Mismatch);
    }
}

TEST_F(SchemaUpgradeTest, AFailedUpgradeLeavesTheFileAsItWas)
{
    // Without the search indexes the upgrade has a step that must create them, which the trigger
    // below blocks.
    dropSearchIndexes();
    // A trigger of the index's name in the way makes its script fail.
    exec(QStringLiteral("create trigger 销售明细_检索_新 after insert on log begin select 1; end"));
    const QString schema = scalar(QStringLiteral("select group_concat(sql) from sqlite_master"));
    // Any nonzero result is a failure.
    EXPECT_NE(data::upgradeSchema(context.db), 0);
    // Version stays 0 and every stored definition is unchanged: nothing done before the failing
    // step remains.
    EXPECT_EQ(version(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(sql) from sqlite_master")), schema);
}

// The second of two copies started together on an old file waits for the first, however long
// it takes, and then finds the work done.
TEST_F(SchemaUpgradeTest, TwoCopiesStartingTogetherUpgradeTheFileOnce)
{
    // The old shape gives the second copy's upgrade work that needs the write lock.
    dropSearchIndexes();
    dropKeptLogCount();
    data::Database first;
    // A second connection on the same file acts as the first copy.
    ASSERT_TRUE(first.open(context.databasePath()));
    // beginImmediate takes the write lock at once, so the other connection's upgrade finds the
    // file busy.
    ASSERT_TRUE(first.beginImmediate()) << "the first copy is upgrading";

    int waits = 0;
    bool secondDidWork = false;
    // The first option is called at each wait for the busy file; here it counts the waits.
    const int result = data::upgradeSchema(
        context.db, {[&] {
                         // The first copy finishes only after the second has waited past the
                         // usual allowance for a busy file.
                         if (++waits == (data::Database::BusyWaitMillis / 50) + 20) {
                             // The lock is released, then the first copy runs the whole upgrade
                             // itself before the second can go on.
                             first.rollback();
                             ASSERT_EQ(data::upgradeSchema(first), 0);
                         }
                     },
                     [&](qint64 done, qint64 total) { secondDidWork = secondDidWork || done < total; }});
    EXPECT_EQ(result, 0);
    // The second copy kept waiting past the usual allowance instead of giving up.
    EXPECT_GT(waits, data::Database::BusyWaitMillis / 50);
    EXPECT_FALSE(secondDidWork) << "the second copy found the indexes built";
    // The file ends current, each row indexed and counted once.
    expectCurrent();
}

} // namespace
