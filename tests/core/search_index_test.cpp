// The sale-line and operation log searches find their rows through the full-text indexes and
// give exactly the rows the like alone gives, whatever was changed since the rows were written.

#include "support/database_fixture.h"

#include "data/contains_text.h"
#include "data/log_queries.h"
#include "data/paging.h"
#include "data/sale_line_queries.h"
#include "data/schema_upgrade.h"
#include "data/search/log_search.h"
#include "data/search/sale_line_search.h"
#include "data/search/text_index.h"

#include "support/random_texts.h"

using namespace testing_support;

namespace {

class SearchIndexTest : public DatabaseTest {
protected:
    // The rows a statement gives, whole, in id order.
    QList<QStringList> rowsOf(const data::Sql& query)
    {
        data::Sql ordered = query;
        ordered.append(QStringLiteral(" order by id"));
        return rows(ordered);
    }
    // The search's own like alone, as the search was before the index.
    QList<QStringList> likeLines(const QString& column, const QString& text)
    {
        data::Sql query(QStringLiteral("select * from 销售明细1 where "));
        const data::Sql condition = data::containsText(column, text);
        query.append(condition.text, condition.values);
        return rowsOf(query);
    }
    QList<QStringList> likeLog(const QString& text)
    {
        data::Sql query(QStringLiteral("select * from log where "));
        const data::Sql condition = data::containsText(QStringLiteral("txt"), text);
        query.append(condition.text, condition.values);
        return rowsOf(query);
    }
    // The log's search through its content index.
    data::Sql logSearch(const QString& text)
    {
        // Costs under which the index reads for nothing, so the search takes it for every text
        // it can tell.
        const data::LogRoadCosts indexFirst{.shortSpan = -1, .indexRow = 0, .term = 0};
        return data::logSearch(context.db, QDate(1990, 1, 1), QDate(2100, 1, 1), QString(), text, indexFirst).rows;
    }
    // Whether a sale-line search reads its lines through the full-text index.
    static bool usesIndex(const data::Listing& search) { return search.road == data::Road(data::SaleLineRoad::TextIndex); }
    // The kept line counts of members and goods are those of the lines.
    void expectKeptLineCounts()
    {
        const struct {
            const char* column;
            const char* table;
        } kept[] = {{"会员id", "销售明细_会员行数"}, {"商品id", "销售明细_商品行数"}, {"单号", "销售明细_单号行数"}};
        for (const auto& [column, counts] : kept) {
            const QString id = QString::fromUtf8(column);
            const QString table = QString::fromUtf8(counts);
            EXPECT_EQ(rows(QStringLiteral("select %1, n from %2 where n <> 0 order by %1").arg(id, table)),
                      rows(QStringLiteral("select %1, count(*) from 销售明细 where %1 is not null group by %1 order by %1")
                               .arg(id)))
                << column;
        }
    }
    // A sale-line search gives the like's rows, counts them as the like does, and pages them
    // (first and last page, and the page before the last from it) in the list's order.
    void expectLikeLines(const QString& column, const QString& text)
    {
        SCOPED_TRACE(column.toStdString() + " " + text.toStdString());
        const data::Listing search = data::saleLineSearch(context.db, column, text);
        const QList<QStringList> expected = likeLines(column, text);
        ASSERT_EQ(rowsOf(search.rows), expected);
        const data::Listing unpaged = data::saleLineUnpaged(column, text);
        const std::optional<std::vector<qint64>> keys = data::readKeys(context.db, unpaged);
        ASSERT_TRUE(keys);
        QStringList expectedKeys;
        for (const QStringList& line : expected)
            expectedKeys << line.first();
        QStringList unpagedKeys;
        for (const qint64 key : *keys)
            unpagedKeys << QString::number(key);
        ASSERT_EQ(unpagedKeys, expectedKeys) << "unpaged";
        ASSERT_EQ(rowsOf(data::rowsOfKeys(unpaged, *keys)), expected) << "unpaged";
        ASSERT_EQ(data::countListing(context.db, search), expected.size());
        const data::PageLayout layout = data::saleLinePageLayout();
        data::ListPageState state;
        for (const data::PageMove move : {data::PageMove::First, data::PageMove::Last, data::PageMove::Previous}) {
            data::movePage(state, move);
            const data::Page page = data::listPage(context.db, state, search, layout,
                                                   move == data::PageMove::First ? data::Count::Afresh
                                                                                 : data::Count::Kept);
            ASSERT_EQ(page.errorCode, 0);
            ASSERT_EQ(page.rowCount, expected.size());
            QStringList shownIds;
            for (int r = 1; r <= page.rows.count(); ++r)
                shownIds << page.rows.read(r, QStringLiteral("id"));
            QStringList expectedIds;
            const qsizetype from = qsizetype(std::max(page.number - 1, 0)) * layout.pageSize;
            for (qsizetype i = from; i < std::min<qsizetype>(from + layout.pageSize, expected.size()); ++i)
                expectedIds << expected[expected.size() - 1 - i].first(); // newest first
            ASSERT_EQ(shownIds, expectedIds) << "page " << page.number;
        }
    }
};

TEST(SearchIndexServes, TextsOfThreeCharactersWithoutLikesOwnCharacters)
{
    const struct {
        const char* text;
        bool served;
    } cases[] = {
        {"", false},      {"ab", false},    {"饼干", false},  {"饼", false},   {"饼干1", true},
        {"abc", true},    {"会员123", true}, {"a%c", false},  {"a_c", false},  {"a\\c", false},
        {"%%%", false},   {"a\"c", true},    {"a c", true},   {"𠀀𠀁", false}, {"𠀀𠀁𠀂", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::searchIndexServes(QString::fromUtf8(c.text)), c.served) << c.text;
}

// The trigram index of this SQLite finds no row for a like of fewer than three CJK
// characters: such a text is searched by the like alone, and finds its line.
TEST_F(SearchIndexTest, ShortTextsAreSearchedByTheLikeAlone)
{
    exec(QStringLiteral("insert into 会员(id,name) values (1,'张饼干')"));
    exec(QStringLiteral("insert into 商品列表(id,name) values (1,'饼干1234')"));
    exec(QStringLiteral("insert into 销售明细(id,会员id,单号,商品id) values (7,1,'YH-饼干1234',1)"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from 销售明细_检索 where 商品名称 like '%饼干%'")),
              QStringLiteral("0"))
        << "the index's own like: if this SQLite finds the row, the other road is no longer needed";
    for (const QString& text : {QStringLiteral("饼干"), QStringLiteral("饼"), QStringLiteral("12")}) {
        for (const QString& column : {QStringLiteral("单号"), QStringLiteral("商品名称")}) {
            const data::Listing search = data::saleLineSearch(context.db, column, text);
            EXPECT_FALSE(usesIndex(search)) << text.toStdString();
            EXPECT_EQ(rowsOf(search.rows).size(), 1) << text.toStdString();
        }
    }
    // Three characters or more go through the index, and find the same line. Names are read
    // from the members and goods themselves, whatever their length.
    for (const QString& text : {QStringLiteral("饼干1"), QStringLiteral("1234")}) {
        for (const QString& column : {QStringLiteral("单号"), QStringLiteral("商品名称")}) {
            const data::Listing search = data::saleLineSearch(context.db, column, text);
            EXPECT_EQ(usesIndex(search), column == QStringLiteral("单号"));
            EXPECT_EQ(rowsOf(search.rows).size(), 1) << text.toStdString();
        }
    }
}

// Texts that the index's own query language would read as operators are found as typed.
TEST_F(SearchIndexTest, TextsOfTheIndexQuerySyntaxAreFoundAsTyped)
{
    const QStringList texts = {QStringLiteral("   "),     QStringLiteral("\t\t\t"),   QStringLiteral("a\"b"),
                               QStringLiteral("\"\"\""),  QStringLiteral("AND"),     QStringLiteral("x OR y"),
                               QStringLiteral("NOT"),     QStringLiteral("*ab"),     QStringLiteral("ab*"),
                               QStringLiteral("id:x"),    QStringLiteral("(x)"),     QStringLiteral("^ab"),
                               QStringLiteral("a+b"),     QStringLiteral("NEAR(a b)"), QStringLiteral("'; --")};
    int id = 0;
    for (const QString& text : texts) {
        ++id;
        ASSERT_TRUE(context.db.execute(data::Sql(QStringLiteral("insert into 会员(id,name) values (?,?)"),
                                                 {id, QStringLiteral("前") + text + QStringLiteral("后")})));
        ASSERT_TRUE(context.db.execute(
            data::Sql(QStringLiteral("insert into 销售明细(id,会员id,单号) values (?,?,?)"), {id, id, text})));
        ASSERT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into log(id,name,txt,time) values (?,'a',?,'2024-01-01 00:00:00')"), {id, text})));
    }
    for (const QString& text : texts) {
        for (const QString& column : {QStringLiteral("会员名称"), QStringLiteral("单号")}) {
            const data::Listing search = data::saleLineSearch(context.db, column, text);
            EXPECT_EQ(usesIndex(search), column == QStringLiteral("单号")) << text.toStdString();
            EXPECT_EQ(rowsOf(search.rows), likeLines(column, text)) << column.toStdString() << " " << text.toStdString();
            EXPECT_FALSE(rowsOf(search.rows).isEmpty()) << column.toStdString() << " " << text.toStdString();
        }
        EXPECT_EQ(rowsOf(logSearch(text)), likeLog(text)) << text.toStdString();
        EXPECT_FALSE(rowsOf(logSearch(text)).isEmpty()) << text.toStdString();
    }
}

// Random members, goods, lines and log rows, random changes to each, and random texts: every
// search through the index gives the rows of the like alone.
TEST_F(SearchIndexTest, EverySearchGivesTheRowsOfTheLikeAlone)
{
    RandomTexts random({QStringLiteral("会员"), QStringLiteral("饼干"), QStringLiteral("矿泉水"),
                       QStringLiteral("Ab"),   QStringLiteral("aB"),   QStringLiteral("1"),
                       QStringLiteral("23"),   QStringLiteral(" "),    QStringLiteral("%"),
                       QStringLiteral("_"),    QStringLiteral("\\"),   QStringLiteral("\""),
                       QStringLiteral("É"),    QStringLiteral("é"),    QStringLiteral("-"),
                       QStringLiteral("𠀀")});
    SCOPED_TRACE(testing::Message() << "seed " << random.seed());
    auto pick = [&](int n) { return random.pick(n); };
    auto text = [&](int most) { return random.text(most); };
    auto run = [&](const QString& sql, const QVariantList& values) {
        ASSERT_TRUE(context.db.execute(data::Sql(sql, values))) << sql.toStdString();
    };
    context.db.begin();
    for (int i = 1; i <= 30; ++i) {
        run(QStringLiteral("insert into 会员(id,name) values (?,?)"), {i, text(4)});
        // A size and a unit of the seeded kinds, at times one that is not there.
        run(QStringLiteral("insert into 商品列表(id,name,规格,单位,条形码) values (?,?,?,?,?)"),
            {i, text(4), pick(5) ? QVariant(1 + pick(40)) : QVariant(9999), 1 + pick(40), text(2)});
    }
    // Ids 31 to 34 name no member or goods yet; some lines name none at all.
    auto someId = [&] { return pick(12) == 0 ? QVariant() : QVariant(1 + pick(34)); };
    for (int i = 1; i <= 300; ++i)
        run(QStringLiteral("insert into 销售明细(会员id,单号,商品id) values (?,?,?)"), {someId(), text(3), someId()});
    for (int i = 1; i <= 300; ++i)
        run(QStringLiteral("insert into log(name,txt,time) values ('a',?,'2024-01-01 00:00:00')"), {text(5)});
    context.db.commit();

    const QStringList columns = data::saleLineSearchColumns().captions();
    auto compareAll = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int i = 0; i < 300; ++i) {
            // A piece of a stored value, in another case at times, or a text of its own.
            QString wanted;
            if (pick(2) == 0) {
                const QString source = scalar(QStringLiteral(
                    "select v from (select name as v from 会员 union all select name from 商品列表 "
                    "union all select 单号 from 销售明细 union all select txt from log union all select id from 销售明细) "
                    "order by random() limit 1"));
                const int from = source.isEmpty() ? 0 : pick(int(source.size()));
                wanted = source.mid(from, 1 + pick(6));
                if (pick(3) == 0)
                    wanted = pick(2) ? wanted.toUpper() : wanted.toLower();
            } else {
                wanted = text(3);
            }
            if (wanted.isEmpty())
                continue;
            const QString column = columns[pick(columns.size())];
            expectLikeLines(column, wanted);
            if (HasFatalFailure())
                return;
            ASSERT_EQ(rowsOf(logSearch(wanted)), likeLog(wanted)) << wanted.toStdString();
        }
    };
    compareAll("as written");
    if (HasFatalFailure())
        return;

    // Renames, deletions and additions of members and goods, lines moved to other bills,
    // members and goods, lines and log rows changed and deleted.
    context.db.begin();
    for (int i = 0; i < 80; ++i) {
        switch (pick(10)) {
        case 0: run(QStringLiteral("update 会员 set name=? where id=?"), {text(4), 1 + pick(34)}); break;
        case 1: run(QStringLiteral("update 商品列表 set name=? where id=?"), {text(4), 1 + pick(34)}); break;
        case 2: run(QStringLiteral("delete from 会员 where id=?"), {1 + pick(34)}); break;
        case 3: run(QStringLiteral("delete from 商品列表 where id=?"), {1 + pick(34)}); break;
        case 4:
            run(QStringLiteral("insert or ignore into 会员(id,name) values (?,?)"), {31 + pick(4), text(4)});
            run(QStringLiteral("insert or ignore into 商品列表(id,name) values (?,?)"), {31 + pick(4), text(4)});
            break;
        case 5:
            run(QStringLiteral("update 销售明细 set 会员id=?, 商品id=? where id % 7 = ?"), {someId(), someId(), pick(7)});
            break;
        case 6: run(QStringLiteral("update 销售明细 set 单号=? where id % 11 = ?"), {text(3), pick(11)}); break;
        case 7: run(QStringLiteral("delete from 销售明细 where id % 13 = ?"), {pick(13)}); break;
        case 8: run(QStringLiteral("update log set txt=? where id % 9 = ?"), {text(5), pick(9)}); break;
        default: run(QStringLiteral("delete from log where id % 17 = ?"), {pick(17)}); break;
        }
    }
    run(QStringLiteral("update 会员 set id=id+100 where id=?"), {1 + pick(30)});
    run(QStringLiteral("update 销售明细 set id=id+1000 where id % 5 = 0"), {});
    context.db.commit();
    compareAll("after changes");
    if (HasFatalFailure())
        return;
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from 销售明细_检索")),
              scalar(QStringLiteral("select count(*) from 销售明细")));
    expectKeptLineCounts();
    EXPECT_TRUE(context.db.execute(data::Sql(QStringLiteral("insert into log_检索(log_检索, rank) values ('integrity-check', 1)"))));
    EXPECT_TRUE(context.db.execute(data::Sql(QStringLiteral("insert into 销售明细_检索(销售明细_检索) values ('integrity-check')"))));
}

} // namespace

namespace {

// Thousands of lines of matching members, goods or bill numbers: they are read in the list's
// order rather than all found and sorted, and a name decides whatever the case of its ASCII
// letters.
TEST_F(SearchIndexTest, BroadNameSearchesGiveTheRowsOfTheLikeAlone)
{
    context.db.begin();
    exec(QStringLiteral("insert into 会员(id,name) values (1,'会员Abc'),(2,'会员aBC'),(3,'张三'),(4,'Élan'),(5,'élan'),(6,'会员6'),(7,'会员7')"));
    exec(QStringLiteral("insert into 商品列表(id,name) values (1,'矿泉水A'),(2,'饼干'),(3,'矿泉水b')"));
    for (int i = 1; i <= 10000; ++i)
        ASSERT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into 销售明细(会员id,单号,商品id) values (?,?,?)"),
            {i % 13 == 0 ? QVariant() : QVariant(1 + i % 7), QStringLiteral("YH-%1").arg(i % 50),
             i % 11 == 0 ? QVariant() : QVariant(1 + i % 3)})));
    exec(QStringLiteral("delete from 会员 where id=5"));
    exec(QStringLiteral("update 会员 set name='会员ABX' where id=3"));
    context.db.commit();
    const struct {
        const char* column;
        const char* text;
        // Walked in id order (names of many lines, ids, bill numbers of many lines), or all
        // found through an index and sorted (names of few lines, bill numbers of few).
        data::SaleLineRoad road;
    } cases[] = {
        {"会员名称", "会员", data::SaleLineRoad::LinesOfManyNames},  {"会员名称", "abc", data::SaleLineRoad::LinesOfFewNames},
        {"会员名称", "AB", data::SaleLineRoad::LinesOfFewNames},     {"会员名称", "élan", data::SaleLineRoad::LinesOfFewNames},
        {"会员名称", "É", data::SaleLineRoad::LinesOfFewNames},      {"会员名称", "张", data::SaleLineRoad::LinesOfFewNames},
        {"商品名称", "矿泉水", data::SaleLineRoad::LinesOfManyNames}, {"商品名称", "水", data::SaleLineRoad::LinesOfManyNames},
        {"商品名称", "b", data::SaleLineRoad::LinesOfFewNames},      {"商品名称", "饼", data::SaleLineRoad::LinesOfFewNames},
        {"id", "12", data::SaleLineRoad::IdDigits},              {"id", "1", data::SaleLineRoad::IdDigits},
        {"id", "x", data::SaleLineRoad::IdLike},                 {"id", "123", data::SaleLineRoad::TextIndex},
        {"单号", "H-1", data::SaleLineRoad::TextIndex},              {"单号", "yh-", data::SaleLineRoad::BillNumberCounts},
        {"单号", "Y", data::SaleLineRoad::BillNumberCounts},         {"备注", "YH", data::SaleLineRoad::Nothing},
    };
    for (const auto& c : cases) {
        const QString column = QString::fromUtf8(c.column);
        const QString text = QString::fromUtf8(c.text);
        const data::Listing search = data::saleLineSearch(context.db, column, text);
        EXPECT_EQ(search.road, data::Road(c.road)) << c.column << " " << c.text;
        expectLikeLines(column, text);
    }
}

// A database made before the kept line counts gets them once, counting the lines there; lines
// added, moved and deleted afterwards are counted as they change.
TEST_F(SearchIndexTest, ADatabaseMadeBeforeTheLineCountsGetsThemCountingTheLinesThere)
{
    exec(QStringLiteral("insert into 会员(id,name) values (1,'会员甲'),(2,'会员乙')"));
    exec(QStringLiteral("insert into 商品列表(id,name) values (1,'矿泉水'),(2,'饼干')"));
    exec(QStringLiteral("insert into 销售明细(会员id,商品id) values (1,1),(1,2),(2,1),(NULL,NULL),(9,9)"));
    dropKeptLineCounts();
    exec(QStringLiteral("insert into 销售明细(会员id,商品id) values (2,2)"));
    ASSERT_FALSE(data::schemaIsCurrent(context.db));

    ASSERT_EQ(data::upgradeSchema(context.db), 0);
    EXPECT_TRUE(data::schemaIsCurrent(context.db));
    expectKeptLineCounts();
    expectLikeLines(QStringLiteral("会员名称"), QStringLiteral("会员"));
    exec(QStringLiteral("insert into 销售明细(会员id,商品id) values (1,1),(2,NULL)"));
    exec(QStringLiteral("update 销售明细 set 会员id=2, 商品id=NULL where id=1"));
    exec(QStringLiteral("update 销售明细 set 会员id=1 where 会员id is null"));
    exec(QStringLiteral("update 销售明细 set 单号='YH-9' where id in (2, 4)"));
    exec(QStringLiteral("delete from 销售明细 where id=3"));
    expectKeptLineCounts();
    expectLikeLines(QStringLiteral("商品名称"), QStringLiteral("矿泉水"));
    expectLikeLines(QStringLiteral("会员名称"), QStringLiteral("甲"));
    expectLikeLines(QStringLiteral("单号"), QStringLiteral("9"));
    // The search indexes already there are left as they were: their rows are not added twice.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from 销售明细_检索")), scalar(QStringLiteral("select count(*) from 销售明细")));
}

} // namespace

namespace {

// A search by digits of the id made before the lines change counts them as the like does at
// each count: lines added above and below the ids there were (through this connection or
// another), ids left free between them (by
// another tool: the program deletes no line), the lowest or highest gone, no line at all.
TEST_F(SearchIndexTest, IdDigitsAreCountedAsTheLikeCountsWhateverTheLinesDoAfterTheSearch)
{
    exec(QStringLiteral("insert into 销售明细(id,单号) values (5,'a')"));
    for (int i = 6; i <= 130; ++i)
        exec(QStringLiteral("insert into 销售明细(单号) values ('a')"));
    const QStringList texts = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("0"),
                               QStringLiteral("00"), QStringLiteral("5"), QStringLiteral("99"), QStringLiteral("4")};
    QList<data::Listing> madeBefore;
    for (const QString& text : texts)
        madeBefore << data::saleLineSearch(context.db, QStringLiteral("id"), text);
    const struct {
        const char* what;
        const char* change;
        bool otherConnection = false;
    } steps[] = {
        {"as made", "select 1"},
        {"a sale adds lines above", "insert into 销售明细(单号) values ('b'),('b'),('b')"},
        {"another copy of the program adds lines", "insert into 销售明细(单号) values ('f'),('f')", true},
        {"a line below the lowest", "insert into 销售明细(id,单号) values (2,'c')"},
        {"an id left free below the lowest", "insert into 销售明细(id,单号) values (0,'c')"},
        {"an id left free above the highest", "insert into 销售明细(id,单号) values (1000,'d')"},
        {"an id freed between", "delete from 销售明细 where id=50"},
        {"the freed id taken again", "insert into 销售明细(id,单号) values (50,'e')"},
        {"an id moved", "update 销售明细 set id=2000 where id=21"},
        {"the highest gone", "delete from 销售明细 where id=2000"},
        {"no line at all", "delete from 销售明细"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.otherConnection) {
            data::Database other;
            ASSERT_TRUE(other.open(context.databasePath()));
            ASSERT_TRUE(other.execute(data::Sql(QString::fromUtf8(step.change))));
        } else {
            exec(QString::fromUtf8(step.change));
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const qsizetype expected = likeLines(QStringLiteral("id"), texts[i]).size();
            EXPECT_EQ(data::countListing(context.db, madeBefore[i]), expected) << "made before: " << texts[i].toStdString();
            expectLikeLines(QStringLiteral("id"), texts[i]);
        }
    }
}

} // namespace
