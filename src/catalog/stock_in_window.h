#pragma once
// Stock-in: the movements of the goods chosen in the goods catalogue, eleven to a page,
// largest quantity first; receiving goods into stock, and changing or deleting a movement.
// Every movement changes the stock the goods catalogue shows at its next listing.

#include "data/app_context.h"

#include <QDialog>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;

namespace ui {
class ModeGroup;
class MultiColumnList;
class Pager;
}

namespace catalog {

class StockInWindow : public QDialog {
    Q_OBJECT
public:
    // Takes its goods from the row selected in the goods catalogue, when that is loaded.
    StockInWindow(data::AppContext& context, QWidget* parent);

public slots:
    void confirmStockIn();
    void modifyMovement();
    void deleteMovement();
    // Refills the goods combo with the goods whose name holds the typed text.
    void searchGoods();
    void openCategories();

private:
    void buildControls();
    void loadCombos();
    void showExpiry(const QDate& date);
    void fillStockList(data::RecordSet& rows);
    void copyRowToFields(int row);
    // The goods item chosen and showing; -1 when the combo shows anything else.
    int chosenGoods() const;
    // The checks shared by stock-in and modify, on the quantity and price as they would be
    // stored. True when they pass; otherwise the refusal has shown.
    bool checkFields(const QString& quantity, const QString& price);
    // The goods' stock after adding `quantity` in place of `replaced` (a modified movement's
    // old quantity, empty for none) must stay exact; otherwise refused.
    bool checkStockAfter(const QString& quantity, const QString& replaced = {});

    data::AppContext& context_;
    enum Mode { Add, Modify };
    ui::ModeGroup* modes_ = nullptr;
    QComboBox* goods_ = nullptr;
    QComboBox* supplier_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* unit_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* expiry_ = nullptr;
    QDateTimeEdit* expiryDate_ = nullptr;
    ui::MultiColumnList* list_ = nullptr;
    ui::Pager* pages_ = nullptr;
};

} // namespace catalog
