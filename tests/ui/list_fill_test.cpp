// Filling a list from a query, a record set or a keyed listing: every row as the database gives
// it, keyed rows read a block at a time, and the keys and numbers the rows keep.

#include "support/fixtures.h"

#include "data/search/listing.h"
#include "text/decimal.h"
#include "ui/keyed_rows.h"
#include "ui/list_columns.h"
#include "ui/list_fill.h"
#include "ui/list_rows.h"
#include "ui/multi_column_list.h"

#include <QCoreApplication>

#include <functional>

using namespace testing_support;

namespace {

class UiKitTest : public AppTest {
protected:
    // The log's fields a list is filled with: the id (named in another case), the text with a
    // mark added, and the name; and a list of three columns for them.
    static QList<ui::ListField> logFields()
    {
        return {{QStringLiteral("ID")},
                {QStringLiteral("txt"), [](const QString& t) { return t + QStringLiteral("!"); }},
                {QStringLiteral("name")}};
    }
    static void giveThreeColumns(ui::MultiColumnList& list)
    {
        list.setColumns({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
    }
};

TEST_F(UiKitTest, AListFilledFromAQueryHoldsEveryRowAsTheRecordSetGivesIt)
{
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<200000) "
                        "insert into log(name,txt,time) select '名' || i, '行' || i, '2017-10-09 12:00:00' from n"));
    const data::Sql query(QStringLiteral("select id, txt, case when id % 3 = 0 then null else name end as name "
                                         "from log where id % 2 = ?"),
                          {1});
    const QList<ui::ListField> fields = logFields();
    ui::MultiColumnList list;
    giveThreeColumns(list);
    ui::fillList(&list, context.db, query, fields);

    data::RecordSet expected = context.db.query(query);
    ASSERT_EQ(list.rowCount(), expected.count());
    EXPECT_EQ(list.rowCount(), 100000);
    for (int r = 1; r <= expected.count(); r += 997) {
        EXPECT_EQ(list.cell(r, 1), expected.read(r, QStringLiteral("id")));
        EXPECT_EQ(list.cell(r, 2), expected.read(r, QStringLiteral("txt")) + QStringLiteral("!"));
        EXPECT_EQ(list.cell(r, 3), expected.read(r, QStringLiteral("name")));
    }
    EXPECT_EQ(list.cell(2, 3), QString()) << "NULL shows empty (id 3)";
    // A cell changed and a row removed afterwards; the other rows still read as filled.
    list.setCell(5, 2, QStringLiteral("改过"));
    list.removeRow(1);
    EXPECT_EQ(list.cell(4, 2), QStringLiteral("改过"));
    EXPECT_EQ(list.cell(4, 1), expected.read(5, QStringLiteral("id")));
    EXPECT_EQ(list.cell(4, 3), expected.read(5, QStringLiteral("name")));
    EXPECT_EQ(list.cell(list.rowCount(), 1), expected.read(expected.count(), QStringLiteral("id")));

    ui::fillList(&list, context.db, data::Sql(QStringLiteral("select * from log where nosuch=1")), fields);
    EXPECT_EQ(list.rowCount(), 0);
}

// A keyed list holds its rows' keys at once and reads each block of rows when a row of it is
// first read: in the keys' order, each field as its list shows it, a row gone since showing
// empty. A block that cannot be read shows empty rows and says so once; keys that cannot be
// read list nothing and say so at once.
TEST_F(UiKitTest, AKeyedListReadsEachBlockOfRowsWhenItIsFirstReached)
{
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<1000) "
                        "insert into log(id,name,txt,time) select i, '名' || i, '行' || i, '2017-10-09 12:00:00' from n"));
    const data::Listing listing = data::keyedListing(
        data::Sql(QStringLiteral("select id from log where id % 2 = ? order by id desc"), {1}),
        data::Sql(QStringLiteral("select id, txt, case when id % 3 = 0 then null else name end as name from log "
                                 "where id in (select value from json_each(?))")));
    const QList<ui::ListField> fields = logFields();
    ui::MultiColumnList list;
    giveThreeColumns(list);
    ui::fillList(&list, context.db, listing, fields);
    ASSERT_EQ(list.rowCount(), 500);
    ASSERT_EQ(ui::KeyedRows::BlockRows, 256u);
    // Row r shows id 1001 - 2r; rows 1-256 are the first block, 257-500 the second.
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("999"));
    EXPECT_EQ(list.cell(1, 2), QStringLiteral("行999!"));
    EXPECT_EQ(list.cell(1, 3), QString()) << "NULL shows empty (id 999)";
    EXPECT_EQ(list.cell(2, 3), QStringLiteral("名997"));

    // Changed after its block was read: the first block shows what it read; the second, read
    // after, shows the change, and a row deleted before as empty cells.
    exec(QStringLiteral("update log set txt = '改过' where id in (997, 485)"));
    exec(QStringLiteral("delete from log where id = 487"));
    EXPECT_EQ(list.cell(2, 2), QStringLiteral("行997!"));
    EXPECT_EQ(list.cell(257, 1), QString()) << "row 257 is id 487, deleted";
    EXPECT_EQ(list.cell(258, 2), QStringLiteral("改过!"));
    EXPECT_EQ(list.cell(500, 1), QStringLiteral("1"));
    EXPECT_TRUE(messages.boxes.isEmpty());

    // A row changed: every row is read first and kept.
    list.setCell(3, 2, QStringLiteral("新"));
    list.removeRow(1);
    EXPECT_EQ(list.rowCount(), 499);
    EXPECT_EQ(list.cell(2, 2), QStringLiteral("新"));
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("997"));
    EXPECT_EQ(list.cell(499, 1), QStringLiteral("1"));

    // Rows that cannot be read: empty, said in one box when the events run, however many blocks
    // fail before; a drawing does not try them again, reading every row does.
    ui::fillList(&list, context.db,
                 data::keyedListing(listing.keys, data::Sql(QStringLiteral(
                                                      "select id, txt, name from 日志 where id in (select value from json_each(?))"))),
                 fields);
    ASSERT_EQ(list.rowCount(), 499) << "id 487 is gone";
    EXPECT_EQ(list.cell(1, 1), QString());
    EXPECT_EQ(list.cell(499, 1), QString());
    EXPECT_FALSE(list.readEveryRow());
    list.setCell(1, 2, QStringLiteral("新"));
    list.removeRow(2);
    EXPECT_EQ(list.rowCount(), 499) << "rows that cannot all be read are not changed";
    EXPECT_EQ(list.cell(1, 2), QString());
    EXPECT_TRUE(messages.boxes.isEmpty()) << "not while the list is drawn";
    QCoreApplication::processEvents();
    const Box unread = Box::plain("失败", "列表读取失败！\n失败： 1", ui::Icon::Warning);
    EXPECT_EQ(messages.boxes, QList<Box>{unread});
    exec(QStringLiteral("create view 日志 as select * from log"));
    EXPECT_EQ(list.cell(1, 1), QString()) << "not read again by a drawing";
    EXPECT_TRUE(list.readEveryRow());
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("999"));
    EXPECT_EQ(list.cell(499, 1), QStringLiteral("1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.boxes, QList<Box>{unread});

    // Keys that cannot be read: nothing listed, said at once.
    messages.boxes.clear();
    ui::fillList(&list, context.db, data::keyedListing(data::Sql(QStringLiteral("select id from log where nosuch=1")),
                                                       listing.keyedRows),
                 fields);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(messages.boxes, QList<Box>{unread});
}

// While a restore has the connection closed, the windows still repaint: a block not read yet
// shows empty and raises no failure box, since the program starts anew after the restore.
TEST_F(UiKitTest, AKeyedListDrawnWhileTheConnectionIsClosedSaysNothing)
{
    exec(QStringLiteral("insert into log(id,name,txt,time) values (1, '名', '行', '2017-10-09 12:00:00')"));
    const data::Listing listing = data::keyedListing(
        data::Sql(QStringLiteral("select id from log order by id")),
        data::Sql(QStringLiteral("select id, txt, name from log where id in (select value from json_each(?))")));
    ui::MultiColumnList list;
    giveThreeColumns(list);
    ui::fillList(&list, context.db, listing, logFields());
    ASSERT_EQ(list.rowCount(), 1);
    context.db.close();
    EXPECT_EQ(list.cell(1, 1), QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.boxes.isEmpty());
}

// Behind what the cells show, each row keeps its key and the numbers stored in the columns
// that keep them, whichever way the list is filled, and they follow the row when rows change.
TEST_F(UiKitTest, EveryRowKeepsItsKeyAndItsNumbersBehindWhatItShows)
{
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<600) "
                        "insert into log(id,name,txt,time) select i * 10, case when i % 5 = 0 then 'x' else "
                        "i * 0.125 end, '行', '2017-10-09 12:00:00' from n"));
    const data::Sql query(QStringLiteral("select id, name, txt from log order by id desc"));
    const data::Listing listing = data::keyedListing(
        data::Sql(QStringLiteral("select id from log order by id desc")),
        data::Sql(QStringLiteral("select id, name, txt from log where id in (select value from json_each(?))")));
    const QList<ui::ListField> fields{
        {QStringLiteral("id"), [](const QString& id) { return QStringLiteral("№") + id; }, ui::Kept::Key},
        {QStringLiteral("name"), [](const QString&) { return QStringLiteral("金额"); }, ui::Kept::Number},
        {QStringLiteral("txt")}};
    const std::function<void(ui::MultiColumnList&)> fills[] = {
        [&](ui::MultiColumnList& list) {
            data::RecordSet rows = context.db.query(query);
            ui::fillList(&list, rows, fields);
        },
        [&](ui::MultiColumnList& list) { ui::fillList(&list, context.db, query, fields); },
        [&](ui::MultiColumnList& list) { ui::fillList(&list, context.db, listing, fields); },
    };
    for (const auto& fill : fills) {
        ui::MultiColumnList list;
        list.setColumns({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
        fill(list);
        ASSERT_EQ(list.rowCount(), 600);
        EXPECT_EQ(list.columnWidth(0), 45) << "the columns keep their widths whichever rows are shown";
        for (int r : {1, 2, 5, 300, 600}) {
            const int i = 601 - r;
            SCOPED_TRACE(r);
            EXPECT_EQ(list.rowKey(r), i * 10);
            EXPECT_EQ(list.cell(r, 1), QStringLiteral("№%1").arg(i * 10));
            EXPECT_EQ(list.cell(r, 2), QStringLiteral("金额"));
            if (i % 5 == 0)
                EXPECT_EQ(list.number(r, 2), std::nullopt) << "a stored text that is no number";
            else
                EXPECT_EQ(list.number(r, 2), text::Decimal::parse(QString::number(i * 0.125, 'g', 17)));
            EXPECT_EQ(list.number(r, 3), std::nullopt) << "a column that keeps no number";
            EXPECT_EQ(list.model()->index(r - 1, 2).data(ui::KeyRole).toLongLong(), i * 10);
        }
        list.removeRow(1);
        EXPECT_EQ(list.rowKey(1), 5990);
        EXPECT_EQ(list.number(1, 2), *text::Decimal::parse(QStringLiteral("74.875")));
    }
}

// Stored numbers show as SQLite writes them, however often the same one comes again: reals,
// whole numbers, a negative zero, very large and very small ones, a text that looks like one.
TEST_F(UiKitTest, NumbersFilledFromAQueryReadAsTheRecordSetGivesThem)
{
    const data::Sql query(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<3000) "
        "select i, case i % 9 when 0 then 1.1 when 1 then i * 0.1 when 2 then 1e20 when 3 then -0.0 "
        "when 4 then 1.0/3 when 5 then 12.5 when 6 then 100.0 when 7 then i else '2.50' end as v, "
        "i * 1.5 as w, 5e-324 * (i % 2) as x from n"));
    const QList<ui::ListField> fields{{QStringLiteral("v")}, {QStringLiteral("w")}, {QStringLiteral("x")}};
    ui::MultiColumnList list;
    list.setColumns({{QStringLiteral("v")}, {QStringLiteral("w")}, {QStringLiteral("x")}});
    ui::fillList(&list, context.db, query, fields);

    data::RecordSet expected = context.db.query(query);
    ASSERT_EQ(list.rowCount(), 3000);
    for (int r = 1; r <= expected.count(); ++r)
        for (int c = 1; c <= 3; ++c)
            ASSERT_EQ(list.cell(r, c), expected.read(r, fields[c - 1].column)) << r << " " << c;
}

// A misspelt name is a fault of the program, not an empty column: a column read, keyed or kept
// as numbers by a source no column is filled from, or filled from a column its rows lack, ends
// the program naming it, in every build, so every test that reaches it fails.
using ListColumnsDeathTest = UiKitTest;

TEST_F(ListColumnsDeathTest, AMisspeltColumnNameEndsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    exec(QStringLiteral("insert into log(id,name,txt,time) values (7,'admin','添加了会员','2017-10-09 12:00:00')"));
    const ui::ListColumns columns{{QStringLiteral("id"), 45, QStringLiteral("id")},
                                  {QStringLiteral("名称"), 100, QStringLiteral("name")}};
    ui::MultiColumnList list;
    columns.setUp(&list);
    const data::Sql lacksName(QStringLiteral("select id, txt as nmae from log"));
    const struct {
        const char* what;
        std::function<void()> misspelt;
        const char* named;
    } cases[] = {
        {"a cell read", [&] { columns.text(&list, 1, QStringLiteral("nmae")); }, "\"nmae\""},
        {"the key", [&] { ui::ListColumns(columns).keyedBy(QStringLiteral("ID")); }, "\"ID\""},
        {"numbers kept", [&] { ui::ListColumns(columns).keepingNumbers({QStringLiteral("id"), QStringLiteral("数")}); },
         "\"数\""},
        {"filled from a query lacking a column", [&] { columns.fill(&list, context.db, lacksName); }, "\"name\""},
        {"filled from a record set lacking it",
         [&] {
             data::RecordSet rows = context.db.query(lacksName);
             columns.fill(&list, rows);
         },
         "\"name\""},
        {"filled by keys from rows lacking it",
         [&] {
             columns.fill(&list, context.db,
                          data::keyedListing(data::Sql(QStringLiteral("select id from log")),
                                             data::Sql(QStringLiteral("select id, txt as nmae from log "
                                                                      "where id in (select value from json_each(?))"))));
             list.cell(1, 2);
         },
         "\"name\""},
    };
    for (const auto& c : cases)
        EXPECT_DEATH(c.misspelt(), c.named) << c.what;
    // Spelt right, the same reads work.
    columns.fill(&list, context.db, data::Sql(QStringLiteral("select id, name from log")));
    EXPECT_EQ(columns.text(&list, 1, QStringLiteral("name")), QStringLiteral("admin"));
}

} // namespace
