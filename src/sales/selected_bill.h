#pragma once
// The bill selected in the sales list, as the windows opened from the sales list see it.
// Payment entry, the payment ledger, the shipment window and the sale-line list read the
// selected row's cells by the column numbers below, and the shipment window writes the new
// shipping state into it; nothing else reaches into the sales list's list.

#include <QPointer>
#include <QString>

namespace ui {
class MultiColumnList;
}

namespace sales {

// The sales list's columns, 1-based, in the order the list shows them.
namespace SalesListColumn {
inline constexpr int Id = 1;
inline constexpr int BillNumber = 2;
inline constexpr int Customer = 3;
inline constexpr int Quantity = 4;
inline constexpr int Amount = 5;       // two decimals, as shown
inline constexpr int SaleDate = 6;
inline constexpr int Warehouse = 7;
inline constexpr int Author = 8;
inline constexpr int Paid = 9;         // 已付 / 未付
inline constexpr int Shipping = 10;    // 物流 as stored
inline constexpr int State = 11;       // 退单 / 正常
inline constexpr int Remark = 12;
inline constexpr int Count = 12;
} // namespace SalesListColumn

class SelectedBill {
public:
    // No sales list: nothing is selected, and every cell reads as the empty text.
    SelectedBill() = default;
    // The selected row of this sales list, read whenever it is asked for.
    explicit SelectedBill(ui::MultiColumnList* salesList);
    // The sales list's bill when the sales list window is loaded, otherwise none.
    static SelectedBill ofLoadedSalesList();

    // Whether the window was opened from the sales list (the sales list is there).
    bool hasSalesList() const { return !list_.isNull(); }
    // The selected row, 0 when none is (or there is no sales list).
    int row() const;
    bool isSelected() const { return row() != 0; }

    QString id() const { return cell(SalesListColumn::Id); }
    QString billNumber() const { return cell(SalesListColumn::BillNumber); }
    QString customerName() const { return cell(SalesListColumn::Customer); }
    QString amountText() const { return cell(SalesListColumn::Amount); }
    QString stateText() const { return cell(SalesListColumn::State); }
    QString shippingState() const { return cell(SalesListColumn::Shipping); }

    // Shows a new shipping state in the selected row at once, without listing again: the row
    // stays even when the sales list's filter would no longer list the bill.
    void setShippingState(const QString& state) const;

private:
    QString cell(int column) const;

    QPointer<ui::MultiColumnList> list_;
};

} // namespace sales
