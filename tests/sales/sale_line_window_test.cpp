// The sale-line list: the opening bill's lines, the search over every bill's lines, the
// listing without paging, one line returned or undone, the export and the right-button close.

#include "sale_fixture.h"

#include "sales/sale_line_window.h"
#include "sales/sales_list_window.h"
#include "text/gb18030.h"
#include "ui/multi_column_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace testing_support;

namespace {

// The question a return or an undone return asks first.
Box confirmationBox(const char* text)
{
    return Box::kit("告警 :", QString::fromUtf8(text), {"确认", "取消"});
}

class SaleLineWindowTest : public SaleTest {
protected:
    SaleLineWindowTest()
    {
        biscuits = addGoods(QStringLiteral("奥利奥饼干"), QStringLiteral("6901668054821"));
        water = addGoods(QStringLiteral("农夫山泉"), QStringLiteral("6921168509256"));
        other = addBill({QStringLiteral("YH-2026310-1"), QStringLiteral("李四")});
        addLine(other, water, QStringLiteral("24"), QStringLiteral("48"));          // 1
        bill = addBill({QStringLiteral("YH-2026311-1"), QStringLiteral("张三")});
        addLine(bill, biscuits, QStringLiteral("3"), QStringLiteral("37.5"));      // 2
        addLine(other, biscuits, QStringLiteral("1"), QStringLiteral("12.5"));     // 3
        addLine(bill, water, QStringLiteral("2"), QStringLiteral("4"));            // 4
        addLine(bill, biscuits, QStringLiteral("1"), QStringLiteral("12.5"), "1"); // 5
    }

    // Opened from the sales list with the bill chosen there, as the operator opens it.
    void open(const QString& billId)
    {
        // The window takes the list's chosen bill and has the list as its Qt parent; window is
        // declared after salesList, so it is destroyed first and the list does not delete it a
        // second time.
        salesList = openSalesListOn(billId);
        window = std::make_unique<sales::SaleLineWindow>(context, salesList->selectedBill(), salesList.get());
        window->show();
    }

    ui::MultiColumnList* list() { return control<ui::MultiColumnList>(window.get(), "超级列表框EX1"); }
    QString pageLabel() { return control<QLabel>(window.get(), "标签_总数")->text(); }
    QString pageNumber() { return control<QLabel>(window.get(), "标签_当前")->text(); }
    void press(const char* button) { click(control<QPushButton>(window.get(), button)); }
    // Reads column 1 of each row from top to bottom, rows counted from 1.
    QStringList listedIds()
    {
        QStringList ids;
        for (int r = 1; r <= list()->rowCount(); ++r)
            ids << list()->cell(r, 1);
        return ids;
    }
    void setSearch(const QString& typedColumn, const QString& text) { setListSearch(window.get(), typedColumn, text); }
    // The page state is kept in context under the window's class meta-object, so it outlives one
    // window and is shared by every SaleLineWindow on this context.
    data::ListPageState& state() { return context.pageState(sales::SaleLineWindow::staticMetaObject); }

    QString biscuits, water, bill, other;
    std::unique_ptr<sales::SalesListWindow> salesList;
    std::unique_ptr<sales::SaleLineWindow> window;
};

TEST_F(SaleLineWindowTest, OpensOnTheSelectedBillsLinesNewestFirst)
{
    open(bill);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("货单列表"));
    expectHeaderShowsDeclaredColumns(*window);
    EXPECT_EQ(listedIds(), (QStringList{"5", "4", "2"}));
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共3条"));
    EXPECT_EQ(pageNumber(), QStringLiteral("1"));
    EXPECT_EQ(listCells(list())[0], (QStringList{"5", "6901668054821", "张三", "奥利奥饼干", "标准", "个", "1", "1", "100",
                                                 "1", "12.5", "退单", "2026-03-01", ""}));
    EXPECT_EQ(list()->cell(2, 12), QStringLiteral("正常"));

    auto* column = control<QComboBox>(window.get(), "组合框_分类");
    QStringList items;
    for (int i = 0; i < column->count(); ++i)
        items << column->itemText(i);
    EXPECT_EQ(items, (QStringList{"id", "单号", "会员名称", "商品名称"}));
    // No column is chosen when the window opens.
    EXPECT_EQ(column->currentText(), QString());
}

TEST_F(SaleLineWindowTest, OnlyTheTextOneShowsAsReturned)
{
    const QString b = addBill({QStringLiteral("YH-9")});
    for (const char* stored : {"1", "0", "", "2", " 1"})
        addLine(b, water, QStringLiteral("1"), QStringLiteral("1"), QString::fromUtf8(stored));
    open(b);
    QStringList shown;
    // The rows are read bottom up to undo the newest-first order, so each shown value lines up
    // with the stored values in the order they were added.
    for (int r = list()->rowCount(); r >= 1; --r)
        shown << list()->cell(r, 12);
    // Only the exact text "1" shows 退单; "2", an empty value and " 1" with a leading space all show
    // 正常.
    EXPECT_EQ(shown, (QStringList{"退单", "正常", "正常", "正常", "正常"}));
}

TEST_F(SaleLineWindowTest, TwelveLinesSpanTwoPages)
{
    const QString big = addBill({QStringLiteral("YH-12")});
    for (int i = 0; i < 12; ++i)
        addLine(big, water, QString::number(i + 1), QStringLiteral("2"));
    open(big);
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共2页/共12条"));
    EXPECT_EQ(list()->rowCount(), 11);
    press("按钮_下");
    EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共12条"));
    EXPECT_EQ(listedIds(), QStringList{QStringLiteral("6")});
}

TEST_F(SaleLineWindowTest, WithoutASalesListEveryLineIsListed)
{
    // A default SelectedBill and no parent mean no bill limits the list, so all five lines show.
    window = std::make_unique<sales::SaleLineWindow>(context, sales::SelectedBill(), nullptr);
    window->show();
    EXPECT_EQ(listedIds(), (QStringList{"5", "4", "3", "2", "1"}));
}

TEST_F(SaleLineWindowTest, SearchLooksThroughTheLinesOfEveryBill)
{
    open(bill);
    struct Case {
        QString column;
        QString text;
        QStringList ids;
    };
    const Case cases[] = {
        {QStringLiteral("商品名称"), QStringLiteral("饼干"), {"5", "3", "2"}},
        {QStringLiteral("会员名称"), QStringLiteral("李四"), {"3", "1"}},
        {QStringLiteral("单号"), QStringLiteral("310"), {"3", "1"}},
        {QStringLiteral("id"), QStringLiteral("4"), {"4"}},
        {QStringLiteral("商品名称"), QStringLiteral("O'Brien"), {}},
        {QString(), QStringLiteral("饼干"), {"5", "4", "3", "2", "1"}},
        {QStringLiteral("商品名称"), QString(), {"5", "4", "3", "2", "1"}},
        {QStringLiteral("条形码"), QStringLiteral("69"), {}}, // not offered by the combo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.column + QStringLiteral(" / ") + c.text).toStdString());
        setSearch(c.column, c.text);
        press("按钮_搜索3");
        EXPECT_EQ(listedIds(), c.ids);
        if (c.ids.isEmpty()) {
            // An empty result shows page 0 of 0 rather than page 1.
            EXPECT_EQ(pageLabel(), QStringLiteral("第0页/共0页/共0条"));
        }
    }
}

TEST_F(SaleLineWindowTest, UnpagedListsEverythingAtOnceAndLeavesThePageStateAlone)
{
    // These 13 lines take ids 6 to 18, so there are two pages.
    const QString big = addBill({QStringLiteral("YH-12"), QStringLiteral("王五")});
    for (int i = 0; i < 13; ++i)
        addLine(big, water, QStringLiteral("1"), QStringLiteral("2"));
    open(big);
    press("按钮_下");
    ASSERT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共13条"));
    // The listing before the unpaged presses is kept, to show that none of them alters it.
    const data::Listing current = state().current;
    // The bill the window opened on stays its own when the sales list's selection goes.
    control<ui::MultiColumnList>(salesList.get(), "超级列表框EX1")->clearSelection();

    struct Case {
        QString column;
        QString text;
        int rows;
        QString firstId;
    };
    const Case cases[] = {
        {QString(), QString(), 13, QStringLiteral("6")},                        // the opening bill, id order
        {QStringLiteral("商品名称"), QString(), 13, QStringLiteral("6")},
        {QStringLiteral("商品名称"), QStringLiteral("饼干"), 3, QStringLiteral("2")},
        {QString(), QStringLiteral("饼干"), 13, QStringLiteral("6")},           // a text but no column: the opening bill
        {QStringLiteral("条形码"), QStringLiteral("69"), 0, QString()},         // a column not offered lists nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.column + QStringLiteral(" / ") + c.text).toStdString());
        setSearch(c.column, c.text);
        press("按钮_不分页");
        EXPECT_EQ(list()->rowCount(), c.rows);
        if (c.rows) {
            EXPECT_EQ(list()->cell(1, 1), c.firstId);
        }
        // The label, the page number and the stored state all stay on page 2 of 2 after each
        // unpaged list.
        EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共13条"));
        EXPECT_EQ(pageNumber(), QStringLiteral("2"));
        EXPECT_EQ(state().pageNumber, 2);
        EXPECT_EQ(state().current, current);
    }
}

TEST_F(SaleLineWindowTest, AnUnpagedListAnotherCopyKeepsFromBeingReadSaysSoAndListsNothing)
{
    open(bill);
    const int lines = list()->rowCount();
    ASSERT_GT(lines, 0);
    messages.boxes.clear();
    // A second connection to the same database file holds an exclusive transaction while the
    // window reads, and it is rolled back before the second press.
    data::Database other;
    ASSERT_TRUE(other.open(folder.databasePath()));
    ASSERT_TRUE(other.execute(data::Sql("BEGIN EXCLUSIVE TRANSACTION"))); // beyond the busy allowance
    press("按钮_不分页");
    other.rollback();
    expectOnlyListUnreadBecauseBusyBox(messages);
    EXPECT_EQ(list()->rowCount(), 0);

    press("按钮_不分页");
    EXPECT_EQ(list()->rowCount(), lines);
    // The only box is the busy one from the first press.
    EXPECT_EQ(messages.boxes.size(), 1) << "a list that is read says nothing";
}

// 不分页 over more lines than one read takes: every line in id order, and the last one, gone
// to from the keyboard, is the one a return changes.
TEST_F(SaleLineWindowTest, AnUnpagedListOfManyLinesListsThemAllAndReturnsTheLastOne)
{
    // The bill now has 603 lines: 2, 4 and 5, then 600 new ones with quantities 0 to 599.
    for (int i = 0; i < 600; ++i)
        addLine(bill, water, QString::number(i), QStringLiteral("1"));
    open(bill);
    press("按钮_不分页");
    ASSERT_EQ(list()->rowCount(), 603);
    releaseOnRow(list(), 1);
    // Ctrl+End moves the current row to the last one; currentIndex counts from 0, hence the +1.
    QTest::keyClick(list(), Qt::Key_End, Qt::ControlModifier);
    const int last = 603;
    EXPECT_EQ(list()->currentIndex().row() + 1, last);
    const QString lastId = scalar(QStringLiteral("select max(id) from 销售明细"));
    EXPECT_EQ(list()->cell(last, 1), lastId);
    EXPECT_EQ(list()->cell(last, 7), QStringLiteral("599"));
    EXPECT_EQ(list()->cell(257, 7), QStringLiteral("253")) << "row 257 begins the second read: lines 2, 4, 5, then 0…";

    releaseOnRow(list(), last);
    press("按钮_退单");
    EXPECT_EQ(field(QStringLiteral("销售明细"), QStringLiteral("状态"), lastId), QStringLiteral("1"));
}

// Lines whose ids were read but whose rows cannot be: empty rows, the failure box, and a return
// on such a row is refused, since it shows no line to change.
TEST_F(SaleLineWindowTest, AnUnpagedRowThatCouldNotBeReadIsNoLineToReturn)
{
    open(bill);
    messages.boxes.clear();
    // Renaming 类型 breaks the per-row reads, leaving three rows with no text.
    exec(QStringLiteral("alter table 类型 rename to 类型旧"));
    press("按钮_不分页");
    ASSERT_EQ(list()->rowCount(), 3);
    EXPECT_EQ(list()->cell(1, 1), QString());
    // Events are processed so the failure box has arrived before the boxes are compared.
    QCoreApplication::processEvents();
    const Box unread = Box::plain("失败", "列表读取失败！\n失败： 1", ui::Icon::Warning);
    EXPECT_EQ(messages.boxes, QList<Box>{unread});

    releaseOnRow(list(), 1);
    press("按钮_退单");
    EXPECT_EQ(messages.boxes, (QList<Box>{unread, Box::kit("告警 ！", "请选中需要操作的记录！")}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from 销售明细 where 状态='1'")), (QList<QStringList>{{"1"}}));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(SaleLineWindowTest, ReturnAndUndoReturnChangeOneLineWithTheirLogRows)
{
    open(bill);
    const int row = int(listedIds().indexOf(QStringLiteral("4"))) + 1;
    releaseOnRow(list(), row);
    press("按钮_退单");
    const Box askReturn = confirmationBox("退单后是可恢复的！是否继续。");
    EXPECT_EQ(messages.boxes, QList<Box>{askReturn});
    EXPECT_EQ(rows(QStringLiteral("select id, 状态 from 销售明细 order by id")),
              (QList<QStringList>{{"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "1"}, {"5", "1"}}));
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("状态"), bill), QStringLiteral("0")) << "the bill stays";
    EXPECT_EQ(list()->cell(row, 12), QStringLiteral("退单")) << "listed again";

    releaseOnRow(list(), row);
    press("按钮_退单"); // already returned: nothing changes, the log row is written
    releaseOnRow(list(), row);
    press("按钮_返单");
    // The repeated return asks its question again before nothing changes.
    EXPECT_EQ(messages.boxes,
              (QList<Box>{askReturn, askReturn, confirmationBox("返单后请注意库存金额变动！是否继续。")}));
    EXPECT_EQ(field(QStringLiteral("销售明细"), QStringLiteral("状态"), QStringLiteral("4")), QStringLiteral("0"));
    EXPECT_EQ(list()->cell(row, 12), QStringLiteral("正常"));

    // Each log text ends with the line's id, its barcode and the member's name, so the two returns
    // write identical rows.
    const QString tail = QStringLiteral(",ID：4，6921168509256,客户名称：张三的销售单信息！");
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", QStringLiteral("操作了单据列表,退单") + tail},
                                             {"超级管理员", QStringLiteral("操作了单据列表,退单") + tail},
                                             {"超级管理员", QStringLiteral("操作了单据列表,返单") + tail}}));
}

TEST_F(SaleLineWindowTest, ReturnNeedsARowAndAConfirmationAndAFailureChangesNothing)
{
    open(bill);
    // With no row chosen, both buttons show only the choose-a-record prompt with a single 关闭
    // button.
    for (const char* button : {"按钮_退单", "按钮_返单"}) {
        messages.boxes.clear();
        press(button);
        expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要操作的记录！"),
                         QStringLiteral("关闭"));
    }
    releaseOnRow(list(), 3);
    messages.kitAnswers = {2};
    press("按钮_退单");
    EXPECT_EQ(field(QStringLiteral("销售明细"), QStringLiteral("状态"), QStringLiteral("2")), QStringLiteral("0"));

    // With log inserts failing, the return shows its failure box, the line's state stays 0 and no
    // log row is left.
    breakLogInserts();
    messages.boxes.clear();
    press("按钮_退单");
    EXPECT_EQ(messages.boxes, (QList<Box>{confirmationBox("退单后是可恢复的！是否继续。"),
                                          Box::kit("告警 :NO", "失败： 19")}));
    EXPECT_EQ(field(QStringLiteral("销售明细"), QStringLiteral("状态"), QStringLiteral("2")), QStringLiteral("0"));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(SaleLineWindowTest, ExportWritesTheListAsShown)
{
    // The member's name contains a comma, so the CSV must quote it.
    const QString big = addBill({QStringLiteral("YH-12"), QStringLiteral("王,五")});
    for (int i = 0; i < 12; ++i)
        addLine(big, water, QStringLiteral("1"), QStringLiteral("2"));
    open(big);
    QTemporaryDir dir;
    // The dialog answers a path without an extension, and the file is written with .csv added.
    dialogs.answer = dir.path() + QStringLiteral("/lines");
    press("按钮_下");
    press("按钮_导出CSV");
    expectOnlyKitBox(messages, QStringLiteral("提醒 :YES"), QStringLiteral("导出货单列表成功！"), QStringLiteral("关闭"));
    EXPECT_EQ(dialogs.lastTitle, QStringLiteral("货单列表导出csv"));
    // Only page 2's single row is written, with the barcode prefixed by an apostrophe and the
    // quoted name.
    EXPECT_EQ(text::fromGb18030(contentOf(dir.path() + QStringLiteral("/lines.csv"))),
              QStringLiteral("货单列表\r\nid,条形码,会员名称,商品名称,规格,单位,数量,单价,折扣率,折后单价,金额,状态,时间,备注\r\n"
                             "6,'6921168509256,\"王,五\",农夫山泉,标准,个,1,1,100,1,2,正常,2026-03-01,"))
        << "page 2 only";

    press("按钮_不分页");
    press("按钮_导出CSV");
    const QStringList lines =
        text::fromGb18030(contentOf(dir.path() + QStringLiteral("/lines.csv"))).split(QStringLiteral("\r\n"));
    // A title line and a header line plus all 12 rows, with no empty piece after the last row.
    EXPECT_EQ(lines.size(), 2 + 12);
    EXPECT_EQ(state().pageNumber, 2) << "an export changes no page";
}

TEST_F(SaleLineWindowTest, ReleasingTheRightButtonOverTheWindowClosesIt)
{
    open(bill);
    // A point near the bottom-right corner that no child covers, so the release reaches the window
    // itself.
    const QPoint surface(window->width() - 20, window->height() - 6);
    ASSERT_EQ(window->childAt(surface), nullptr) << "a point of the window's own surface";
    // A left-button release leaves the window open; only the right button closes it.
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, surface);
    EXPECT_TRUE(window->isVisible());
    QTest::mouseRelease(window.get(), Qt::RightButton, Qt::NoModifier, surface);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SaleLineWindowTest, TheRadioAndTheSmallDeleteButtonDoNothing)
{
    open(bill);
    releaseOnRow(list(), 1);
    // Even with a row chosen, 删除 and the radio show no box, leave the list as it was and write no
    // log.
    press("按钮_删除");
    click(control<QWidget>(window.get(), "单选框_新增会员"));
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(listedIds(), (QStringList{"5", "4", "2"}));
    EXPECT_TRUE(logRows().isEmpty());
}

} // namespace
