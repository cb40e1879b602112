#pragma once
// The bill selected in the sales list, as the windows opened from the sales list see it.
// Payment entry, the payment ledger, the shipment window and the sale-line list read the
// selected row's key, amount and texts by the sales list's columns, and the shipment window
// writes the new shipping state into it; nothing else reaches into the sales list's list.

#include "data/record_id.h"
#include "text/decimal.h"

#include <QPointer>
#include <QString>
#include <optional>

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

    // Whether the window was opened from the sales list (the sales list is there).
    bool hasSalesList() const { return !list_.isNull(); }
    // The selected row, 0 when none is (or there is no sales list).
    int row() const;
    bool isSelected() const { return row() != 0; }

    // The bill's id, 0 when none is selected.
    data::RecordId id() const;
    QString billNumber() const { return cell(QStringLiteral("单号")); }
    QString customerName() const { return cell(QStringLiteral("客户名称")); }
    // The bill's amount as stored; none when none is selected or it is no number.
    std::optional<text::Decimal> amount() const;
    // 退单 / 正常, as shown
    QString stateText() const { return cell(QStringLiteral("状态")); }
    // Whether the selected bill was returned, by its stored state.
    bool isReturned() const;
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
