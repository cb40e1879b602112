#pragma once
// The sale-line list: the lines of the bill selected in the sales list, eleven a page, newest
// first; a search over the lines of all bills, a listing without paging, one line returned or
// back to normal, and the export of the list as shown to a CSV file. Releasing the right
// mouse button over the window closes it.

#include "data/app_context.h"
#include "sales/selected_bill.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace ui {
class MultiColumnList;
class Pager;
}

namespace sales {

class SaleLineWindow : public QDialog {
    Q_OBJECT
public:
    // Opened from the sales list, it lists the selected bill's lines; without one, every line.
    SaleLineWindow(data::AppContext& context, SelectedBill bill, QWidget* parent);

public slots:
    // The lines of every bill whose chosen column holds the text; every line without both.
    void searchLines();
    // The search, or the opening bill's lines without a search, all on one list in the
    // database's order; the page state and labels stay as they were.
    void listUnpaged();
    void returnLine();
    void undoReturnLine();
    void exportCsv();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void setUpSaleLineColumns();
    void loadSearchFieldCombo();
    void fillSaleLineList(data::RecordSet& rows);
    void changeLine(data::Sql (*statement)(const QString& lineId), const QString& verb,
                    const QString& question);

    data::AppContext& context_;
    SelectedBill bill_;
    ui::MultiColumnList* list_ = nullptr;
    ui::Pager* pager_ = nullptr;
    QComboBox* searchField_ = nullptr;
    QLineEdit* searchText_ = nullptr;
};

} // namespace sales
