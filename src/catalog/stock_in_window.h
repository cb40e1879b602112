#pragma once
// Stock-in: the movements of the goods chosen in the goods catalogue, eleven to a page,
// largest quantity first; receiving goods into stock, and changing or deleting a movement.
// Every movement changes the stock the goods catalogue shows at its next listing.

#include "catalog/goods_form.h"
#include "data/stock_queries.h"

#include <QPointer>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;

namespace catalog {

class GoodsWindow;

class StockInWindow : public GoodsForm {
    Q_OBJECT
public:
    // Takes its goods from the row selected in `goodsWindow`, the goods catalogue it is opened
    // from (none: every movement, no goods chosen); the category window it opens stands over
    // that catalogue.
    StockInWindow(data::AppContext& context, GoodsWindow* goodsWindow, QWidget* parent);

public slots:
    void confirmStockIn();
    void modifyMovement();
    void deleteMovement();
    // Refills the goods combo with the goods whose name holds the typed text.
    void searchGoods();

private:
    void buildControls();
    void loadCombos();
    void showExpiry(const QDate& date);
    void fillRows(data::RecordSet& rows) override;
    // The id a row keeps for what a column names (goods, supplier, size, unit).
    QVariant storedId(int row, const char* column) const;
    void copyRowToFields(int row);
    // The goods item chosen and showing; -1 when the combo shows anything else.
    int chosenGoods() const;
    // The checks shared by stock-in and modify, on the quantity and price as they would be
    // stored. True when they pass; otherwise the refusal has shown.
    bool checkFields(const QString& quantity, const QString& price);
    // The goods' stock after adding `quantity` in place of `replaced` (a modified movement's
    // old quantity, empty for none) must stay exact; otherwise refused.
    bool checkStockAfter(const QString& quantity, std::optional<text::Decimal> replaced = text::Decimal());
    // The panel's movement, its quantity and price as checkFields passed them.
    data::StockMovement movement(const QString& quantity, const QString& price) const;
    // A stock-in or a modify with its log row; the list shows the new stock before the box.
    void runStockChange(const data::Sql& statement, const QString& logText);

    QWidget* categoryOwner() override;

    const QPointer<GoodsWindow> goodsWindow_;
    QComboBox* goods_ = nullptr;
    QComboBox* supplier_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* unit_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* expiry_ = nullptr;
    QDateTimeEdit* expiryDate_ = nullptr;
};

} // namespace catalog
