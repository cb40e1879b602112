#pragma once
// The sales list: stored bills eleven a page under one of five preset filters, narrowed by a
// search on one column; bills returned and back, soft-deleted and restored; and the launchers
// of the windows that handle the selected bill later (sale entry, payments, shipments, lines).

#include "ui/list_window.h"
#include "data/sales_list_queries.h"
#include "sales/selected_bill.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace sales {

class SalesListWindow : public ui::ListWindow {
    Q_OBJECT
public:
    SalesListWindow(data::AppContext& context, QWidget* parent);

    // The row selected in the list, for the windows opened from here.
    SelectedBill selectedBill() const;

public slots:
    // Lists the filter in force narrowed by the chosen column and text, when both are given.
    void searchSales();
    // 首页刷新: the default filter; the filter in force stays for later searches.
    void listStart();
    void showFilter(data::SalesFilter filter);

    void returnBill();
    void undoReturnBill();
    void deleteBill();
    void restoreBill();

    void newSale();
    void collectPayment();
    void showPayments();
    void openShipments();
    void openSaleLines();

private:
    struct BillAction;

    void buildControls();
    void changeBill(const BillAction& action);

    // Loads sale entry beside this window (SaleEntryMode is already 2), or brings it forward.
    void openSaleEntry();
    // Loads payment entry modally for the selected bill (in free mode while the ledger is loaded).
    void openPaymentEntry();
    // Loads the payment ledger modally with the selected bill's payments, or brings the loaded
    // one forward showing them.
    void openLedger();

    data::Sql filterQuery_; // the preset filter shown, which the search narrows
};

} // namespace sales
