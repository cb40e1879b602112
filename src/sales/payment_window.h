#pragma once
// Payment entry: one pay row per confirmation. Opened from the sales list it takes money for
// the selected bill or pays it back, shows what is still due or what can be refunded, and
// marks the bill paid or unpaid when the amount settles it; opened while the payment ledger
// is loaded it records an income or expense of the operator's own naming, tied to no bill.

#include "data/app_context.h"
#include "sales/selected_bill.h"
#include "text/decimal.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace sales {

class PaymentWindow : public QDialog {
    Q_OBJECT
public:
    PaymentWindow(data::AppContext& context, SelectedBill bill, QWidget* parent);

    // Free mode (no bill) whenever the payment ledger is loaded, asked afresh each time.
    static bool isFreeMode();

public slots:
    // 我要收款: the bill amount less what its payments come to, and the type 收入.
    void showDue();
    // 我要退款: what the bill's payments come to, and the type 支出.
    void showRefundable();
    // The checks, the question, then the pay row with its log row (and the bill's paid flag).
    void confirmPayment();
    // "╋": the record picker, whose choice reaches sale entry only.
    void openPicker();

private:
    void buildControls();
    void loadTypeCombo();
    void loadMethodCombo();
    void showRemaining();
    void showDueAmount(std::optional<text::Decimal> amount);
    // Refuses with the plain warning box; false when refused.
    bool check();
    void refuseAmount(const QString& text);
    data::Script paymentScript() const;

    data::AppContext& context_;
    SelectedBill bill_;
    QLabel* nameCaption_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* dueCaption_ = nullptr;
    QLabel* due_ = nullptr;
    // What 标签_需付金额 shows; none when it could not be worked out.
    std::optional<text::Decimal> dueAmount_ = text::Decimal();
    QCheckBox* collect_ = nullptr;
    QCheckBox* refund_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* method_ = nullptr;
    QLabel* remainingCaption_ = nullptr;
    QLabel* remaining_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
};

} // namespace sales
