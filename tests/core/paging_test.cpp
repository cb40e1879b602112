// Paged listing by the numbers: page count, clamping, label and the rows of the page.

#include "support/database_fixture.h"

#include "data/paging.h"

#include <optional>

using namespace testing_support;

namespace {

// Drives listPage and movePage over the log table at 11 rows a page and checks every result by its
// numbers. A ListPageState carries the page number and the current query between calls: movePage
// takes no database and only shifts the state, then listPage reads the rows, clamps the number
// into 1..pageCount (0 with no rows), writes it back and keeps the listed query as current.
// Count::Kept reuses the last count for the same query and pages on from the rows shown; a plain
// listing counts afresh. A failed read lists nothing but keeps the page number.
const data::PageLayout Layout{11};

// Fixture whose tests each begin with an empty log table and a fresh ListPageState.
class PagingTest : public DatabaseTest {
protected:
    // `count` log rows with ids 1..count; `name` lets a search pick some of them.
    void addRows(int count, const QString& name = QStringLiteral("op"))
    {
        // The recursive CTE yields 1..count, so one statement inserts every row with the same time
        // and the bound name; `count` is bound before `name` because the placeholders come in that
        // order.
        ASSERT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<?) "
                           "insert into log(name,txt,time) select ?, 'row ' || i, "
                           "'2017-10-09 12:00:00' from n"),
            {count, name})));
    }
    // Reads the id column of each row in the order the page gives it, so a test compares both the
    // rows and their order.
    static QList<int> ids(data::RecordSet rows)
    {
        QList<int> out;
        while (rows.next())
            out << rows.read(QStringLiteral("id")).toInt();
        return out;
    }

    // Shared by the calls of one test, as the page buttons share it; each test sets pageNumber
    // before listing.
    data::ListPageState state;
    const data::Sql all{QStringLiteral("select * from log")};
};

TEST_F(PagingTest, PageCountClampingLabelAndRowsByTheNumbers)
{
    struct Case {
        int rows;
        int startPage;                     // the page the state held before
        std::optional<data::PageMove> move;
        int page;
        int pages;
        int firstId;                       // largest id on the page
        int onPage;
    };
    using M = data::PageMove;
    // Worked case: 23 rows make (23 + 10) / 11 = 3 pages, page 1 holding ids 23..13, page 2 ids
    // 12..2 and page 3 id 1 alone. A start of 7 or -4 is clamped to 3 or 1, and with 0 rows every
    // move ends on page 0 of 0.
    const Case cases[] = {
        {0, 0, {}, 0, 0, 0, 0},
        {0, 0, M::First, 0, 0, 0, 0},
        {0, 0, M::Previous, 0, 0, 0, 0},
        {0, 0, M::Next, 0, 0, 0, 0},
        {0, 0, M::Last, 0, 0, 0, 0},
        {0, 5, {}, 0, 0, 0, 0},
        {11, 0, {}, 1, 1, 11, 11},
        {11, 1, M::Next, 1, 1, 11, 11},
        {11, 1, M::Last, 1, 1, 11, 11},
        {12, 0, {}, 1, 2, 12, 11},
        {12, 1, M::Next, 2, 2, 1, 1},
        {12, 2, M::Next, 2, 2, 1, 1},
        {12, 1, M::Previous, 1, 2, 12, 11},
        {12, 0, M::Last, 2, 2, 1, 1},
        {23, 3, M::First, 1, 3, 23, 11},
        {23, 3, M::Previous, 2, 3, 12, 11},
        {23, 1, M::Last, 3, 3, 1, 1},
        {23, 2, M::Next, 3, 3, 1, 1},
        {23, 7, {}, 3, 3, 1, 1},
        {23, -4, {}, 1, 3, 23, 11},
    };
    // Cases with the same row count sit next to each other, so the table is rebuilt only when the
    // count changes.
    int inserted = 0;
    for (const Case& c : cases) {
        if (c.rows != inserted) {
            exec(QStringLiteral("delete from log"));
            addRows(c.rows);
            inserted = c.rows;
        }
        SCOPED_TRACE(testing::Message() << c.rows << " rows, from page " << c.startPage
                                        << ", move " << (c.move ? int(*c.move) : -1));
        // The start page and query are set by hand so each case begins from its own state, not the
        // previous case's.
        state.pageNumber = c.startPage;
        state.current = all;
        if (c.move)
            data::movePage(state, *c.move);
        // The page buttons list the current query itself.
        const data::Page page = data::listPage(context.db, state, state.current, Layout);
        EXPECT_EQ(page.number, c.page);
        // listPage writes the clamped number back, so the next move starts from the page shown.
        EXPECT_EQ(state.pageNumber, c.page);
        EXPECT_EQ(page.pageCount, c.pages);
        EXPECT_EQ(page.rowCount, c.rows);
        EXPECT_EQ(page.label(), QStringLiteral("第%1页/共%2页/共%3条").arg(c.page).arg(c.pages).arg(c.rows));
        EXPECT_EQ(ids(page.rows), descending(c.firstId, c.onPage));
        // Neither a move nor a listing of the current query replaces it.
        EXPECT_EQ(state.current.rows, all);
    }
}

// The label needs only the three numbers, so a default Page filled by hand is enough.
TEST_F(PagingTest, LabelWritesPlainNumbers)
{
    data::Page page;
    page.number = 2;
    page.pageCount = 3;
    page.rowCount = 25;
    EXPECT_EQ(page.label(), QStringLiteral("第2页/共3页/共25条"));
    page.rowCount = 1234567;
    // A count above a thousand is still written as bare digits.
    EXPECT_EQ(page.label(), QStringLiteral("第2页/共3页/共1234567条")) << "no group separators";
}

// Page 3 of 23 rows holds id 1 alone; once it is deleted, 22 rows make 2 pages and the kept page 3
// is clamped to 2, which holds ids 12..2.
TEST_F(PagingTest, DeletingTheOnlyRowOfTheLastPageRelistsTheNewLastPage)
{
    addRows(23);
    state.pageNumber = 3;
    ASSERT_EQ(ids(data::listPage(context.db, state, all, Layout).rows), QList<int>{1});

    exec(QStringLiteral("delete from log where id=1"));
    const data::Page page = data::listPage(context.db, state, state.current, Layout);
    EXPECT_EQ(page.label(), QStringLiteral("第2页/共2页/共22条"));
    EXPECT_EQ(ids(page.rows), descending(12, 11));
}

// 甲 takes ids 1..23, so 乙 and 丙 follow in their turn. Listing all rows first puts the state on
// page 3; the search then keeps page 3 where its rows reach one and otherwise lands on its own
// last page.
TEST_F(PagingTest, SearchFromPageThreeKeepsThePageOrLandsOnTheLast)
{
    addRows(23, QStringLiteral("甲"));
    addRows(12, QStringLiteral("乙"));     // ids 24..35
    addRows(30, QStringLiteral("丙"));     // ids 36..65
    const data::Sql byName(QStringLiteral("select * from log where name=?"));
    struct Case {
        QString name;
        int page;
        int firstId;
    };
    // 丙 pages run 65..55, 54..44, 43..36; 乙 has 35..25 on page 1 and 24 on page 2.
    const Case cases[] = {
        {QStringLiteral("丙"), 3, 43}, // 30 rows: page 3 exists, it holds ids 43..36
        {QStringLiteral("甲"), 3, 1},  // 23 rows: page 3 holds id 1
        {QStringLiteral("乙"), 2, 24}, // 12 rows: only two pages
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        state.pageNumber = 3;
        ASSERT_EQ(data::listPage(context.db, state, all, Layout).number, 3);
        data::Sql search = byName;
        search.values = {c.name};
        const data::Page page = data::listPage(context.db, state, search, Layout);
        EXPECT_EQ(page.number, c.page);
        EXPECT_EQ(ids(page.rows).value(0), c.firstId);
        EXPECT_EQ(state.current.rows, search) << "the page buttons page through the search";
    }
}

// The query fails when run, not when built, so the code comes from the database: 1 is SQLite's
// generic error, read from the low byte of an extended code.
TEST_F(PagingTest, QueryTheDatabaseRejectsListsNothingSaysSoAndStaysCurrent)
{
    addRows(12);
    state.pageNumber = 2;
    const data::Sql broken(QStringLiteral("select * from log where nosuch=?"), {QStringLiteral("x")});
    data::Page page = data::listPage(context.db, state, broken, Layout);
    EXPECT_EQ(page.errorCode & 0xff, 1);
    EXPECT_EQ(page.rows.count(), 0);
    EXPECT_EQ(state.current.rows, broken);
    EXPECT_EQ(state.pageNumber, 2) << "the page is kept for when the list can be read again";

    // Moving to the last page while the query still fails gives an error again and no rows, not a
    // stale page.
    data::movePage(state, data::PageMove::Last);
    page = data::listPage(context.db, state, state.current, Layout);
    EXPECT_NE(page.errorCode, 0);
    EXPECT_EQ(page.rows.count(), 0);
}

// A second connection on the same file holds an exclusive lock past the busy wait, so the listing
// fails with SQLite's busy code 5 and no rows instead of passing for an empty table.
TEST_F(PagingTest, AListAnotherCopyKeepsFromBeingReadIsNoEmptyList)
{
    addRows(12);
    data::Database other;
    ASSERT_TRUE(other.open(folder.databasePath()));
    ASSERT_TRUE(other.execute(data::Sql("BEGIN EXCLUSIVE TRANSACTION"))); // beyond the busy allowance
    const data::Page page = data::listPage(context.db, state, data::Sql("select * from log"), Layout);
    other.rollback();
    EXPECT_EQ(page.errorCode, 5);
    EXPECT_EQ(page.rows.count(), 0);
    // After the rollback the same current query lists normally: 12 rows, 2 pages, page 1.
    EXPECT_EQ(data::listPage(context.db, state, state.current, Layout).label(),
              QStringLiteral("第1页/共2页/共12条"));
}

// Ids 1..15 carry the quoted name and 16..20 another. Page 2 of the 15 matches holds ids 4..1,
// which holds only if the query's own value is bound ahead of the values the paging adds.
TEST_F(PagingTest, BoundValuesOfTheQueryStayBeforeThePageValues)
{
    addRows(15, QStringLiteral("it's"));
    addRows(5, QStringLiteral("other"));
    state.pageNumber = 2;
    const data::Page page = data::listPage(
        context.db, state, data::Sql(QStringLiteral("select * from log where name=?"), {QStringLiteral("it's")}), Layout);
    EXPECT_EQ(page.label(), QStringLiteral("第2页/共2页/共15条"));
    EXPECT_EQ(ids(page.rows), descending(4, 4));
}

// Whatever road a page takes (from the front, from the other end, from the key of the page
// beside it), it holds the rows the order gives from (page - 1) x size on, as one statement
// with that offset reads them, also where many rows share a sort key.
TEST_F(PagingTest, EveryPageHoldsTheRowsOfItsOffsetWhicheverWayItIsReached)
{
    // Quantities with many ties, a NULL, texts and gaps in the ids, as old and edited data have.
    exec(QStringLiteral("create table t(id integer primary key, 数量 numeric, name text)"));
    // Ids run 3, 6, .., 180 with gaps; 数量 mixes NULL, the text 'x', -2 and the values 0..3 of i %
    // 4, so most sort keys are shared by many rows.
    exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<60) "
        "insert into t(id,数量,name) select i * 3, case when i % 13 = 0 then null "
        "when i % 11 = 0 then 'x' when i % 7 = 0 then -2 else i % 4 end, "
        "case when i % 2 = 0 then '甲' else '乙' end from n"));
    struct Case {
        QString query;
        data::SortOrder order;
        int size;
    };
    const data::SortKey idDown{QStringLiteral("id"), true};
    const data::SortKey idUp{QStringLiteral("id"), false};
    const data::SortKey quantityDown{QStringLiteral("数量"), true};
    const data::SortKey quantityUp{QStringLiteral("数量"), false};
    // Sizes 11, 4, 7, 3 and 28 give pages that split runs of equal keys; the last query matches no
    // row at all.
    const Case cases[] = {
        {QStringLiteral("select * from t"), {idDown}, 11},
        {QStringLiteral("select * from t"), {quantityDown, idDown}, 11},
        {QStringLiteral("select * from t where name='甲'"), {quantityDown, idDown}, 4},
        {QStringLiteral("select * from t where name='乙'"), {idDown}, 7},
        {QStringLiteral("select * from t"), {quantityDown}, 11},
        {QStringLiteral("select * from t"), {idUp}, 28},
        {QStringLiteral("select * from t where id < 40"), {quantityUp, idUp}, 3},
        {QStringLiteral("select * from t where id > 9999"), {idDown}, 11},
    };
    for (const Case& c : cases) {
        const QString order = data::orderClause(c.order);
        SCOPED_TRACE((c.query + order + QStringLiteral(" / ") + QString::number(c.size)).toStdString());
        const data::PageLayout layout{c.size, c.order};
        const data::Sql query(c.query);
        // The row count comes from a separate count of the raw query, not from listPage, so the
        // two can be compared.
        const qint64 rowCount = scalar(QStringLiteral("select count(*) from (") + c.query + QStringLiteral(")")).toLongLong();
        // Rounds up: 60 rows at 11 a page give (60 + 10) / 11 = 6 pages, at 28 a page (60 + 27) /
        // 28 = 3, and no rows give 0.
        const int pages = int((rowCount + c.size - 1) / c.size);
        // The reference page is read by one statement with an offset: page 3 at size 11 reads
        // limit 22,11. The offset is computed in 64 bits.
        const auto expected = [&](int number) {
            QList<int> out;
            for (const QStringList& row : rows(c.query + order + QStringLiteral(" limit ?,?"),
                                               {qint64(number - 1) * c.size, c.size}))
                out << row[0].toInt();
            return out;
        };
        // A button press: move the state, then list the current query with the kept count, as the
        // page buttons do.
        const auto press = [&](data::PageMove move) {
            data::movePage(state, move);
            return data::listPage(context.db, state, state.current, layout, data::Count::Kept);
        };

        // Resets the page number and current query between cases.
        state = {};
        data::Page page = data::listPage(context.db, state, query, layout);
        ASSERT_EQ(page.rowCount, rowCount);
        // The loop runs one press past the last page to check that Next there stays on the last
        // page.
        for (int number = 1; number <= pages + 1; ++number) {
            EXPECT_EQ(page.number, std::min(number, pages));
            EXPECT_EQ(ids(page.rows), expected(page.number)) << "forward, page " << page.number;
            page = press(data::PageMove::Next);
        }
        page = press(data::PageMove::Last);
        // Counts down to 0 to check that Previous on page 1 stays on page 1, or on page 0 when
        // there are no rows.
        for (int number = pages; number >= 0; --number) {
            EXPECT_EQ(page.number, std::max(number, pages ? 1 : 0));
            EXPECT_EQ(ids(page.rows), expected(page.number)) << "backward, page " << page.number;
            page = press(data::PageMove::Previous);
        }
        // The third road: a fresh listing of the query at each page number, with no neighbouring
        // page to start from.
        for (int number = 1; number <= pages; ++number) {
            state.pageNumber = number;
            page = data::listPage(context.db, state, query, layout);
            EXPECT_EQ(ids(page.rows), expected(number)) << "listed on page " << number;
        }
    }
}

// The first listing counts 23 rows; five more are then written behind its back.
TEST_F(PagingTest, APagePressPagesThroughTheRowsCountedAListingCountsAfresh)
{
    addRows(23);
    state.pageNumber = 1;
    data::listPage(context.db, state, all, Layout);
    addRows(5); // ids 24..28, written elsewhere

    data::movePage(state, data::PageMove::Next);
    data::Page page = data::listPage(context.db, state, state.current, Layout, data::Count::Kept);
    // The kept count still says 23 rows and 3 pages, though 28 rows exist.
    EXPECT_EQ(page.label(), QStringLiteral("第2页/共3页/共23条")) << "a page press counts nothing";

    page = data::listPage(context.db, state, state.current, Layout);
    // Counted afresh, 28 rows make 3 pages, page 1 holds 28..18 and page 2 holds 17..7.
    EXPECT_EQ(page.label(), QStringLiteral("第2页/共3页/共28条")) << "a relist counts afresh";
    EXPECT_EQ(ids(page.rows), descending(17, 11));

    const data::Sql some(QStringLiteral("select * from log where id <= ?"), {20});
    page = data::listPage(context.db, state, some, Layout, data::Count::Kept);
    // A different query is counted even with Count::Kept: 20 rows make 2 pages, and page 2 holds
    // ids 9..1.
    EXPECT_EQ(page.label(), QStringLiteral("第2页/共2页/共20条")) << "another query is always counted";
    EXPECT_EQ(ids(page.rows), descending(9, 9));
}

// Rows removed elsewhere between two page presses (the count is kept): the page beside the one
// shown goes on from the rows shown, none skipped or shown twice.
TEST_F(PagingTest, APagePressGoesOnFromTheRowsShownWhenRowsWentElsewhere)
{
    // 40 rows: page 1 holds 40..30 and page 2 holds 29..19. Four ids are then deleted while the
    // kept count stays 40.
    addRows(40);
    state.pageNumber = 2;
    data::listPage(context.db, state, all, Layout); // ids 29..19
    exec(QStringLiteral("delete from log where id in (30, 17, 12, 27)"));

    data::movePage(state, data::PageMove::Next);
    data::Page page = data::listPage(context.db, state, state.current, Layout, data::Count::Kept);
    EXPECT_EQ(page.label(), QStringLiteral("第3页/共4页/共40条"));
    // The page goes on below 19, the last id shown, and skips the deleted 17 and 12 without
    // dropping any other row.
    EXPECT_EQ(ids(page.rows), (QList<int>{18, 16, 15, 14, 13, 11, 10, 9, 8, 7, 6}));

    data::movePage(state, data::PageMove::Previous);
    page = data::listPage(context.db, state, state.current, Layout, data::Count::Kept);
    // Going back from the page starting at 18 takes the 11 rows just above it, skipping the
    // deleted 27 and 30, so this page again ends at 19.
    EXPECT_EQ(ids(page.rows), (QList<int>{31, 29, 28, 26, 25, 24, 23, 22, 21, 20, 19}));
}

} // namespace
