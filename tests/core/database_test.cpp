// The connection, reading by name, and the change script with its log row.

#include "support/database_fixture.h"

#include "data/change_script.h"
#include "data/column_values.h"
#include "data/password.h"

#include <QFile>

using namespace testing_support;

namespace {

TEST(DatabaseOpen, MissingFileIsNotCreated)
{
    // The path names no existing file. A failed open must not create one, as the second check
    // proves.
    ProgramFolder folder(false);
    data::Database db;
    EXPECT_FALSE(db.open(folder.databasePath()));
    EXPECT_FALSE(QFile::exists(folder.databasePath()));
}

TEST_F(DatabaseTest, ReadsColumnsByNameIgnoringAsciiCaseAndUnknownNamesReadEmpty)
{
    // count() gives the row count before any next(). "NAME" finds the column named Name, a NULL
    // reads as an empty string, and a name with no column reads empty, as does any read before the
    // first next() or after the last row.
    data::RecordSet set = context.db.query(data::Sql(
        QStringLiteral("select id, name AS Name, NULL AS nada, name from 类型 where id=?"), {QStringLiteral("13")}));
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.read(QStringLiteral("NAME")), QString()) << "no row before the first next()";
    set.next();
    EXPECT_EQ(set.read(QStringLiteral("NAME")), QStringLiteral("管理员类型"));
    EXPECT_EQ(set.read(QStringLiteral("nada")), QString());
    EXPECT_EQ(set.read(QStringLiteral("no_such_column")), QString());
    set.next();
    EXPECT_EQ(set.read(QStringLiteral("id")), QString()) << "past the last row";
}

TEST_F(DatabaseTest, QueryThatCannotBePreparedGivesNoRows)
{
    // A statement that cannot be prepared gives zero rows from both query() and countRows(), not
    // an error value.
    EXPECT_EQ(context.db.query(data::Sql(QStringLiteral("select nosuch from log"))).count(), 0);
    EXPECT_EQ(context.db.countRows(data::Sql(QStringLiteral("select * from nowhere"))), 0);
}

TEST_F(DatabaseTest, QuotesInValuesAreStoredAndFoundAsTyped)
{
    // The value is bound, not spliced into the text, so its quotes are stored as typed and the log
    // table still exists afterwards.
    const QString name = QStringLiteral("O'Brien'); drop table log; --");
    ASSERT_EQ(data::runChangeScript(context.db, {data::makeLogInsert(name, QStringLiteral("x'y"))}), 0);
    EXPECT_EQ(scalar(QStringLiteral("select txt from log where name=?"), {name}), QStringLiteral("x'y"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sqlite_master where name='log'")), QStringLiteral("1"));
}

// Values bound by name go wherever the text names them, between values bound in order; a
// statement whose values and placeholders do not match one for one runs nothing.
TEST_F(DatabaseTest, ValuesBoundByNameAndInOrderMeetTheirPlaceholders)
{
    // The positional values fill the two ? in order and skip the named places, giving a=1 and c=3.
    // The one bind of :x fills both of its places, and :y bound to an empty QVariant reads as "".
    data::Sql mixed(QStringLiteral("select ? as a, :x as b, ? as c, :y as d, :x as e"), {QStringLiteral("1"), 3});
    mixed.bind(QStringLiteral(":x"), QStringLiteral("二")).bind(QStringLiteral(":y"), QVariant());
    EXPECT_EQ(rows(mixed), (QList<QStringList>{{"1", "二", "3", "", "二"}}));
    EXPECT_EQ(rows(data::Sql(QStringLiteral("select :x as b")).bind(QStringLiteral(":x"), 7)), (QList<QStringList>{{"7"}}));

    // These are, in order: a name left without a value, a value for a name that is not in the
    // text, one positional value too many, and an extra named value. Each fails with SQLITE_RANGE
    // and runs nothing.
    const data::Sql mismatched[] = {
        data::Sql(QStringLiteral("select :x, ?"), {1}),
        data::Sql(QStringLiteral("select :x")).bind(QStringLiteral(":y"), 1),
        data::Sql(QStringLiteral("select ?"), {1, 2}),
        data::Sql(QStringLiteral("select :x")).bind(QStringLiteral(":x"), 1).bind(QStringLiteral(":y"), 2),
    };
    for (const data::Sql& statement : mismatched) {
        EXPECT_TRUE(rows(statement).isEmpty()) << statement.text.toStdString();
        EXPECT_EQ(context.db.lastErrorCode(), 25) << statement.text.toStdString(); // SQLITE_RANGE
        EXPECT_FALSE(context.db.execute(statement)) << statement.text.toStdString();
    }
}

// A row written column by column: each value lands in its own column, under a name of any
// script, beside columns the statement writes itself.
TEST_F(DatabaseTest, ARowIsWrittenColumnByColumn)
{
    exec(QStringLiteral("create table t(id integer primary key, 名称 text, n integer, 时间 text)"));
    // The second list holds bound values. The third holds SQL text for its column, so '早' is a
    // quoted literal that stores 早. The id is given by the table and is 1.
    ASSERT_TRUE(context.db.execute(data::insertRow(
        QStringLiteral("t"), {{QStringLiteral("n"), 3}, {QStringLiteral("名称"), QStringLiteral("it's")}},
        {{QStringLiteral("时间"), QStringLiteral("'早'")}})));
    EXPECT_EQ(rows(QStringLiteral("select id, 名称, n, 时间 from t")), (QList<QStringList>{{"1", "it's", "3", "早"}}));
    // The where clause is a Sql of its own and carries its own bound value.
    ASSERT_TRUE(context.db.execute(data::updateRow(QStringLiteral("t"), {{QStringLiteral("名称"), QStringLiteral("乙")}},
                                                   data::Sql(QStringLiteral("id=?"), {1}))));
    EXPECT_EQ(rows(QStringLiteral("select id, 名称, n, 时间 from t")), (QList<QStringList>{{"1", "乙", "3", "早"}}));
}

TEST_F(DatabaseTest, ASecondStatementInOneTextNeverRuns)
{
    // The whole text is refused, and the admin table still holds its one row.
    EXPECT_FALSE(context.db.execute(data::Sql(QStringLiteral("delete from log; drop table admin"))));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from admin")), QStringLiteral("1"));
}

TEST_F(DatabaseTest, ChangeScriptFailingHalfwayLeavesNeitherChangeNorLogRow)
{
    // After this call, the log insert fails with a constraint error (19), as the assertion below
    // shows, after the update has already run.
    breakLogInserts();
    const int code = data::runChangeScript(
        context.db, {data::Sql(QStringLiteral("update 类型 set name='改' where id=4")),
                     data::makeLogInsert(QStringLiteral("op"), QStringLiteral("text"))});
    // & 0xff takes the primary code out of an extended one. The rollback undoes the update as
    // well, so the name stays 个 and no log row exists.
    EXPECT_EQ(code & 0xff, 19) << "the code of the failed statement, not of the rollback";
    EXPECT_EQ(scalar(QStringLiteral("select name from 类型 where id=4")), QStringLiteral("个"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("0"));
}

TEST_F(DatabaseTest, ChangeScriptWithSqlErrorReportsOne)
{
    // An SQL error gives 1, and an empty list fails with 21.
    EXPECT_EQ(data::runChangeScript(context.db, {data::Sql(QStringLiteral("update nowhere set a=1"))}), 1);
    EXPECT_EQ(data::runChangeScript(context.db, {}), 21) << "an empty script fails";
}

TEST_F(DatabaseTest, LogRowCarriesUtcStampOfTheStatement)
{
    ASSERT_EQ(data::runChangeScript(context.db, {data::makeLogInsert(QStringLiteral("张三"), QStringLiteral("文本 "))}), 0);
    // datetime('now') is SQLite's current UTC time. Stamps in this fixed format order correctly
    // when compared as text, so the stored stamp must not be later than the current time.
    const QStringList row = rows(QStringLiteral("select name, txt, time, datetime('now') from log")).value(0);
    EXPECT_EQ(row.value(0), QStringLiteral("张三"));
    EXPECT_EQ(row.value(1), QStringLiteral("文本 ")) << "a trailing blank is stored";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(row.value(2)).hasMatch());
    EXPECT_LE(row.value(2), row.value(3));
}

TEST(Passwords, HashIsCheckedExactlyAsTyped)
{
    const QString hash = data::hashPassword(QStringLiteral("Secret 1"));
    // isPasswordHash tells a hash apart from clear text, which checkPassword treats differently,
    // as the next test shows.
    ASSERT_TRUE(data::isPasswordHash(hash));
    EXPECT_EQ(data::checkPassword(hash, QStringLiteral("Secret 1")), data::PasswordCheck::Match);
    for (const char* wrong : {"secret 1", "Secret 1 ", " Secret 1", "Secret1", ""})
        EXPECT_EQ(data::checkPassword(hash, QString::fromUtf8(wrong)), data::PasswordCheck::Mismatch) << wrong;
}

TEST(Passwords, ClearTextFromAnOldDatabaseMatchesAndAsksForRewrite)
{
    // A stored value that is no hash is compared as clear text and answers MatchClearText, so the
    // caller can tell it should be rewritten as a hash. The comparison is case-sensitive.
    EXPECT_EQ(data::checkPassword(QStringLiteral("abc"), QStringLiteral("abc")), data::PasswordCheck::MatchClearText);
    EXPECT_EQ(data::checkPassword(QStringLiteral("abc"), QStringLiteral("ABC")), data::PasswordCheck::Mismatch);
    // With the third argument true, a stored value with a leading blank and a trailing ideographic
    // space still matches "abc".
    EXPECT_EQ(data::checkPassword(QStringLiteral(" abc　"), QStringLiteral("abc"), true), data::PasswordCheck::MatchClearText);
}

// Bills, lines, shipments and stock movements keep the id of a deleted member, supplier or
// goods: a row added later must not take that id and with it their history and stock.
TEST_F(DatabaseTest, ADeletedMemberSupplierOrGoodsIdIsNeverGivenAgain)
{
    struct Case {
        const char* table;
        const char* insert;
        const char* history; // a row that names the deleted one: %1 is its id
        const char* owned;   // what the new row would inherit
    };
    // In history, %1 is filled with the deleted row's id, and in owned with the newly added row's
    // id.
    const Case cases[] = {
        {"会员", "insert into 会员(name) values ('x')",
         "insert into 销售单(单号,会员id) values ('YH-1',%1)", "select count(*) from 销售单 where 会员id=%1"},
        {"供应商", "insert into 供应商(name) values ('x')",
         "insert into 库存(商品id,供应商,数量) values (1,%1,5)", "select count(*) from 库存 where 供应商=%1"},
        {"商品列表", "insert into 商品列表(name) values ('x')",
         "insert into 库存(商品id,数量) values (%1,0.5)", "select count(*) from 库存 where 商品id=%1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        // Two rows are inserted so that the deleted row holds the highest id, the case where
        // SQLite would hand out max(rowid)+1 again if ids were not kept unique.
        exec(QString::fromUtf8(c.insert));
        exec(QString::fromUtf8(c.insert));
        const QString last = scalar(QStringLiteral("select max(id) from ") + table);
        exec(QString::fromUtf8(c.history).arg(last));
        exec(QStringLiteral("delete from ") + table + QStringLiteral(" where id=") + last);
        exec(QString::fromUtf8(c.insert));
        const QString added = scalar(QStringLiteral("select max(id) from ") + table);
        // The new id must be above the deleted one, and no history row may point at it.
        EXPECT_GT(added.toInt(), last.toInt());
        EXPECT_EQ(scalar(QString::fromUtf8(c.owned).arg(added)), QStringLiteral("0"));
    }
}

} // namespace
