#include "sales/sales_list_window.h"

#include "data/change_script.h"
#include "sales/ledger_window.h"
#include "sales/list_panel.h"
#include "sales/payment_window.h"
#include "sales/sale_entry_window.h"
#include "sales/sale_line_window.h"
#include "sales/shipment_window.h"
#include "sales/state_words.h"
#include "text/decimal.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/list_fill.h"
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

const QString Alarm = QStringLiteral("告警 ！");

QString paidWord(const QString& stored)
{
    return stored == QStringLiteral("1") ? QStringLiteral("已付") : QStringLiteral("未付");
}

QString amountWithTwoDecimals(const QString& stored)
{
    return text::Decimal::read(stored).toFixed(2);
}

} // namespace

// One of the four flag changes of a bill: its statements, the words of its log text, its
// question and its no-selection text.
struct SalesListWindow::BillAction {
    data::Script (*statements)(const QString& billId);
    QString logVerb;
    QString question;
    QString noSelection;
};

SalesListWindow::SalesListWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("SalesListWindow"));
    setFixedSize(1021, 482);
    buildControls();

    loadSearchFieldCombo();
    setUpSalesListColumns();
    data::ListPageState& state = pager_->state();
    state.filterQuery = data::salesListStartQuery();
    pager_->setStartQuery(state.filterQuery);
    pager_->list(state.filterQuery);
}

void SalesListWindow::buildControls()
{
    ListPanel panel(this, QStringLiteral("销售列表"), QStringLiteral("信息搜索"), QStringLiteral("销售单列表"));
    list_ = panel.list();
    searchField_ = panel.searchField();
    searchText_ = panel.searchText();
    pager_ = new ui::Pager(context_, this, data::salesListPageLayout(),
                           ui::Pager::Labels::WithPageNumber,
                           [this](data::RecordSet& rows) { fillSalesList(rows); });

    QPushButton* newSale = panel.button("按钮_搜索4", QStringLiteral("新建销售"), 0, 0);
    QPushButton* search = panel.button("按钮_搜索3", QStringLiteral("搜索"), 0, 2);
    panel.button("按钮_首页刷新1", QStringLiteral("货单修改"), 1, 0); // does nothing
    QPushButton* start = panel.button("按钮_首页刷新", QStringLiteral("首页刷新"), 1, 1);
    QPushButton* collect = panel.button("按钮_收款", QStringLiteral("收款"), 2, 0);
    QPushButton* returned = panel.button("按钮_退单", QStringLiteral("退单"), 2, 1);
    QPushButton* ship = panel.button("按钮_发货", QStringLiteral("快递物流"), 2, 2);
    QPushButton* payments = panel.button("按钮_退款", QStringLiteral("收款明细"), 3, 0);
    QPushButton* undoReturn = panel.button("按钮_返单", QStringLiteral("返单"), 3, 1);
    panel.button("按钮_退单1", QStringLiteral("备注"), 3, 2); // does nothing
    QPushButton* lines = panel.button("按钮_动态列表", QStringLiteral("货单列表"), 4, 0);
    QPushButton* returnedList = panel.button("按钮_返单1", QStringLiteral("退单列表"), 4, 1);
    QPushButton* restore = panel.button("按钮_删除恢复", QStringLiteral("删除恢复"), 4, 2);
    QPushButton* paidList = panel.button("按钮_已付列表", QStringLiteral("已付列表"), 5, 0);
    QPushButton* signedList = panel.button("按钮_签收列表", QStringLiteral("已付签收"), 5, 1);
    QPushButton* deletedList = panel.button("按钮_删除列表", QStringLiteral("删除列表"), 5, 2);
    QPushButton* remove = panel.finish(pager_);

    connect(search, &QPushButton::clicked, this, &SalesListWindow::searchSales);
    connect(start, &QPushButton::clicked, this, &SalesListWindow::listStart);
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

void SalesListWindow::loadSearchFieldCombo()
{
    searchField_->clear();
    searchField_->addItems(data::salesListSearchColumns().captions());
    ui::chooseNone(searchField_);
}

void SalesListWindow::setUpSalesListColumns()
{
    list_->setColumns({{QStringLiteral("id"), 45},
                       {QStringLiteral("单号"), 100},
                       {QStringLiteral("客户名称"), 100},
                       {QStringLiteral("数量"), 50},
                       {QStringLiteral("金额"), 55},
                       {QStringLiteral("销售日期"), 70},
                       {QStringLiteral("仓库"), 70},
                       {QStringLiteral("制单人"), 55},
                       {QStringLiteral("是否付款"), 60},
                       {QStringLiteral("物流状态"), 60},
                       {QStringLiteral("状态"), 60},
                       {QStringLiteral("备注"), 150}});
}

void SalesListWindow::fillSalesList(data::RecordSet& rows)
{
    ui::fillList(list_, rows,
                 {{QStringLiteral("id")},
                  {QStringLiteral("单号")},
                  {QStringLiteral("客户名称")},
                  {QStringLiteral("数量")},
                  {QStringLiteral("金额"), amountWithTwoDecimals},
                  {QStringLiteral("销售日期")},
                  {QStringLiteral("仓库")},
                  {QStringLiteral("制单人")},
                  {QStringLiteral("是否付款"), paidWord},
                  {QStringLiteral("物流")},
                  {QStringLiteral("状态"), returnStateWord},
                  {QStringLiteral("备注")}});
}

SelectedBill SalesListWindow::selectedBill() const
{
    return SelectedBill(list_);
}

void SalesListWindow::searchSales()
{
    pager_->list(data::salesListSearchQuery(pager_->state().filterQuery, ui::editText(searchField_),
                                            searchText_->text()));
}

void SalesListWindow::listStart()
{
    pager_->listStart();
}

void SalesListWindow::showFilter(data::SalesFilter filter)
{
    data::ListPageState& state = pager_->state();
    state.filterQuery = data::salesListFilterQuery(filter);
    pager_->list(state.filterQuery);
}

void SalesListWindow::changeBill(const BillAction& action)
{
    if (ui::requireRow(this, list_, {Alarm, action.noSelection}) == 0)
        return;
    const SelectedBill bill = selectedBill();
    data::Script script = action.statements(bill.id());
    script.push_back(data::makeLogInsert(
        context_.user.name, QStringLiteral("操作了,") + action.logVerb + QStringLiteral(",ID：") + bill.id()
                                + QStringLiteral("，") + bill.billNumber() + QStringLiteral(",客户名称：")
                                + bill.customerName() + QStringLiteral("的销售单信息！")));
    if (!ui::confirm(this, action.question))
        return;
    if (ui::runChange(context_.db, script, this, ui::FailureBox::KitAlarm))
        pager_->relist();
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
    context_.saleEntryMode = 2;
    openSaleEntry();
}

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
    if (!bill.isSelected() || bill.stateText() == ReturnedWord) {
        ui::refuse(this, {Alarm, QStringLiteral("请先选中！,或该单已经被退单！")});
        return;
    }
    ui::loadModal<ShipmentWindow>([&] { return new ShipmentWindow(context_, bill, this); });
}

void SalesListWindow::openSaleLines()
{
    const SelectedBill bill = selectedBill();
    if (!bill.isSelected()) {
        ui::refuse(this, {Alarm, QStringLiteral("请先选中！")});
        return;
    }
    ui::loadModal<SaleLineWindow>([&] { return new SaleLineWindow(context_, bill, this); });
}

void SalesListWindow::openSaleEntry()
{
    // No parent: sale entry outlives this window with its lines, and takes input beside it.
    ui::loadBeside<SaleEntryWindow>([this] { return new SaleEntryWindow(context_, nullptr); });
}

void SalesListWindow::openPaymentEntry()
{
    ui::loadModal<PaymentWindow>([this] { return new PaymentWindow(context_, selectedBill(), this); });
}

void SalesListWindow::openLedger()
{
    // The ledger already open from the menu is brought forward on the selected bill's payments.
    if (LedgerWindow* open = ui::loaded<LedgerWindow>()) {
        open->showBill(selectedBill());
        ui::bringForward(open);
        return;
    }
    ui::loadModal<LedgerWindow>([this] { return new LedgerWindow(context_, selectedBill(), this); });
}

} // namespace sales
