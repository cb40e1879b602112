// Shipment records: the bill's records, add, modify and delete with their checks and log rows,
// the four shipping states written into the bill and into the sales list's row, and the
// courier button.

#include "sale_fixture.h"

#include "catalog/category_window.h"
#include "data/shipment_queries.h"
#include "sales/sales_list_window.h"
#include "sales/shipment_window.h"
#include "ui/multi_column_list.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

using namespace testing_support;

namespace {

// Drives ShipmentWindow against a test database. Each test starts with two bills, opens a
// SalesListWindow with the first bill's row selected, and builds the shipment window from that
// list's SelectedBill, with the list as its parent. Tests fill the courier combo and five edit
// boxes, press buttons by object name, and then check the boxes recorded in messages, the 物流 and
// 销售单 rows, the log rows and the sales list's cells. open() reuses an existing sales list, so a
// test can reset only the window and open it again on the same selection. The last group calls
// data::shipmentInsert directly to check the stored columns and their types.
class ShipmentWindowTest : public SaleTest {
protected:
    // member holds the first bill's 会员id as stored, so insert checks can compare against it.
    // otherBill shows that another bill's records and state stay apart.
    ShipmentWindowTest()
    {
        bill = addBill({QStringLiteral("YH-2026312-3"), QStringLiteral("张三")});
        member = field(QStringLiteral("销售单"), QStringLiteral("会员id"), bill);
        otherBill = addBill({QStringLiteral("YH-2026312-4"), QStringLiteral("李四")});
    }

    // The sales list with the bill chosen, as the operator leaves it to open the shipments.
    void openSalesList()
    {
        // Kept in a field so that a later open(), and the window's parent pointer, use this same
        // list.
        salesList = std::make_unique<sales::SalesListWindow>(context, nullptr);
        salesList->show();
        auto* rows = salesListRows();
        // Scans every row for the bill's id in column 1 and releases on the match, which selects
        // it. If the bill is not listed, nothing is selected.
        for (int r = 1; r <= rows->rowCount(); ++r)
            if (rows->cell(r, 1) == bill)
                releaseOnRow(rows, r);
    }
    void open()
    {
        // Only the first open builds the sales list, so after window.reset() a second open keeps
        // the same list and its current selection.
        if (!salesList)
            openSalesList();
        // The window gets the list's SelectedBill, which reads the list when asked, together with
        // the list as its parent widget.
        window = std::make_unique<sales::ShipmentWindow>(context, salesList->selectedBill(), salesList.get());
        window->show();
    }
    ui::MultiColumnList* salesListRows()
    {
        return control<ui::MultiColumnList>(salesList.get(), "超级列表框EX1");
    }
    ui::MultiColumnList* list() { return control<ui::MultiColumnList>(window.get(), "超级列表框EX1"); }
    QComboBox* courier() { return control<QComboBox>(window.get(), "组合框_分类"); }
    QLineEdit* box(const char* name) { return control<QLineEdit>(window.get(), name); }
    void press(const char* button) { click(control<QPushButton>(window.get(), button)); }
    // For an unknown name findText returns -1, and setCurrentIndex(-1) leaves no courier chosen.
    void chooseCourier(const QString& name) { courier()->setCurrentIndex(courier()->findText(name)); }
    // Overwrites all five boxes, the company name included, so no text from an earlier record or
    // case is left behind.
    void fill(const QString& courierName, const QString& tracking, const QString& receiver,
              const QString& phone, const QString& address, const QString& company)
    {
        chooseCourier(courierName);
        clearAndType(box("编辑框_单号"), tracking);
        clearAndType(box("编辑框_收件人"), receiver);
        clearAndType(box("编辑框_手机"), phone);
        clearAndType(box("编辑框_地址"), address);
        clearAndType(box("编辑框_公司名称"), company);
    }
    // The boxes the window shows.
    static Box question(const QString& text) { return Box::kit("告警 :", text, {"确认", "取消"}); }
    // The success box. question() gives the confirmation with 确认 and 取消, and a kitAnswers entry of
    // 2 picks 取消.
    static Box done() { return Box::kit("OK ！", "操作成功！"); }

    // Every required field is set, and only the company name is left empty, since the checks allow
    // it to be empty.
    void fillComplete()
    {
        fill(QStringLiteral("顺丰速运"), QStringLiteral("SF100200300"), QStringLiteral("王小二"),
             QStringLiteral("13800138000"), QStringLiteral("杭州市西湖区1号"), QString());
    }
    // Counts records of every bill, not only of the chosen one.
    QString shipmentCount() { return scalar(QStringLiteral("select count(*) from 物流")); }

    // Ids are kept as text, as the fixture returns them, so they compare directly with list cells
    // and query results.
    QString bill;
    QString member;
    QString otherBill;
    // Declared before window, so window is destroyed first, while its parent list still exists.
    std::unique_ptr<sales::SalesListWindow> salesList;
    std::unique_ptr<sales::ShipmentWindow> window;
};

TEST_F(ShipmentWindowTest, ListsOnlyTheBillsRecordsWithTheCourierNames)
{
    // Records 1 and 3 belong to the bill and record 2 to the other bill, so a list holding ids 1
    // and 3 shows the filter by bill.
    addShipment(bill, QStringLiteral("SF1"), 17, QStringLiteral("王小二"));
    addShipment(otherBill, QStringLiteral("ZT9"), 18, QStringLiteral("李四"));
    addShipment(bill, QStringLiteral("ZT2"), 18, QStringLiteral("王小二"));
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("物流信息"));
    EXPECT_EQ(window->size(), QSize(617, 446));
    QStringList titles;
    for (int c = 1; c <= list()->columnCount(); ++c)
        titles << list()->columnTitle(c);
    EXPECT_EQ(titles.join(QLatin1Char('|')), QStringLiteral("id|快递单号|快递公司|公司名称|联系人|联系电话|收货地址|时间"));
    // Courier ids 17 and 18 show as the names 顺丰速运 and 中通快递, and the empty company name stays an
    // empty cell.
    EXPECT_EQ(listCells(list()),
              (QList<QStringList>{{"1", "SF1", "顺丰速运", "", "王小二", "13900000000", "杭州市", "2026-03-02"},
                                  {"3", "ZT2", "中通快递", "", "王小二", "13900000000", "杭州市", "2026-03-02"}}));
    QStringList couriers;
    for (int i = 0; i < courier()->count(); ++i)
        couriers << courier()->itemText(i);
    EXPECT_EQ(couriers, (QStringList{"顺丰速运", "中通快递", "圆通速递", "中国邮政EMS"}));
    // A freshly opened window has no courier chosen, so an immediate add fails the field check.
    EXPECT_EQ(courier()->currentIndex(), -1) << "no courier chosen";
}

TEST_F(ShipmentWindowTest, AddStoresTheBillsMemberIdNumberAndTheShopsLocalDate)
{
    open();
    // Fourteen and twelve hours either side of UTC: at any moment one of the two local dates
    // differs from the UTC date.
    for (const char* zone : {"Pacific/Kiritimati", "Etc/GMT+12"}) {
        SCOPED_TRACE(zone);
        // ShopTimeZone sets the zone for this scope. The stored date must match
        // QDate::currentDate(), which is the local date and not the UTC one.
        ShopTimeZone shop(zone);
        messages.boxes.clear();
        // The apostrophe in the tracking number must reach the table and the log unchanged.
        fill(QStringLiteral("中通快递"), QStringLiteral("ZT'01"), QStringLiteral("王小二"), QStringLiteral("13800138000"),
             QStringLiteral("杭州市西湖区1号"), QString());
        press("按钮_确定");
        expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), QStringLiteral("关闭"));
        const QString id = scalar(QStringLiteral("select max(id) from 物流"));
        // 快递公司 stores the courier id, 18 for 中通快递, not the name. 会员id is copied from the bill.
        EXPECT_EQ(rows(QStringLiteral("select 会员id,销售单id,销售单单号,快递单号,快递公司,公司名称,联系人,联系电话,收货地址 "
                                      "from 物流 where id=?"),
                       {id}),
                  (QList<QStringList>{{member, bill, "YH-2026312-3", "ZT'01", "18", "", "王小二", "13800138000",
                                       "杭州市西湖区1号"}}));
        EXPECT_EQ(field(QStringLiteral("物流"), QStringLiteral("时间"), id), QDate::currentDate().toString(Qt::ISODate));
        // The list is loaded again after each add, and the new record is its last row.
        EXPECT_EQ(list()->cell(list()->rowCount(), 1), id) << "listed again";
    }
    // One add per time zone gives two rows.
    EXPECT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(box("编辑框_单号")->text(), QStringLiteral("ZT'01")) << "the fields keep their texts";
    // The add log names the bill's id and number together with the tracking number, so both rounds
    // write the same text.
    const QString text = QStringLiteral("操作了,增加物流,ID：") + bill + QStringLiteral(",单号：YH-2026312-3，快递单号：ZT'01,的物流信息！");
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", text}, {"超级管理员", text}}));
    // Adding records leaves the bill's 物流 state as it was.
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("物流"), bill), QString()) << "the state is not touched";
}

TEST_F(ShipmentWindowTest, AddAndModifyNeedEveryFieldButTheCompanyNameBeforeAnythingElse)
{
    addShipment(bill, QStringLiteral("SF1"), 17, QStringLiteral("王小二"));
    open();
    // Each case names the control left empty, either the courier combo or one of the required
    // boxes.
    struct Case {
        const char* missing;
    };
    // 编辑框_公司名称 is absent because it may be empty.
    const Case cases[] = {{"组合框_分类"}, {"编辑框_单号"}, {"编辑框_收件人"}, {"编辑框_手机"}, {"编辑框_地址"}};
    for (const Case& c : cases) {
        for (const char* button : {"按钮_确定", "按钮_修改"}) {
            SCOPED_TRACE(std::string(c.missing) + " " + button);
            fillComplete();
            // The combo is emptied by index -1 and the boxes by clear().
            if (QByteArray(c.missing) == "组合框_分类")
                courier()->setCurrentIndex(-1);
            else
                box(c.missing)->clear();
            messages.boxes.clear();
            // With no record selected, 修改 still shows the missing-field warning rather than the
            // selection one, so the fields are checked first.
            list()->clearSelection(); // the fields are checked before the selection
            press(button);
            expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请输入所有物流信息！"),
                             QStringLiteral("关闭"));
        }
    }
    // Neither button stored or logged anything. The one record comes from addShipment.
    EXPECT_EQ(shipmentCount(), QStringLiteral("1"));
    EXPECT_TRUE(logRows().isEmpty());

    // Without a selected record a modify is refused once the fields are complete.
    fillComplete();
    messages.boxes.clear();
    press("按钮_修改");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要修改物流信息的记录！"),
                     QStringLiteral("关闭"));
}

TEST_F(ShipmentWindowTest, AddNeedsABillSelectedInTheSalesList)
{
    open();
    // The selection is cleared after the window has opened and the add is still refused, so the
    // window asks the list when the button is pressed, not when it opens.
    salesListRows()->clearSelection();
    fillComplete();
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请在销售列表内选中需要增加物流信息的记录！"),
                     QStringLiteral("关闭"));
    EXPECT_EQ(shipmentCount(), QStringLiteral("0"));
}

TEST_F(ShipmentWindowTest, ClickingARecordCopiesItIntoTheFieldsAndChoosesTheCourierByItsExactName)
{
    addShipment(bill, QStringLiteral("SF1"), 17, QStringLiteral("王小二"));
    // A second courier named 顺丰, which 顺丰速运 begins with. Choosing by exact name must pick this one
    // for record 2.
    exec(QStringLiteral("insert into 类型(sid,name) values (16,'顺丰')"));
    addShipment(bill, QStringLiteral("SF2"), scalar(QStringLiteral("select max(id) from 类型")).toInt(),
                QStringLiteral("李四"));
    // A courier deleted from the dictionary since: the record shows no courier name.
    exec(QStringLiteral("insert into 类型(sid,name) values (16,'停运快递')"));
    const QString gone = scalar(QStringLiteral("select max(id) from 类型"));
    addShipment(bill, QStringLiteral("XX3"), gone.toInt(), QStringLiteral("赵六"));
    // Deleting the dictionary row leaves record 3 pointing at no courier.
    exec(QStringLiteral("delete from 类型 where id=") + gone);
    open();

    releaseOnRow(list(), 2);
    EXPECT_EQ(courier()->currentText(), QStringLiteral("顺丰")) << "not the first courier it begins";
    EXPECT_EQ(box("编辑框_单号")->text(), QStringLiteral("SF2"));
    EXPECT_EQ(box("编辑框_收件人")->text(), QStringLiteral("李四"));

    releaseOnRow(list(), 1);
    EXPECT_EQ(courier()->currentText(), QStringLiteral("顺丰速运"));
    EXPECT_EQ(box("编辑框_单号")->text(), QStringLiteral("SF1"));
    EXPECT_EQ(box("编辑框_收件人")->text(), QStringLiteral("王小二"));
    EXPECT_EQ(box("编辑框_手机")->text(), QStringLiteral("13900000000"));
    EXPECT_EQ(box("编辑框_地址")->text(), QStringLiteral("杭州市"));
    EXPECT_EQ(box("编辑框_公司名称")->text(), QString());

    // A courier is chosen beforehand to show whether a record with no courier name clears the
    // choice or keeps it.
    chooseCourier(QStringLiteral("圆通速递"));
    releaseOnRow(list(), 3);
    // Column 3 is the courier name, empty for the deleted courier.
    EXPECT_EQ(list()->cell(3, 3), QString());
    EXPECT_EQ(courier()->currentText(), QStringLiteral("圆通速递")) << "no courier of that name: the choice stays";
    EXPECT_EQ(box("编辑框_单号")->text(), QStringLiteral("XX3"));
    EXPECT_EQ(box("编辑框_收件人")->text(), QStringLiteral("赵六"));
}

TEST_F(ShipmentWindowTest, ModifyChangesTheSixFieldsOfTheSelectedRecordAndLogsTheBill)
{
    const QString record = addShipment(bill, QStringLiteral("SF1"), 17, QStringLiteral("王小二"));
    open();
    releaseOnRow(list(), 1);
    fill(QStringLiteral("圆通速递"), QStringLiteral("YT7"), QStringLiteral("李四"), QStringLiteral("13700000000"),
         QStringLiteral("宁波市"), QStringLiteral("禾丰贸易"));

    // Answer 2 is 取消: the first press asks and then changes nothing.
    messages.kitAnswers = {2};
    press("按钮_修改");
    EXPECT_EQ(field(QStringLiteral("物流"), QStringLiteral("快递单号"), record), QStringLiteral("SF1")) << "取消";

    messages.boxes.clear();
    press("按钮_修改");
    EXPECT_EQ(messages.boxes, QList<Box>{question("您确定要修改当前信息！是否继续。")}) << "no success box";
    // select * shows every column. The record keeps its id, member, bill id and bill number, and
    // only the six edited fields change, with 19 stored for 圆通速递.
    EXPECT_EQ(rows(QStringLiteral("select * from 物流")),
              (QList<QStringList>{{record, member, bill, "YH-2026312-3", "YT7", "19", "禾丰贸易", "李四", "13700000000",
                                   "宁波市", "2026-03-02"}}));
    EXPECT_EQ(list()->cell(1, 2), QStringLiteral("YT7")) << "listed again";
    // The modify log names the bill id, like the add log does.
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", QStringLiteral("操作了,修改物流,ID：") + bill
                                                                + QStringLiteral(",单号：YH-2026312-3，快递单号：YT7,的物流信息！")}}));
}

TEST_F(ShipmentWindowTest, DeleteRemovesTheSelectedRecordAndLogsItsId)
{
    // The bill starts as shipped, so the test can show that deleting a record leaves this state in
    // place.
    exec(QStringLiteral("update 销售单 set 物流='已发货' where id=") + bill);
    addShipment(bill, QStringLiteral("SF1"), 17, QStringLiteral("王小二"));
    const QString record = addShipment(bill, QStringLiteral("SF2"), 17, QStringLiteral("王小二"));
    open();
    // Nothing is selected yet, so the only box is the selection warning.
    press("按钮_删除");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要操作的记录！"), QStringLiteral("关闭"));

    messages.boxes.clear();
    releaseOnRow(list(), 2);
    press("按钮_删除");
    EXPECT_EQ(messages.boxes, QList<Box>{question("您确定要删除当前信息！是否继续。")}) << "no success box";
    // group_concat of the remaining tracking numbers is just SF1, so only record 2 was removed.
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(快递单号) from 物流")), QStringLiteral("SF1"));
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("物流"), bill), QStringLiteral("已发货"));
    // Unlike add and modify, the delete log names the record's id, and calls the bill number 销售单号.
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", QStringLiteral("操作了,删除物流,ID：") + record
                                                                + QStringLiteral(",销售单号：YH-2026312-3，快递单号：SF2,的物流信息！")}}));
}

// One entry per state button: the state it writes, the log verb, and the three texts the window
// shows for no records, for no selected bill and for the confirmation.
struct StateCase {
    const char* button;
    const char* state;
    const char* verb;
    const char* emptyList;
    const char* noBill;
    const char* question;
};

// Kept in button order. The tests pick them by index: 0 发货, 1 签收, 2 拒收, 3 退货.
const StateCase StateCases[] = {
    {"按钮_发货", "已发货", "物流发货", "物流信息为空，发货失败！", "请在销售列表内选中需要发货的记录！",
     "您确定要为当前信息发货！是否继续。"},
    {"按钮_签收", "已签收", "物流签收", "物流信息为空，签收失败！", "请在销售列表内选中需要签收的记录！",
     "您确定要为当前信息签收！是否继续。"},
    {"按钮_拒收", "已拒收", "物流拒收", "物流信息为空，修改失败！", "请在销售列表内选中需要拒收的记录！",
     "您确定要为当前信息拒收！是否继续。"},
    {"按钮_退货", "已退货", "物流退货", "物流信息为空，操作失败！", "请在销售列表内选中需要退货的记录！",
     "您确定要为当前信息退货！是否继续。"},
};

TEST_F(ShipmentWindowTest, EachStateNeedsRecordsAndABillSelectedInTheSalesList)
{
    open();
    // The bill is selected but has no records, and every button gives the empty-list warning, so
    // the record check comes before the bill check.
    for (const StateCase& c : StateCases) {
        SCOPED_TRACE(c.button);
        messages.boxes.clear();
        press(c.button);
        expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QString::fromUtf8(c.emptyList), QStringLiteral("关闭"));
    }
    // Only the shipment window is rebuilt. open() keeps the sales list, whose selection is then
    // cleared.
    window.reset();
    addShipment(bill, QStringLiteral("SF1"), 17, QStringLiteral("王小二"));
    open();
    salesListRows()->clearSelection();
    for (const StateCase& c : StateCases) {
        SCOPED_TRACE(c.button);
        messages.boxes.clear();
        press(c.button);
        expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QString::fromUtf8(c.noBill), QStringLiteral("关闭"));
    }
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("物流"), bill), QString());
}

TEST_F(ShipmentWindowTest, EachStateIsWrittenIntoTheBillAndAtOnceIntoTheSalesListsRow)
{
    addShipment(bill, QStringLiteral("SF1"), 17, QStringLiteral("王小二"));
    open();
    auto* salesRows = salesListRows();
    // A row of 0 here would mean openSalesList selected nothing.
    const int row = salesRows->selectedRow();
    ASSERT_NE(row, 0);
    QList<QStringList> expectedLog;
    // Every state from any other, 签收 after 拒收 included; each one twice writes it twice.
    for (const StateCase& c : {StateCases[2], StateCases[1], StateCases[0], StateCases[0], StateCases[3]}) {
        SCOPED_TRACE(c.button);
        messages.boxes.clear();
        press(c.button);
        EXPECT_EQ(messages.boxes, (QList<Box>{question(QString::fromUtf8(c.question)), done()}));
        EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("物流"), bill), QString::fromUtf8(c.state));
        // Column 10 of the sales list holds the shipping state. It changes right away, without the
        // list being loaded again.
        EXPECT_EQ(salesRows->cell(row, 10), QString::fromUtf8(c.state));
        // The state log names the bill's id and number but no tracking number.
        expectedLog << QStringList{QStringLiteral("超级管理员"), QStringLiteral("操作了,") + QString::fromUtf8(c.verb)
                                                                     + QStringLiteral(",ID：") + bill
                                                                     + QStringLiteral(",单号：YH-2026312-3，的发货信息！")};
    }
    EXPECT_EQ(logRows(), expectedLog);
    EXPECT_EQ(salesRows->rowCount(), 2) << "the row stays although the default filter would drop a signed bill";
    // The other bill's state stays empty, so only the selected bill is written.
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("物流"), otherBill), QString());
}

TEST_F(ShipmentWindowTest, AStateNotConfirmedOrFailedLeavesTheBillAndTheRowAsTheyWere)
{
    addShipment(bill, QStringLiteral("SF1"), 17, QStringLiteral("王小二"));
    open();
    const int row = salesListRows()->selectedRow();
    // Cancelling leaves a single question box and writes nothing.
    messages.kitAnswers = {2};
    press("按钮_签收");
    EXPECT_EQ(messages.boxes.size(), 1);

    // breakLogInserts makes the log insert fail. The bill's state is then not kept, and the row is
    // not changed either.
    breakLogInserts();
    messages.boxes.clear();
    press("按钮_签收");
    EXPECT_EQ(messages.boxes, (QList<Box>{question("您确定要为当前信息签收！是否继续。"), Box::kit("告警 :NO", "失败： 19")}));
    EXPECT_EQ(field(QStringLiteral("销售单"), QStringLiteral("物流"), bill), QString());
    EXPECT_EQ(salesListRows()->cell(row, 10), QString());
}

TEST_F(ShipmentWindowTest, TheCourierButtonOpensTheCategoryWindowAndTheComboStaysAsItWas)
{
    open();
    const int couriers = courier()->count();
    QString opened;
    // withModal runs the press and then hands the modal it opened to the check. The check adds a
    // courier to the dictionary while the category window is up.
    withModal([&] { press("按钮_增加"); },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  EXPECT_EQ(modal->parentWidget(), window.get());
                  exec(QStringLiteral("insert into 类型(sid,name) values (16,'韵达快递')"));
                  modal->close();
              });
    EXPECT_EQ(opened, QStringLiteral("CategoryWindow"));
    // The combo is filled only when the window is built, so the new courier appears after a reset
    // and a fresh open.
    EXPECT_EQ(courier()->count(), couriers) << "filled again only at the next opening";
    window.reset();
    open();
    EXPECT_EQ(courier()->count(), couriers + 1);
}

TEST_F(ShipmentWindowTest, TheTemplateAndPrintControlsDoNothing)
{
    addShipment(bill, QStringLiteral("SF1"), 17, QStringLiteral("王小二"));
    open();
    press("按钮_打印快递单");
    EXPECT_TRUE(messages.boxes.isEmpty());
    // The template combo stays empty, and the print button shows no box and writes no log.
    EXPECT_EQ(control<QComboBox>(window.get(), "组合框_模板")->count(), 0);
    EXPECT_TRUE(logRows().isEmpty());
}

// Each value lands in its own column, and the record is dated the shop's day.
class ShipmentStatements : public DatabaseTest {};

TEST_F(ShipmentStatements, TheInsertWritesEachValueIntoItsColumn)
{
    // A bill with member 7, so the insert has a member to copy.
    exec(QStringLiteral("insert into 销售单(id,单号,会员id) values (3,'YH-1',7)"));
    // shipmentInsert takes the bill id and number and then the six fields in the window's order,
    // with the courier id as an integer.
    ASSERT_TRUE(context.db.execute(data::shipmentInsert(
        3, QStringLiteral("YH-1"),
        {QStringLiteral("SF1"), 17, QStringLiteral("顺丰"), QStringLiteral("王小二"), QStringLiteral("13800138000"),
         QStringLiteral("西湖路 1 号")})));
    // The date is compared in SQL against date('now','localtime'). typeof shows that both ids and
    // the courier are stored as integers, not text.
    EXPECT_EQ(rows(QStringLiteral("select 会员id, 销售单id, 销售单单号, 快递单号, 快递公司, 公司名称, 联系人, 联系电话, "
                                  "收货地址, 时间 = date('now','localtime'), typeof(会员id), typeof(销售单id), "
                                  "typeof(快递公司) from 物流")),
              (QList<QStringList>{{QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("YH-1"), QStringLiteral("SF1"),
                                   QStringLiteral("17"), QStringLiteral("顺丰"), QStringLiteral("王小二"),
                                   QStringLiteral("13800138000"), QStringLiteral("西湖路 1 号"), QStringLiteral("1"),
                                   QStringLiteral("integer"), QStringLiteral("integer"), QStringLiteral("integer")}}));
}

// The record keeps the bill's member exactly as the bill holds it, and an empty id where the
// bill holds none or is gone.
TEST_F(ShipmentStatements, TheInsertCopiesTheBillsMemberAsStored)
{
    const struct {
        const char* stored; // the bill's 会员id as SQL; nullptr: no bill at all
        const char* kept;
        const char* type;
    } cases[] = {
        {"7", "7", "integer"}, {"0", "0", "integer"}, {"''", "", "text"}, {"null", "", "text"}, {nullptr, "", "text"},
    };
    // For '', null and a missing bill, the record's 会员id is an empty text value rather than SQL
    // null. 7 and 0 stay integers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no bill");
        // Both tables are emptied every round, so the single-row check sees only this case's
        // record.
        exec(QStringLiteral("delete from 物流"));
        exec(QStringLiteral("delete from 销售单"));
        if (c.stored)
            exec(QStringLiteral("insert into 销售单(id,单号,会员id) values (3,'YH-1',%1)").arg(QString::fromUtf8(c.stored)));
        // Every field after the courier id is empty, since only the member is checked here.
        ASSERT_TRUE(context.db.execute(data::shipmentInsert(3, QStringLiteral("YH-1"), {QStringLiteral("SF1"), 17, {}, {}, {}, {}})));
        EXPECT_EQ(rows(QStringLiteral("select 会员id, typeof(会员id) from 物流")),
                  (QList<QStringList>{{QString::fromUtf8(c.kept), QString::fromUtf8(c.type)}}));
    }
}

} // namespace
