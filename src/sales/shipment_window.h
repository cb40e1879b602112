#pragma once
// The shipment records of the bill selected in the sales list: every record of the bill,
// unpaged; records added, changed and deleted; and the bill's shipping state, which is also
// written at once into the sales list's row.

#include "data/app_context.h"
#include "data/shipment_queries.h"
#include "sales/selected_bill.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace ui {
class MultiColumnList;
}

namespace sales {

class ShipmentWindow : public QDialog {
    Q_OBJECT
public:
    ShipmentWindow(data::AppContext& context, SelectedBill bill, QWidget* parent);

    // The four shipping states and their buttons.
    enum class State { Shipped, Signed, Refused, Returned };

public slots:
    void addShipment();
    void modifyShipment();
    void deleteShipment();
    void setShippingState(State state);
    // "╋": the category window, to add a courier; the combo is filled again at the next opening.
    void addCourier();

private:
    void buildControls();
    void loadCourierCombo();
    void setUpShipmentColumns();
    void reloadShipmentList();
    void copyRowToFields(int row);
    // Whether the courier, tracking number, receiver, phone and address are all given; the
    // refusal shows otherwise.
    bool requireFields();
    data::ShipmentFields fields() const;

    data::AppContext& context_;
    SelectedBill bill_;
    QComboBox* courier_ = nullptr;
    QLineEdit* trackingNumber_ = nullptr;
    QLineEdit* receiver_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* companyName_ = nullptr;
    ui::MultiColumnList* list_ = nullptr;
    data::Sql listQuery_; // the bill's records
};

} // namespace sales
