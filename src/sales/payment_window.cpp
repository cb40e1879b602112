/*
 * Enters one payment and picks its mode once, at construction, from isFreeMode. Free mode shows
 * the name box and hides the bill's check boxes and figures; bill mode shows the due amount. The
 * check boxes set dueAmount_ through showDue or showRefundable, which query what the bill has been
 * paid. showRemaining subtracts the typed amount from that figure. confirmPayment runs check,
 * builds the statements with paymentScript, asks, runs the change, then refreshes the due figure.
 * dueAmount_ ties the due label, the remaining figure, the zero-due refusal and the decision to
 * change the bill's paid flag.
 */
#include "sales/payment_window.h"

#include "data/category.h"
#include "data/change_script.h"
#include "data/payment_queries.h"
#include "data/stored_number.h"
#include "sales/picker_window.h"
#include "sales/sale_entry_window.h"
#include "sales/standing_windows.h"
#include "text/decimal.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/numeric_filter.h"
#include "ui/record_actions.h"
#include "ui/spoken.h"
#include "ui/window_loader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace sales {
namespace {

// These are the type combo's items in this order: showDue selects index 0 (Income), showRefundable
// index 1 (Expense), and paymentScript compares the combo's text with them.
const QString Income = QStringLiteral("收入");
const QString Expense = QStringLiteral("支出");
const QString Info = QStringLiteral("信息：");
constexpr int RowHeight = 30;

// Amounts are kept to the fen: a longer fraction could never settle a bill.
int decimalsOf(const QString& number)
{
    // Counts the characters after the first point: "12.345" gives 3, "12" gives 0, "12." gives 0.
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(number.size() - point - 1);
}

} // namespace

PaymentWindow::PaymentWindow(data::AppContext& context, SelectedBill bill, QWidget* parent)
    : QDialog(parent), context_(context), bill_(std::move(bill))
{
    setObjectName(QStringLiteral("PaymentWindow"));
    setFixedSize(336, 452);
    buildControls();

    loadTypeCombo();
    loadMethodCombo();
    ui::makeNumeric(amount_);
    amount_->setFocus();
    amount_->selectAll();
    // Later calls to isFreeMode in showRemaining, check and paymentScript ask again, so they
    // follow the ledger's state at that moment, not the layout chosen here.
    if (isFreeMode()) {
        nameCaption_->show();
        name_->show();
        for (QWidget* w : std::initializer_list<QWidget*>{collect_, refund_, due_, remaining_, dueCaption_,
                                                          remainingCaption_})
            w->hide();
    } else {
        // The due label starts from the default Decimal that dueAmount_ is initialised with, until
        // a check box is clicked.
        showDueAmount(dueAmount_);
    }
}

bool PaymentWindow::isFreeMode()
{
    return standingLedger() != nullptr;
}

void PaymentWindow::buildControls()
{
    // Every caption gets the row height, so it lines up with its 30-pixel box.
    auto caption = [this](const char* name, const QString& text) {
        QLabel* l = ui::label(this, name, text, {});
        l->setFixedHeight(RowHeight);
        return l;
    };
    nameCaption_ = caption("标签EX7", QStringLiteral("名称："));
    name_ = ui::edit(this, "编辑框_名称", {}, nameCaption_);
    dueCaption_ = caption("标签EX5", QStringLiteral("需付金额："));
    due_ = ui::label(this, "标签_需付金额", QStringLiteral("0"), {});
    collect_ = ui::checkBox(this, "选择框_我要收款", QStringLiteral("我要收款"), {});
    refund_ = ui::checkBox(this, "选择框_我要退款", QStringLiteral("我要退款"), {});
    QLabel* amountCaption = caption("标签EX2", QStringLiteral("金额："));
    amount_ = ui::edit(this, "编辑框_金额", {}, amountCaption);
    QLabel* typeCaption = caption("标签EX1", QStringLiteral("类型："));
    type_ = ui::combo(this, "组合框_类型", {}, typeCaption, false);
    QLabel* methodCaption = caption("标签EX4", QStringLiteral("付款方式："));
    method_ = ui::combo(this, "组合框_付款方式", {}, methodCaption, false);
    QPushButton* choose = ui::button(this, "按钮_选择", QStringLiteral("╋"), {});
    choose->setFixedSize(26, RowHeight);
    ui::accessibleName(choose, QStringLiteral("选择记录"));
    remainingCaption_ = caption("标签EX3", QStringLiteral("还欠金额："));
    remaining_ = ui::label(this, "标签_金额", QStringLiteral("0.00"), {});
    QLabel* remarkCaption = caption("标签EX11", QStringLiteral("备注："));
    remarkCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    remark_ = ui::textArea(this, "编辑框_备注", {}, remarkCaption);
    QPushButton* confirm = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    confirm->setFixedSize(90, 34);
    for (QWidget* box : std::initializer_list<QWidget*>{name_, amount_, type_, method_, due_, remaining_})
        box->setFixedHeight(RowHeight);
    // Hidden by default; the constructor shows the name row only in free mode.
    nameCaption_->hide();
    name_->hide();

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(collect_);
    boxes->addWidget(refund_);
    boxes->addStretch(1);
    auto* methodRow = new QHBoxLayout;
    methodRow->setSpacing(2);
    methodRow->addWidget(method_, 1);
    methodRow->addWidget(choose);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(8);
    // The caption column keeps at least 76 pixels, also when the name row is hidden.
    grid->setColumnMinimumWidth(0, 76);
    grid->addWidget(nameCaption_, 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(dueCaption_, 1, 0);
    grid->addWidget(due_, 1, 1);
    grid->addLayout(boxes, 2, 1);
    grid->addWidget(amountCaption, 3, 0);
    grid->addWidget(amount_, 3, 1);
    grid->addWidget(typeCaption, 4, 0);
    grid->addWidget(type_, 4, 1);
    grid->addWidget(methodCaption, 5, 0);
    grid->addLayout(methodRow, 5, 1);
    grid->addWidget(remainingCaption_, 6, 0);
    grid->addWidget(remaining_, 6, 1);
    grid->addWidget(remarkCaption, 7, 0, Qt::AlignTop);
    grid->addWidget(remark_, 7, 1);
    // The remark row takes whatever height the fixed rows leave.
    grid->setRowStretch(7, 1);

    QBoxLayout* content = ui::captionedLayout(this, QStringLiteral("收款付款"));
    content->setContentsMargins(16, 12, 16, 14);
    content->setSpacing(10);
    content->addLayout(grid, 1);
    content->addWidget(confirm, 0, Qt::AlignRight);

    // clicked fires only on the operator's clicks, not on setChecked, so showDue and
    // showRefundable clearing each other cannot recurse. A click that unchecks a box still runs
    // its slot.
    connect(collect_, &QCheckBox::clicked, this, &PaymentWindow::showDue);
    connect(refund_, &QCheckBox::clicked, this, &PaymentWindow::showRefundable);
    connect(amount_, &QLineEdit::textChanged, this, &PaymentWindow::showRemaining);
    connect(confirm, &QPushButton::clicked, this, &PaymentWindow::confirmPayment);
    connect(choose, &QPushButton::clicked, this, &PaymentWindow::openPicker);
}

void PaymentWindow::loadTypeCombo()
{
    type_->clear();
    type_->addItems({Income, Expense});
    // With no type chosen, check refuses until the operator picks one or a check box sets it.
    ui::chooseNone(type_);
}

void PaymentWindow::loadMethodCombo()
{
    ui::fillCategoryCombo(context_.db, method_, data::PaymentMethodGroup, true);
}

void PaymentWindow::showDue()
{
    // The two boxes exclude each other by hand: checking one clears the other.
    refund_->setChecked(false);
    // A due amount that cannot be worked out shows nothing, and nothing can settle it.
    // The bill's amount as the sales list shows it, to the cent.
    const std::optional<text::Decimal> paid = data::paidOnBill(context_.db, bill_.id());
    const std::optional<text::Decimal> amount = bill_.amount();
    // For example, a bill amount of 250.00 with payments of 100.00 gives 150.00. If either figure
    // is missing, the due amount is none and the label is empty.
    showDueAmount(paid && amount ? std::optional(amount->toAmount() - *paid) : std::nullopt);
    type_->setCurrentIndex(0);
}

void PaymentWindow::showRefundable()
{
    collect_->setChecked(false);
    const std::optional<text::Decimal> paid = data::paidOnBill(context_.db, bill_.id());
    // What can be refunded is everything paid so far; a failed query leaves the due amount empty.
    showDueAmount(paid);
    type_->setCurrentIndex(1);
}

void PaymentWindow::showDueAmount(std::optional<text::Decimal> amount)
{
    // The only place besides the initializer that sets dueAmount_, so the label and the stored
    // figure always agree.
    dueAmount_ = amount;
    due_->setText(amount ? amount->toString() : QString());
    // The label takes no focus: the check boxes that work it out and the amount box say it.
    ui::speakWith({collect_, refund_, amount_}, dueCaption_->text() + due_->text());
}

void PaymentWindow::showRemaining()
{
    // Free mode has no due amount, and its remaining label is hidden.
    if (isFreeMode())
        return;
    // For example, a due amount of 150.00 with 100 typed shows 50.00; with no due amount the
    // default Decimal is used instead.
    remaining_->setText((dueAmount_.value_or(text::Decimal()) - text::Decimal::read(amount_->text())).toString());
}

void PaymentWindow::refuseAmount(const QString& text)
{
    ui::plainBox(this, Info, text, ui::Icon::Warning);
    amount_->setFocus();
    amount_->selectAll();
}

// The checks run in this order: empty amount, type and method chosen, zero due, number form,
// decimal places, exact storage and, for a bill, the new sum. The first failure refuses and stops.
bool PaymentWindow::check()
{
    const QString amount = amount_->text();
    if (amount.isEmpty()) {
        refuseAmount(QStringLiteral("请输入金额内容!"));
        return false;
    }
    if (ui::editText(method_).isEmpty() || ui::editText(type_).isEmpty()) {
        ui::plainBox(this, Info, QStringLiteral("请输入付款方式及类型内容!"), ui::Icon::Warning);
        return false;
    }
    // Refused only while a check box is ticked, so a plain payment against a bill whose due amount
    // is zero still passes.
    if (dueAmount_ && dueAmount_->isZero() && (collect_->isChecked() || refund_->isChecked())) {
        ui::plainBox(this, Info, QStringLiteral("需付金额为0,不能执行付款!"), ui::Icon::Warning);
        return false;
    }
    if (!ui::isWellFormedNumber(amount)) {
        refuseAmount(QStringLiteral("金额不是正确的数字，请重新输入!"));
        return false;
    }
    // A text such as "1.234" has 3 decimals and is refused when that exceeds AmountPlaces.
    if (decimalsOf(amount) > text::Decimal::AmountPlaces) {
        refuseAmount(QStringLiteral("金额最多两位小数，请重新输入!"));
        return false;
    }
    // Ledgers and bills sum the amounts: each, and a bill's payments together, must stay exact.
    if (!data::storesExactly(amount) || !data::sumsExactly(*text::Decimal::parse(amount))) {
        refuseAmount(ui::beyondStoredRangeText(QStringLiteral("金额")));
        return false;
    }
    if (!isFreeMode()) {
        // The bill's payments are queried afresh; a failed query refuses too, as does a sum such
        // as paid 100 plus 50 that could not be held exactly.
        const std::optional<text::Decimal> paid = data::paidOnBill(context_.db, bill_.id());
        if (!paid || !data::sumsExactly(*paid + *text::Decimal::parse(amount))) {
            refuseAmount(ui::beyondStoredRangeText(QStringLiteral("收款合计")));
            return false;
        }
    }
    return true;
}

data::Script PaymentWindow::paymentScript() const
{
    const QString type = ui::editText(type_);
    const QString amount = amount_->text();
    // The sign appears only in the log text; value carries the sign into the pay row.
    const QString sign = type == Expense ? QStringLiteral("-") : QString();
    const data::RecordId methodId = ui::currentValue(method_);
    // The amount as checked, negative for an expense.
    const text::Decimal value = type == Expense ? -*text::Decimal::parse(amount) : *text::Decimal::parse(amount);
    const QString remark = remark_->toPlainText();
    if (isFreeMode()) {
        const QString name = name_->text();
        // A free payment has bill id 0 and the typed name in place of a bill, followed by its log
        // row.
        return {data::paymentInsert({0, name, type, value, remark, methodId}),
                data::makeLogInsert(context_.user.name,
                                    QStringLiteral("操作了,收付款,名称：") + name + QStringLiteral("，") + type
                                        + QStringLiteral(",") + ui::editText(method_) + QStringLiteral(",金额:")
                                        + amount + QStringLiteral(",的信息！ "))};
    }
    const data::RecordId billId = bill_.id();
    data::Script script;
    // The flag follows the money: only a receipt settles the bill, only a refund unsettles it,
    // and only when the amount equals, by value, what the label showed.
    const bool settles = dueAmount_ && text::Decimal::read(amount) == *dueAmount_;
    // When the flag changes, its update comes before the pay row. A ticked box with a mismatched
    // type or amount writes only the pay row and the log row.
    if (settles && collect_->isChecked() && type == Income)
        script.push_back(data::billPaidUpdate(billId));
    else if (settles && refund_->isChecked() && type == Expense)
        script.push_back(data::billUnpaidUpdate(billId));
    script.push_back(data::paymentInsert({billId, QStringLiteral("销售"), type, value, remark, methodId}));
    script.push_back(data::makeLogInsert(
        context_.user.name, QStringLiteral("操作了,收付款,销售单ID：") + QString::number(billId) + QStringLiteral("，")
                                + bill_.billNumber() + QStringLiteral(",客户名称：") + bill_.customerName()
                                + QStringLiteral(",金额:") + sign + amount + QStringLiteral(",的销售单信息！ ")));
    return script;
}

void PaymentWindow::confirmPayment()
{
    if (!check())
        return;
    const data::Script script = paymentScript();
    // The question comes only after every check has passed and the statements are built.
    if (!ui::confirm(this, QStringLiteral("收款后是可退款的！是否继续。")))
        return;
    // On failure nothing is refreshed, and the typed values stay for another try.
    if (!ui::runChange(context_.db, script, this, ui::FailureBox::PlainFailed))
        return;
    // After success the due figure is read again from the database, so a next payment starts from
    // the new totals. The amount box is left as typed.
    if (collect_->isChecked())
        showDue();
    else if (refund_->isChecked())
        showRefundable();
    ui::plainBox(this, QStringLiteral("OK"), QStringLiteral("收款成功!"), ui::Icon::Information);
}

void PaymentWindow::openPicker()
{
    // The picker's picks reach sale entry only: it offers what sale entry last asked for.
    SaleEntryWindow* entry = standingSaleEntry();
    // Without a standing sale entry the mode is None, so the picker offers only id and 名称 and
    // confirmPick does nothing.
    const PickerMode mode = entry ? entry->lastPickerMode() : PickerMode::None;
    ui::loadModal<PickerWindow>([this, mode, entry] { return new PickerWindow(context_, mode, entry, this); });
}

} // namespace sales
