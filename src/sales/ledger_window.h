#pragma once
// The payment ledger: payments eleven a page, newest first, with the income and expense sums
// of the rows shown; opened from the menu for every payment, from the sales list for the
// selected bill's. A search by column, type, method and dates; one day paged or all at once;
// "增加" for an entry of no bill; and the export of the list as shown.

#include "data/app_context.h"
#include "sales/selected_bill.h"

#include <QDialog>

class QComboBox;
class QDate;
class QDateTimeEdit;
class QLabel;
class QLineEdit;

namespace ui {
class MultiColumnList;
class Pager;
}

namespace sales {

class LedgerWindow : public QDialog {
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
    void setUpLedgerColumns();
    void loadSearchFieldCombo();
    void loadMethodCombo();
    void loadTypeCombo();
    void fillLedgerList(data::RecordSet& rows);
    // The sums of the income and expense rows listed, under the list.
    void showSums();
    void showFromDate(const QDate& date);
    void showToDate(const QDate& date);
    // The bill's payments when there is a bill, otherwise every payment.
    void listOpening();

    data::AppContext& context_;
    SelectedBill bill_;
    ui::MultiColumnList* list_ = nullptr;
    ui::Pager* pager_ = nullptr;
    QLabel* sums_ = nullptr;
    QComboBox* searchField_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* method_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QDateTimeEdit* fromPicker_ = nullptr;
    QDateTimeEdit* toPicker_ = nullptr;
};

} // namespace sales
