#include "catalog/stock_in_window.h"

#include "catalog/goods_window.h"
#include "data/goods_queries.h"
#include "data/stored_number.h"
#include "data/stock_queries.h"
#include "text/blanks.h"
#include "text/date_text.h"
#include "text/decimal.h"
#include "ui/combo.h"
#include "ui/field_grid.h"
#include "ui/form.h"
#include "ui/list_fill.h"
#include "ui/mode_group.h"
#include "ui/multi_column_list.h"
#include "ui/numeric_filter.h"
#include "ui/pager.h"
#include "ui/record_actions.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalog {
namespace {

const QString Alarm = QStringLiteral("告警 ！");
// Where a list row keeps the id of its goods, which no column shows.
constexpr int IdRole = Qt::UserRole;

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString movementKind(const QString& stored)
{
    return stored == QLatin1String("0") ? QStringLiteral("入库") : QStringLiteral("出库");
}

ui::ListColumns stockColumns()
{
    return ui::ListColumns{{QStringLiteral("id"), 45, QStringLiteral("id")},
                           {QStringLiteral("商品名称"), 130, QStringLiteral("商品id2")},
                           {QStringLiteral("供应商"), 150, QStringLiteral("供应商")},
                           {QStringLiteral("规格"), 82, QStringLiteral("规格")},
                           {QStringLiteral("单位"), 55, QStringLiteral("单位")},
                           {QStringLiteral("数量"), 60, QStringLiteral("数量")},
                           {QStringLiteral("单价"), 60, QStringLiteral("单价")},
                           {QStringLiteral("金额"), 80, QStringLiteral("金额")},
                           {QStringLiteral("入库时间"), 100, QStringLiteral("入库时间"), text::localFromUtcStamp},
                           {QStringLiteral("过期时间"), 100, QStringLiteral("过期时间")},
                           {QStringLiteral("类型"), 45, QStringLiteral("类型"), movementKind}}
        .keyedBy(QStringLiteral("id")).keepingNumbers({QStringLiteral("数量"), QStringLiteral("单价")});
}

// The columns whose rows keep the id of what they name, and the record-set column of the id.
const struct {
    const char* column;
    const char* idColumn;
} NamedById[] = {{"商品id2", "商品id"}, {"供应商", "供应商id"}, {"规格", "规格id"}, {"单位", "单位id"}};

} // namespace

StockInWindow::StockInWindow(data::AppContext& context, GoodsWindow* goodsWindow, QWidget* parent)
    : GoodsForm(context, parent, "StockInWindow", QStringLiteral("库存列表"), stockColumns()),
      goodsWindow_(goodsWindow)
{
    buildControls();
    ui::makeSignedNumeric(quantity_);
    ui::makeSignedNumeric(price_);
    showExpiry(expiryDate_->date());
    loadCombos();

    const std::optional<GoodsWindow::Goods> chosen = goodsWindow ? goodsWindow->selectedGoods() : std::nullopt;
    if (chosen) {
        pager()->setStartQuery(data::stockStartQuery(chosen->id));
        goods_->clear();
        ui::addItemWithValue(goods_, chosen->name, chosen->id);
        goods_->setCurrentIndex(0);
    } else {
        pager()->setStartQuery(data::stockStartQuery());
    }
    pager()->listStart();
}

void StockInWindow::buildControls()
{
    startPanel(data::stockPageLayout(), {"单选框_新增入库", QStringLiteral("新增入库")},
               {"单选框_库存修改", QStringLiteral("库存修改")});
    ui::FieldGrid& grid = fields();
    goods_ = grid.combo(0, 0, "标签EX1", QStringLiteral("商品："), "组合框_商品");
    supplier_ = grid.combo(1, 0, "标签EX5", QStringLiteral("供应商："), "组合框_供应商", false);
    size_ = sizeBox(2);
    unit_ = unitBox(3);
    quantity_ = grid.edit(4, 0, "标签EX3", QStringLiteral("数量："), "编辑框_数量");
    price_ = grid.edit(5, 0, "标签EX9", QStringLiteral("单价："), "编辑框_单价");
    expiry_ = grid.edit(6, 0, "标签EX6", QStringLiteral("过期："), "编辑框_过期");
    for (const char* box : {"组合框_商品", "组合框_供应商"})
        markAsSearchField(grid.captionOf(box));
    addCategoryButtons();
    // The date box is only its calendar button, at the right end of the expiry text.
    expiryDate_ = ui::dateBox(this, "库存过期", {});
    expiryDate_->setFixedSize(17, 19);
    ui::accessibleName(expiryDate_, QStringLiteral("过期日期"));
    grid.add(expiryDate_, 6, 1, ui::FieldGrid::Cell::Caption, Qt::AlignLeft | Qt::AlignVCenter);

    QPushButton* confirm = ui::button(this, "按钮_确定入库", QStringLiteral("确定入库"), {});
    QPushButton* search = ui::button(this, "按钮_搜索", QStringLiteral("搜索"), {});
    QPushButton* modify = ui::button(this, "按钮_确定", QStringLiteral("修改"), {});
    QPushButton* remove = ui::button(this, "按钮_删除", QStringLiteral("删"), {});
    arrangePanel(QStringLiteral("入库管理"), {confirm, search, modify, remove});

    // Only a release over a row copies it, and only while modifying.
    ui::RowCopy::connect(list(), modes(), Modify, ui::RowCopy::Release,
                         [this](int row) { copyRowToFields(row); });
    connect(expiryDate_, &QDateTimeEdit::dateChanged, this, &StockInWindow::showExpiry);
    connect(confirm, &QPushButton::clicked, this, &StockInWindow::confirmStockIn);
    connect(modify, &QPushButton::clicked, this, &StockInWindow::modifyMovement);
    connect(remove, &QPushButton::clicked, this, &StockInWindow::deleteMovement);
    connect(search, &QPushButton::clicked, this, &StockInWindow::searchGoods);
}

void StockInWindow::loadCombos()
{
    supplier_->clear();
    data::RecordSet suppliers = context().db.query(data::supplierChoiceQuery());
    while (suppliers.next())
        ui::addItemWithValue(supplier_, suppliers.read(QStringLiteral("name")),
                             suppliers.read(QStringLiteral("id")).toLongLong());
    supplier_->setCurrentIndex(-1);
    loadSizesAndUnits();
}

void StockInWindow::showExpiry(const QDate& date)
{
    expiry_->setText(QString::number(date.year()) + QLatin1Char('-') + twoDigits(date.month())
                     + QLatin1Char('-') + twoDigits(date.day()));
}

void StockInWindow::fillRows(data::RecordSet& rows)
{
    ui::ListWindow::fillRows(rows);
    // A row copied into the panel names its goods, supplier, size and unit by id: two of them
    // may share a name.
    for (int r = 1; r <= rows.count(); ++r)
        for (const auto& named : NamedById)
            list()->setCellData(r, columns().of(QString::fromUtf8(named.column)), IdRole,
                                rows.read(r, QString::fromUtf8(named.idColumn)));
}

QVariant StockInWindow::storedId(int row, const char* column) const
{
    return list()->cellData(row, columns().of(QString::fromUtf8(column)), IdRole);
}

int StockInWindow::chosenGoods() const
{
    const int index = goods_->currentIndex();
    return index >= 0 && goods_->itemText(index) == goods_->currentText() ? index : -1;
}

void StockInWindow::copyRowToFields(int row)
{
    const auto idIn = [this, row](const char* column) { return storedId(row, column).toLongLong(); };
    // The row's own goods, by id: the last search may have left only other goods in the combo,
    // and a modify would then move the movement to them.
    const data::RecordId goodsId = idIn("商品id2");
    if (!ui::chooseByValue(goods_, goodsId)) {
        ui::addItemWithValue(goods_, cell(row, QStringLiteral("商品id2")), goodsId);
        ui::chooseByValue(goods_, goodsId);
    }
    const struct {
        QComboBox* combo;
        const char* column;
    } entries[] = {{supplier_, "供应商"}, {size_, "规格"}, {unit_, "单位"}};
    for (const auto& entry : entries)
        if (!ui::chooseByValue(entry.combo, idIn(entry.column)))
            ui::chooseByText(entry.combo, cell(row, QString::fromUtf8(entry.column)));
    // The stored figures, not what the cells show of them; one that is no number leaves its
    // box empty.
    const auto figure = [this, row](const QString& column) {
        const std::optional<text::Decimal> stored = number(row, column);
        return stored ? stored->toString() : QString();
    };
    quantity_->setText(figure(QStringLiteral("数量")));
    price_->setText(figure(QStringLiteral("单价")));
    expiry_->setText(cell(row, QStringLiteral("过期时间")));
}

bool StockInWindow::checkFields(const QString& quantity, const QString& price)
{
    // A box of blanks alone is as good as an empty one.
    if (chosenGoods() < 0 || text::removeAllBlanks(quantity).isEmpty()
        || text::removeAllBlanks(price).isEmpty()) {
        ui::refuse(this, {QStringLiteral("OK ！"),
                          QStringLiteral("请输入重要，如悬着商品，数量，单价，等内容！")});
        return false;
    }
    if (!text::Decimal::parse(quantity) || !text::Decimal::parse(price)) {
        ui::refuse(this, {Alarm, QStringLiteral("数量和单价必须是数字！")});
        return false;
    }
    // Neither the numbers nor the amount the list works out of them may lose digits.
    const struct {
        bool exact;
        const char* name;
    } limits[] = {
        {data::storesExactly(quantity), "数量"},
        {data::storesExactly(price), "单价"},
        {data::sumsExactly((*text::Decimal::parse(quantity) * *text::Decimal::parse(price)).toAmount()), "金额"},
    };
    for (const auto& limit : limits) {
        if (!limit.exact) {
            ui::refuse(this, {Alarm, ui::beyondStoredRangeText(QString::fromUtf8(limit.name))});
            return false;
        }
    }
    return true;
}

bool StockInWindow::checkStockAfter(const QString& quantity, std::optional<text::Decimal> replaced)
{
    // The goods' stock is summed by the database: it must stay exact, and one that cannot be
    // read is no stock of 0.
    const std::optional<text::Decimal> stock = data::goodsStock(context().db, ui::currentValue(goods_));
    if (stock && replaced && data::sumsExactly(*stock - *replaced + *text::Decimal::parse(quantity)))
        return true;
    ui::refuse(this, {Alarm, ui::beyondStoredRangeText(QStringLiteral("库存"))});
    return false;
}

void StockInWindow::confirmStockIn()
{
    // A stock-in stores the quantity and price without blanks.
    const QString quantity = text::removeAllBlanks(quantity_->text());
    const QString price = text::removeAllBlanks(price_->text());
    if (!checkFields(quantity, price) || !modes()->is(Add) || !checkStockAfter(quantity))
        return;
    const data::Sql statement = data::stockInsertStatement(movement(quantity, price));
    const QString logText = QStringLiteral("操作了,用户商品入库,商品名称:") + goods_->currentText()
                            + QStringLiteral(",供应商:") + ui::editText(supplier_) + QStringLiteral(",数量：")
                            + quantity_->text() + QStringLiteral("的商品信息！,单价：") + price_->text()
                            + QStringLiteral("的商品信息！");
    runStockChange(statement, logText);
}

void StockInWindow::modifyMovement()
{
    // A modify stores them as they stand.
    const QString quantity = quantity_->text();
    const QString price = price_->text();
    if (!checkFields(quantity, price) || !modes()->is(Modify))
        return;
    const int row = ui::requireRow(this, list(), {Alarm, QStringLiteral("请选中需要修改的记录！")});
    if (row == 0)
        return;
    // The movement's old quantity leaves the goods' stock when the goods stays the same.
    const QVariant goodsId = storedId(row, "商品id2");
    const bool sameGoods = goodsId.isValid() && goodsId.toLongLong() == ui::currentValue(goods_);
    // A stored quantity that is no number is no quantity of 0.
    if (!checkStockAfter(quantity, sameGoods ? number(row, QStringLiteral("数量")) : text::Decimal()))
        return;
    const QString id = QString::number(key(row));
    const data::Sql statement = data::stockUpdateStatement(key(row), movement(quantity, price));
    const QString goodsName = cell(row, QStringLiteral("商品id2"));
    const QString logText = QStringLiteral("操作了,修改入库信息,ID：") + id + QStringLiteral("，")
                            + goodsName + QStringLiteral(",商品名称：") + goodsName
                            + QStringLiteral(",数量：") + cell(row, QStringLiteral("数量")) + QStringLiteral(",单价：")
                            + cell(row, QStringLiteral("单价")) + QStringLiteral("的用户信息！");
    runStockChange(statement, logText);
}

data::StockMovement StockInWindow::movement(const QString& quantity, const QString& price) const
{
    return {ui::currentValue(goods_), ui::currentValue(supplier_), ui::currentValue(size_), ui::currentValue(unit_),
            *text::Decimal::parse(quantity), *text::Decimal::parse(price), expiry_->text()};
}

void StockInWindow::runStockChange(const data::Sql& statement, const QString& logText)
{
    // The list shows the new stock before the success box does.
    const ui::RecordChange change(context(), this, ui::FailureBox::KitAlarm,
                                  ui::RecordChange::Order::RelistThenBox);
    change.run(statement, logText, ui::SuccessBox::KitOk, [this] { pager()->listStart(); });
}

void StockInWindow::deleteMovement()
{
    RowChange remove{{Alarm, QStringLiteral("请选中需要删除的记录！,删除后库存将减少！")}, [this](int row) -> Change {
                         const QString id = QString::number(key(row));
                         // The log calls the unit column 条形码, as the shop's log always has.
                         return {data::stockDeleteStatement(key(row)),
                                 QStringLiteral("操作了,删除用户,ID：") + id + QStringLiteral("，")
                                     + cell(row, QStringLiteral("商品id2")) + QStringLiteral(",条形码：")
                                     + cell(row, QStringLiteral("单位")) + QStringLiteral("的商品信息！")};
                     }};
    remove.order = ui::RecordChange::Order::RelistThenBox;
    changeSelectedRow(remove);
}

void StockInWindow::searchGoods()
{
    const QString typed = goods_->currentText();
    goods_->clear();
    data::RecordSet found = context().db.query(data::goodsChoiceQuery(typed));
    while (found.next())
        ui::addItemWithValue(goods_, found.read(QStringLiteral("name")),
                             found.read(QStringLiteral("id")).toLongLong());
    // Nothing is chosen: the operator picks one of the goods found.
    goods_->setCurrentIndex(-1);
    goods_->setEditText(typed);
    goods_->showPopup();
}

QWidget* StockInWindow::categoryOwner()
{
    // The category window belongs to the goods catalogue, as its own ╋ buttons open it.
    return goodsWindow_ ? static_cast<QWidget*>(goodsWindow_) : this;
}

} // namespace catalog
