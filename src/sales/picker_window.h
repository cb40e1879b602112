#pragma once
// The record picker: finds a member (the customer of a sale) or a goods item (a line of a
// sale), as the sale entry window last asked, by one field, exactly or by substring. A member
// pick fills sale entry's customer and closes the picker; a goods pick opens the line item
// editor and the picker stays open for the next code. Its picks reach the sale entry window
// it is handed, and nothing else.

#include "data/app_context.h"
#include "sales/line_edit_window.h"
#include "sales/sale_modes.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ListColumns;
class MultiColumnList;
}

namespace sales {

class SaleEntryWindow;

class PickerWindow : public QDialog {
    Q_OBJECT
public:
    // Offers what `mode` names; None offers nothing. Picks go to `saleEntry`; without one
    // (or once it is closed) a pick does nothing.
    PickerWindow(data::AppContext& context, PickerMode mode, SaleEntryWindow* saleEntry, QWidget* parent);

    void runPickerSearch();
    void confirmPick();
    // The search text selected and focused, ready to be typed over.
    void focusSearchText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setUpPickerForMode();
    // The columns of the records this picker offers, the goods' when it offers none.
    const ui::ListColumns& columns() const;
    // What row `row` shows in the column filled from `source`.
    QString shown(int row, const char* source) const;
    PickedGoods pickedGoods(int row) const;

    data::AppContext& context_;
    const PickerMode mode_;
    const QPointer<SaleEntryWindow> saleEntry_;
    QPushButton* confirm_ = nullptr;
    QRadioButton* exact_ = nullptr;
    QRadioButton* fuzzy_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QComboBox* field_ = nullptr;
    QPushButton* search_ = nullptr;
    ui::MultiColumnList* list_ = nullptr;
};

} // namespace sales
