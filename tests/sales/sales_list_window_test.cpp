// The sales list: the preset filters and the search, the twelve columns, return, undo return,
// delete and restore with their log rows, and the launchers with their refusals.

#include "sale_fixture.h"

#include "app/main_window.h"
#include "sales/ledger_window.h"
#include "sales/sale_entry_window.h"
#include "sales/sale_line_window.h"
#include "sales/sales_list_window.h"
#include "sales/shipment_window.h"
#include "catalog/goods_window.h"
#include "ui/window_loader.h"
#include "ui/multi_column_list.h"
#include "ui/spoken.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace testing_support;

namespace {

// Each test owns at most one sales list through window. Helpers read its list, labels and buttons
// by object name.
class SalesListWindowTest : public SaleTest {
protected:
    sales::SalesListWindow* open()
    {
        // Assigning a new window destroys any earlier one, so open() after close() starts from a
        // fresh instance.
        window = std::make_unique<sales::SalesListWindow>(context, nullptr);
        window->show();
        return window.get();
    }
    // Destroys the window as the operator's close would. The page test relies on this to check
    // what a new instance remembers.
    void close() { window.reset(); }

    ui::MultiColumnList* list() { return control<ui::MultiColumnList>(window.get(), "超级列表框EX1"); }
    QString pageLabel() { return control<QLabel>(window.get(), "标签_总数")->text(); }
    QString pageNumber() { return control<QLabel>(window.get(), "标签_当前")->text(); }
    void press(const char* button) { click(control<QPushButton>(window.get(), button)); }
    // Column 2 holds the bill number. Rows are 1-based, top to bottom as shown.
    QStringList listedNumbers()
    {
        QStringList numbers;
        for (int r = 1; r <= list()->rowCount(); ++r)
            numbers << list()->cell(r, 2);
        return numbers;
    }
    // Chooses a row as the operator does, by clicking it.
    void choose(int row) { releaseOnRow(list(), row); }
    // indexOf gives -1 for a number not listed, which becomes row 0, and no row has that number.
    int rowOf(const QString& number) { return int(listedNumbers().indexOf(number)) + 1; }
    // The question before a change, as the window asks it.
    static Box question(const QString& text) { return Box::kit("告警 :", text, {"确认", "取消"}); }
    // Empties the field combo before typing, so the typed text is the whole field name, then runs
    // the search with 按钮_搜索3.
    void search(const QString& typedField, const QString& text)
    {
        auto* field = control<QComboBox>(window.get(), "组合框_分类");
        field->setCurrentIndex(-1);
        field->setEditText(QString());
        typeInto(field, typedField);
        clearAndType(control<QLineEdit>(window.get(), "编辑框_内容"), text);
        press("按钮_搜索3");
    }

    // One bill in each state the filters tell apart, numbered after what they are.
    void addBillsInEveryState()
    {
        // The positional BillRow fields are number, member, deleted, paid, shipping and state, so
        // each name spells the flags that follow it.
        addBill({QStringLiteral("open"), QStringLiteral("张三")});
        addBill({QStringLiteral("open-shipped"), QStringLiteral("李四"), "0", "0", QStringLiteral("已发货")});
        addBill({QStringLiteral("unpaid-signed"), QStringLiteral("王五"), "0", "0", QStringLiteral("已签收")});
        addBill({QStringLiteral("paid"), QStringLiteral("张三"), "0", "1", QStringLiteral("已发货")});
        addBill({QStringLiteral("paid-signed"), QStringLiteral("李四"), "0", "1", QStringLiteral("已签收")});
        // State "1" marks the bill as returned, which the list shows as 退单.
        addBill({QStringLiteral("returned"), QStringLiteral("王五"), "0", "0", QString(), "1"});
        addBill({QStringLiteral("paid-returned"), QStringLiteral("张三"), "0", "1", QString(), "1"});
        addBill({QStringLiteral("deleted"), QStringLiteral("李四"), "1", "0"});
        addBill({QStringLiteral("deleted-paid-signed"), QStringLiteral("王五"), "1", "1", QStringLiteral("已签收")});
        // An unpaid bill whose shipment was refused still counts as open and appears in the
        // default list.
        addBill({QStringLiteral("open-refused"), QStringLiteral("王五"), "0", "0", QStringLiteral("已拒收")});
    }

    // Owns the window under test, and destroys it when the fixture ends.
    std::unique_ptr<sales::SalesListWindow> window;
};

TEST_F(SalesListWindowTest, OpensOnTheDefaultFilterWithTheTwelveColumnsAsWords)
{
    addBillsInEveryState();
    const QString goods = addGoods(QStringLiteral("饼干"), QStringLiteral("6901"));
    const QString bill = addBill({QStringLiteral("YH-2026315-1"), QStringLiteral("赵六"), "0", "0",
                                  QStringLiteral("已退货"), "0", QStringLiteral("加急"), QStringLiteral("2026-3-15")});
    addLine(bill, goods, QStringLiteral("2"), QStringLiteral("12.5"));
    addLine(bill, goods, QStringLiteral("1"), QStringLiteral("0.75"));
    addLine(bill, goods, QStringLiteral("5"), QStringLiteral("100"), QStringLiteral("1")); // returned: not counted
    open();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("销售列表"));
    EXPECT_EQ(control<QLabel>(window.get(), "窗口EX1")->text(), QStringLiteral("销售列表"));
    expectHeaderShowsDeclaredColumns(*window);

    // The default list leaves out deleted, paid and unpaid-signed bills, and shows the newest bill
    // first.
    EXPECT_EQ(listedNumbers(), (QStringList{"YH-2026315-1", "open-refused", "returned", "open-shipped", "open"}));
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共5条"));
    EXPECT_EQ(pageNumber(), QStringLiteral("1"));
    // Columns 4 and 5 sum the unreturned lines: quantity 2+1 gives 3 and amount 12.5+0.75 gives
    // 13.25. The returned line of 5 and 100 is left out. Warehouse 23, maker 1 and paid 0 are
    // shown as 总仓库, 超级管理员 and 未付.
    EXPECT_EQ(listCells(list()).first(),
              (QStringList{bill, "YH-2026315-1", "赵六", "3", "13.25", "2026-3-15", "总仓库", "超级管理员", "未付",
                           "已退货", "正常", "加急"}));
    const int returned = rowOf(QStringLiteral("returned"));
    EXPECT_EQ(list()->cell(returned, 11), QStringLiteral("退单"));
    // A bill with no lines still shows an amount, as 0.00.
    EXPECT_EQ(list()->cell(returned, 5), QStringLiteral("0.00")) << "exactly two decimals";
    // An empty shipping field shows as an empty cell, not as a word.
    EXPECT_EQ(list()->cell(rowOf(QStringLiteral("open")), 10), QString());

    auto* field = control<QComboBox>(window.get(), "组合框_分类");
    QStringList items;
    for (int i = 0; i < field->count(); ++i)
        items << field->itemText(i);
    // Only these seven fields can be searched. The combo starts with no field chosen, so a search
    // right after opening needs one typed.
    EXPECT_EQ(items.join(QLatin1Char('|')), QStringLiteral("id|单号|客户名称|销售日期|仓库|制单人|备注"));
    EXPECT_EQ(field->currentText(), QString()) << "no field chosen";
}

TEST_F(SalesListWindowTest, AmountsShowTwoDecimalsWithoutSeparators)
{
    const QString goods = addGoods(QStringLiteral("水"), QStringLiteral("6902"));
    struct Case {
        QStringList lineAmounts;
        const char* shown;
    };
    // Covers decimal sums that floats do not hold exactly (0.1+0.2 shows 0.30), a carry into six
    // digits with no separator, and a negative total.
    const Case cases[] = {
        {{"3"}, "3.00"},
        {{"8.5"}, "8.50"},
        {{"0.1", "0.2"}, "0.30"},
        {{"12345.6"}, "12345.60"},
        {{"99999.99", "0.01"}, "100000.00"},
        {{"-5.5"}, "-5.50"},
    };
    for (const Case& c : cases) {
        const QString bill = addBill({QStringLiteral("bill")});
        for (const QString& amount : c.lineAmounts)
            addLine(bill, goods, QStringLiteral("1"), amount);
    }
    open();
    QStringList shown;
    // The list shows the newest bill first, so reading it bottom to top gives the order the cases
    // were added.
    for (int r = list()->rowCount(); r >= 1; --r)
        shown << list()->cell(r, 5);
    QStringList expected;
    for (const Case& c : cases)
        expected << QString::fromUtf8(c.shown);
    EXPECT_EQ(shown, expected);
}

TEST_F(SalesListWindowTest, EachPresetFilterListsItsBillsAndStartKeepsTheFilterInForce)
{
    addBillsInEveryState();
    open();
    struct Case {
        const char* button;
        QStringList numbers;
    };
    // The deleted list ignores the paid flag. The paid list keeps returned paid bills. The signed
    // list needs paid and not deleted, so neither unpaid-signed nor deleted-paid-signed appears.
    // The returned list takes both paid states.
    const Case cases[] = {
        {"按钮_删除列表", {"deleted-paid-signed", "deleted"}},
        {"按钮_已付列表", {"paid-returned", "paid-signed", "paid"}},
        {"按钮_签收列表", {"paid-signed"}},
        {"按钮_返单1", {"paid-returned", "returned"}},
        {"按钮_首页刷新", {"open-refused", "returned", "open-shipped", "open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_EQ(listedNumbers(), c.numbers);
    }

    // 首页刷新 lists the default, but a search narrows the filter chosen last.
    press("按钮_已付列表");
    press("按钮_首页刷新");
    search(QStringLiteral("客户名称"), QStringLiteral("张三"));
    // Only 张三's two paid bills come back, from the paid filter and not from the default.
    EXPECT_EQ(listedNumbers(), (QStringList{"paid-returned", "paid"}));
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共2条"));
}

TEST_F(SalesListWindowTest, SearchNeedsBothFieldAndTextAndNarrowsTheFilter)
{
    addBill({QStringLiteral("YH-1"), QStringLiteral("张三"), "0", "0", QString(), "0", QStringLiteral("O'Brien 加急")});
    addBill({QStringLiteral("YH-2"), QStringLiteral("张三丰")});
    addBill({QStringLiteral("YH-12"), QStringLiteral("李四"), "0", "1"}); // paid: outside the default filter
    addBill({QStringLiteral("YH-3"), QStringLiteral("李四")});
    open();
    struct Case {
        QString field;
        QString text;
        QStringList numbers;
    };
    // A search with no field or no text leaves the default list. The name match is partial, so 张三
    // finds 张三丰 too. 单号 "1" also matches YH-12, but that bill is paid and filtered out.
    const Case cases[] = {
        {QString(), QStringLiteral("张三"), {"YH-3", "YH-2", "YH-1"}},
        {QStringLiteral("客户名称"), QString(), {"YH-3", "YH-2", "YH-1"}},
        {QStringLiteral("客户名称"), QStringLiteral("张三"), {"YH-2", "YH-1"}},
        {QStringLiteral("单号"), QStringLiteral("1"), {"YH-1"}},
        {QStringLiteral("备注"), QStringLiteral("O'Brien"), {"YH-1"}},
        {QStringLiteral("id"), QStringLiteral("4"), {"YH-3"}},
        // A column the combo does not offer lists nothing, as a rejected statement does.
        {QStringLiteral("状态"), QStringLiteral("0"), {}},
        {QStringLiteral("1=1 or 单号"), QStringLiteral("Y"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.field + QStringLiteral(" / ") + c.text).toStdString());
        search(c.field, c.text);
        EXPECT_EQ(listedNumbers(), c.numbers);
        // An empty result also empties the page label, to zero pages and zero rows.
        if (c.numbers.isEmpty()) {
            EXPECT_EQ(pageLabel(), QStringLiteral("第0页/共0页/共0条"));
        }
    }
}

TEST_F(SalesListWindowTest, ASearchThatFindsNothingSaysSoToAScreenReaderAndShowsNoMore)
{
    addBill({QStringLiteral("YH-1"), QStringLiteral("张三")});
    open();
    const QString nothing = QStringLiteral("没有找到记录");
    const QString earlier = QStringLiteral("一条先前的通知");
    // An announcement left pending beforehand shows whether the search spoke or kept quiet.
    ui::announce(earlier);
    search(QStringLiteral("客户名称"), QStringLiteral("张三"));
    ASSERT_EQ(listedNumbers(), QStringList{"YH-1"});
    // A search that finds rows leaves the earlier announcement in place, because the list itself
    // is read out.
    EXPECT_EQ(ui::pendingAnnouncement(), earlier) << "a search that finds rows is heard in the list";

    search(QStringLiteral("客户名称"), QStringLiteral("王五"));
    EXPECT_TRUE(listedNumbers().isEmpty());
    EXPECT_EQ(ui::pendingAnnouncement(), nothing);
    EXPECT_EQ(pageLabel(), QStringLiteral("第0页/共0页/共0条")) << "what is shown stays as it was";
}

// Pages hold eleven bills: 25 bills give pages of 11, 11 and 3. Page 2 starts at YH-14, after
// YH-25 to YH-15 on page 1.
TEST_F(SalesListWindowTest, PagesElevenBillsAndReopensOnThePageShownLast)
{
    addBills(25);
    open();
    EXPECT_EQ(listedNumbers().first(), QStringLiteral("YH-25"));
    press("按钮_尾");
    EXPECT_EQ(pageLabel(), QStringLiteral("第3页/共3页/共25条"));
    EXPECT_EQ(listedNumbers(), (QStringList{"YH-3", "YH-2", "YH-1"}));
    press("按钮_上");
    EXPECT_EQ(pageNumber(), QStringLiteral("2"));
    // The window is destroyed here, so showing page 2 on reopening means the page outlives the
    // instance.
    close();

    open();
    EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共3页/共25条"));
    EXPECT_EQ(listedNumbers().first(), QStringLiteral("YH-14"));
}

TEST_F(SalesListWindowTest, ReturnAndUndoReturnFlipTheBillAndAllItsLinesWithTheirLogRows)
{
    const QString goods = addGoods(QStringLiteral("饼干"), QStringLiteral("6901"));
    const QString other = addBill({QStringLiteral("YH-2026310-1"), QStringLiteral("李四")});
    const QString otherLine = addLine(other, goods, QStringLiteral("1"), QStringLiteral("1"));
    const QString bill = addBill({QStringLiteral("YH-2026311-2"), QStringLiteral("张三")});
    addLine(bill, goods, QStringLiteral("1"), QStringLiteral("1"));
    addLine(bill, goods, QStringLiteral("2"), QStringLiteral("2"));
    // Counting stock rows before and after shows that a return writes no stock movement.
    const QString stockBefore = scalar(QStringLiteral("select count(*) from 库存"));
    open();

    choose(rowOf(QStringLiteral("YH-2026311-2")));
    press("按钮_退单");
    // One question comes before the change, and the change follows, so the question was answered
    // with a go-ahead.
    EXPECT_EQ(messages.boxes, QList<Box>{question("退单后是可恢复的！是否继续。")});
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("状态"), bill), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(状态) from 销售明细 where 销售单id=?"), {bill}),
              QStringLiteral("1,1"));
    // Only the chosen bill's lines change: the other bill's line keeps state 0.
    EXPECT_EQ(field(QStringLiteral("销售明细"), QStringLiteral("状态"), otherLine), QStringLiteral("0"));
    EXPECT_EQ(list()->cell(rowOf(QStringLiteral("YH-2026311-2")), 11), QStringLiteral("退单")) << "relisted";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from 库存")), stockBefore) << "no stock row";

    // Again on the returned bill: nothing changes, but the log row is written all the same.
    choose(rowOf(QStringLiteral("YH-2026311-2")));
    press("按钮_退单");
    choose(rowOf(QStringLiteral("YH-2026311-2")));
    press("按钮_返单");
    EXPECT_EQ(messages.boxes.last(), question("返单后请注意库存金额变动！是否继续。"));
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("状态"), bill), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(状态) from 销售明细 where 销售单id=?"), {bill}),
              QStringLiteral("0,0"));
    EXPECT_EQ(list()->cell(rowOf(QStringLiteral("YH-2026311-2")), 11), QStringLiteral("正常"));

    // Each log row names the bill's id, number and customer in this fixed form, after the action's
    // word.
    const QString tail = QStringLiteral(",ID：") + bill + QStringLiteral("，YH-2026311-2,客户名称：张三的销售单信息！");
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", QStringLiteral("操作了,退单") + tail},
                                             {"超级管理员", QStringLiteral("操作了,退单") + tail},
                                             {"超级管理员", QStringLiteral("操作了,返单") + tail}}));
}

TEST_F(SalesListWindowTest, DeleteMovesABillToTheDeletedListAndRestoreBringsItBack)
{
    const QString bill = addBill({QStringLiteral("YH-7"), QStringLiteral("王五")});
    addBill({QStringLiteral("YH-8")});
    open();
    choose(rowOf(QStringLiteral("YH-7")));
    press("按钮_删除");
    EXPECT_EQ(messages.boxes, QList<Box>{question("删除后是可恢复的！是否继续。")});
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("删除"), bill), QStringLiteral("1"));
    EXPECT_EQ(listedNumbers(), QStringList{QStringLiteral("YH-8")});
    // A deleted bill is hidden from every other filter, whatever its other flags are.
    for (const char* other : {"按钮_已付列表", "按钮_签收列表", "按钮_返单1", "按钮_首页刷新"}) {
        press(other);
        EXPECT_FALSE(listedNumbers().contains(QStringLiteral("YH-7"))) << other;
    }

    press("按钮_删除列表");
    ASSERT_EQ(listedNumbers(), QStringList{QStringLiteral("YH-7")});
    // Cleared so that the restore's own question can be compared on its own.
    messages.boxes.clear();
    choose(1);
    press("按钮_删除恢复");
    // Restore asks with the delete's text, not a text of its own.
    EXPECT_EQ(messages.boxes, QList<Box>{question("删除后是可恢复的！是否继续。")}) << "the delete's question";
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("删除"), bill), QStringLiteral("0"));
    // After a restore the deleted list is run again, and here that leaves it empty.
    EXPECT_TRUE(listedNumbers().isEmpty()) << "the deleted list relisted";

    const QString tail = QStringLiteral(",ID：") + bill + QStringLiteral("，YH-7,客户名称：王五的销售单信息！");
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", QStringLiteral("操作了,删除销售单") + tail},
                                             {"超级管理员", QStringLiteral("操作了,恢复销售单") + tail}}));
}

TEST_F(SalesListWindowTest, AnUnconfirmedOrFailedChangeLeavesTheBillAsItWas)
{
    const QString bill = addBill({QStringLiteral("YH-1")});
    open();
    for (const char* button : {"按钮_退单", "按钮_返单", "按钮_删除", "按钮_删除恢复"}) {
        // 2 stands for the 取消 answer and 0 for a box closed without an answer. Either one must
        // stop each of the four actions.
        for (int answer : {2, 0}) { // 取消, or the box closed
            messages.kitAnswers = {answer};
            choose(1);
            press(button);
        }
    }
    // Eight declined questions leave state and deleted flag at 0 and write no log row.
    EXPECT_EQ(rows(QStringLiteral("select 状态, 删除 from 销售单")), (QList<QStringList>{{"0", "0"}}));
    EXPECT_TRUE(logRows().isEmpty());

    // When the log row cannot be written, the return fails as a whole, shows the error code in a
    // second box, and leaves both the stored state and the shown row unchanged.
    breakLogInserts();
    messages.boxes.clear();
    choose(1);
    press("按钮_退单");
    EXPECT_EQ(messages.boxes, (QList<Box>{question("退单后是可恢复的！是否继续。"), Box::kit("告警 :NO", "失败： 19")}));
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("状态"), bill), QStringLiteral("0"));
    EXPECT_EQ(list()->cell(1, 11), QStringLiteral("正常"));
}

TEST_F(SalesListWindowTest, WithoutASelectionEachActionRefusesInItsOwnKindOfBox)
{
    addBill({QStringLiteral("YH-1")});
    open();
    // 收款 and 退款 refuse with a plain warning box. The other actions use the kit box without an
    // icon.
    const auto kit = [](const char* text) { return Box::kit("告警 ！", QString::fromUtf8(text)); };
    const auto plain = [](const char* text) { return Box::plain("告警 ！", QString::fromUtf8(text), ui::Icon::Warning); };
    struct Case {
        const char* button;
        Box refusal;
    };
    const Case cases[] = {
        {"按钮_退单", kit("请选中需要操作的记录！")},
        {"按钮_返单", kit("请选中需要操作的记录！")},
        {"按钮_删除", kit("请选中需要删除的记录！")},
        {"按钮_删除恢复", kit("请选中需要恢复的记录！")},
        {"按钮_收款", plain("请选中需要收款的记录！")},
        {"按钮_退款", plain("请选中需要退款的记录！")},
        {"按钮_发货", kit("请先选中！,或该单已经被退单！")},
        {"按钮_动态列表", kit("请先选中！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        messages.boxes.clear();
        press(c.button);
        EXPECT_EQ(messages.boxes, QList<Box>{c.refusal});
        // A refusal opens no window, so no modal dialog stays behind.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(logRows().isEmpty());
}

// The row heard on entering the list by Tab is the row 收款 acts on, with no Space to select it.
TEST_F(SalesListWindowTest, TabIntoTheListSelectsTheCurrentRowAndPaymentOpensForIt)
{
    addBill({QStringLiteral("YH-1")});
    addBill({QStringLiteral("YH-2")});
    open();
    // The window is made active and events are run, so that focus reaches the list as it would on
    // screen.
    QApplication::setActiveWindow(window.get());
    settle();
    // The window opens with the focus in the list, on a selected row.
    ASSERT_TRUE(list()->hasFocus());
    // selectedRow is 1-based and the model index 0-based, hence the +1.
    EXPECT_EQ(list()->selectedRow(), list()->currentIndex().row() + 1);
    // The selection is cleared and focus moved to the widget before the list, so that the Tab
    // below must select the row itself.
    list()->clearSelection();
    QWidget* before = list()->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(list()->hasFocus());
    const int current = list()->currentIndex().row() + 1;
    ASSERT_GE(current, 1);
    EXPECT_EQ(list()->selectedRow(), current);
    // The bill the window will act on matches the number in the row that has the focus.
    EXPECT_EQ(window->selectedBill().billNumber(), list()->cell(current, 2));

    QString opened;
    // The payment window is modal, so withModal handles it while the press is still running.
    withModal([&] { press("按钮_收款"); },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  modal->close();
              });
    EXPECT_EQ(opened, QStringLiteral("PaymentWindow"));
    EXPECT_TRUE(messages.boxes.isEmpty()) << "no refusal for want of a selection";
}

TEST_F(SalesListWindowTest, ShipmentsRefuseAReturnedRowAndOpenModallyForAnyOther)
{
    addBill({QStringLiteral("YH-1")});
    addBill({QStringLiteral("YH-2"), QStringLiteral("张三"), "0", "0", QString(), "1"});
    open();
    choose(rowOf(QStringLiteral("YH-2")));
    press("按钮_发货");
    // A returned bill is refused for shipping with the same text as no selection at all.
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请先选中！,或该单已经被退单！"),
                     QStringLiteral("关闭"));

    choose(rowOf(QStringLiteral("YH-1")));
    QString opened;
    withModal([&] { press("按钮_发货"); },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  // The shipment window is a child of the list, so it blocks the list and not the
                  // other windows.
                  EXPECT_EQ(modal->parentWidget(), window.get());
                  modal->close();
              });
    EXPECT_EQ(opened, QStringLiteral("ShipmentWindow"));

    withModal([&] { press("按钮_动态列表"); },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  EXPECT_EQ(modal->parentWidget(), window.get());
                  modal->close();
              });
    EXPECT_EQ(opened, QStringLiteral("SaleLineWindow"));
}

TEST_F(SalesListWindowTest, ButtonsWithoutAHandlerAndADoubleClickDoNothing)
{
    addBill({QStringLiteral("YH-1")});
    open();
    choose(1);
    // 按钮_首页刷新1 and 按钮_退单1 are separate from 按钮_首页刷新 and 按钮_退单. These two, and a double-click on a
    // row, must change nothing.
    press("按钮_首页刷新1");
    press("按钮_退单1");
    doubleClickRow(list(), 1);
    // Runs the queued events, so that anything a click or double-click posted would already have
    // happened.
    settle();
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(logRows().isEmpty());
    // The bill keeps state 0, deleted flag 0 and an empty shipping field.
    EXPECT_EQ(rows(QStringLiteral("select 状态, 删除, 物流 from 销售单")), (QList<QStringList>{{"0", "0", ""}}));
}

TEST_F(SalesListWindowTest, NewSaleOpensSaleEntryBesideItInSaleModeWithoutAsking)
{
    open();
    press("按钮_搜索4");
    EXPECT_TRUE(messages.boxes.isEmpty());
    auto* entry = ui::loaded<sales::SaleEntryWindow>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mode(), sales::SaleEntryMode::NewSale);
    // Sale entry has no parent, so it is not closed with the list and is not blocked by it.
    EXPECT_EQ(entry->parentWidget(), nullptr) << "beside the list, not inside it";
    EXPECT_FALSE(entry->isModal());
    press("按钮_搜索4");
    // A second press brings the existing window forward, so one sale entry serves every press.
    EXPECT_EQ(ui::loaded<sales::SaleEntryWindow>(), entry) << "brought forward, not made twice";
    entry->close();
}

TEST_F(SalesListWindowTest, TheMenuEntryOpensTheSalesListModallyOverTheMainWindow)
{
    auto* main = new app::MainWindow(context);
    // The main window deletes itself on close, so the test never frees it.
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->buildFunctionMenu();
    main->show();
    auto* menu = control<QListWidget>(main, "列表框EX1");
    QString opened;
    withModal(
        [&] {
            // Item 1 of the function menu is the sales list, and it opens modally, so the click
            // runs inside withModal.
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, Qt::NoModifier,
                              menu->visualItemRect(menu->item(1)).center());
        },
        [&](QWidget* modal) {
            opened = modal->objectName();
            EXPECT_EQ(modal->parentWidget(), main);
            EXPECT_EQ(QApplication::activeModalWidget(), modal) << "the main window waits";
            // Window modality blocks only the main window, its parent, and leaves other top-level
            // windows usable.
            EXPECT_EQ(modal->windowModality(), Qt::WindowModal) << "over the main window only";
            modal->close();
        });
    EXPECT_EQ(opened, QStringLiteral("SalesListWindow"));
    main->close();
}

TEST_F(SalesListWindowTest, SaleEntryOutlivesTheListWithItsLinesAndStoresTheSaleAfterwards)
{
    const QString goods = addGoods(QStringLiteral("笔"), QStringLiteral("6903"));
    const QString member = addMember(QStringLiteral("赵六"));
    open();
    press("按钮_搜索4");
    // QPointer becomes null if sale entry is deleted, which lets the test see whether it outlived
    // the list.
    QPointer<sales::SaleEntryWindow> entry = ui::loaded<sales::SaleEntryWindow>();
    ASSERT_NE(entry, nullptr);
    entry->setCustomer(QStringLiteral("赵六"), member.toInt(), QString(), QString());
    entry->appendLine(goodsLine({goods, "6903", "笔", "大号", "箱", "2", "9.9", "100", "9.9", "19.8", ""}));
    // Stock decrement is turned off before the save.
    control<QCheckBox>(entry, "选择框_开启库存自减")->setChecked(false);

    close(); // the list goes as the operator closes it
    settle();
    ASSERT_FALSE(entry.isNull()) << "sale entry stays open";
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(control<ui::MultiColumnList>(entry, "超级列表框EX1")->rowCount(), 1) << "its line kept";

    // 按钮EX3 stores the sale after the list is gone: one bill for the member, with its single line.
    click(control<QPushButton>(entry, "按钮EX3"));
    EXPECT_EQ(rows(QStringLiteral("select 会员id from 销售单")), (QList<QStringList>{{member}}));
    EXPECT_EQ(rows(QStringLiteral("select 商品id, 数量, 金额 from 销售明细")),
              (QList<QStringList>{{goods, "2", "19.8"}}));
    entry->close();
}

TEST_F(SalesListWindowTest, TheListBlocksTheMainWindowOnlyAndTheWindowsItRaisesTakeInput)
{
    const QString paidBill = addBill({QStringLiteral("YH-1")});
    const QString otherBill = addBill({QStringLiteral("YH-2")});
    // Two payments belong to bills and one, with an empty bill id, to none. The ledger shows all
    // three until a bill narrows it.
    exec(QStringLiteral("insert into pay(销售单id,名称,时间,类型,付款方式,金额) values "
                        "(%1,'首付','2026-03-05','收入',25,'50'),(%2,'别单','2026-03-05','收入',25,'7'),"
                        "('','房租','2026-03-05','支出',25,'-12')")
             .arg(paidBill, otherBill));
    auto* main = new app::MainWindow(context);
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->buildFunctionMenu();
    main->show();
    auto* menu = control<QListWidget>(main, "列表框EX1");
    const auto menuPoint = [menu](int item) { return menu->visualItemRect(menu->item(item)).center(); };
    // Sale entry and the ledger opened from the menu first, as at work.
    for (int item : {0, 2})
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, Qt::NoModifier, menuPoint(item));
    QPointer<sales::SaleEntryWindow> entry = ui::loaded<sales::SaleEntryWindow>();
    QPointer<sales::LedgerWindow> ledger = ui::loaded<sales::LedgerWindow>();
    ASSERT_TRUE(entry && ledger);
    ASSERT_EQ(control<ui::MultiColumnList>(ledger, "超级列表框EX1")->rowCount(), 3) << "every payment";

    withModal([&] { QTest::mouseClick(menu->viewport(), Qt::LeftButton, Qt::NoModifier, menuPoint(1)); },
              [&](QWidget* list) {
                  ASSERT_EQ(list->objectName(), QStringLiteral("SalesListWindow"));
                  // The main window's menu takes no click: the goods window stays closed.
                  clickThroughWindow(menu->viewport(), menuPoint(3));
                  settle();
                  EXPECT_EQ(ui::loaded<catalog::GoodsWindow>(), nullptr) << "the main window is blocked";

                  auto* bills = control<ui::MultiColumnList>(list, "超级列表框EX1");
                  for (int r = 1; r <= bills->rowCount(); ++r)
                      if (bills->cell(r, 1) == paidBill)
                          releaseOnRow(bills, r);
                  // The list is modal over the main window, yet sale entry comes forward and takes
                  // a real click, as the spy's count shows.
                  click(control<QPushButton>(list, "按钮_搜索4"));
                  EXPECT_EQ(ui::loaded<sales::SaleEntryWindow>(), entry.data()) << "brought forward";
                  auto* deleteAll = control<QPushButton>(entry, "按钮_删除商品1");
                  QSignalSpy entryClicks(deleteAll, &QPushButton::clicked);
                  clickThroughWindow(deleteAll, deleteAll->rect().center());
                  EXPECT_EQ(entryClicks.count(), 1) << "sale entry takes input";

                  click(control<QPushButton>(list, "按钮_退款"));
                  EXPECT_EQ(ui::loaded<sales::LedgerWindow>(), ledger.data()) << "brought forward";
                  auto* payments = control<ui::MultiColumnList>(ledger, "超级列表框EX1");
                  ASSERT_EQ(payments->rowCount(), 1);
                  // 退款 shows the ledger narrowed to the chosen bill, so only its 首付 payment is
                  // listed.
                  EXPECT_EQ(payments->cell(1, 2), QStringLiteral("首付")) << "the selected bill's payments";
                  auto* first = control<QPushButton>(ledger, "按钮_首");
                  QSignalSpy ledgerClicks(first, &QPushButton::clicked);
                  clickThroughWindow(first, first->rect().center());
                  EXPECT_EQ(ledgerClicks.count(), 1) << "the ledger takes input";
                  // Closing the list ends withModal. Sale entry and the ledger must still be open
                  // afterwards.
                  list->close();
              });
    EXPECT_TRUE(entry && entry->isVisible());
    EXPECT_TRUE(ledger && ledger->isVisible());
    // Each window is closed only if its QPointer is not null, since a failed check above may have
    // left it deleted.
    if (entry)
        entry->close();
    if (ledger)
        ledger->close();
    main->close();
}

} // namespace
