#pragma once
// The payment ledger: payments eleven a page, newest first, with the income and expense sums
// of the rows shown; opened from the menu for every payment, from the sales list for the
// selected bill's. A search by column, type, method and dates; one day paged or all at once;
// "增加" for an entry of no bill; and the export of the list as shown.

#include "ui/list_window.h"
#include "sales/selected_bill.h"

class QComboBox;
class QDate;
class QDateTimeEdit;
class QLabel;
class QLineEdit;

namespace sales {

class LedgerWindow : public ui::ListWindow {
    Q_OBJECT
public:
    // Opened from the sales list, it lists the selected bill's payments; without one, every
    // payment.
    LedgerWindow(data::AppContext& context, SelectedBill bill, QWidget* parent);

    // The payments of this bill, as the sales list's 收款明细 shows them in a ledger already
    // open from the menu.
    void showBill(SelectedBill bill);

public slots:
    // With a column and a text: the payments of every bill they find, within the type, the
    // method and the dates. Without both: every payment.
    void searchPayments();
    // The from-date's payments, paged.
    void showDay();
    // The from-date's payments all on one list (narrowed by the search column and text when
    // both are given); the page state and labels stay as they were.
    void listUnpaged();
    // Payment entry, modally, in free mode; the list is not listed again afterwards.
    void addEntry();
    void exportCsv();

private:
    void buildControls();
    void loadMethodCombo();
    void loadTypeCombo();
    void fillRows(data::RecordSet& rows) override;
    // The sums of the income and expense rows listed, under the list.
    void showSums();
    void showFromDate(const QDate& date);
    void showToDate(const QDate& date);
    // The bill's payments when there is a bill, otherwise every payment.
    void listOpening();

    SelectedBill bill_;
    QLabel* sums_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* method_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QDateTimeEdit* fromPicker_ = nullptr;
    QDateTimeEdit* toPicker_ = nullptr;
};

} // namespace sales
