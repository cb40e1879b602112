#pragma once
// The goods catalogue: the goods eleven to a page, largest stock first, with a search by name,
// barcode and category; adding, modifying and deleting goods (never one still in stock); and
// the stock-in window for the selected goods.

#include "catalog/goods_form.h"
#include "data/record_id.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace catalog {

class GoodsWindow : public GoodsForm {
    Q_OBJECT
public:
    GoodsWindow(data::AppContext& context, QWidget* parent);

    // The goods of the selected row, as the stock-in window takes it: id and name.
    struct Goods {
        data::RecordId id = 0;
        QString name;
    };
    std::optional<Goods> selectedGoods() const;

public slots:
    void applyGoodsChange();
    void deleteGoods();
    void searchGoods();
    void openStockIn();

private:
    void buildControls();
    void loadCombos();
    void copyRowToFields(int row);
    // True when the goods holds less than one in stock; otherwise the refusal has shown.
    bool hasNoStock(data::RecordId id);

    QLineEdit* name_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* size_ = nullptr;
    QLineEdit* code_ = nullptr;
    QComboBox* unit_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};

} // namespace catalog
