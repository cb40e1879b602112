#pragma once
// The sale-line list: the lines of the bill selected in the sales list, eleven a page, newest
// first; a search over the lines of all bills, a listing without paging, one line returned or
// back to normal, and the export of the list as shown to a CSV file. Releasing the right
// mouse button over the window closes it.

#include "ui/list_window.h"
#include "sales/selected_bill.h"

#include <optional>

class QComboBox;
class QLineEdit;

namespace sales {

class SaleLineWindow : public ui::ListWindow {
    Q_OBJECT
public:
    // Opened from the sales list, it lists the selected bill's lines; without one, every line.
    SaleLineWindow(data::AppContext& context, SelectedBill bill, QWidget* parent);

public slots:
    // The lines of every bill whose chosen column holds the text; every line without both.
    void searchLines();
    // The search, or the opening bill's lines without a search, all on one list in id order;
    // the page state and labels stay as they were.
    void listUnpaged();
    void returnLine();
    void undoReturnLine();
    void exportCsv();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void changeLine(data::Sql (*statement)(data::RecordId lineId), const QString& verb,
                    const QString& question);

    SelectedBill bill_;
    // The number of the bill the window opened on (none: every line), as it was then: the
    // sales list's selection may have moved since.
    std::optional<QString> openingBill_;
};

} // namespace sales
