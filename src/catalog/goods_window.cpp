/*
 * Runs the goods catalogue window on top of GoodsForm. The constructor builds the panel, gates 删
 * by the user's right, fills the combos and lists the start query. 确定 and 删 hand statements and
 * log texts to the ListWindow change flow, keyed by the id of the selected row. Deleting reads the
 * goods' stock from the database at that moment and refuses while it is one or more. 商品入库 opens
 * the stock-in window and hands it this window.
 */
#include "catalog/goods_window.h"

#include "catalog/stock_in_window.h"
#include "data/category.h"
#include "data/failure_text.h"
#include "data/goods_queries.h"
#include "data/goods_stock.h"
#include "text/blanks.h"
#include "ui/combo.h"
#include "ui/field_grid.h"
#include "ui/form.h"
#include "ui/list_fill.h"
#include "ui/message_service.h"
#include "ui/mode_group.h"
#include "ui/multi_column_list.h"
#include "ui/pager.h"
#include "ui/record_actions.h"
#include "ui/window_loader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalog {
namespace {

const QString Alarm = QStringLiteral("告警 ！");
const ui::Refusal NoRowToModify{Alarm, QStringLiteral("请选中需要修改的记录！")};
// A goods whose stock is within this of 1 or more is still in stock.

ui::ListColumns goodsColumns()
{
    // Each column is a caption, a width and the name that cell() looks up, as copyRowToFields
    // reads "name" and "分类", and keyedBy makes the id column the one key(row) uses.
    return ui::ListColumns{{QStringLiteral("id"), 45, QStringLiteral("id")},
                           {QStringLiteral("商品名称"), 130, QStringLiteral("name")},
                           {QStringLiteral("分类"), 98, QStringLiteral("分类")},
                           {QStringLiteral("规格"), 82, QStringLiteral("规格")},
                           {QStringLiteral("条形码"), 90, QStringLiteral("条形码")},
                           {QStringLiteral("单位"), 60, QStringLiteral("单位")},
                           {QStringLiteral("库存数量"), 60, QStringLiteral("数量")},
                           {QStringLiteral("单价"), 60, QStringLiteral("单价")},
                           {QStringLiteral("库存金额"), 80, QStringLiteral("金额")},
                           {QStringLiteral("备注"), 190, QStringLiteral("备注")}}
        .keyedBy(QStringLiteral("id"));
}

} // namespace

GoodsWindow::GoodsWindow(data::AppContext& context, QWidget* parent)
    : GoodsForm(context, parent, "GoodsWindow", QStringLiteral("商品列表"), goodsColumns())
{
    // buildControls must run first, because it creates deleteButton_, the combos and the pager
    // that the next lines use.
    buildControls();
    // Only the super user deletes goods; the delete asks again.
    deleteButton_->setHidden(!context.user.isSuperUser());
    loadCombos();
    pager()->setStartQuery(data::goodsStartQuery());
    pager()->listStart();
}

void GoodsWindow::buildControls()
{
    // startPanel makes the pager and the radios, so it precedes RowCopy::connect, which needs
    // modes().
    startPanel(data::goodsPageLayout(), {"单选框_新增会员", QStringLiteral("新增商品")},
               {"单选框_修改会员", QStringLiteral("修改商品")});
    ui::FieldGrid& grid = fields();
    name_ = grid.edit(0, 0, "标签EX1", QStringLiteral("名称："), "编辑框_名称");
    category_ = grid.combo(1, 0, "标签EX5", QStringLiteral("分类："), "组合框_分类", false);
    // sizeBox and unitBox record rows 2 and 4, and addCategoryButtons, which is called after them,
    // puts each ╋ in those rows.
    size_ = sizeBox(2);
    code_ = grid.edit(3, 0, "标签EX3", QStringLiteral("条形码："), "编辑框_条形码");
    unit_ = unitBox(4);
    // The captions of name, category and barcode are marked, which matches the three values
    // searchGoods passes.
    for (const char* box : {"编辑框_名称", "组合框_分类", "编辑框_条形码"})
        markAsSearchField(grid.captionOf(box));
    QLabel* remarkCaption = ui::label(this, "标签EX9", QStringLiteral("备注："), {});
    remark_ = ui::textArea(this, "编辑框_备注", {}, remarkCaption);
    remark_->setFixedSize(168, 80);
    // The caption and the text area share row 5 in separate cells, and the caption is top-aligned
    // against the 80-pixel-high area.
    grid.add(remarkCaption, 5, 0, ui::FieldGrid::Cell::Caption, Qt::AlignTop);
    grid.add(remark_, 5, 0, ui::FieldGrid::Cell::Box, Qt::AlignLeft);
    addCategoryButtons();

    QPushButton* stockIn = ui::button(this, "按钮_商品入库", QStringLiteral("商品入库"), {});
    QPushButton* search = ui::button(this, "按钮_搜索", QStringLiteral("搜索"), {});
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    deleteButton_ = ui::button(this, "按钮_删除", QStringLiteral("删"), {});
    arrangePanel(QStringLiteral("商品管理"), {stockIn, search, ok, deleteButton_});

    ui::RowCopy::connect(list(), modes(), Modify, ui::RowCopy::Release | ui::RowCopy::ModeClicked,
                         [this](int row) { copyRowToFields(row); }, NoRowToModify);
    connect(ok, &QPushButton::clicked, this, &GoodsWindow::applyGoodsChange);
    connect(deleteButton_, &QPushButton::clicked, this, &GoodsWindow::deleteGoods);
    connect(search, &QPushButton::clicked, this, &GoodsWindow::searchGoods);
    connect(stockIn, &QPushButton::clicked, this, &GoodsWindow::openStockIn);
}

void GoodsWindow::loadCombos()
{
    ui::fillCategoryCombo(context().db, category_, data::GoodsCategoryGroup, false);
    loadSizesAndUnits();
}

std::optional<GoodsWindow::Goods> GoodsWindow::selectedGoods() const
{
    const int row = list()->selectedRow();
    // A selected row of 0 is taken as no selection, just as openStockIn does.
    if (row == 0)
        return std::nullopt;
    return Goods{key(row), cell(row, QStringLiteral("name"))};
}

void GoodsWindow::copyRowToFields(int row)
{
    name_->setText(cell(row, QStringLiteral("name")));
    // chooseByText picks the item whose text matches the listed cell.
    ui::chooseByText(category_, cell(row, QStringLiteral("分类")));
    ui::chooseByText(size_, cell(row, QStringLiteral("规格")));
    code_->setText(cell(row, QStringLiteral("条形码")));
    ui::chooseByText(unit_, cell(row, QStringLiteral("单位")));
    remark_->setPlainText(cell(row, QStringLiteral("备注")));
}

void GoodsWindow::applyGoodsChange()
{
    const auto add = [this]() -> Change {
        const QString name = name_->text();
        const QString code = code_->text();
        // Added goods store their name and barcode with every blank removed, while the log text
        // quotes them as typed.
        return {data::goodsInsertStatement({text::removeAllBlanks(name), ui::currentValue(category_),
                                            ui::currentValue(size_), text::removeAllBlanks(code),
                                            ui::currentValue(unit_), remark_->toPlainText()}),
                QStringLiteral("操作了,用户商品,商品名称:") + name + QStringLiteral(",分类:")
                    + ui::editText(category_) + QStringLiteral(",条形码为：") + code
                    + QStringLiteral("的商品信息！")};
    };
    const auto modify = [this](int row) -> Change {
        // The log text names the row as it is listed, meaning the values before the change, not
        // the typed ones.
        const data::RecordId id = key(row);
        const QString listedName = cell(row, QStringLiteral("name"));
        return {data::goodsUpdateStatement(id, {name_->text(), ui::currentValue(category_), ui::currentValue(size_),
                                                code_->text(), ui::currentValue(unit_), remark_->toPlainText()}),
                QStringLiteral("操作了,修改用户,ID：") + QString::number(id) + QStringLiteral("，") + listedName
                    + QStringLiteral(",商品名称：") + listedName + QStringLiteral(",条形码：")
                    + cell(row, QStringLiteral("条形码")) + QStringLiteral("的用户信息！")};
    };
    // A name or barcode of blanks alone is as good as none.
    applyEdit({modes(), Add, Modify, {name_->text(), code_->text()},
               QStringLiteral("请输入重要，如名称，条形码，等内容！"), add, modify, NoRowToModify,
               {Alarm, QStringLiteral("请选择新增或修改！")}, ui::RecordChange::Order::RelistThenBox});
}

void GoodsWindow::deleteGoods()
{
    RowChange remove{{Alarm, QStringLiteral("请选中需要删除的记录！")}, [this](int row) -> Change {
                         const data::RecordId id = key(row);
                         return {data::goodsDeleteStatement(id),
                                 QStringLiteral("操作了,删除用户,ID：") + QString::number(id) + QStringLiteral("，")
                                     + cell(row, QStringLiteral("name")) + QStringLiteral(",条形码：")
                                     + cell(row, QStringLiteral("条形码")) + QStringLiteral("的商品信息！")};
                     }};
    remove.superUserOnly = ui::Refusal{Alarm, QStringLiteral("只有超级管理员可以删除商品！")};
    // allowed is asked with the selected row, and a false result stops the delete after hasNoStock
    // has shown the reason.
    remove.allowed = [this](int row) { return hasNoStock(key(row)); };
    remove.order = ui::RecordChange::Order::RelistThenBox;
    changeSelectedRow(remove);
}

bool GoodsWindow::hasNoStock(data::RecordId id)
{
    // The stock as it is now: a stock-in since the list was filled counts too. One or more
    // keeps the goods.
    const std::optional<text::Decimal> stock = data::goodsStock(context().db, id);
    if (!stock) {
        // Unread stock is no stock of 0: the goods stays.
        const int code = context().db.lastExtendedErrorCode();
        // When the database reports no error code, data::OutOfRangeCode is shown instead, so the
        // box never reports code 0.
        ui::showFailure(this, ui::FailureBox::KitAlarm, code != 0 ? code : data::OutOfRangeCode);
        return false;
    }
    // For example, a stock of 3 is refused and the goods stays, while a stock of 0 goes on to the
    // delete.
    if (data::stockHolds(*stock, text::Decimal(1))) {
        ui::refuse(this, {Alarm, QStringLiteral("您选中的该商品尚有库存!")});
        return false;
    }
    return true;
}

void GoodsWindow::searchGoods()
{
    pager()->search(data::goodsSearchQuery(name_->text(), code_->text(), ui::editText(category_)));
}

void GoodsWindow::openStockIn()
{
    // The stock-in window works on the selected goods, so with no selection the method stops here
    // with a warning box.
    if (list()->selectedRow() == 0) {
        ui::plainBox(this, QStringLiteral("警告！"), QStringLiteral("请选择需要入库的商铺！"));
        return;
    }
    // This window is passed twice: once as the parent and once as the goods window the stock-in
    // window is built with.
    ui::loadModal<StockInWindow>([this] { return new StockInWindow(context(), this, this); });
}

} // namespace catalog
