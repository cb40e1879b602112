#include "sales/selected_bill.h"

#include "sales/sales_list_window.h"
#include "ui/list_window.h"
#include "ui/multi_column_list.h"
#include "ui/window_loader.h"

namespace sales {

SelectedBill::SelectedBill(const ui::ListWindow* salesList) : list_(salesList) {}

SelectedBill SelectedBill::ofLoadedSalesList()
{
    if (SalesListWindow* window = ui::loaded<SalesListWindow>())
        return window->selectedBill();
    return SelectedBill();
}

int SelectedBill::row() const
{
    return list_ ? list_->list()->selectedRow() : 0;
}

QString SelectedBill::id() const
{
    const qint64 key = list_ ? list_->selectedKey() : 0;
    return key == 0 ? QString() : QString::number(key);
}

std::optional<text::Decimal> SelectedBill::amount() const
{
    const int selected = row();
    return selected == 0 ? std::nullopt : list_->number(selected, QStringLiteral("金额"));
}

bool SelectedBill::isReturned() const
{
    const int selected = row();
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
    rows->setCell(selected, list_->columns().of(QStringLiteral("物流")), state);
    rows->viewport()->update();
}

} // namespace sales
