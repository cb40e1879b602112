// Bringing a file of an earlier shape up to the current one: every earlier shape, once; two
// copies starting together on one old file; the progress the start-up bar is fed.

#include "support/database_fixture.h"

#include "data/schema_upgrade.h"

#include <sqlite3.h>

using namespace testing_support;

namespace {

class SchemaUpgradeTest : public DatabaseTest {
protected:
    SchemaUpgradeTest()
    {
        exec(QStringLiteral("insert into 会员(id,name) values (1,'张三丰')"));
        exec(QStringLiteral("insert into 商品列表(id,name) values (1,'矿泉水500ml')"));
        exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<300) "
                            "insert into 销售明细(会员id,单号,商品id) select 1, 'YH-20240101-' || i, 1 from n"));
        exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<200) "
                            "insert into log(name,txt,time) select 'admin', '添加了会员:张' || i, '' from n"));
    }
    int version() { return scalar(QStringLiteral("pragma user_version")).toInt(); }
    // What every current file holds, whatever shape it came from, each row once.
    void expectCurrent()
    {
        EXPECT_EQ(version(), data::currentSchemaVersion());
        EXPECT_TRUE(data::schemaIsCurrent(context.db));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from 销售明细_检索 where 会员名称 match '\"张三丰\"'")),
                  QStringLiteral("300"));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from log_检索 where txt match '\"会员:张\"'")),
                  QStringLiteral("200"));
        EXPECT_EQ(scalar(QStringLiteral("select n from log_行数")), QStringLiteral("200"));
        EXPECT_EQ(scalar(QStringLiteral("select sum(n) from 销售明细_会员行数")), QStringLiteral("300"));
    }
};

TEST_F(SchemaUpgradeTest, TheDeliveredFileIsCurrent)
{
    EXPECT_EQ(version(), data::currentSchemaVersion());
    EXPECT_GE(data::currentSchemaVersion(), 1);
    EXPECT_EQ(data::upgradeSchema(context.db), 0);
}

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
        ASSERT_FALSE(data::schemaIsCurrent(context.db));
        qint64 lastDone = -1;
        qint64 lastTotal = 0;
        bool backwards = false;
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

TEST_F(SchemaUpgradeTest, AFailedUpgradeLeavesTheFileAsItWas)
{
    dropSearchIndexes();
    // A trigger of the index's name in the way makes its script fail.
    exec(QStringLiteral("create trigger 销售明细_检索_新 after insert on log begin select 1; end"));
    const QString schema = scalar(QStringLiteral("select group_concat(sql) from sqlite_master"));
    EXPECT_NE(data::upgradeSchema(context.db), 0);
    EXPECT_EQ(version(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(sql) from sqlite_master")), schema);
}

// The second of two copies started together on an old file waits for the first, however long
// it takes, and then finds the work done.
TEST_F(SchemaUpgradeTest, TwoCopiesStartingTogetherUpgradeTheFileOnce)
{
    dropSearchIndexes();
    dropKeptLogCount();
    data::Database first;
    ASSERT_TRUE(first.open(context.databasePath()));
    ASSERT_TRUE(first.beginImmediate()) << "the first copy is upgrading";

    int waits = 0;
    bool secondDidWork = false;
    const int result = data::upgradeSchema(
        context.db, {[&] {
                         // The first copy finishes only after the second has waited past the
                         // usual allowance for a busy file.
                         if (++waits == (data::Database::BusyWaitMillis / 50) + 20) {
                             first.rollback();
                             ASSERT_EQ(data::upgradeSchema(first), 0);
                         }
                     },
                     [&](qint64 done, qint64 total) { secondDidWork = secondDidWork || done < total; }});
    EXPECT_EQ(result, 0);
    EXPECT_GT(waits, data::Database::BusyWaitMillis / 50);
    EXPECT_FALSE(secondDidWork) << "the second copy found the indexes built";
    expectCurrent();
}

} // namespace
