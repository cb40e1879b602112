#include "sales/ledger_window.h"

#include "data/category.h"
#include "data/ledger_queries.h"
#include "sales/list_panel.h"
#include "sales/payment_window.h"
#include "text/decimal.h"
#include "ui/combo.h"
#include "ui/csv_export.h"
#include "ui/form.h"
#include "ui/list_fill.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"
#include "ui/window_loader.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sales {
namespace {

const QString Title = QStringLiteral("收支明细");

// The day as the date boxes write it and pay.时间 holds it: 2017-03-05.
QString dayText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDateTimeEdit* smallDateBox(QWidget* window, const char* name, const QString& spokenName)
{
    QDateTimeEdit* box = ui::dateBox(window, name, {});
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setFixedSize(24, 28);
    ui::accessibleName(box, spokenName);
    return box;
}

QList<ui::ListField> listFields()
{
    return {{QStringLiteral("id")},   {QStringLiteral("名称")}, {QStringLiteral("类型")},
            {QStringLiteral("付款方式")}, {QStringLiteral("金额")}, {QStringLiteral("时间")},
            {QStringLiteral("备注")}};
}

} // namespace

LedgerWindow::LedgerWindow(data::AppContext& context, SelectedBill bill, QWidget* parent)
    : QDialog(parent), context_(context), bill_(std::move(bill))
{
    setObjectName(QStringLiteral("LedgerWindow"));
    setFixedSize(1021, 482);
    buildControls();

    setUpLedgerColumns();
    loadSearchFieldCombo();
    loadMethodCombo();
    loadTypeCombo();
    showToDate(toPicker_->date());
    showFromDate(fromPicker_->date());
    pager_->setStartQuery(data::ledgerStartQuery());
    listOpening();
}

void LedgerWindow::showBill(SelectedBill bill)
{
    bill_ = std::move(bill);
    listOpening();
}

void LedgerWindow::listOpening()
{
    data::ListPageState& state = pager_->state();
    state.openingQuery = bill_.hasSalesList() ? data::ledgerBillQuery(bill_.id()) : data::ledgerStartQuery();
    pager_->list(state.openingQuery);
}

void LedgerWindow::buildControls()
{
    ListPanel panel(this, Title, QStringLiteral("用户搜索"), QStringLiteral("收支明细列表"));
    list_ = panel.list();
    searchField_ = panel.searchField();
    searchText_ = panel.searchText();
    pager_ = new ui::Pager(context_, this, data::ledgerPageLayout(), ui::Pager::Labels::WithPageNumber,
                           [this](data::RecordSet& rows) { fillLedgerList(rows); });

    QLabel* typeCaption = panel.searchFieldCaption("标签EX3", QStringLiteral("类型："));
    type_ = ui::combo(this, "组合框_类型", {}, typeCaption, false);
    QLabel* methodCaption = panel.searchFieldCaption("标签EX4", QStringLiteral("付款方式："));
    method_ = ui::combo(this, "组合框_付款方式", {}, methodCaption, false);
    QLabel* dateCaption = panel.searchFieldCaption("标签EX6", QStringLiteral("时间："));
    from_ = ui::edit(this, "编辑框_日期", {}, dateCaption);
    fromPicker_ = smallDateBox(this, "日期框2", QStringLiteral("选择开始日期"));
    to_ = ui::edit(this, "编辑框_日期1", {});
    ui::accessibleName(to_, QStringLiteral("结束日期"));
    toPicker_ = smallDateBox(this, "日期框1", QStringLiteral("选择结束日期"));
    for (QWidget* box : std::initializer_list<QWidget*>{type_, method_, from_, to_})
        box->setFixedHeight(28);
    panel.addField(typeCaption, type_);
    panel.addField(methodCaption, method_);
    auto dateRow = [](QLineEdit* edit, QDateTimeEdit* picker) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(edit, 1);
        row->addWidget(picker);
        return row;
    };
    panel.addField(dateCaption, dateRow(from_, fromPicker_));
    panel.addField(nullptr, dateRow(to_, toPicker_));

    sums_ = ui::label(this, "标签_统计", QString(), {});
    sums_->setFixedHeight(36);
    panel.addUnderList(sums_);

    QPushButton* search = panel.button("按钮_搜索3", QStringLiteral("搜索"), 0, 0);
    QPushButton* day = panel.button("按钮_退单", QStringLiteral("显示当天"), 0, 1);
    QPushButton* unpaged = panel.button("按钮_不分页", QStringLiteral("不分页"), 0, 2);
    QPushButton* add = panel.button("按钮_返单", QStringLiteral("增加"), 1, 0);
    QPushButton* exportCsv = panel.button("按钮_导出CSV", QStringLiteral("导出CSV"), 1, 1);
    panel.finish(pager_); // its 删 does nothing here

    connect(fromPicker_, &QDateTimeEdit::dateChanged, this, &LedgerWindow::showFromDate);
    connect(toPicker_, &QDateTimeEdit::dateChanged, this, &LedgerWindow::showToDate);
    connect(search, &QPushButton::clicked, this, &LedgerWindow::searchPayments);
    connect(day, &QPushButton::clicked, this, &LedgerWindow::showDay);
    connect(unpaged, &QPushButton::clicked, this, &LedgerWindow::listUnpaged);
    connect(add, &QPushButton::clicked, this, &LedgerWindow::addEntry);
    connect(exportCsv, &QPushButton::clicked, this, &LedgerWindow::exportCsv);
}

void LedgerWindow::setUpLedgerColumns()
{
    list_->setColumns({{QStringLiteral("id"), 45},
                       {QStringLiteral("名称"), 120},
                       {QStringLiteral("类型"), 50},
                       {QStringLiteral("付款方式"), 70},
                       {QStringLiteral("金额"), 70},
                       {QStringLiteral("时间"), 90},
                       {QStringLiteral("备注"), 295}});
}

void LedgerWindow::loadSearchFieldCombo()
{
    searchField_->clear();
    searchField_->addItems(data::ledgerSearchColumns().captions());
    ui::chooseNone(searchField_);
}

void LedgerWindow::loadMethodCombo()
{
    ui::fillCategoryCombo(context_.db, method_, data::PaymentMethodGroup, true);
}

void LedgerWindow::loadTypeCombo()
{
    type_->clear();
    type_->addItems({QStringLiteral("收入"), QStringLiteral("支出")});
    type_->setCurrentIndex(0);
}

void LedgerWindow::showFromDate(const QDate& date)
{
    from_->setText(dayText(date));
}

void LedgerWindow::showToDate(const QDate& date)
{
    to_->setText(dayText(date));
}

void LedgerWindow::fillLedgerList(data::RecordSet& rows)
{
    ui::fillList(list_, rows, listFields());
    showSums();
}

void LedgerWindow::showSums()
{
    // The sums of the rows shown, exact; a row of any other type counts in neither.
    QStringList income, expense;
    for (int r = 1; r <= list_->rowCount(); ++r) {
        const QString type = list_->cell(r, 3);
        if (type == QStringLiteral("收入"))
            income << list_->cell(r, 5);
        else if (type == QStringLiteral("支出"))
            expense << list_->cell(r, 5);
    }
    sums_->setText(QStringLiteral("当前收入金额:") + text::Decimal::sumOf(income).toString() + QStringLiteral("\r\n")
                   + QStringLiteral("当前支出金额:") + text::Decimal::sumOf(expense).toString());
}

void LedgerWindow::searchPayments()
{
    const QString column = ui::editText(searchField_);
    const QString text = searchText_->text();
    if (column.isEmpty() || text.isEmpty()) {
        pager_->listStart();
        return;
    }
    pager_->list(data::ledgerSearchQuery(
        {column, text, ui::editText(type_), ui::editText(method_), from_->text(), to_->text()}));
}

void LedgerWindow::showDay()
{
    pager_->list(data::ledgerDayQuery(from_->text()));
}

void LedgerWindow::listUnpaged()
{
    ui::fillList(list_, context_.db,
                 data::ledgerUnpagedQuery(ui::editText(searchField_), searchText_->text(), from_->text()),
                 listFields());
    showSums();
}

void LedgerWindow::addEntry()
{
    ui::loadModal<PaymentWindow>([this] { return new PaymentWindow(context_, SelectedBill(), this); });
}

void LedgerWindow::exportCsv()
{
    ui::exportListToCsv(this, Title, list_);
}

} // namespace sales
