#pragma once
// Sale entry: one new bill with its customer, warehouse, date, remark and goods lines. The
// customer and the goods come from the record picker, each line from the line item editor;
// the totals strip sums the lines, the amount also in Chinese capitals. 单据确定 stores the
// bill, its lines and (with stock decrement) its stock-out rows, all or nothing.

#include "data/app_context.h"
#include "sales/bill_print.h"
#include "data/sale.h"
#include "sales/goods_line.h"
#include "sales/sale_modes.h"
#include "text/decimal.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class MultiColumnList;
}

namespace sales {

class SaleEntryWindow : public QDialog {
    Q_OBJECT
public:
    SaleEntryWindow(data::AppContext& context, SaleEntryMode mode, QWidget* parent);

    SaleEntryMode mode() const { return mode_; }
    // What this window last asked the record picker for; None before its first pick.
    PickerMode lastPickerMode() const { return pickerMode_; }
    // The id the last stored bill received; 0 before the first.
    qint64 storedBillId() const { return storedBillId_; }

    // The bill number of today, made afresh from the stored bills.
    QString nextBillNumber();
    // Rebuilds the totals strip from the line list.
    void recomputeSaleTotals();
    // The strip as a screen reader says it, with 单据确定 and the line list: "合计：10，大写：壹拾整，数量：4".
    QString spokenTotals() const;
    void commitSale();
    void loadWarehouseCombo();

    // 加入商品 and Enter: the goods picker, or the member picker while no customer is chosen.
    void addGoods();
    // 按钮_选择: the member picker.
    void chooseMember();
    void deleteLine();
    void deleteAllLines();

    // The member pick: the customer as the only item, chosen, with phone and address.
    void setCustomer(const QString& name, data::RecordId memberId, const QString& phone, const QString& address);
    // The line item editor's line, shown in the line list.
    void appendLine(const data::SaleLine& line);
    // Why a line of this quantity and amount cannot join the bill: its totals would be beyond
    // what the database sums exactly or the strip writes in capitals. Empty when it can.
    QString totalsRefusal(const text::Decimal& quantity, const text::Decimal& amount) const;

    // The sale as the window holds it: the bill number proposed, customer and warehouse ids,
    // date, remark, author, stock decrement and the lines. 单据确定 stores it.
    data::Sale sale() const;
    // What the bill prints of this window: the sale, with the customer's and warehouse's names,
    // phone and address, as they stand.
    SaleBill saleBill() const;
    // 打印 and 打印预览.
    void printBill();
    void previewBill();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void setUpSaleEntryColumns();
    void setUpSaleTotalsColumns();
    void showSaleDate();
    struct Sums {
        text::Decimal quantity;
        text::Decimal amount;
    };
    Sums lineSums() const;
    void openPicker(PickerMode mode);

    data::AppContext& context_;
    const SaleEntryMode mode_;
    PickerMode pickerMode_ = PickerMode::None;
    // The prefix of the number last proposed, numbered again under the write lock at the commit.
    QString billNumberPrefix_;
    qint64 storedBillId_ = 0;
    QComboBox* customer_ = nullptr;
    QLineEdit* billNumber_ = nullptr;
    QComboBox* warehouse_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* saleDate_ = nullptr;
    QDateTimeEdit* datePicker_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QCheckBox* stockDecrement_ = nullptr;
    QPushButton* addGoods_ = nullptr;
    QPushButton* commit_ = nullptr;
    ui::MultiColumnList* lines_ = nullptr;
    ui::MultiColumnList* totals_ = nullptr;
    BillGrid billUnits_{};
    // The lines as the line item editor gave them, row by row as the line list shows them: the
    // totals, the bill and the stored sale never read numbers back out of what the list shows.
    QList<data::SaleLine> entered_;
};

} // namespace sales
