#include "sales/selected_bill.h"

#include "sales/sales_list_window.h"
#include "ui/multi_column_list.h"
#include "ui/window_loader.h"

namespace sales {

SelectedBill::SelectedBill(ui::MultiColumnList* salesList) : list_(salesList) {}

SelectedBill SelectedBill::ofLoadedSalesList()
{
    if (SalesListWindow* window = ui::loaded<SalesListWindow>())
        return window->selectedBill();
    return SelectedBill();
}

int SelectedBill::row() const
{
    return list_ ? list_->selectedRow() : 0;
}

QString SelectedBill::cell(int column) const
{
    const int selected = row();
    return selected == 0 ? QString() : list_->cell(selected, column);
}

void SelectedBill::setShippingState(const QString& state) const
{
    const int selected = row();
    if (selected == 0)
        return;
    list_->setCell(selected, SalesListColumn::Shipping, state);
    list_->viewport()->update();
}

} // namespace sales
