#pragma once
// The bill selected in the sales list, as the windows opened from the sales list see it.
// Payment entry, the payment ledger, the shipment window and the sale-line list read the
// selected row's cells by the sales list's columns, and the shipment window writes the new
// shipping state into it; nothing else reaches into the sales list's list.

#include <QPointer>
#include <QString>

namespace ui {
class ListWindow;
}

namespace sales {

class SelectedBill {
public:
    // No sales list: nothing is selected, and every cell reads as the empty text.
    SelectedBill() = default;
    // The selected row of this sales list, read whenever it is asked for.
    explicit SelectedBill(const ui::ListWindow* salesList);
    // The sales list's bill when the sales list window is loaded, otherwise none.
    static SelectedBill ofLoadedSalesList();

    // Whether the window was opened from the sales list (the sales list is there).
    bool hasSalesList() const { return !list_.isNull(); }
    // The selected row, 0 when none is (or there is no sales list).
    int row() const;
    bool isSelected() const { return row() != 0; }

    QString id() const { return cell(QStringLiteral("id")); }
    QString billNumber() const { return cell(QStringLiteral("单号")); }
    QString customerName() const { return cell(QStringLiteral("客户名称")); }
    // Two decimals, as shown.
    QString amountText() const { return cell(QStringLiteral("金额")); }
    // 退单 / 正常
    QString stateText() const { return cell(QStringLiteral("状态")); }
    // 物流 as stored
    QString shippingState() const { return cell(QStringLiteral("物流")); }

    // Shows a new shipping state in the selected row at once, without listing again: the row
    // stays even when the sales list's filter would no longer list the bill.
    void setShippingState(const QString& state) const;

private:
    // The selected row's cell in the column filled from `source`.
    QString cell(const QString& source) const;

    QPointer<const ui::ListWindow> list_;
};

} // namespace sales
