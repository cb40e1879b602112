/*
 * Builds the sales tests' data and drives their windows. Members, goods, stock, bills, lines and
 * shipments are inserted straight through context.db, and each helper returns the new row's id as
 * text so later helpers can chain on it. addBill finds or creates the member it names. addLine and
 * addShipment copy the member id and bill number from the bill row they are given, so a bill must
 * exist before its lines or shipments. Windows are opened through shown or openSalesListOn and
 * then driven by keys sent to the focused widget, while WindowManager's filter, alive as long as
 * the fixture, hands activation back when a window closes.
 */
#include "sale_fixture.h"

#include "sales/sales_list_window.h"
#include "text/ini_file.h"
#include "ui/multi_column_list.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace testing_support {

WindowManager::WindowManager()
{
    // Installing on qApp routes every object's events through this filter; the destructor removes
    // it so no later event reaches a destroyed fixture.
    qApp->installEventFilter(this);
}

WindowManager::~WindowManager()
{
    qApp->removeEventFilter(this);
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event)
{
    // Only the Hide of a top-level window counts; a child widget hidden inside a window is not a
    // window and is passed over.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* closed = static_cast<QWidget*>(watched);
        // The parent's window is activated only while it is visible, so closing the last open
        // window activates nothing.
        if (closed->isWindow() && closed->parentWidget() && closed->parentWidget()->window()->isVisible())
            closed->parentWidget()->window()->activateWindow();
    }
    // Returning false lets the Hide event go on to the window, since the filter only watches.
    return false;
}

SaleTest::SaleTest() = default;

QString SaleTest::addMember(const QString& name, const QString& card, const QString& phone,
                                  const QString& address)
{
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 会员(name,会员卡号,手机,地址,注册时间) values (?,?,?,?,datetime('now'))"),
        {name, card, phone, address})));
    // The new member's id comes back as text because the other helpers and the SQL parameters take
    // strings.
    return QString::number(context.db.lastInsertId());
}

QString SaleTest::addGoods(const QString& name, const QString& barcode, const QString& stock,
                                 const QString& price)
{
    // Every goods item gets the same fixed 分类, 规格 and 单位 values; only the name and barcode vary.
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 商品列表(name,分类,规格,条形码,单位) values (?,9,12,?,4)"), {name, barcode})));
    const QString id = QString::number(context.db.lastInsertId());
    // An empty stock skips the 库存 row, so price is used only when stock is given and the goods
    // then have no stock at all.
    if (!stock.isEmpty()) {
        EXPECT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into 库存(商品id,数量,单价,入库时间) values (?,?,?,datetime('now'))"),
            {id, stock, price})));
    }
    return id;
}

data::SaleLine goodsLine(const QStringList& cells)
{
    // Columns are counted from 1 as in the header, so number(6) reads cells.value(5), the 数量 cell;
    // the parse result is dereferenced, so cells 6 to 10 must hold numbers it accepts.
    const auto number = [&cells](int column) { return *text::Decimal::parse(cells.value(column - 1)); };
    // The struct takes the cells out of display order: id, then 商品名称, the five numbers, 备注 (cell
    // 11), and after those 条形码, 规格 and 单位.
    return {cells.value(0).toLongLong(), cells.value(2), number(6), number(7), number(8), number(9), number(10),
            cells.value(10), cells.value(1), cells.value(3), cells.value(4)};
}

sales::SaleEntryWindow* SaleTest::openSaleEntry(sales::SaleEntryMode mode)
{
    // With no parent the window is top-level, and shown sets delete-on-close, so the returned
    // pointer dangles once the window is closed.
    return shown(new sales::SaleEntryWindow(context, mode, nullptr));
}

void SaleTest::setSetting(const QString& key, const QString& value)
{
    // A fresh IniFile is made on every call, so a write is seen by the next read or by any window
    // that reads the file afterwards.
    text::IniFile(context.settingsPath()).write(QStringLiteral("xiaoshou"), key, value);
}

QString SaleTest::setting(const QString& key)
{
    return text::IniFile(context.settingsPath()).read(QStringLiteral("xiaoshou"), key);
}

ui::MultiColumnList* SaleTest::lineList(QWidget* entry)
{
    return control<ui::MultiColumnList>(entry, "超级列表框EX1");
}

ui::MultiColumnList* SaleTest::totalsStrip(QWidget* entry)
{
    return control<ui::MultiColumnList>(entry, "超级列表框EX2");
}

QString SaleTest::addBill(const BillRow& bill)
{
    // The bill's member, by name: the one there is, or a new one.
    const QString memberName = bill.member.isEmpty() ? QStringLiteral("张三") : bill.member;
    // An empty result is taken to mean no member has that name, and one is then added; a second
    // bill for the same name reuses the first member.
    QString member = scalar(QStringLiteral("select id from 会员 where name=?"), {memberName});
    if (member.isEmpty())
        member = addMember(memberName, {}, QStringLiteral("13800000000"), QStringLiteral("杭州"));
    // 仓库 and 制单人 are fixed at 23 and 1 for every bill.
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 销售单(单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态) "
                       "values (?,?,?,23,1,?,?,?,?,?)"),
        {bill.number, member, bill.date, bill.deleted, bill.paid, bill.shipping, bill.remark, bill.state})));
    // The id is read back as max(id), which is the bill just inserted as long as ids only grow.
    return scalar(QStringLiteral("select max(id) from 销售单"));
}

void SaleTest::addBills(int count)
{
    // Numbers run from 1, so count 3 gives YH-1, YH-2 and YH-3, all for the default member, who is
    // added once and then found by name.
    for (int i = 1; i <= count; ++i)
        addBill({QStringLiteral("YH-%1").arg(i)});
}

QString SaleTest::addLine(const QString& billId, const QString& goodsId, const QString& quantity,
                           const QString& amount, const QString& state)
{
    // The insert…select copies 会员id, id and 单号 from the bill; 单价, 折扣率 and 折后单价 are fixed, so the
    // amount is whatever the caller passes, not quantity times price.
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 销售明细(会员id,销售单id,单号,商品id,数量,单价,折扣率,折扣后单价,金额,备注,状态,时间) "
                       "select 会员id, id, 单号, ?, ?, '1', '100', '1', ?, '', ?, '2026-03-01' from 销售单 where id=?"),
        {goodsId, quantity, amount, state, billId})));
    return scalar(QStringLiteral("select max(id) from 销售明细"));
}

QString SaleTest::addShipment(const QString& billId, const QString& trackingNumber, int courierId,
                               const QString& receiver)
{
    EXPECT_TRUE(context.db.execute(data::Sql(
        QStringLiteral("insert into 物流(会员id,销售单id,销售单单号,快递单号,快递公司,公司名称,联系人,联系电话,收货地址,时间) "
                       "select 会员id, id, 单号, ?, ?, '', ?, '13900000000', '杭州市', '2026-03-02' from 销售单 where id=?"),
        {trackingNumber, courierId, receiver, billId})));
    return scalar(QStringLiteral("select max(id) from 物流"));
}

QString SaleTest::field(const QString& table, const QString& column, const QString& id)
{
    // Table and column are spliced into the text and only the id is bound, so callers pass literal
    // names.
    return scalar(QStringLiteral("select %1 from %2 where id=?").arg(column, table), {id});
}

std::unique_ptr<sales::SalesListWindow> SaleTest::openSalesListOn(const QString& billId)
{
    // The list has no parent and belongs to the returned unique_ptr, not to delete-on-close.
    auto salesList = std::make_unique<sales::SalesListWindow>(context, nullptr);
    salesList->show();
    // A paid bill is listed only under the Paid filter, so the filter must be switched first or
    // its row is never found below.
    if (field(QStringLiteral("销售单"), QStringLiteral("是否付款"), billId) == QStringLiteral("1"))
        salesList->showFilter(data::SalesFilter::Paid);
    auto* rows = control<ui::MultiColumnList>(salesList.get(), "超级列表框EX1");
    // Rows count from 1 and column 1 holds the bill id; releasing on the matching row chooses it
    // as a click would.
    for (int r = 1; r <= rows->rowCount(); ++r)
        if (rows->cell(r, 1) == billId)
            releaseOnRow(rows, r);
    // When no row matched, nothing was chosen and this expectation fails with its message.
    EXPECT_EQ(QString::number(salesList->selectedBill().id()), billId) << "the bill is chosen in the sales list";
    return salesList;
}

void SaleTest::setListSearch(QWidget* window, const QString& typedColumn, const QString& text)
{
    auto* column = control<QComboBox>(window, "组合框_分类");
    // Clearing the index and the edit text drops any earlier choice, so typing leaves exactly
    // typedColumn, even text that is not one of the items.
    column->setCurrentIndex(-1);
    column->setEditText(QString());
    typeInto(column, typedColumn);
    clearAndType(control<QLineEdit>(window, "编辑框_内容"), text);
}

QWidget* activated(QWidget* window)
{
    // qWaitFor keeps processing events until the window is active or its timeout passes; on
    // timeout the expectation fails, but the window is still returned.
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        << window->objectName().toStdString() << " never became active";
    return window;
}

QWidget* focused()
{
    QWidget* w = QApplication::focusWidget();
    // With no focus widget this is reported and null is returned, so press and typeKeys then send
    // nothing.
    EXPECT_NE(w, nullptr) << "nothing has the keyboard focus";
    return w;
}

void press(int key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* w = focused())
        QTest::keyClick(w, Qt::Key(key), modifiers);
}

void typeKeys(const QString& text)
{
    if (QWidget* w = focused())
        typeInto(w, text);
}

} // namespace testing_support
