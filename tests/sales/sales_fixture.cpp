/*
 * Seeds the database for the sales-window tests with plain SQL inserts into the member, goods,
 * bill, line and shipment tables, and drives the sales list to a chosen bill. Each add method
 * reads back max(id) of its table after the insert and returns that as the new row's id. A bill
 * needs its member, which addBill creates on demand. A line or shipment copies its member id and
 * bill number from an existing bill, so the bill must be added first. openSalesListOn picks the
 * filter from the bill's paid flag, then looks through the rows for its id.
 */
#include "sales_fixture.h"

#include "sales/sales_list_window.h"
#include "ui/multi_column_list.h"

#include <QComboBox>
#include <QLineEdit>

namespace testing_support {

QString SalesTest::addMember(const QString& name)
{
    // A name that is already stored returns that member's id, so repeated calls with one name
    // never make a second member.
    const QString existing = scalar(QStringLiteral("select id from 会员 where name=?"), {name});
    if (!existing.isEmpty())
        return existing;
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 会员(name,手机,地址,注册时间) values (?,'13800000000','杭州',datetime('now'))"),
        {name})));
    return scalar(QStringLiteral("select max(id) from 会员"));
}

QString SalesTest::addGoods(const QString& name, const QString& barcode)
{
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 商品列表(name,分类,规格,条形码,单位,备注) values (?,9,12,?,4,'')"),
        {name, barcode})));
    return scalar(QStringLiteral("select max(id) from 商品列表"));
}

QString SalesTest::addBill(const BillRow& bill)
{
    // A bill with no member name goes to 张三, who is added only the first time.
    const QString member = addMember(bill.member.isEmpty() ? QStringLiteral("张三") : bill.member);
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 销售单(单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态) "
                       "values (?,?,?,23,1,?,?,?,?,?)"),
        {bill.number, member, bill.date, bill.deleted, bill.paid, bill.shipping, bill.remark, bill.state})));
    return scalar(QStringLiteral("select max(id) from 销售单"));
}

void SalesTest::addBills(int count)
{
    // Numbers start at 1: a count of 3 gives YH-1, YH-2 and YH-3.
    for (int i = 1; i <= count; ++i)
        addBill({QStringLiteral("YH-%1").arg(i)});
}

QString SalesTest::addLine(const QString& billId, const QString& goodsId, const QString& quantity,
                           const QString& amount, const QString& state)
{
    // The insert-select copies the member and number from the bill. An unknown billId inserts
    // nothing, and max(id) then names an older line.
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 销售明细(会员id,销售单id,单号,商品id,数量,单价,折扣率,折扣后单价,金额,备注,状态,时间) "
                       "select 会员id, id, 单号, ?, ?, '1', '100', '1', ?, '', ?, '2026-03-01' from 销售单 where id=?"),
        {goodsId, quantity, amount, state, billId})));
    return scalar(QStringLiteral("select max(id) from 销售明细"));
}

QString SalesTest::addShipment(const QString& billId, const QString& trackingNumber, int courierId,
                               const QString& receiver)
{
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 物流(会员id,销售单id,销售单单号,快递单号,快递公司,公司名称,联系人,联系电话,收货地址,时间) "
                       "select 会员id, id, 单号, ?, ?, '', ?, '13900000000', '杭州市', '2026-03-02' from 销售单 where id=?"),
        {trackingNumber, courierId, receiver, billId})));
    return scalar(QStringLiteral("select max(id) from 物流"));
}

QString SalesTest::field(const QString& table, const QString& column, const QString& id)
{
    // The table and column are pasted into the statement text and only the id is bound, so both
    // must be literal names.
    return scalar(QStringLiteral("select %1 from %2 where id=?").arg(column, table), {id});
}

std::unique_ptr<sales::SalesListWindow> SalesTest::openSalesListOn(const QString& billId)
{
    auto salesList = std::make_unique<sales::SalesListWindow>(context, nullptr);
    salesList->show();
    // A paid bill is outside the list's first filter, so the paid filter is shown before the rows
    // are searched.
    if (field(QStringLiteral("销售单"), QStringLiteral("是否付款"), billId) == QStringLiteral("1"))
        salesList->showFilter(data::SalesFilter::Paid);
    auto* rows = control<ui::MultiColumnList>(salesList.get(), "超级列表框EX1");
    for (int r = 1; r <= rows->rowCount(); ++r)
        if (rows->cell(r, 1) == billId)
            releaseOnRow(rows, r);
    EXPECT_EQ(salesList->selectedBill().id(), billId) << "the bill is chosen in the sales list";
    return salesList;
}

void SalesTest::setListSearch(QWidget* window, const QString& typedColumn, const QString& text)
{
    auto* column = control<QComboBox>(window, "组合框_分类");
    // Clearing the index and the edit text first makes the typed column replace any earlier choice
    // instead of extending it.
    column->setCurrentIndex(-1);
    column->setEditText(QString());
    typeInto(column, typedColumn);
    clearAndType(control<QLineEdit>(window, "编辑框_内容"), text);
}

} // namespace testing_support
