/*
 * Supplies the goods and stock-in windows with their shared panel pieces: the radios, the size and
 * unit combos, their ╋ buttons and the category window those buttons open. The combo makers record
 * their grid rows, and addCategoryButtons reads those rows later to put each ╋ beside its combo.
 */
#include "catalog/goods_form.h"

#include "catalog/category_window.h"
#include "data/category.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/window_loader.h"

#include <QComboBox>
#include <QPushButton>

namespace catalog {

void GoodsForm::startPanel(const data::PageLayout& pages, const ui::ModeGroup::Mode& add,
                           const ui::ModeGroup::Mode& modify)
{
    makePager(pages);
    modes_ = new ui::ModeGroup(this, {add, modify});
}

QComboBox* GoodsForm::sizeBox(int row)
{
    // The row is kept for addCategoryButtons, and if sizeBox is never called the ╋ goes to row 0.
    sizeRow_ = row;
    size_ = fields_.combo(row, 0, "标签EX4", QStringLiteral("规格："), "组合框_规格", false);
    return size_;
}

QComboBox* GoodsForm::unitBox(int row)
{
    unitRow_ = row;
    unit_ = fields_.combo(row, 0, "标签EX8", QStringLiteral("单位："), "组合框_单位", false);
    return unit_;
}

void GoodsForm::addCategoryButtons()
{
    const struct {
        int row;
        const char* name;
        QString accessibleName;
    } plus[] = {{sizeRow_, "按钮_规格增加", QStringLiteral("增加规格")},
                {unitRow_, "按钮_单位增加", QStringLiteral("增加单位")}};
    for (const auto& p : plus) {
        QPushButton* button = ui::button(this, p.name, QStringLiteral("╋"), {});
        button->setFixedSize(26, 26);
        ui::accessibleName(button, p.accessibleName);
        // In the cell after the box.
        fields_.add(button, p.row, 1, ui::FieldGrid::Cell::Caption);
        connect(button, &QPushButton::clicked, this, &GoodsForm::openCategories);
    }
}

void GoodsForm::loadSizesAndUnits()
{
    // Both combos must already exist, so sizeBox and unitBox have to run before this call.
    ui::fillCategoryCombo(context().db, size_, data::SizeGroup, false);
    ui::fillCategoryCombo(context().db, unit_, data::UnitGroup, false);
}

void GoodsForm::arrangePanel(const QString& title, const QList<QPushButton*>& buttons)
{
    arrangeEditPanel(title, {modes_, &fields_, buttons, PageRow::UnderList});
}

void GoodsForm::openCategories()
{
    // categoryOwner lets a subclass open the dictionary over another window, and by default it is
    // this one.
    QWidget* owner = categoryOwner();
    ui::loadModal<CategoryWindow>([this, owner] { return new CategoryWindow(context(), owner); });
}

} // namespace catalog
