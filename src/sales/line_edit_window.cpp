/*
 * A dialog for one goods line's quantity, price, discount rate and discounted price, with the
 * amount derived from them. Each operator edit starts one chain: price or rate recomputes the
 * discounted price, the discounted price recomputes the rate, and every chain ends by recomputing
 * the amount. Confirming runs these checks in order, each stopping at its first failure:
 * emptiness, number form, whether each figure and the amount store exactly, the sale's totals in
 * sale entry, and stock. Only then is the line appended to sale entry and the dialog closed. Enter
 * steps from quantity to price and from rate to discounted price, and confirms from any other box.
 */
#include "sales/line_edit_window.h"

#include "data/goods_stock.h"
#include "data/stored_number.h"
#include "sales/picker_window.h"
#include "sales/sale_entry_window.h"
#include "text/decimal.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/numeric_filter.h"
#include "ui/spoken.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sales {
namespace {

using text::Decimal;

Decimal valueOf(const QLineEdit* box)
{
    return Decimal::read(box->text());
}

} // namespace

LineEditWindow::LineEditWindow(data::AppContext& context, PickedGoods goods, SaleEntryMode mode,
                               SaleEntryWindow* saleEntry, QWidget* parent)
    : QDialog(parent), context_(context), goods_(std::move(goods)), saleEntry_(saleEntry)
{
    setObjectName(QStringLiteral("LineEditWindow"));
    setFixedSize(336, 402);
    buildControls();

    quantity_->setFocus();
    // Only a new sale starts with the picked goods' price, and only when the goods have one;
    // otherwise the price box starts empty.
    if (mode == SaleEntryMode::NewSale && goods_.price)
        price_->setText(goods_.price->toString());
    // Run once at opening, so the discounted price and amount agree with the price and the default
    // rate from the start.
    recomputeDiscountedPrice();
}

void LineEditWindow::buildControls()
{
    QBoxLayout* content = ui::captionedLayout(this, QStringLiteral("单品编辑"));
    content->setContentsMargins(28, 16, 32, 18);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(10);
    int row = 0;
    const auto captionCell = [this, form, &row](const char* name, const QString& text) {
        QLabel* l = ui::label(this, name, text, {});
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(l, row, 0);
        return l;
    };
    const auto box = [this, form, &row, &captionCell](const char* captionName, const QString& caption,
                                                      const char* name) {
        QLineEdit* b = ui::edit(this, name, {}, captionCell(captionName, caption));
        b->setFixedSize(180, 30);
        form->addWidget(b, row++, 1);
        return b;
    };
    quantity_ = box("标签EX2", QStringLiteral("数量："), "编辑框_数量");
    price_ = box("标签EX1", QStringLiteral("单价："), "编辑框_单价");
    rate_ = box("标签EX4", QStringLiteral("折扣率："), "编辑框_折扣率");
    // A rate of 100 percent, so the discounted price starts equal to the price.
    rate_->setText(QStringLiteral("100"));
    // The box helper has already advanced row, so row - 1 puts the % sign on the rate's row.
    form->addWidget(ui::label(this, "标签EX6", QStringLiteral("%"), {}), row - 1, 2);
    discountedPrice_ = box("标签EX5", QStringLiteral("折后单价："), "编辑框_折后单价");
    captionCell("标签EX3", QStringLiteral("金额："));
    amount_ = ui::label(this, "标签_金额", QStringLiteral("0"), {});
    amount_->setFixedHeight(30);
    amount_->setStyleSheet(QStringLiteral("QLabel { color: #b03a2e; font-weight: bold; }"));
    form->addWidget(amount_, row++, 1);
    QLabel* remarkCaption = captionCell("标签EX11", QStringLiteral("备注："));
    remarkCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    remarkCaption->setContentsMargins(0, 6, 0, 0);
    remark_ = ui::edit(this, "编辑框_备注", {}, remarkCaption);
    remark_->setFixedSize(212, 70);
    remark_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->addWidget(remark_, row, 1, 1, 2, Qt::AlignLeft);
    form->setColumnStretch(2, 1);

    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    ok->setFixedSize(80, 34);
    content->addLayout(form);
    content->addStretch(1);
    content->addWidget(ok, 0, Qt::AlignRight);

    // Digits and one "." only: no sign, blank or separator can be typed into a figure.
    for (QLineEdit* figure : {quantity_, price_, rate_, discountedPrice_}) {
        ui::makeNumeric(figure);
        figure->installEventFilter(this);
    }
    remark_->installEventFilter(this);

    // textEdited: the operator's own edits only; a text one rule writes starts no other rule.
    connect(quantity_, &QLineEdit::textEdited, this, &LineEditWindow::recomputeAmount);
    connect(price_, &QLineEdit::textEdited, this, &LineEditWindow::recomputeDiscountedPrice);
    connect(rate_, &QLineEdit::textEdited, this, &LineEditWindow::recomputeDiscountedPrice);
    connect(discountedPrice_, &QLineEdit::textEdited, this, &LineEditWindow::recomputeRate);
    connect(ok, &QPushButton::clicked, this, &LineEditWindow::confirmLineItem);
}

void LineEditWindow::recomputeDiscountedPrice()
{
    // Example: price 12.50 at rate 80 gives 12.50 × 80% = 10 before toUnitPrice shapes it. The
    // amount then follows from the new discounted price.
    discountedPrice_->setText(valueOf(price_).timesPercent(valueOf(rate_)).toUnitPrice().toString());
    recomputeAmount();
}

void LineEditWindow::recomputeRate()
{
    // No rate from a price of 0: the box stays empty and the line cannot be confirmed.
    const Decimal price = valueOf(price_);
    // An empty rate cannot be confirmed, because the number-form check runs on every figure.
    rate_->setText(price.isZero() ? QString() : Decimal::rate(valueOf(discountedPrice_), price).toString());
    recomputeAmount();
}

Decimal LineEditWindow::amount() const
{
    // Taken from the discounted price box rather than price × rate, so a discounted price the
    // operator typed counts as it stands.
    return (valueOf(quantity_) * valueOf(discountedPrice_)).toAmount();
}

void LineEditWindow::recomputeAmount()
{
    amount_->setText(amount().toString());
    // The amount takes no focus: every box it is worked out from says it, at once as it changes.
    ui::speakWith({quantity_, price_, rate_, discountedPrice_, remark_}, QStringLiteral("金额：") + amount_->text());
}

void LineEditWindow::refuse(const QString& text, QLineEdit* box)
{
    ui::plainBox(this, QString(), text, ui::Icon::Warning);
    // Focus and selection return to the offending box so the operator can retype at once.
    box->setFocus();
    box->selectAll();
}

void LineEditWindow::confirmLineItem()
{
    // Quantity and price get their own empty-box messages before the general number check.
    if (quantity_->text().isEmpty()) {
        refuse(QStringLiteral("请输入数量内容!"), quantity_);
        return;
    }
    if (price_->text().isEmpty()) {
        refuse(QStringLiteral("请输入单价内容!"), price_);
        return;
    }
    const std::pair<QLineEdit*, QString> figures[] = {
        {quantity_, QStringLiteral("数量")},
        {price_, QStringLiteral("单价")},
        {rate_, QStringLiteral("折扣率")},
        {discountedPrice_, QStringLiteral("折后单价")},
    };
    // Every box's form is checked before any range check, so a malformed later box is reported
    // before an out-of-range earlier one.
    for (const auto& [box, name] : figures) {
        if (!ui::isWellFormedNumber(box->text())) {
            refuse(name + QStringLiteral("不是正确的数字，请重新输入!"), box);
            return;
        }
    }
    // What the database could not keep exactly is refused before it reaches the bill.
    for (const auto& [box, name] : figures) {
        if (!data::storesExactly(box->text())) {
            refuse(ui::beyondStoredRangeText(name), box);
            return;
        }
    }
    // The derived amount is checked only after its inputs have passed, and focus goes to the
    // quantity.
    if (!data::storesExactly(amount())) {
        refuse(ui::beyondStoredRangeText(QStringLiteral("金额")), quantity_);
        return;
    }
    SaleEntryWindow* entry = saleEntry_;
    if (entry) {
        // A non-empty refusal from sale entry is shown as it comes; with no sale entry window this
        // check is skipped.
        if (const QString refusal = entry->totalsRefusal(valueOf(quantity_), amount());
            !refusal.isEmpty()) {
            refuse(refusal, quantity_);
            return;
        }
    }
    // Stock is checked last, against the quantity the picked goods carry.
    if (!data::stockHolds(goods_.stock, valueOf(quantity_))) {
        ui::plainBox(this, QString(), QStringLiteral("数量大于库存！"), ui::Icon::Warning);
        quantity_->setFocus();
        quantity_->setSelection(0, 20);
        return;
    }

    // The values are read again from the boxes, so the appended line matches what was just
    // checked.
    if (entry)
        entry->appendLine({goods_.id, goods_.name, valueOf(quantity_), valueOf(price_), valueOf(rate_),
                           valueOf(discountedPrice_), amount(), remark_->text(), goods_.barcode, goods_.size,
                           goods_.unit});
    // The parent may be a PickerWindow. Its search text is focused both before and after closing,
    // so it holds focus once the dialog is gone.
    auto* picker = qobject_cast<PickerWindow*>(parentWidget());
    if (picker)
        picker->focusSearchText();
    close();
    if (picker)
        picker->focusSearchText();
}

bool LineEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Each box acts on the press alone; the release reaches nothing.
            if (watched == quantity_ || watched == rate_) {
                QLineEdit* next = watched == quantity_ ? price_ : discountedPrice_;
                next->setFocus();
                next->selectAll();
            } else {
                confirmLineItem();
            }
            // Returning true keeps the Enter press from reaching the line edit and the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace sales
