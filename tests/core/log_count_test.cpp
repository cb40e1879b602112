// The log's row count, kept by triggers, is the count of the log in every state a shop reaches:
// rows written and rolled back, a purge, and a database that got the kept count at start.

#include "support/database_fixture.h"

#include "data/change_script.h"
#include "data/log_queries.h"
#include "data/schema_upgrade.h"

using namespace testing_support;

namespace {

class LogCountTest : public DatabaseTest {
protected:
    void expectKeptCountIsTheCount(const char* when)
    {
        SCOPED_TRACE(when);
        const QString counted = scalar(QStringLiteral("select count(*) from log"));
        EXPECT_EQ(scalar(data::logRowCountQuery().text), counted);
        // The log window's listing shows it.
        data::ListPageState state;
        const data::Page page =
            data::listPage(context.db, state, data::logStartQuery(), data::logPageLayout());
        EXPECT_EQ(page.errorCode, 0);
        EXPECT_EQ(QString::number(page.rowCount), counted);
    }
    void addLogRow(const QString& stamp)
    {
        exec(QStringLiteral("insert into log(name,txt,time) values ('admin','添加了会员:张三','%1')").arg(stamp));
    }
};

TEST_F(LogCountTest, FollowsRowsWrittenRolledBackAndPurged)
{
    expectKeptCountIsTheCount("delivered");
    for (int day = 1; day <= 20; ++day)
        addLogRow(QStringLiteral("2024-03-%1 10:00:00").arg(day, 2, 10, QLatin1Char('0')));
    expectKeptCountIsTheCount("rows added");

    // A change that fails leaves neither its log row nor its count.
    ASSERT_NE(data::runChangeScript(context.db, {data::makeLogInsert(QStringLiteral("admin"), QStringLiteral("写入")),
                                                 data::Sql(QStringLiteral("insert into 没有的表 values (1)"))}),
              0);
    expectKeptCountIsTheCount("a failed change");

    ASSERT_EQ(data::runChangeScript(context.db, {data::logPurgeStatement(QDate(2024, 3, 11)),
                                                 data::makeLogInsert(QStringLiteral("admin"), QStringLiteral("删除了"))}),
              0);
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("11"));
    expectKeptCountIsTheCount("a purge");

    exec(QStringLiteral("delete from log"));
    expectKeptCountIsTheCount("every row deleted");
    addLogRow(QStringLiteral("2024-04-01 08:00:00"));
    expectKeptCountIsTheCount("a row after the log was emptied");
}

TEST_F(LogCountTest, ADatabaseMadeBeforeItGetsItOnceCountingTheRowsThere)
{
    for (int day = 1; day <= 7; ++day)
        addLogRow(QStringLiteral("2024-03-%1 10:00:00").arg(day, 2, 10, QLatin1Char('0')));
    dropKeptLogCount();
    addLogRow(QStringLiteral("2024-03-08 10:00:00"));
    ASSERT_FALSE(data::schemaIsCurrent(context.db));

    ASSERT_EQ(data::upgradeSchema(context.db), 0);
    EXPECT_TRUE(data::schemaIsCurrent(context.db));
    expectKeptCountIsTheCount("built");
    addLogRow(QStringLiteral("2024-03-09 10:00:00"));
    exec(QStringLiteral("delete from log where time < '2024-03-03'"));
    expectKeptCountIsTheCount("rows added and deleted after it was built");
    // The search indexes already there are left as they were: their rows are not added twice.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log where id in "
                                    "(select rowid from log_检索 where txt match '\"会员:张\"')")),
              scalar(QStringLiteral("select count(*) from log")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log_检索")), scalar(QStringLiteral("select count(*) from log")));
}

TEST_F(LogCountTest, ADatabaseWithTheCountButNoSearchIndexesGetsTheIndexesAlone)
{
    addLogRow(QStringLiteral("2024-03-01 10:00:00"));
    dropSearchIndexes();
    ASSERT_FALSE(data::schemaIsCurrent(context.db));

    ASSERT_EQ(data::upgradeSchema(context.db), 0);
    EXPECT_TRUE(data::schemaIsCurrent(context.db));
    expectKeptCountIsTheCount("indexes built");
}

} // namespace
