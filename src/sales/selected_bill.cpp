/*
 * Reads the sales list's selected row anew on each call, through a QPointer, so a sales list that
 * is gone reads as no selection. Each accessor first takes row() and treats 0 as nothing selected,
 * which also covers the missing list, before touching list_.
 */
#include "sales/selected_bill.h"

#include "ui/list_window.h"
#include "ui/multi_column_list.h"

namespace sales {

SelectedBill::SelectedBill(const ui::ListWindow* salesList) : list_(salesList) {}

int SelectedBill::row() const
{
    return list_ ? list_->list()->selectedRow() : 0;
}

data::RecordId SelectedBill::id() const
{
    return list_ ? list_->selectedKey() : 0;
}

std::optional<text::Decimal> SelectedBill::amount() const
{
    const int selected = row();
    return selected == 0 ? std::nullopt : list_->number(selected, QStringLiteral("金额"));
}

bool SelectedBill::isReturned() const
{
    const int selected = row();
    // A bill counts as returned only when 状态 reads as the number exactly 1.
    return selected != 0 && list_->number(selected, QStringLiteral("状态")) == text::Decimal(1);
}

QString SelectedBill::cell(const QString& source) const
{
    const int selected = row();
    return selected == 0 ? QString() : list_->cell(selected, source);
}

void SelectedBill::setShippingState(const QString& state) const
{
    const int selected = row();
    if (selected == 0)
        return;
    ui::MultiColumnList* rows = list_->list();
    // The column is found by its source 物流, then the viewport is repainted so the new text shows
    // without a new listing.
    rows->setCell(selected, list_->columns().of(QStringLiteral("物流")), state);
    rows->viewport()->update();
}

} // namespace sales
