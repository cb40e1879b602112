// Which files the program takes for its own: the schema of the current version or of a known
// earlier one, exactly; a file with anything added, missing or of another shape is another
// program's, however its texts are laid out.

#include "support/database_files.h"
#include "support/database_fixture.h"

#include "data/file_check.h"
#include "data/schema_upgrade.h"

#include <sqlite3.h>

using namespace testing_support;

namespace {

TEST(NormalizedSql, ReadsAsSqliteReadsComments_blanks_andCase)
{
    const struct {
        const char* sql;
        const char* normalized;
    } cases[] = {
        {"CREATE TABLE T (\n  id   INTEGER PRIMARY KEY, -- the key\n  Name TEXT /* shown */ NOT NULL\n)",
         "create table t(id integer primary key,name text not null)"},
        // A literal keeps its case, its blanks and what looks like a comment.
        {"SELECT 'Ab  -- C' ,  x FROM t WHERE y = 'It''s'", "select 'Ab  -- C',x from t where y = 'It''s'"},
        // A quoted name is a name: its case folds, a comment mark inside it is no comment.
        {"select \"A--b\" , [C /* d */] from `E`", "select \"a--b\",[c /* d */] from `e`"},
        // Only ASCII letters fold, as SQLite folds them.
        {"SELECT 商品列表.Name FROM 商品列表", "select 商品列表.name from 商品列表"},
        {"a /* unclosed", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::normalizedSql(QString::fromUtf8(c.sql)), QString::fromUtf8(c.normalized)) << c.sql;
}

class SchemaCheckTest : public DatabaseTest {
protected:
    data::FileCheck check() { return data::checkSchema(context.db.handle()); }
    // Rewrites the stored definition of an object, as a file made elsewhere may hold it.
    void rewriteDefinition(const QString& name, const QString& from, const QString& to)
    {
        exec(QStringLiteral("pragma writable_schema = on"));
        ASSERT_TRUE(context.db.execute(
            data::Sql(QStringLiteral("update sqlite_master set sql = replace(sql, ?, ?) where name = ?"), {from, to, name})));
        exec(QStringLiteral("pragma writable_schema = off"));
        ASSERT_EQ(scalar(QStringLiteral("select instr(sql, ?) > 0 from sqlite_master where name = ?"), {to, name}),
                  QStringLiteral("1"));
    }
};

TEST_F(SchemaCheckTest, TheDeliveredFileAndEveryKnownEarlierShapeAreTheProgramsOwn)
{
    // The earlier shapes the fixture makes, one piece after another.
    EXPECT_EQ(check(), data::FileCheck::Sound);
    useCaseSensitiveLogIndex();
    EXPECT_EQ(check(), data::FileCheck::Sound);
    dropKeptLineCounts();
    EXPECT_EQ(check(), data::FileCheck::Sound);
    dropKeptLogCount();
    EXPECT_EQ(check(), data::FileCheck::Sound);
    dropSearchIndexes();
    EXPECT_EQ(check(), data::FileCheck::Sound);
}

TEST_F(SchemaCheckTest, EveryShapeTheUpgradeKnowsIsTakenAndNoOther)
{
    ASSERT_FALSE(data::knownShapes(0).isEmpty());
    ASSERT_EQ(data::knownShapes(data::currentSchemaVersion()).size(), 1);
    EXPECT_TRUE(data::knownShapes(data::currentSchemaVersion() + 1).isEmpty());
    const QString dir = folder.path();
    int n = 0;
    for (int version = 0; version <= data::currentSchemaVersion(); ++version) {
        for (const QList<const char*>& shape : data::knownShapes(version)) {
            SCOPED_TRACE(QStringLiteral("version %1, shape %2").arg(version).arg(n).toStdString());
            const QString path = dir + QStringLiteral("/shape%1.db").arg(n++);
            ASSERT_TRUE(makeDatabaseOfShape(path, shape, version));
            data::Database file;
            ASSERT_TRUE(file.open(path));
            EXPECT_EQ(data::checkSchema(file.handle()), data::FileCheck::Sound);
            // A file that says it is current must have the whole current shape: the upgrade
            // would not give it what it lacks.
            const QList<const char*> current = data::knownShapes(data::currentSchemaVersion()).first();
            if (shape == current)
                continue;
            ASSERT_TRUE(file.execute(data::Sql(QStringLiteral("pragma user_version = %1").arg(data::currentSchemaVersion()))));
            EXPECT_EQ(data::checkSchema(file.handle()), data::FileCheck::OtherSchema);
        }
    }
}

TEST_F(SchemaCheckTest, AnythingAddedMissingOrOfAnotherShapeIsAnotherProgramsFile)
{
    const struct {
        const char* what;
        std::function<void()> make;
        data::FileCheck found;
    } cases[] = {
        {"a trigger that empties the goods and the bills",
         [this] {
             exec(QStringLiteral("create trigger 清空 after insert on log begin delete from 商品列表; delete from 销售单; end"));
         },
         data::FileCheck::OtherSchema},
        {"a view", [this] { exec(QStringLiteral("create view 全部 as select * from 商品列表")); }, data::FileCheck::OtherSchema},
        {"an index", [this] { exec(QStringLiteral("create index 会员_name on 会员(name)")); }, data::FileCheck::OtherSchema},
        {"a table", [this] { exec(QStringLiteral("create table 备忘(id integer primary key, txt text)")); },
         data::FileCheck::OtherSchema},
        {"a column", [this] { exec(QStringLiteral("alter table 商品列表 add column 价格 numeric")); },
         data::FileCheck::OtherSchema},
        {"a column of another type",
         [this] { rewriteDefinition(QStringLiteral("商品列表"), QStringLiteral("条形码 TEXT"), QStringLiteral("条形码 BLOB")); },
         data::FileCheck::OtherSchema},
        {"a program's trigger doing something else",
         [this] {
             exec(QStringLiteral("drop trigger log_行数_新"));
             exec(QStringLiteral("create trigger log_行数_新 after insert on log begin delete from 销售单; end"));
         },
         data::FileCheck::OtherSchema},
        {"a partial index over other rows",
         [this] { rewriteDefinition(QStringLiteral("销售单_已删"), QStringLiteral("删除='1'"), QStringLiteral("删除='0'")); },
         data::FileCheck::OtherSchema},
        {"an index missing", [this] { exec(QStringLiteral("drop index 会员_手机")); }, data::FileCheck::OtherSchema},
        {"a table missing", [this] { exec(QStringLiteral("drop table 物流")); }, data::FileCheck::OtherSchema},
        {"the current version without its log count",
         [this] {
             dropKeptLogCount();
             exec(QStringLiteral("pragma user_version = %1").arg(data::currentSchemaVersion()));
         },
         data::FileCheck::OtherSchema},
        {"a later version",
         [this] { exec(QStringLiteral("pragma user_version = %1").arg(data::currentSchemaVersion() + 1)); },
         data::FileCheck::NewerVersion},
        // Texts laid out otherwise, with the same meaning, are the program's own.
        {"other comments, blanks and case",
         [this] {
             rewriteDefinition(QStringLiteral("admin"), QStringLiteral("-- argon2id hash"), QStringLiteral("/* 散列 */ --"));
             rewriteDefinition(QStringLiteral("admin"), QStringLiteral("TEXT NOT NULL"), QStringLiteral("text\n   not  null"));
         },
         data::FileCheck::Sound},
    };
    const QByteArray delivered = contentOf(folder.databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        context.db.close();
        writeFile(folder.databasePath(), delivered);
        ASSERT_TRUE(context.db.open(folder.databasePath()));
        c.make();
        // Read afresh, as the program at its start or a restore reads a file.
        context.db.close();
        ASSERT_TRUE(context.db.open(folder.databasePath()));
        EXPECT_EQ(check(), c.found);
    }
}

} // namespace
