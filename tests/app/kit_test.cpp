// The control layer the windows share: numeric boxes, window loading, combos from the dictionary,
// and the record-window kit (pager, modes, row copy, change runner).

#include "support/fixtures.h"

#include "app/log_window.h"
#include "text/decimal.h"
#include "text/gb18030.h"
#include "ui/combo.h"
#include "ui/csv_export.h"
#include "data/search/listing.h"
#include "ui/list_fill.h"
#include "ui/list_rows.h"
#include "ui/mode_group.h"
#include "ui/multi_column_list.h"
#include "ui/numeric_filter.h"
#include "ui/pager.h"
#include "ui/record_actions.h"
#include "ui/window_loader.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QDialog>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <memory>

using namespace testing_support;

namespace {

// Fixture that adds a shared field list and a matching four-column setup for the list-filling
// tests.
class UiKitTest : public AppTest {
protected:
    // The log's fields a list is filled with: the id, the text with a mark added, the name, and
    // a column the rows lack; and a list of four columns for them.
    static QList<ui::ListField> logFields()
    {
        // The second field's function appends "!" to each text. The fourth names a column that no
        // query here returns, so its cell is expected to be empty.
        return {{QStringLiteral("ID")},
                {QStringLiteral("txt"), [](const QString& t) { return t + QStringLiteral("!"); }},
                {QStringLiteral("name")},
                {QStringLiteral("no such column")}};
    }
    // One column for each of the four fields returned by logFields.
    static void giveFourColumns(ui::MultiColumnList& list)
    {
        list.setColumns({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}, {QStringLiteral("d")}});
    }
};

TEST(NumericBox, TakesDigitsAndOnePointOnly)
{
    QLineEdit box;
    ui::makeNumeric(&box);
    box.show();
    // Each character goes through the filter. For "12a.3.4-", the letter, the second point and the
    // minus are refused, leaving "12.34".
    typeInto(&box, QStringLiteral("12a.3.4-"));
    EXPECT_EQ(box.text(), QStringLiteral("12.34"));

    // A well-formed number needs at least one ASCII digit, allows at most one point at either end,
    // and allows no sign, no space and no full-width digit.
    const struct {
        const char* text;
        bool wellFormed;
    } cases[] = {{"0", true}, {"12.5", true}, {".5", true}, {"5.", true}, {"", false},
                 {".", false}, {"1.2.3", false}, {"-1", false}, {" 1", false}, {"１", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::isWellFormedNumber(QString::fromUtf8(c.text)), c.wellFormed) << c.text;
}

// The list keeps what a table of widget items kept: rows and cells from 1, texts as set, more
// cells than columns dropped, a cell outside the rows ignored, data behind a cell, selection.
TEST(MultiColumnList, KeepsRowsCellsAndSelectionAsSet)
{
    ui::MultiColumnList list;
    // The third column is given no width.
    list.setColumns({{QStringLiteral("甲"), 40}, {QStringLiteral("乙"), 60}, {QStringLiteral("丙")}});
    EXPECT_EQ(list.columnCount(), 3);
    // Column titles are numbered from 1, while columnWidth takes the header's 0-based section.
    // Both calls here refer to the second column.
    EXPECT_EQ(list.columnTitle(2), QStringLiteral("乙"));
    EXPECT_EQ(list.columnWidth(1), 60);

    // appendRow returns the new row's 1-based number. The fourth text is dropped because there are
    // only three columns.
    EXPECT_EQ(list.appendRow({QStringLiteral("1"), QStringLiteral("一"), QString(), QStringLiteral("extra")}), 1);
    EXPECT_EQ(list.appendRow(), 2);
    list.setCell(2, 3, QStringLiteral("三"));
    // Row 3 does not exist, so this call changes nothing and the row count stays 2.
    list.setCell(3, 1, QStringLiteral("no such row"));
    list.setCell(1, 2, QStringLiteral("壹"));
    list.setCellData(2, 1, Qt::UserRole, 42);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(list.cell(1, 2), QStringLiteral("壹"));
    EXPECT_EQ(list.cell(1, 4), QString());
    EXPECT_EQ(list.cell(2, 1), QString());
    EXPECT_EQ(list.cell(2, 3), QStringLiteral("三"));
    EXPECT_EQ(list.cellData(2, 1, Qt::UserRole).toInt(), 42);
    // The model is 0-based: list row 1, column 2 is index(0, 1).
    EXPECT_EQ(list.model()->data(list.model()->index(0, 1)).toString(), QStringLiteral("壹")) << "what the view draws";

    // A selected row of 0 means that nothing is selected.
    EXPECT_EQ(list.selectedRow(), 0);
    list.selectRow1(2);
    EXPECT_EQ(list.selectedRow(), 2);
    // Removing row 1 moves row 2 up to become row 1, carrying its cells and UserRole data with it.
    list.removeRow(1);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cell(1, 3), QStringLiteral("三"));
    EXPECT_EQ(list.cellData(1, 1, Qt::UserRole).toInt(), 42) << "the data moves with its row";
    // Selecting a row past the end leaves nothing selected.
    list.selectRow1(5);
    EXPECT_EQ(list.selectedRow(), 0);

    // Replacing the columns keeps the row count but clears every cell.
    list.setColumns({{QStringLiteral("丁")}});
    EXPECT_EQ(list.rowCount(), 1) << "new columns keep the rows, emptied";
    EXPECT_EQ(list.cell(1, 1), QString());
    list.removeAllRows();
    EXPECT_EQ(list.rowCount(), 0);
}

// A list without pages is filled straight from its query: every row in the database's order,
// each field as its list shows it; a query that fails lists nothing.
TEST_F(UiKitTest, AListFilledFromAQueryHoldsEveryRowAsTheRecordSetGivesIt)
{
    // Inserts 200000 log rows with a recursive CTE. The odd-id filter below keeps 100000 of them.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<200000) "
                        "insert into log(name,txt,time) select '名' || i, '行' || i, '2017-10-09 12:00:00' from n"));
    // The CASE makes name NULL for every third id, so a NULL cell can be checked.
    const data::Sql query(QStringLiteral("select id, txt, case when id % 3 = 0 then null else name end as name "
                                         "from log where id % 2 = ?"),
                          {1});
    const QList<ui::ListField> fields = logFields();
    ui::MultiColumnList list;
    giveFourColumns(list);
    ui::fillList(&list, context.db, query, fields);

    data::RecordSet expected = context.db.query(query);
    ASSERT_EQ(list.rowCount(), expected.count());
    EXPECT_EQ(list.rowCount(), 100000);
    // Samples every 997th row, about a hundred rows, instead of comparing all 100000.
    for (int r = 1; r <= expected.count(); r += 997) {
        EXPECT_EQ(list.cell(r, 1), expected.read(r, QStringLiteral("id")));
        EXPECT_EQ(list.cell(r, 2), expected.read(r, QStringLiteral("txt")) + QStringLiteral("!"));
        EXPECT_EQ(list.cell(r, 3), expected.read(r, QStringLiteral("name")));
        EXPECT_EQ(list.cell(r, 4), QString());
    }
    // With only odd ids listed, row 2 holds id 3, whose name is NULL.
    EXPECT_EQ(list.cell(2, 3), QString()) << "NULL shows empty (id 3)";
    // A cell changed and a row removed afterwards; the other rows still read as filled.
    list.setCell(5, 2, QStringLiteral("改过"));
    // After row 1 is removed, the record-set row 5 becomes list row 4, including the cell changed
    // above.
    list.removeRow(1);
    EXPECT_EQ(list.cell(4, 2), QStringLiteral("改过"));
    EXPECT_EQ(list.cell(4, 1), expected.read(5, QStringLiteral("id")));
    EXPECT_EQ(list.cell(4, 3), expected.read(5, QStringLiteral("name")));
    EXPECT_EQ(list.cell(list.rowCount(), 1), expected.read(expected.count(), QStringLiteral("id")));

    // A query that fails leaves the list empty instead of keeping the old rows.
    ui::fillList(&list, context.db, data::Sql(QStringLiteral("select * from log where nosuch=1")), fields);
    EXPECT_EQ(list.rowCount(), 0);
}

// A keyed list holds its rows' keys at once and reads each block of rows when a row of it is
// first read: in the keys' order, each field as its list shows it, a row gone since showing
// empty. A block that cannot be read shows empty rows and says so once; keys that cannot be
// read list nothing and say so at once.
TEST_F(UiKitTest, AKeyedListReadsEachBlockOfRowsWhenItIsFirstReached)
{
    // Ids are given explicitly, 1 to 1000, so the row-to-id arithmetic below holds.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<1000) "
                        "insert into log(id,name,txt,time) select i, '名' || i, '行' || i, '2017-10-09 12:00:00' from n"));
    // The first query gives the ordered keys. The second reads the rows for a JSON array of keys
    // through json_each.
    const data::Listing listing = data::keyedListing(
        data::Sql(QStringLiteral("select id from log where id % 2 = ? order by id desc"), {1}),
        data::Sql(QStringLiteral("select id, txt, case when id % 3 = 0 then null else name end as name from log "
                                 "where id in (select value from json_each(?))")));
    const QList<ui::ListField> fields = logFields();
    ui::MultiColumnList list;
    giveFourColumns(list);
    ui::fillList(&list, context.db, listing, fields);
    // There are 500 odd ids from 1 to 1000.
    ASSERT_EQ(list.rowCount(), 500);
    // The row numbers below depend on blocks of 256 rows.
    ASSERT_EQ(ui::KeyedRows::BlockRows, 256u);
    // Row r shows id 1001 - 2r; rows 1-256 are the first block, 257-500 the second.
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("999"));
    EXPECT_EQ(list.cell(1, 2), QStringLiteral("行999!"));
    EXPECT_EQ(list.cell(1, 3), QString()) << "NULL shows empty (id 999)";
    EXPECT_EQ(list.cell(2, 3), QStringLiteral("名997"));
    EXPECT_EQ(list.cell(2, 4), QString());

    // Changed after its block was read: the first block shows what it read; the second, read
    // after, shows the change, and a row deleted before as empty cells.
    exec(QStringLiteral("update log set txt = '改过' where id in (997, 485)"));
    exec(QStringLiteral("delete from log where id = 487"));
    // Row 2's block was read before the update, so it still shows the old text.
    EXPECT_EQ(list.cell(2, 2), QStringLiteral("行997!"));
    // The second block is read only now, after id 487 was deleted, so that row is empty.
    EXPECT_EQ(list.cell(257, 1), QString()) << "row 257 is id 487, deleted";
    EXPECT_EQ(list.cell(258, 2), QStringLiteral("改过!"));
    EXPECT_EQ(list.cell(500, 1), QStringLiteral("1"));
    EXPECT_TRUE(messages.boxes.isEmpty());

    // A row changed: every row is read first and kept.
    list.setCell(3, 2, QStringLiteral("新"));
    list.removeRow(1);
    EXPECT_EQ(list.rowCount(), 499);
    EXPECT_EQ(list.cell(2, 2), QStringLiteral("新"));
    // With row 1 (id 999) removed, the first row is now id 997 and the last is id 1.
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
    // Returns false while any block cannot be read.
    EXPECT_FALSE(list.readEveryRow());
    list.setCell(1, 2, QStringLiteral("新"));
    list.removeRow(2);
    // While some rows are unreadable, setCell and removeRow leave the list unchanged.
    EXPECT_EQ(list.rowCount(), 499) << "rows that cannot all be read are not changed";
    EXPECT_EQ(list.cell(1, 2), QString());
    EXPECT_TRUE(messages.boxes.isEmpty()) << "not while the list is drawn";
    // The failure box is posted and appears only once the event loop runs, and only once however
    // many blocks failed.
    QCoreApplication::processEvents();
    const Box unread = Box::plain("失败", "列表读取失败！\n失败： 1", ui::Icon::Warning);
    EXPECT_EQ(messages.boxes, QList<Box>{unread});
    // With the view in place, the row query can now succeed.
    exec(QStringLiteral("create view 日志 as select * from log"));
    // A block that failed is not retried by reading a cell. Only readEveryRow tries again, and it
    // succeeds here.
    EXPECT_EQ(list.cell(1, 1), QString()) << "not read again by a drawing";
    EXPECT_TRUE(list.readEveryRow());
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("999"));
    EXPECT_EQ(list.cell(499, 1), QStringLiteral("1"));
    QCoreApplication::processEvents();
    // The successful retry adds no second box.
    EXPECT_EQ(messages.boxes, QList<Box>{unread});

    // Keys that cannot be read: nothing listed, said at once.
    messages.boxes.clear();
    // When the key query fails, nothing is listed and the box is shown at once, without waiting
    // for the event loop.
    ui::fillList(&list, context.db, data::keyedListing(data::Sql(QStringLiteral("select id from log where nosuch=1")),
                                                       listing.keyedRows),
                 fields);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(messages.boxes, QList<Box>{unread});
}

// Behind what the cells show, each row keeps its key and the numbers stored in the columns
// that keep them, whichever way the list is filled, and they follow the row when rows change.
TEST_F(UiKitTest, EveryRowKeepsItsKeyAndItsNumbersBehindWhatItShows)
{
    // Ids are i*10 for i from 1 to 600. Name is the text 'x' for every fifth i and i*0.125
    // otherwise.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<600) "
                        "insert into log(id,name,txt,time) select i * 10, case when i % 5 = 0 then 'x' else "
                        "i * 0.125 end, '行', '2017-10-09 12:00:00' from n"));
    const data::Sql query(QStringLiteral("select id, name, txt from log order by id desc"));
    const data::KeyedListing listing{
        data::Sql(QStringLiteral("select id from log order by id desc")),
        data::Sql(QStringLiteral("select id, name, txt from log where id in (select value from json_each(?))"))};
    // Kept::Key stores id as the row's key. Kept::Number stores name's value as a number behind a
    // cell that shows "金额".
    const QList<ui::ListField> fields{
        {QStringLiteral("id"), [](const QString& id) { return QStringLiteral("№") + id; }, ui::Kept::Key},
        {QStringLiteral("name"), [](const QString&) { return QStringLiteral("金额"); }, ui::Kept::Number},
        {QStringLiteral("txt")}};
    // Three ways to fill the list: from a record set already read, from a query, and from a keyed
    // listing. Each must give the same keys and numbers.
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
            // Rows are in descending id order. For example, r = 2 gives i = 599, id 5990 and the
            // number 74.875.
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
            // The key is also available from the model under KeyRole.
            EXPECT_EQ(list.model()->index(r - 1, 2).data(ui::KeyRole).toLongLong(), i * 10);
        }
        list.removeRow(1);
        // With id 6000 removed, row 1 is i = 599: key 5990 and 599*0.125 = 74.875.
        EXPECT_EQ(list.rowKey(1), 5990);
        EXPECT_EQ(list.number(1, 2), *text::Decimal::parse(QStringLiteral("74.875")));
    }
}

// Stored numbers show as SQLite writes them, however often the same one comes again: reals,
// whole numbers, a negative zero, very large and very small ones, a text that looks like one.
TEST_F(UiKitTest, NumbersFilledFromAQueryReadAsTheRecordSetGivesThem)
{
    // Each value of i % 9 gives a different kind of stored value. The 3000 rows repeat each kind
    // many times, and column x alternates between 0 and the smallest subnormal double.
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
    // ASSERT stops at the first mismatch, so one failure does not print thousands of lines.
    for (int r = 1; r <= expected.count(); ++r)
        for (int c = 1; c <= 3; ++c)
            ASSERT_EQ(list.cell(r, c), expected.read(r, fields[c - 1].column)) << r << " " << c;
}

// An empty dialog subclass whose type is what the window loader keys on.
class Probe : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
};

// A record window reduced to its kit: the log as a paged list of 11 rows, two modes, a row
// copy and a change that names what it relists.
class RecordProbe : public QDialog {
    Q_OBJECT
public:
    // The values match the order of the two radios given to the mode group below: Add is 新增,
    // Modify is 修改.
    enum Mode { Add, Modify };

    explicit RecordProbe(data::AppContext& context) : context_(context)
    {
        list = new ui::MultiColumnList(this);
        list->setColumns({{QStringLiteral("id")}, {QStringLiteral("txt")}});
        // Pages hold 11 rows, and the labels include the page number. Each page the pager reads is
        // counted in fills and refilled into the list.
        pager = new ui::Pager(context, this, data::PageLayout{11},
                              ui::Pager::Labels::WithPageNumber, [this](data::RecordSet& rows) {
                                  ++fills;
                                  ui::fillList(list, rows, {{QStringLiteral("id")}, {QStringLiteral("txt")}});
                              });
        modes = new ui::ModeGroup(this, {{"单选框_新增", QStringLiteral("新增")},
                                         {"单选框_修改", QStringLiteral("修改")}});
        // In Modify mode, a release on a row or a click on the mode copies that row's txt cell
        // into copied. Clicking the mode with no row selected shows the given box instead.
        ui::RowCopy::connect(list, modes, Modify,
                             ui::RowCopy::Release | ui::RowCopy::ModeClicked,
                             [this](int row) { copied << list->cell(row, 2); },
                             {QStringLiteral("告警 ！"), QStringLiteral("请选中需要修改的记录！")});
        // The start query must be set before listStart, which lists the first page of it.
        pager->setStartQuery(data::Sql(QStringLiteral("select * from log")));
        pager->listStart();
    }

    // Runs the SQL as one change, logging "changed". On success it shows the kit OK box and
    // relists the current page, in the order given, and returns whether the change succeeded.
    bool change(const QString& sql, ui::RecordChange::Order order)
    {
        const ui::RecordChange step(context_, this, ui::FailureBox::KitAlarm, order);
        return step.run(data::Sql(sql), QStringLiteral("changed"), ui::SuccessBox::KitOk,
                        [this] { pager->relist(); });
    }

    // The probe keeps a reference, so the context must outlive it.
    data::AppContext& context_;
    ui::MultiColumnList* list;
    ui::Pager* pager;
    ui::ModeGroup* modes;
    // The tests read copied and fills to see what the row copy and the pager did.
    QStringList copied;
    int fills = 0;
};


TEST(WindowLoader, ALoadedWindowIsBroughtForwardNotMadeTwice)
{
    int made = 0;
    // Counts how many times the loader actually builds a window.
    auto make = [&] {
        ++made;
        return new Probe;
    };
    Probe* first = ui::loadBeside<Probe>(make);
    // A second load finds the open window and returns it instead of calling make again.
    Probe* second = ui::loadBeside<Probe>(make);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(ui::isLoaded<Probe>());
    first->close();
    // The window is reported as unloaded only after the close has been processed.
    settle();
    EXPECT_FALSE(ui::isLoaded<Probe>());
}

TEST_F(UiKitTest, CategoryComboHoldsNamesWithIdsAndChoosesAsAsked)
{
    QComboBox combo;
    // With the last argument true an entry is chosen; with false, no index is chosen and the edit
    // text is empty.
    ui::fillCategoryCombo(context.db, &combo, 24, true);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), QStringLiteral("现金"));
    EXPECT_EQ(ui::currentValue(&combo), 25);

    ui::fillCategoryCombo(context.db, &combo, 13, false);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(ui::editText(&combo), QString());

    // A new group with no entries under it produces an empty combo.
    exec(QStringLiteral("insert into 类型(sid,name,备注) values (0,'空组','')"));
    const QString emptyGroup = scalar(QStringLiteral("select id from 类型 where name='空组'"));
    ui::fillCategoryCombo(context.db, &combo, emptyGroup.toInt(), true);
    EXPECT_EQ(combo.count(), 0);
}

} // namespace

#include "kit_test.moc"

namespace {

TEST(MultiColumnList, ACellItsColumnCutsOffShowsItsWholeTextOnHover)
{
    // The widths the windows give these columns; they stay as they are.
    const struct {
        const char* what;
        int width;
        const char* text;
        bool cutOff;
    } cases[] = {
        {"a 13-digit barcode in sale entry", 100, "6901234567892", true},
        {"an 18-digit ID in the member list", 100, "110101199001011234", true},
        {"a bill number in the sales list", 100, "YH-20261213001", true},
        {"an operator in the sales list", 55, "超级管理员", true},
        {"a short id", 45, "7", false},
        {"a paid word", 60, "已付", false},
    };
    ui::MultiColumnList list;
    QList<ui::Column> columns;
    QStringList cells;
    for (const auto& c : cases) {
        columns << ui::Column{QString::fromUtf8(c.what), c.width};
        cells << QString::fromUtf8(c.text);
    }
    list.setColumns(columns);
    // Without stretching, the last column keeps its given width, so its cut-off case holds.
    list.horizontalHeader()->setStretchLastSection(false);
    list.appendRow(cells);
    // The total width of the columns is 100*3 + 55 + 45 + 60 = 460, so at 800 wide every column is
    // on screen.
    list.resize(800, 200);
    list.show();
    for (int column = 0; column < int(std::size(cases)); ++column) {
        SCOPED_TRACE(cases[column].what);
        ASSERT_EQ(list.columnWidth(column), cases[column].width);
        // Each case starts with no tooltip showing, so a tooltip left over from the previous
        // column cannot pass the check.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint at = list.visualRect(list.model()->index(0, column)).center();
        // A synthetic tooltip help event at the cell's centre stands in for a hover, in both
        // viewport and global coordinates.
        QHelpEvent hover(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &hover);
        EXPECT_EQ(QToolTip::isVisible(), cases[column].cutOff);
        if (cases[column].cutOff) {
            EXPECT_EQ(QToolTip::text(), cells[column]);
        }
    }
    // Over no cell, nothing.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // The point (10, 150) lies below the only row, so it is over no cell.
    const QPoint below(10, 150);
    QHelpEvent hover(QEvent::ToolTip, below, list.viewport()->mapToGlobal(below));
    QApplication::sendEvent(list.viewport(), &hover);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(KitBox, EscapeOrClosingAnswersWithNoButton)
{
    // With no message service, the real box is shown, so the key and the click below reach an
    // actual widget.
    ui::setMessageService(nullptr); // the real box
    int answer = -1;
    // withModal runs the first function, which opens the modal box, while the second acts on that
    // box.
    withModal([&] { answer = ui::kitBox(nullptr, QStringLiteral("告警 :"), QStringLiteral("继续？"),
                                        {QStringLiteral("确认"), QStringLiteral("取消")}); },
              [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    // Escape gives 0. The second test below shows that clicking the second button gives 2, so
    // buttons answer by their 1-based position.
    EXPECT_EQ(answer, 0);

    withModal([&] { answer = ui::kitBox(nullptr, QStringLiteral("告警 :"), QStringLiteral("继续？"),
                                        {QStringLiteral("确认"), QStringLiteral("取消")}); },
              [](QWidget* box) {
                  for (QPushButton* b : box->findChildren<QPushButton*>())
                      if (b->isVisible() && b->text() == QStringLiteral("取消"))
                          click(b);
              });
    EXPECT_EQ(answer, 2);
}

} // namespace

namespace {

class RecordKitTest : public AppTest {
protected:
    void addLogRows(int count)
    {
        // The CTE always produces at least i = 1, so the outer i <= count filter is what makes a
        // count of 0 insert no rows.
        exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                            "insert into log(name,txt,time) select 'op', 'row ' || i, "
                            "'2017-10-09 12:00:00' from n where i<=%1").arg(count));
    }
    // Replaces any earlier probe with a new, shown one.
    void open() { probe = std::make_unique<RecordProbe>(context); probe->show(); }
    // Assumes the label exists; control is expected to find it by object name.
    QString label(const char* name) { return control<QLabel>(probe.get(), name)->text(); }
    void press(const char* name) { click(control<QPushButton>(probe.get(), name)); }

    std::unique_ptr<RecordProbe> probe;
};

TEST_F(RecordKitTest, PagerLabelsAndButtonsOnNoneOneAndFortyFiveRows)
{
    struct Step {
        const char* button; // nullptr: the opening listing
        const char* pageLabel;
        const char* pageNumber;
        int firstId;
    };
    struct Case {
        int rows;
        QList<Step> steps;
    };
    // With 11 rows per page, 45 rows make 5 pages. Newest rows come first, so page 2 starts at 45
    // - 11 = 34, page 4 at 12 and page 5 at 1. Going back from page 1 or forward from the last
    // page stays put.
    const Case cases[] = {
        {0, {{nullptr, "第0页/共0页/共0条", "0", 0}, {"按钮_下", "第0页/共0页/共0条", "0", 0},
             {"按钮_尾", "第0页/共0页/共0条", "0", 0}, {"按钮_上", "第0页/共0页/共0条", "0", 0}}},
        {1, {{nullptr, "第1页/共1页/共1条", "1", 1}, {"按钮_下", "第1页/共1页/共1条", "1", 1},
             {"按钮_上", "第1页/共1页/共1条", "1", 1}}},
        {45, {{nullptr, "第1页/共5页/共45条", "1", 45}, {"按钮_上", "第1页/共5页/共45条", "1", 45},
              {"按钮_下", "第2页/共5页/共45条", "2", 34}, {"按钮_尾", "第5页/共5页/共45条", "5", 1},
              {"按钮_下", "第5页/共5页/共45条", "5", 1}, {"按钮_上", "第4页/共5页/共45条", "4", 12},
              {"按钮_首", "第1页/共5页/共45条", "1", 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Every case starts from an empty log.
        exec(QStringLiteral("delete from log"));
        addLogRows(c.rows);
        // Clears the page kept for this window class. Without this, the probe would reopen on the
        // page the previous case left it on.
        context.pageState(RecordProbe::staticMetaObject) = {};
        open();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.button ? step.button : "opening");
            if (step.button)
                press(step.button);
            EXPECT_EQ(label("标签_总数"), QString::fromUtf8(step.pageLabel));
            EXPECT_EQ(label("标签_当前"), QString::fromUtf8(step.pageNumber));
            // An empty list is read as id 0 so it can be compared with the table.
            EXPECT_EQ(probe->list->rowCount() ? probe->list->cell(1, 1).toInt() : 0, step.firstId);
        }
    }
}

TEST_F(RecordKitTest, AListThatCannotBeReadSaysSoInsteadOfShowingAnEmptyShop)
{
    addLogRows(12);
    open();
    ASSERT_EQ(probe->list->rowCount(), 11);
    messages.boxes.clear();
    // The page buttons list the current query again: one that now fails.
    probe->pager->state().current = data::Sql(QStringLiteral("select * from log where nosuch=1"));
    press("按钮_下");
    EXPECT_EQ(messages.boxes, QList<Box>{Box::plain("失败", "列表读取失败！\n失败： 1", ui::Icon::Warning)});
    // On failure, the total label shows the read failure, the page label is cleared and the list
    // is emptied.
    EXPECT_EQ(label("标签_总数"), QStringLiteral("读取失败"));
    EXPECT_EQ(label("标签_当前"), QString());
    EXPECT_EQ(probe->list->rowCount(), 0);
}

TEST_F(RecordKitTest, EachWindowClassKeepsItsOwnPageForTheWholeRun)
{
    addLogRows(45);
    open();
    press("按钮_尾");
    // Destroying the probe does not clear its page, which is kept in the context for the window
    // class.
    probe.reset();
    open();
    EXPECT_EQ(label("标签_当前"), QStringLiteral("5")) << "reopened on the page it showed last";
    // A different window class starts from its own first page and is not affected by the probe's
    // page.
    app::LogWindow other(context, nullptr);
    EXPECT_EQ(control<QLabel>(&other, "标签_当前")->text(), QStringLiteral("第1页/共2页/共45条"));
}

TEST_F(RecordKitTest, APageButtonShowsTheCountOfTheListingAChangeCountsAgain)
{
    addLogRows(23);
    open();
    // Rows written after the listing do not change the count the page buttons show.
    addLogRows(5); // written by another window
    press("按钮_下");
    EXPECT_EQ(label("标签_总数"), QStringLiteral("第2页/共3页/共23条")) << "a page button counts nothing";
    // Page 2 of the 23 rows shown starts at 23 - 11 = 12.
    EXPECT_EQ(probe->list->cell(1, 1), QStringLiteral("12")) << "it goes on after the rows shown";
    // Two rows gone, the change's own log row added.
    ASSERT_TRUE(probe->change(QStringLiteral("delete from log where id in (27, 28)"),
                              ui::RecordChange::Order::BoxThenRelist));
    EXPECT_EQ(label("标签_总数"), QStringLiteral("第2页/共3页/共27条"));
    EXPECT_EQ(probe->list->cell(1, 1), QStringLiteral("16"));
}

TEST_F(RecordKitTest, RowCopyWorksInItsModeAndUnticksWithoutARow)
{
    addLogRows(3);
    open();
    // Nothing is copied in Add mode.
    releaseOnRow(probe->list, 1);
    EXPECT_TRUE(probe->copied.isEmpty()) << "add mode copies nothing";

    // With nothing selected, clicking Modify shows the warning and leaves no mode ticked, not even
    // Add.
    probe->list->clearSelection();
    click(probe->modes->radio(RecordProbe::Modify));
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要修改的记录！"),
                     QStringLiteral("关闭"));
    EXPECT_EQ(probe->modes->current(), ui::ModeGroup::None);
    EXPECT_FALSE(probe->modes->radio(RecordProbe::Add)->isChecked());

    messages.boxes.clear();
    releaseOnRow(probe->list, 2);
    EXPECT_TRUE(probe->copied.isEmpty()) << "no mode ticked copies nothing";
    // Modify is clicked while row 2 is selected, which copies row 2. The release on row 1 then
    // copies row 1, which holds "row 3" because newest rows come first.
    click(probe->modes->radio(RecordProbe::Modify));
    releaseOnRow(probe->list, 1);
    EXPECT_EQ(probe->copied, (QStringList{QStringLiteral("row 2"), QStringLiteral("row 3")}));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(RecordKitTest, AChangeShowsItsBoxAndRelistsInTheWindowsOrderOrNothingOnFailure)
{
    addLogRows(2);
    open();
    QList<int> fillsAtBox;
    // Records how many fills had happened each time a box was shown, to reveal whether the box
    // came before or after the relist.
    messages.onBox = [&](const Box&) { fillsAtBox << probe->fills; };
    const int before = probe->fills;

    EXPECT_TRUE(probe->change(QStringLiteral("update log set txt='a' where id=1"),
                              ui::RecordChange::Order::BoxThenRelist));
    // BoxThenRelist shows the box before the one relist.
    EXPECT_EQ(fillsAtBox, QList<int>{before});
    EXPECT_EQ(probe->fills, before + 1);

    EXPECT_TRUE(probe->change(QStringLiteral("update log set txt='b' where id=1"),
                              ui::RecordChange::Order::RelistThenBox));
    // RelistThenBox relists first, so the box sees the count of fills after the relist.
    EXPECT_EQ(fillsAtBox, (QList<int>{before, before + 2}));
    EXPECT_EQ(probe->fills, before + 2);
    const Box done = Box::kit("OK ！", "操作成功！");
    EXPECT_EQ(messages.boxes, (QList<Box>{done, done}));
    // The change writes its log row under the operator's name.
    EXPECT_EQ(logRows().last(), (QStringList{QStringLiteral("超级管理员"), QStringLiteral("changed")}));

    messages.boxes.clear();
    // With log inserts broken, the change fails with the kit alarm box, relists nothing, and the
    // update is not kept either.
    breakLogInserts();
    EXPECT_FALSE(probe->change(QStringLiteral("update log set txt='c' where id=1"),
                               ui::RecordChange::Order::BoxThenRelist));
    expectOnlyKitBox(messages, QStringLiteral("告警 :NO"), QStringLiteral("失败： 19"), QStringLiteral("关闭"));
    EXPECT_EQ(probe->fills, before + 2) << "a failure relists nothing";
    EXPECT_EQ(scalar(QStringLiteral("select txt from log where id=1")), QStringLiteral("b"));
}

} // namespace

namespace {

class CsvExportTest : public AppTest {
protected:
    CsvExportTest()
    {
        // The rows cover a cell with a comma, a long digit barcode and an empty cell.
        list.setColumns({{QStringLiteral("id")}, {QStringLiteral("名称")}, {QStringLiteral("条形码")}});
        list.appendRow({QStringLiteral("1"), QStringLiteral("矿泉水, 大"), QStringLiteral("6901234567890")});
        list.appendRow({QStringLiteral("2"), QStringLiteral("饼干"), QString()});
    }
    void exportAs(const QString& answer)
    {
        // The save dialog returns this path. An empty path acts as cancel.
        dialogs.answer = answer;
        ui::exportListToCsv(nullptr, QStringLiteral("货单列表"), &list);
    }

    ui::MultiColumnList list;
    QTemporaryDir dir;
};

TEST_F(CsvExportTest, WritesTheListAsShownUnderItsTitleAndSaysSo)
{
    // The file holds the title line, the heading line, then the rows, joined by CRLF with no final
    // line break. The comma cell is quoted, the barcode gets a leading apostrophe, and the empty
    // cell leaves a trailing comma.
    const QString expected = QStringLiteral("货单列表\r\nid,名称,条形码\r\n1,\"矿泉水, 大\",'6901234567890\r\n2,饼干,");
    struct Case {
        QString typed;
        QString written;
    };
    // ".csv" is added only when the path lacks it, and an upper-case suffix counts as present.
    const Case cases[] = {{QStringLiteral("/abc"), QStringLiteral("/abc.csv")},
                          {QStringLiteral("/abc.csv"), QStringLiteral("/abc.csv")},
                          {QStringLiteral("/ABC.CSV"), QStringLiteral("/ABC.CSV")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.boxes.clear();
        exportAs(dir.path() + c.typed);
        // The file is written in GB18030, so it is decoded before comparison.
        EXPECT_EQ(text::fromGb18030(contentOf(dir.path() + c.written)), expected);
        expectOnlyKitBox(messages, QStringLiteral("提醒 :YES"), QStringLiteral("导出货单列表成功！"),
                         QStringLiteral("关闭"));
    }
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/abc.csv.csv")));
    EXPECT_EQ(dialogs.lastTitle, QStringLiteral("货单列表导出csv"));
    EXPECT_EQ(dialogs.lastFilter, QStringLiteral("CSV文件|*.csv"));
    EXPECT_EQ(dialogs.lastSuffix, QStringLiteral("csv"));
    // The file offered: the list's name and the day, on the desktop.
    EXPECT_EQ(dialogs.lastFolder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                      + QStringLiteral("/货单列表")
                                      + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                      + QStringLiteral(".csv"));
}

TEST_F(CsvExportTest, CancelWritesNothingAndAFailureIsReported)
{
    // Cancelling writes no file and shows no box.
    exportAs(QString());
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A folder that does not exist makes the write fail, which is reported in the NO box.
    exportAs(dir.path() + QStringLiteral("/no such folder/abc"));
    expectOnlyKitBox(messages, QStringLiteral("提醒 :NO"), QStringLiteral("导出货单列表失败！"),
                     QStringLiteral("关闭"));

    // An empty list still writes its two heading lines.
    messages.boxes.clear();
    list.removeAllRows();
    exportAs(dir.path() + QStringLiteral("/empty"));
    EXPECT_EQ(text::fromGb18030(contentOf(dir.path() + QStringLiteral("/empty.csv"))),
              QStringLiteral("货单列表\r\nid,名称,条形码"));
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("提醒 :YES", "导出货单列表成功！")});
}

// A keyed list writes every row, read first; rows that cannot be read leave no file.
TEST_F(CsvExportTest, AKeyedListIsWrittenWholeOrNotAtAll)
{
    // 300 rows take two blocks of 256 rows.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<300) "
                        "insert into log(id,name,txt,time) select i, '名' || i, '行' || i, '' from n"));
    const QList<ui::ListField> fields{{QStringLiteral("id")}, {QStringLiteral("name")}, {QStringLiteral("txt")}};
    const data::Listing listing = data::keyedListing(
        data::Sql(QStringLiteral("select id from log order by id")),
        data::Sql(QStringLiteral("select id, name, txt from log where id in (select value from json_each(?))")));
    ui::fillList(&list, context.db, listing, fields);
    exportAs(dir.path() + QStringLiteral("/all"));
    const QStringList lines =
        text::fromGb18030(contentOf(dir.path() + QStringLiteral("/all.csv"))).split(QStringLiteral("\r\n"));
    // Two heading lines plus one line per row: the export read every block, not only the one
    // shown.
    ASSERT_EQ(lines.size(), 2 + 300);
    EXPECT_EQ(lines[2], QStringLiteral("1,名1,行1"));
    EXPECT_EQ(lines.last(), QStringLiteral("300,名300,行300"));
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("提醒 :YES", "导出货单列表成功！")});

    messages.boxes.clear();
    // Reading the first cell reads only the first block. After the column rename, the second block
    // cannot be read during the export.
    ui::fillList(&list, context.db, listing, fields);
    EXPECT_EQ(list.cell(1, 2), QStringLiteral("名1")) << "the first block read";
    exec(QStringLiteral("alter table log rename column txt to 内容"));
    exportAs(dir.path() + QStringLiteral("/part"));
    // The export's failure box is shown at once. The block failure box is shown only when events
    // run, so it comes second.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/part.csv")));
    EXPECT_EQ(messages.boxes, (QList<Box>{Box::kit("提醒 :NO", "导出货单列表失败！"),
                                          Box::plain("失败", "列表读取失败！\n失败： 1", ui::Icon::Warning)}));
}

} // namespace

