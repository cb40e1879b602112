/*
 * Runs the sales list. The constructor lays out the search panel and its buttons, then lists the
 * start filter through the pager. filterQuery_ holds the preset filter listed last, and
 * searchSales narrows that query rather than the pager's start query. All four flag changes
 * (return, undo return, delete, restore) go through changeBill and differ only in their
 * BillAction. The launchers check the selection where they need one and hand each window a
 * SelectedBill that reads this list's selected row whenever asked.
 */
#include "sales/sales_list_window.h"

#include "sales/ledger_window.h"
#include "sales/payment_window.h"
#include "sales/sale_entry_window.h"
#include "sales/sale_line_window.h"
#include "sales/shipment_window.h"
#include "sales/standing_windows.h"
#include "sales/state_words.h"
#include "text/decimal.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"
#include "ui/record_actions.h"
#include "ui/window_loader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace sales {
namespace {

// Title of every warning and refusal box shown by this window.
const QString Alarm = QStringLiteral("告警 ！");

// Only the exact stored text "1" reads as 已付; anything else reads as 未付, including the empty text
// and "1.0".
QString paidWord(const QString& stored)
{
    return stored == QStringLiteral("1") ? QStringLiteral("已付") : QStringLiteral("未付");
}

// The shown amount is whatever text::Decimal reads from the stored text, fixed to two decimals by
// toFixed.
QString amountWithTwoDecimals(const QString& stored)
{
    return text::Decimal::read(stored).toFixed(2);
}

// Each entry gives the header, a width and the stored column that fills it, plus an optional
// formatter for the shown text. The 物流状态 column is filled from 物流, which is the name SelectedBill
// uses to read and write the shipping state.
ui::ListColumns salesListColumns()
{
    ui::ListColumns columns{{QStringLiteral("id"), 45, QStringLiteral("id")},
            {QStringLiteral("单号"), 100, QStringLiteral("单号")},
            {QStringLiteral("客户名称"), 100, QStringLiteral("客户名称")},
            {QStringLiteral("数量"), 50, QStringLiteral("数量")},
            {QStringLiteral("金额"), 55, QStringLiteral("金额"), amountWithTwoDecimals},
            {QStringLiteral("销售日期"), 70, QStringLiteral("销售日期")},
            {QStringLiteral("仓库"), 70, QStringLiteral("仓库")},
            {QStringLiteral("制单人"), 55, QStringLiteral("制单人")},
            {QStringLiteral("是否付款"), 60, QStringLiteral("是否付款"), paidWord},
            {QStringLiteral("物流状态"), 60, QStringLiteral("物流")},
            {QStringLiteral("状态"), 60, QStringLiteral("状态"), returnStateWord},
            {QStringLiteral("备注"), 150, QStringLiteral("备注")}};
    // Rows are keyed by id, which key(row) and selectedKey read. keepingNumbers names 金额 and 状态,
    // the two columns SelectedBill reads back through number() even though they are shown
    // formatted.
    return columns.keyedBy(QStringLiteral("id")).keepingNumbers({QStringLiteral("金额"), QStringLiteral("状态")});
}

} // namespace

// One of the four flag changes of a bill: its statements, the words of its log text, its
// question and its no-selection text.
struct SalesListWindow::BillAction {
    // One of the data::bill...Statements functions, given the selected row's key.
    data::Script (*statements)(data::RecordId billId);
    // Set into the log text between 操作了, and the bill's id.
    QString logVerb;
    QString question;
    QString noSelection;
};

// The controls are built before any listing. The start query is then both remembered as the filter
// in force and given to the pager as its 首页刷新 query before the first list.
SalesListWindow::SalesListWindow(data::AppContext& context, QWidget* parent)
    : ui::ListWindow(context, parent, "SalesListWindow", QStringLiteral("销售单列表"), salesListColumns())
{
    buildControls();

    filterQuery_ = data::salesListStartQuery();
    pager()->setStartQuery(filterQuery_);
    pager()->list(filterQuery_);
}

void SalesListWindow::buildControls()
{
    // The panel's searchable columns and page layout come from the data layer, so the search field
    // only offers columns that salesListSearchQuery knows.
    addSearchPanel({QStringLiteral("信息搜索"), data::salesListSearchColumns(), data::salesListPageLayout()});

    // The last two arguments place each button on the panel's grid by row and column. Object names
    // and captions differ for several buttons; the connections below go by the local variables.
    QPushButton* newSale = panelButton("按钮_搜索4", QStringLiteral("新建销售"), 0, 0);
    QPushButton* search = panelButton("按钮_搜索3", QStringLiteral("搜索"), 0, 2);
    panelButton("按钮_首页刷新1", QStringLiteral("货单修改"), 1, 0); // does nothing
    QPushButton* start = panelButton("按钮_首页刷新", QStringLiteral("首页刷新"), 1, 1);
    QPushButton* collect = panelButton("按钮_收款", QStringLiteral("收款"), 2, 0);
    QPushButton* returned = panelButton("按钮_退单", QStringLiteral("退单"), 2, 1);
    QPushButton* ship = panelButton("按钮_发货", QStringLiteral("快递物流"), 2, 2);
    QPushButton* payments = panelButton("按钮_退款", QStringLiteral("收款明细"), 3, 0);
    QPushButton* undoReturn = panelButton("按钮_返单", QStringLiteral("返单"), 3, 1);
    panelButton("按钮_退单1", QStringLiteral("备注"), 3, 2); // does nothing
    QPushButton* lines = panelButton("按钮_动态列表", QStringLiteral("货单列表"), 4, 0);
    QPushButton* returnedList = panelButton("按钮_返单1", QStringLiteral("退单列表"), 4, 1);
    QPushButton* restore = panelButton("按钮_删除恢复", QStringLiteral("删除恢复"), 4, 2);
    QPushButton* paidList = panelButton("按钮_已付列表", QStringLiteral("已付列表"), 5, 0);
    QPushButton* signedList = panelButton("按钮_签收列表", QStringLiteral("已付签收"), 5, 1);
    QPushButton* deletedList = panelButton("按钮_删除列表", QStringLiteral("删除列表"), 5, 2);
    // arrangeSearchPanel adds the panel's own delete button, and it is wired to deleteBill below.
    QPushButton* remove = arrangeSearchPanel(QStringLiteral("销售列表"));

    connect(search, &QPushButton::clicked, this, &SalesListWindow::searchSales);
    connect(start, &QPushButton::clicked, this, &SalesListWindow::listStart);
    // Each preset filter replaces filterQuery_, so later searches narrow that filter.
    connect(deletedList, &QPushButton::clicked, this, [this] { showFilter(data::SalesFilter::Deleted); });
    connect(paidList, &QPushButton::clicked, this, [this] { showFilter(data::SalesFilter::Paid); });
    connect(signedList, &QPushButton::clicked, this,
            [this] { showFilter(data::SalesFilter::PaidAndSigned); });
    connect(returnedList, &QPushButton::clicked, this, [this] { showFilter(data::SalesFilter::Returned); });
    connect(returned, &QPushButton::clicked, this, &SalesListWindow::returnBill);
    connect(undoReturn, &QPushButton::clicked, this, &SalesListWindow::undoReturnBill);
    connect(remove, &QPushButton::clicked, this, &SalesListWindow::deleteBill);
    connect(restore, &QPushButton::clicked, this, &SalesListWindow::restoreBill);
    connect(newSale, &QPushButton::clicked, this, &SalesListWindow::newSale);
    connect(collect, &QPushButton::clicked, this, &SalesListWindow::collectPayment);
    connect(payments, &QPushButton::clicked, this, &SalesListWindow::showPayments);
    connect(ship, &QPushButton::clicked, this, &SalesListWindow::openShipments);
    connect(lines, &QPushButton::clicked, this, &SalesListWindow::openSaleLines);
}

SelectedBill SalesListWindow::selectedBill() const
{
    return SelectedBill(this);
}

// The search starts from filterQuery_, so a search after 已付列表 looks only among paid bills.
void SalesListWindow::searchSales()
{
    pager()->search(data::salesListSearchQuery(filterQuery_, ui::editText(searchField()),
                                              searchText()->text()));
}

// filterQuery_ is left alone. For example, after 删除列表 and then 首页刷新, the list shows the start
// query, but a search still looks among deleted bills.
void SalesListWindow::listStart()
{
    pager()->listStart();
}

void SalesListWindow::showFilter(data::SalesFilter filter)
{
    filterQuery_ = data::salesListFilterQuery(filter);
    pager()->list(filterQuery_);
}

// changeSelectedRow gets three things: the refusal for no selection, a builder called with the
// selected row, and the confirmation question. The builder reads the id through key(row) and the
// bill number and customer name from the row's cells. For example, returning bill 7 logs
// 操作了,退单,ID：7，<单号>,客户名称：<name>的销售单信息！.
void SalesListWindow::changeBill(const BillAction& action)
{
    changeSelectedRow({{Alarm, action.noSelection}, [this, &action](int row) -> Change {
                           const data::RecordId id = key(row);
                           return {action.statements(id),
                                   QStringLiteral("操作了,") + action.logVerb + QStringLiteral(",ID：") + QString::number(id)
                                       + QStringLiteral("，") + cell(row, QStringLiteral("单号"))
                                       + QStringLiteral(",客户名称：") + cell(row, QStringLiteral("客户名称"))
                                       + QStringLiteral("的销售单信息！")};
                       }, action.question});
}

void SalesListWindow::returnBill()
{
    changeBill({data::billReturnStatements, QStringLiteral("退单"), QStringLiteral("退单后是可恢复的！是否继续。"),
                QStringLiteral("请选中需要操作的记录！")});
}

void SalesListWindow::undoReturnBill()
{
    changeBill({data::billUndoReturnStatements, QStringLiteral("返单"),
                QStringLiteral("返单后请注意库存金额变动！是否继续。"), QStringLiteral("请选中需要操作的记录！")});
}

void SalesListWindow::deleteBill()
{
    changeBill({data::billDeleteStatements, QStringLiteral("删除销售单"),
                QStringLiteral("删除后是可恢复的！是否继续。"), QStringLiteral("请选中需要删除的记录！")});
}

void SalesListWindow::restoreBill()
{
    // The question is the delete's.
    changeBill({data::billRestoreStatements, QStringLiteral("恢复销售单"),
                QStringLiteral("删除后是可恢复的！是否继续。"), QStringLiteral("请选中需要恢复的记录！")});
}

void SalesListWindow::newSale()
{
    openSaleEntry();
}

// Only this check guards payment entry; PaymentWindow reads the bill through the SelectedBill it
// is given.
void SalesListWindow::collectPayment()
{
    if (!selectedBill().isSelected()) {
        ui::plainBox(this, Alarm, QStringLiteral("请选中需要收款的记录！"), ui::Icon::Warning);
        return;
    }
    openPaymentEntry();
}

void SalesListWindow::showPayments()
{
    if (!selectedBill().isSelected()) {
        ui::plainBox(this, Alarm, QStringLiteral("请选中需要退款的记录！"), ui::Icon::Warning);
        return;
    }
    openLedger();
}

void SalesListWindow::openShipments()
{
    const SelectedBill bill = selectedBill();
    // A bill whose stored 状态 number is 1 is refused as returned. The window keeps a copy of the
    // SelectedBill, which still reads this list's row later.
    if (!bill.isSelected() || bill.isReturned()) {
        ui::refuse(this, {Alarm, QStringLiteral("请先选中！,或该单已经被退单！")});
        return;
    }
    ui::loadModal<ShipmentWindow>([&] { return new ShipmentWindow(context(), bill, this); });
}

void SalesListWindow::openSaleLines()
{
    const SelectedBill bill = selectedBill();
    // Unlike shipments, returned bills are let through to their lines.
    if (!bill.isSelected()) {
        ui::refuse(this, {Alarm, QStringLiteral("请先选中！")});
        return;
    }
    ui::loadModal<SaleLineWindow>([&] { return new SaleLineWindow(context(), bill, this); });
}

void SalesListWindow::openSaleEntry()
{
    // No parent: sale entry outlives this window with its lines, and takes input beside it.
    ui::loadBeside<SaleEntryWindow>([this] { return new SaleEntryWindow(context(), SaleEntryMode::NewSale, nullptr); });
}

// selectedBill() is called inside the factory, so the window gets this list at the moment it is
// made.
void SalesListWindow::openPaymentEntry()
{
    ui::loadModal<PaymentWindow>([this] { return new PaymentWindow(context(), selectedBill(), this); });
}

void SalesListWindow::openLedger()
{
    // The ledger already open from the menu is brought forward on the selected bill's payments.
    if (LedgerWindow* open = standingLedger()) {
        open->showBill(selectedBill());
        ui::bringForward(open);
        return;
    }
    ui::loadModal<LedgerWindow>([this] { return new LedgerWindow(context(), selectedBill(), this); });
}

} // namespace sales
