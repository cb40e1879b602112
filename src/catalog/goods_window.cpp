#include "catalog/goods_window.h"

#include "app/category_window.h"
#include "catalog/catalog_layout.h"
#include "catalog/stock_in_window.h"
#include "data/category.h"
#include "data/failure_text.h"
#include "data/goods_queries.h"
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
const text::Decimal StockTolerance = *text::Decimal::parse(QStringLiteral("0.0000001"));

} // namespace

GoodsWindow::GoodsWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("GoodsWindow"));
    setFixedSize(1021, 482);
    buildControls();
    // Only the super user deletes goods; the delete asks again.
    deleteButton_->setHidden(!context_.user.isSuperUser());
    loadCombos();
    pages_->setStartQuery(data::goodsStartQuery());
    pages_->listStart();
}

void GoodsWindow::buildControls()
{
    list_ = makeList(this,
                     {{QStringLiteral("id"), 45},
                      {QStringLiteral("商品名称"), 130},
                      {QStringLiteral("分类"), 98},
                      {QStringLiteral("规格"), 82},
                      {QStringLiteral("条形码"), 90},
                      {QStringLiteral("单位"), 60},
                      {QStringLiteral("库存数量"), 60},
                      {QStringLiteral("单价"), 60},
                      {QStringLiteral("库存金额"), 80},
                      {QStringLiteral("备注"), 190}},
                     QStringLiteral("商品列表"));
    pages_ = new ui::Pager(context_, this, data::goodsPageLayout(), ui::Pager::Labels::WithPageNumber,
                           [this](data::RecordSet& rows) { fillGoodsList(rows); });

    modes_ = new ui::ModeGroup(this, {{"单选框_新增会员", QStringLiteral("新增商品")},
                                      {"单选框_修改会员", QStringLiteral("修改商品")}});

    ui::FieldGrid fields(this, 54, 28);
    name_ = fields.edit(0, 0, "标签EX1", QStringLiteral("名称："), "编辑框_名称");
    category_ = fields.combo(1, 0, "标签EX5", QStringLiteral("分类："), "组合框_分类", false);
    size_ = fields.combo(2, 0, "标签EX4", QStringLiteral("规格："), "组合框_规格", false);
    code_ = fields.edit(3, 0, "标签EX3", QStringLiteral("条形码："), "编辑框_条形码");
    unit_ = fields.combo(4, 0, "标签EX8", QStringLiteral("单位："), "组合框_单位", false);
    for (const char* box : {"编辑框_名称", "组合框_分类", "编辑框_条形码"})
        markAsSearchField(fields.captionOf(box));
    QLabel* remarkCaption = ui::label(this, "标签EX9", QStringLiteral("备注："), {});
    remark_ = ui::textArea(this, "编辑框_备注", {}, remarkCaption);
    remark_->setFixedSize(168, 80);
    fields.add(remarkCaption, 5, 0, ui::FieldGrid::Cell::Caption, Qt::AlignTop);
    fields.add(remark_, 5, 0, ui::FieldGrid::Cell::Box, Qt::AlignLeft);
    QPushButton* addSize = addCategoryButton(this, fields, 2, "按钮_规格增加", QStringLiteral("增加规格"));
    QPushButton* addUnit = addCategoryButton(this, fields, 4, "按钮_单位增加", QStringLiteral("增加单位"));

    QPushButton* stockIn = ui::button(this, "按钮_商品入库", QStringLiteral("商品入库"), {});
    QPushButton* search = ui::button(this, "按钮_搜索", QStringLiteral("搜索"), {});
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    deleteButton_ = ui::button(this, "按钮_删除", QStringLiteral("删"), {});
    arrangeListAndPanel(this, QStringLiteral("商品管理"), list_, pages_, modes_, fields,
                        {stockIn, search, ok, deleteButton_});

    ui::RowCopy::connect(list_, modes_, Modify, ui::RowCopy::Release | ui::RowCopy::ModeClicked,
                         [this](int row) { copyRowToFields(row); }, NoRowToModify);
    connect(ok, &QPushButton::clicked, this, &GoodsWindow::applyGoodsChange);
    connect(deleteButton_, &QPushButton::clicked, this, &GoodsWindow::deleteGoods);
    connect(search, &QPushButton::clicked, this, &GoodsWindow::searchGoods);
    connect(stockIn, &QPushButton::clicked, this, &GoodsWindow::openStockIn);
    connect(addSize, &QPushButton::clicked, this, &GoodsWindow::openCategories);
    connect(addUnit, &QPushButton::clicked, this, &GoodsWindow::openCategories);
}

void GoodsWindow::loadCombos()
{
    ui::fillCategoryCombo(context_.db, category_, data::GoodsCategoryGroup, false);
    ui::fillCategoryCombo(context_.db, size_, data::SizeGroup, false);
    ui::fillCategoryCombo(context_.db, unit_, data::UnitGroup, false);
}

void GoodsWindow::fillGoodsList(data::RecordSet& rows)
{
    ui::fillList(list_, rows,
                 {{QStringLiteral("id")}, {QStringLiteral("name")}, {QStringLiteral("分类")},
                  {QStringLiteral("规格")}, {QStringLiteral("条形码")}, {QStringLiteral("单位")},
                  {QStringLiteral("数量")}, {QStringLiteral("单价")}, {QStringLiteral("金额")},
                  {QStringLiteral("备注")}});
}

std::optional<GoodsWindow::Goods> GoodsWindow::selectedGoods() const
{
    const int row = list_->selectedRow();
    if (row == 0)
        return std::nullopt;
    return Goods{list_->cell(row, 1), list_->cell(row, 2)};
}

void GoodsWindow::copyRowToFields(int row)
{
    name_->setText(list_->cell(row, 2));
    ui::chooseByText(category_, list_->cell(row, 3));
    ui::chooseByText(size_, list_->cell(row, 4));
    code_->setText(list_->cell(row, 5));
    ui::chooseByText(unit_, list_->cell(row, 6));
    remark_->setPlainText(list_->cell(row, 10));
}

void GoodsWindow::applyGoodsChange()
{
    const QString name = name_->text();
    const QString code = code_->text();
    // A name or barcode of blanks alone is as good as none.
    if (text::removeAllBlanks(name).isEmpty() || text::removeAllBlanks(code).isEmpty()) {
        ui::refuse(this, {QStringLiteral("OK ！"), QStringLiteral("请输入重要，如名称，条形码，等内容！")});
        return;
    }
    const QString remark = remark_->toPlainText();
    data::Sql statement;
    QString logText;
    if (modes_->is(Add)) {
        statement = data::goodsInsertStatement(
            text::removeAllBlanks(name), ui::currentValueText(category_), ui::currentValueText(size_),
            text::removeAllBlanks(code), ui::currentValueText(unit_), remark);
        logText = QStringLiteral("操作了,用户商品,商品名称:") + name + QStringLiteral(",分类:")
                  + ui::editText(category_) + QStringLiteral(",条形码为：") + code
                  + QStringLiteral("的商品信息！");
    } else if (modes_->is(Modify)) {
        const int row = ui::requireRow(this, list_, NoRowToModify);
        if (row == 0)
            return;
        const QString id = list_->cell(row, 1);
        statement = data::goodsUpdateStatement(id, name, ui::currentValueText(category_),
                                               ui::currentValueText(size_), code,
                                               ui::currentValueText(unit_), remark);
        logText = QStringLiteral("操作了,修改用户,ID：") + id + QStringLiteral("，") + list_->cell(row, 2)
                  + QStringLiteral(",商品名称：") + list_->cell(row, 2) + QStringLiteral(",条形码：")
                  + list_->cell(row, 5) + QStringLiteral("的用户信息！");
    } else {
        // A refused modify leaves neither mode ticked: there is nothing to write.
        ui::refuse(this, {Alarm, QStringLiteral("请选择新增或修改！")});
        return;
    }
    const ui::RecordChange change = relistFirstChange(context_, this);
    change.run(statement, logText, ui::SuccessBox::KitOk, [this] { pages_->listStart(); });
}

void GoodsWindow::deleteGoods()
{
    if (!context_.user.isSuperUser()) {
        ui::refuse(this, {Alarm, QStringLiteral("只有超级管理员可以删除商品！")});
        return;
    }
    const int row = ui::requireRow(this, list_, {Alarm, QStringLiteral("请选中需要删除的记录！")});
    if (row == 0)
        return;
    const QString id = list_->cell(row, 1);
    // The stock as it is now: a stock-in since the list was filled counts too. One or more
    // (within 1e-7) keeps the goods.
    const std::optional<text::Decimal> stock = data::goodsStock(context_.db, id);
    if (!stock) {
        // Unread stock is no stock of 0: the goods stays.
        const int code = context_.db.lastExtendedErrorCode();
        ui::showFailure(this, ui::FailureBox::KitAlarm, code != 0 ? code : data::OutOfRangeCode);
        return;
    }
    if (*stock - text::Decimal(1) >= -StockTolerance) {
        ui::refuse(this, {Alarm, QStringLiteral("您选中的该商品尚有库存!")});
        return;
    }
    const QString logText = QStringLiteral("操作了,删除用户,ID：") + id + QStringLiteral("，")
                            + list_->cell(row, 2) + QStringLiteral(",条形码：") + list_->cell(row, 5)
                            + QStringLiteral("的商品信息！");
    if (!ui::confirmDelete(this))
        return;
    const ui::RecordChange change = relistFirstChange(context_, this);
    change.run(data::goodsDeleteStatement(id), logText, ui::SuccessBox::None,
               [this] { pages_->relist(); });
}

void GoodsWindow::searchGoods()
{
    pages_->list(data::goodsSearchQuery(name_->text(), code_->text(), ui::editText(category_)));
}

void GoodsWindow::openStockIn()
{
    if (list_->selectedRow() == 0) {
        ui::plainBox(this, QStringLiteral("警告！"), QStringLiteral("请选择需要入库的商铺！"));
        return;
    }
    ui::loadModal<StockInWindow>([this] { return new StockInWindow(context_, this); });
}

void GoodsWindow::openCategories()
{
    ui::loadModal<app::CategoryWindow>([this] { return new app::CategoryWindow(context_, this); });
}

} // namespace catalog
