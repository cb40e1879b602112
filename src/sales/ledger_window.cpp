/*
 * A list window of payment rows, built on ui::ListWindow's search panel and pager. The constructor
 * builds the controls, fills the type and method combos, and writes the pickers' dates into the
 * two date edits. It then sets the pager's start query and lists either the selected bill's
 * payments or every payment. Every listing through the pager passes through the fillRows override,
 * which recomputes the income and expense sums. listUnpaged calls showSums itself after listAll.
 * The buttons go to the slots, and each picker writes its date into its edit.
 */
#include "sales/ledger_window.h"

#include "data/category.h"
#include "data/ledger_queries.h"
#include "sales/payment_window.h"
#include "text/decimal.h"
#include "ui/combo.h"
#include "ui/csv_export.h"
#include "ui/form.h"
#include "ui/list_fill.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"
#include "ui/spoken.h"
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
    // 5 March 2017 gives "2017-03-05". These edit texts, not the pickers' dates, are what the
    // queries receive.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDateTimeEdit* smallDateBox(QWidget* window, const char* name, const QString& spokenName)
{
    QDateTimeEdit* box = ui::dateBox(window, name, {});
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Only 24 pixels wide, the picker sits beside its edit in the date row.
    box->setFixedSize(24, 28);
    ui::accessibleName(box, spokenName);
    return box;
}

ui::ListColumns ledgerColumns()
{
    ui::ListColumns columns{{QStringLiteral("id"), 45, QStringLiteral("id")},
            {QStringLiteral("名称"), 120, QStringLiteral("名称")},
            {QStringLiteral("类型"), 50, QStringLiteral("类型")},
            {QStringLiteral("付款方式"), 70, QStringLiteral("付款方式")},
            {QStringLiteral("金额"), 70, QStringLiteral("金额")},
            {QStringLiteral("时间"), 90, QStringLiteral("时间")},
            {QStringLiteral("备注"), 295, QStringLiteral("备注")}};
    return columns.keyedBy(QStringLiteral("id")).keepingNumbers({QStringLiteral("金额")});
}

} // namespace

LedgerWindow::LedgerWindow(data::AppContext& context, SelectedBill bill, QWidget* parent)
    : ui::ListWindow(context, parent, "LedgerWindow", QStringLiteral("收支明细列表"), ledgerColumns()),
      bill_(std::move(bill))
{
    buildControls();

    loadMethodCombo();
    loadTypeCombo();
    // Done before the first listing, so the date edits already hold the pickers' dates when a
    // search or day query reads them.
    showToDate(toPicker_->date());
    showFromDate(fromPicker_->date());
    // The pager's start query stays the all-payments query even when the opening list is one
    // bill's payments.
    pager()->setStartQuery(data::ledgerStartQuery());
    listOpening();
}

void LedgerWindow::showBill(SelectedBill bill)
{
    bill_ = std::move(bill);
    // The search fields keep what they hold; only the listing changes to the new bill.
    listOpening();
}

void LedgerWindow::listOpening()
{
    pager()->list(bill_.hasSalesList() ? data::ledgerBillQuery(bill_.id()) : data::ledgerStartQuery());
}

void LedgerWindow::buildControls()
{
    addSearchPanel({QStringLiteral("用户搜索"), data::ledgerSearchColumns(), data::ledgerPageLayout()});

    QLabel* typeCaption = searchFieldCaption("标签EX3", QStringLiteral("类型："));
    type_ = ui::combo(this, "组合框_类型", {}, typeCaption, false);
    QLabel* methodCaption = searchFieldCaption("标签EX4", QStringLiteral("付款方式："));
    method_ = ui::combo(this, "组合框_付款方式", {}, methodCaption, false);
    QLabel* dateCaption = searchFieldCaption("标签EX6", QStringLiteral("时间："));
    from_ = ui::edit(this, "编辑框_日期", {}, dateCaption);
    fromPicker_ = smallDateBox(this, "日期框2", QStringLiteral("选择开始日期"));
    to_ = ui::edit(this, "编辑框_日期1", {});
    ui::accessibleName(to_, QStringLiteral("结束日期"));
    toPicker_ = smallDateBox(this, "日期框1", QStringLiteral("选择结束日期"));
    // The same height as the pickers, so each date row lines up.
    for (QWidget* box : std::initializer_list<QWidget*>{type_, method_, from_, to_})
        box->setFixedHeight(28);
    addSearchField(typeCaption, type_);
    addSearchField(methodCaption, method_);
    // The edit takes the row's spare width and the picker keeps its fixed size; zero margins keep
    // the row as tall as its widgets.
    auto dateRow = [](QLineEdit* edit, QDateTimeEdit* picker) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(edit, 1);
        row->addWidget(picker);
        return row;
    };
    addSearchField(dateCaption, dateRow(from_, fromPicker_));
    // The to-date row gets no caption of its own and sits under the 时间 caption's row.
    addSearchField(nullptr, dateRow(to_, toPicker_));

    sums_ = ui::label(this, "标签_统计", QString(), {});
    sums_->setFixedHeight(36);
    addUnderList(sums_);

    QPushButton* search = panelButton("按钮_搜索3", QStringLiteral("搜索"), 0, 0);
    QPushButton* day = panelButton("按钮_退单", QStringLiteral("显示当天"), 0, 1);
    QPushButton* unpaged = panelButton("按钮_不分页", QStringLiteral("不分页"), 0, 2);
    QPushButton* add = panelButton("按钮_返单", QStringLiteral("增加"), 1, 0);
    QPushButton* exportCsv = panelButton("按钮_导出CSV", QStringLiteral("导出CSV"), 1, 1);
    arrangeSearchPanel(Title); // its 删 does nothing here

    connect(fromPicker_, &QDateTimeEdit::dateChanged, this, &LedgerWindow::showFromDate);
    connect(toPicker_, &QDateTimeEdit::dateChanged, this, &LedgerWindow::showToDate);
    connect(search, &QPushButton::clicked, this, &LedgerWindow::searchPayments);
    connect(day, &QPushButton::clicked, this, &LedgerWindow::showDay);
    connect(unpaged, &QPushButton::clicked, this, &LedgerWindow::listUnpaged);
    connect(add, &QPushButton::clicked, this, &LedgerWindow::addEntry);
    connect(exportCsv, &QPushButton::clicked, this, &LedgerWindow::exportCsv);
}

void LedgerWindow::loadMethodCombo()
{
    ui::fillCategoryCombo(context().db, method_, data::PaymentMethodGroup, true);
}

void LedgerWindow::loadTypeCombo()
{
    // Cleared first, so a second call gives no duplicate items; 收入 is selected.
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

void LedgerWindow::fillRows(data::RecordSet& rows)
{
    // The base fill comes first, so the sums are taken over the rows just listed.
    ui::ListWindow::fillRows(rows);
    showSums();
}

void LedgerWindow::showSums()
{
    // The sums of the rows shown, exact; a row of any other type, or whose amount is no
    // number, counts in neither.
    text::Decimal income, expense;
    // Example: rows of 收入 100.50, 支出 20 and 收入 with amount "abc" give income 100.50 and expense
    // 20, because the unreadable amount adds 0.
    for (int r = 1; r <= list()->rowCount(); ++r) {
        const QString type = cell(r, QStringLiteral("类型"));
        const text::Decimal amount = number(r, QStringLiteral("金额")).value_or(text::Decimal());
        if (type == QStringLiteral("收入"))
            income += amount;
        else if (type == QStringLiteral("支出"))
            expense += amount;
    }
    const QString incomeText = QStringLiteral("当前收入金额:") + income.toString();
    const QString expenseText = QStringLiteral("当前支出金额:") + expense.toString();
    // The "\r\n" puts the two sums on separate lines of the label.
    sums_->setText(incomeText + QStringLiteral("\r\n") + expenseText);
    // The sums take no focus: the list says them, and so does the button that listed the rows.
    const QString spoken = incomeText + QStringLiteral("，") + expenseText;
    ui::speakWith({list()}, spoken);
    // The announcement is made only when focus is elsewhere, because a focused list already says
    // the sums.
    if (!list()->hasFocus())
        ui::announce(spoken);
}

void LedgerWindow::searchPayments()
{
    // The search column and text come from the panel. Type and method are the combos' texts, and
    // the dates are the edits' texts as they stand, typed or picked.
    listSearch([this](const QString& column, const QString& text) {
        return data::ledgerSearchQuery(
            {column, text, ui::editText(type_), ui::editText(method_), from_->text(), to_->text()});
    });
}

void LedgerWindow::showDay()
{
    // Only the from-date is used; the to-date takes no part.
    pager()->list(data::ledgerDayQuery(from_->text()));
}

void LedgerWindow::listUnpaged()
{
    // Uses the search column's text, the search text and the from-date edit's text; type, method
    // and to-date take no part.
    listAll(data::ledgerUnpagedQuery(ui::editText(searchField()), searchText()->text(), from_->text()));
    showSums();
}

void LedgerWindow::addEntry()
{
    // An empty SelectedBill opens payment entry with no bill.
    ui::loadModal<PaymentWindow>([this] { return new PaymentWindow(context(), SelectedBill(), this); });
}

void LedgerWindow::exportCsv()
{
    // Exports the rows as the list currently shows them, under the window's title.
    ui::exportListToCsv(this, Title, list());
}

} // namespace sales
