#pragma once
// The line item editor: completes one goods line of a sale (quantity, price, discount rate,
// discounted price, amount, remark), keeping the figures consistent as the operator types, and
// appends the line to sale entry. Nothing is written to the database.

#include "data/app_context.h"
#include "sales/sale_modes.h"
#include "text/decimal.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace sales {

class LineEditWindow : public QDialog {
    Q_OBJECT
public:
    // `goods`: the goods picker's selected row, columns 1 to 10 (id, 名称, 分类, 规格, 条形码,
    // 单位, 数量 = the stock, 单价, 金额, 备注). A picker parent gets the focus back after a line. The
    // picked price is filled in only for a new sale.
    LineEditWindow(data::AppContext& context, QStringList goods, SaleEntryMode mode, QWidget* parent);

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
    QString goods(int column) const { return goods_.value(column - 1); }

    data::AppContext& context_;
    QStringList goods_;
    QLineEdit* quantity_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLineEdit* discountedPrice_ = nullptr;
    QLabel* amount_ = nullptr;
    QLineEdit* remark_ = nullptr;
};

} // namespace sales
