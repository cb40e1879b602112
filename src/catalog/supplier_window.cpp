/*
 * Builds the supplier panel on the shared ContactForm: a column set keyed by id, seven fields that
 * copyRow fills from a selected row, and the add, modify, delete and search statements with the
 * log texts the base class runs for them. Every override reads the field widgets, so those widgets
 * must exist before the list starts. Search uses only the company name and the bank account, the
 * two fields whose captions are marked.
 */
#include "catalog/supplier_window.h"

#include "text/blanks.h"
#include "text/date_text.h"
#include "ui/form.h"
#include "ui/multi_column_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace catalog {
namespace {

// The column shows 银行账户 under the title 银行帐号.
ui::ListColumns supplierColumns()
{
    // Each entry is a title, a width and a record-set column. cell() takes the record-set column,
    // not the title, so copyRow reads "name" and "银行账户". Only the time column is converted,
    // through text::localFromUtcStamp.
    return ui::ListColumns{{QStringLiteral("id"), 50, QStringLiteral("id")},
                           {QStringLiteral("供应商名称"), 210, QStringLiteral("name")},
                           {QStringLiteral("联系人"), 90, QStringLiteral("联系人")},
                           {QStringLiteral("电话"), 180, QStringLiteral("电话")},
                           {QStringLiteral("传真"), 100, QStringLiteral("传真")},
                           {QStringLiteral("地址"), 230, QStringLiteral("地址")},
                           {QStringLiteral("银行帐号"), 260, QStringLiteral("银行账户")},
                           {QStringLiteral("备注"), 180, QStringLiteral("备注")},
                           {QStringLiteral("录入时间"), 100, QStringLiteral("时间"), text::localFromUtcStamp}}
        .keyedBy(QStringLiteral("id"));
}

} // namespace

SupplierWindow::SupplierWindow(data::AppContext& context, QWidget* parent)
    : ContactForm(context, parent, "SupplierWindow",
                  // Its radios, its delete refusal and its idle 用户签单 are named as the
                  // member window's.
                  {.title = QStringLiteral("供应商管理"),
                   .add = {"单选框_新增会员", QStringLiteral("新增商家")},
                   .modify = {"单选框_修改会员", QStringLiteral("修改商家")},
                   .listName = QStringLiteral("供应商列表"),
                   .required = QStringLiteral("请输入公司名称！"),
                   .noRowToDelete = QStringLiteral("请选中需要删除的会员！"),
                   .ownButtons = {{"按钮_用户签单", QStringLiteral("用户签单")}}},
                    72, supplierColumns())
{
    // Fields come first because the overrides dereference name_ and the other widget pointers,
    // which stay null until buildFields sets them. Listing starts last.
    buildFields();
    gateDelete();
    startListing(data::supplierPageLayout(), data::supplierStartQuery());
}

void SupplierWindow::buildFields()
{
    ui::FieldGrid& grid = fields();
    name_ = grid.edit(0, 0, "标签EX1", QStringLiteral("公司名称："), "编辑框_公司名称");
    contact_ = grid.edit(1, 0, "标签EX5", QStringLiteral("联系人："), "编辑框_联系人");
    phone_ = grid.edit(2, 0, "标签EX6", QStringLiteral("电话："), "编辑框_电话");
    fax_ = grid.edit(3, 0, "标签EX3", QStringLiteral("传真："), "编辑框_传真");
    address_ = grid.edit(4, 0, "标签EX8", QStringLiteral("地址："), "编辑框_地址");
    account_ = grid.edit(5, 0, "标签EX9", QStringLiteral("银行账户："), "编辑框_银行账户");

    QLabel* remarkCaption = ui::label(this, "标签EX4", QStringLiteral("备注："), {});
    // The caption is top-aligned because the remark box is 43 high, taller than the one-line edits
    // above it.
    remarkCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    remark_ = ui::textArea(this, "编辑框_备注", {}, remarkCaption);
    remark_->setFixedSize(168, 43);
    grid.add(remarkCaption, 6, 0, ui::FieldGrid::Cell::Caption);
    grid.add(remark_, 6, 0);

    // Only the two fields that searchQuery reads get marked captions.
    for (const char* searched : {"编辑框_公司名称", "编辑框_银行账户"})
        markAsSearchField(grid.captionOf(searched));
}

void SupplierWindow::copyRow(int row)
{
    name_->setText(cell(row, QStringLiteral("name")));
    contact_->setText(cell(row, QStringLiteral("联系人")));
    phone_->setText(cell(row, QStringLiteral("电话")));
    fax_->setText(cell(row, QStringLiteral("传真")));
    address_->setText(cell(row, QStringLiteral("地址")));
    account_->setText(cell(row, QStringLiteral("银行账户")));
    remark_->setPlainText(cell(row, QStringLiteral("备注")));
}

QStringList SupplierWindow::requiredTexts() const
{
    // This is the single required text, matching the constructor's message about the company name.
    return {name_->text()};
}

data::SupplierFields SupplierWindow::typedFields() const
{
    return {name_->text(),    contact_->text(), phone_->text(),          fax_->text(),
            address_->text(), account_->text(), remark_->toPlainText()};
}

ContactForm::Change SupplierWindow::addChange() const
{
    // Only the stored name has its blanks removed; the log shows the name as typed. For example,
    // "华 联" is stored as "华联" but logged as "华 联". The other six fields are stored as typed.
    const data::SupplierFields typed = typedFields();
    data::SupplierFields stored = typed;
    stored.name = text::removeAllBlanks(typed.name);
    return {data::supplierInsert(stored),
            QStringLiteral("操作了,用户新增,供应商:") + typed.name + QStringLiteral(",联系人:")
                + typed.contact + QStringLiteral(",电话：") + typed.phone + QStringLiteral("的信息！")};
}

ContactForm::Change SupplierWindow::modifyChange(int row) const
{
    const QString id = QString::number(key(row));
    // Unlike add, modify stores the name with its blanks. The log takes the row's old name and
    // phone from the list, not the typed values.
    return {data::supplierUpdate(key(row), typedFields()),
            QStringLiteral("操作了,修改供应商,ID：") + id + QStringLiteral("，") + cell(row, QStringLiteral("name"))
                + QStringLiteral(",电话：") + cell(row, QStringLiteral("电话")) + QStringLiteral("的信息！")};
}

ContactForm::Change SupplierWindow::deleteChange(int row) const
{
    const QString id = QString::number(key(row));
    // The supplier window's delete log speaks of a member, as the member window's does.
    return {data::supplierDelete(key(row)), QStringLiteral("操作了,删除供应商,ID：") + id + QStringLiteral("，")
                                          + cell(row, QStringLiteral("name")) + QStringLiteral("的会员信息！")};
}

data::Sql SupplierWindow::searchQuery() const
{
    return data::supplierSearchQuery(name_->text(), account_->text());
}

} // namespace catalog
