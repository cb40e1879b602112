#pragma once
// The line item editor: completes one goods line of a sale (quantity, price, discount rate,
// discounted price, amount, remark), keeping the figures consistent as the operator types, and
// appends the line to the sale entry window it is handed. Nothing is written to the database.

#include "data/app_context.h"
#include "data/record_id.h"
#include "sales/sale_modes.h"
#include "text/decimal.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;

namespace sales {

class SaleEntryWindow;

// The goods the picker's chosen row names, as the line item editor takes them.
struct PickedGoods {
    data::RecordId id = 0;
    QString name;
    QString size;
    QString barcode;
    QString unit;
    text::Decimal stock;
    std::optional<text::Decimal> price; // the stored price the price box starts with; none: empty
};

class LineEditWindow : public QDialog {
    Q_OBJECT
public:
    // A picker parent gets the focus back after a line. The picked price is filled in only for
    // a new sale. The line goes to `saleEntry`, checked against its totals; without one it
    // goes nowhere.
    LineEditWindow(data::AppContext& context, PickedGoods goods, SaleEntryMode mode, SaleEntryWindow* saleEntry,
                   QWidget* parent);

    void confirmLineItem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // The recomputations, each started by the operator's own edit of one box.
    void recomputeDiscountedPrice();
    void recomputeRate();
    void recomputeAmount();
    // The quantity times the discounted price, as the boxes hold them.
    text::Decimal amount() const;
    // Refuses with a warning and puts the focus in the box with its text selected.
    void refuse(const QString& text, QLineEdit* box);

    data::AppContext& context_;
    PickedGoods goods_;
    const QPointer<SaleEntryWindow> saleEntry_;
    QLineEdit* quantity_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLineEdit* discountedPrice_ = nullptr;
    QLabel* amount_ = nullptr;
    QLineEdit* remark_ = nullptr;
};

} // namespace sales
