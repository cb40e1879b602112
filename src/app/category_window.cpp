/*
 * Manages the category table as two levels: the left list holds the top-level groups (rows whose
 * sid is '0'), and selecting one fills the right list with the rows whose sid is that group's id.
 * The two radios decide whether OK inserts a new entry under the selected group or rewrites the
 * selected row. Delete removes the selected row. Each change goes through a logged run and, when
 * it succeeds, reloads the right list from the database.
 */
#include "app/category_window.h"

#include "data/change_script.h"
#include "ui/change.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/paged_list.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace app {

CategoryWindow::CategoryWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("CategoryWindow"));
    setFixedSize(563, 547);
    ui::captionBar(this, QStringLiteral("类型管理"));
    buildControls();
    loadCategoryGroups();
    setUpCategoryColumns();
}

void CategoryWindow::buildControls()
{
    groups_ = new QListWidget(this);
    groups_->setObjectName(QStringLiteral("列表框EX1"));
    groups_->setGeometry(20, 51, 200, 480);
    groups_->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::accessibleName(groups_, QStringLiteral("类型大类"));

    addMode_ = ui::radio(this, "单选框_新增", QStringLiteral("新  增"), {231, 51, 77, 26});
    modifyMode_ = ui::radio(this, "单选框_修改", QStringLiteral("修  改"), {329, 51, 77, 26});
    auto* modes = new QButtonGroup(this);
    modes->addButton(addMode_);
    modes->addButton(modifyMode_);
    addMode_->setChecked(true);

    QLabel* nameCaption = ui::label(this, "标签EX1", QStringLiteral("名  称："), {231, 85, 54, 25});
    name_ = ui::edit(this, "编辑框_名称", {285, 81, 168, 32}, nameCaption);
    QLabel* remarkCaption = ui::label(this, "标签EX2", QStringLiteral("备  注："), {231, 118, 54, 25});
    remark_ = ui::edit(this, "编辑框_备注", {285, 114, 168, 32}, remarkCaption);
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {456, 82, 86, 28});

    list_ = new ui::MultiColumnList(this);
    list_->setObjectName(QStringLiteral("超级列表框EX1"));
    list_->setGeometry(232, 147, 312, 384);
    ui::accessibleName(list_, QStringLiteral("类型列表"));
    QPushButton* remove = ui::button(this, "按钮_删除", QStringLiteral("删除"), {488, 496, 48, 28});
    // The delete button sits inside the list's area; raising it keeps it drawn over the list
    // instead of under it.
    remove->raise();

    // A selection, not the current item: focus entering the list makes an item current
    // without choosing a group.
    connect(groups_, &QListWidget::itemSelectionChanged, this, &CategoryWindow::loadCategories);
    connect(list_, &ui::MultiColumnList::rowReleased, this, &CategoryWindow::copyRowToFields);
    connect(ok, &QPushButton::clicked, this, &CategoryWindow::applyCategoryChange);
    connect(remove, &QPushButton::clicked, this, &CategoryWindow::deleteCategory);
}

void CategoryWindow::loadCategoryGroups()
{
    // Only top-level groups are loaded here; their entries are fetched later, per selection, by
    // loadCategories.
    data::RecordSet rows =
        context_.db.query(data::Sql(QStringLiteral("select id,name from 类型 where sid='0'")));
    groups_->clear();
    while (rows.next()) {
        auto* item = new QListWidgetItem(rows.read(QStringLiteral("name")), groups_);
        // The group's id travels in the item's user data; applyCategoryChange and loadCategories
        // read it back to form the sid parameter.
        item->setData(Qt::UserRole, rows.read(QStringLiteral("id")).toInt());
    }
}

void CategoryWindow::setUpCategoryColumns()
{
    list_->setColumns(
        {{QStringLiteral("id"), 50}, {QStringLiteral("名称"), 120}, {QStringLiteral("备注"), 120}});
}

void CategoryWindow::loadCategories()
{
    // The columns are set again on every load, including when no group is selected, so the header
    // always shows id, 名称 and 备注.
    setUpCategoryColumns();
    const QList<QListWidgetItem*> selected = groups_->selectedItems();
    // With no group selected there is no sid to query by, so the list is only emptied.
    if (selected.isEmpty()) {
        list_->removeAllRows();
        return;
    }
    // A group item holding id 5 becomes the text "5", which then matches the rows with sid='5'.
    const QString group = QString::number(selected.first()->data(Qt::UserRole).toInt());
    data::RecordSet rows = context_.db.query(
        data::Sql(QStringLiteral("select id,name,备注 from 类型 where sid=?"), {group}));
    ui::fillList(list_, rows,
                 {{QStringLiteral("id")}, {QStringLiteral("name")}, {QStringLiteral("备注")}});
}

void CategoryWindow::copyRowToFields(int row)
{
    // In add mode a click on a row leaves the typed boxes untouched.
    if (!modifyMode_->isChecked())
        return;
    // Cells are counted from 1: cell 1 holds the id, cell 2 the name and cell 3 the remark.
    name_->setText(list_->cell(row, 2));
    remark_->setText(list_->cell(row, 3));
}

void CategoryWindow::refuse(const QString& text)
{
    ui::kitBox(this, QStringLiteral("NO!"), text, {QStringLiteral("关闭")});
}

void CategoryWindow::change(const data::Sql& statement, const QString& logText)
{
    // The list is reloaded only when the logged change reports success, so a failed statement
    // leaves the old rows in view.
    if (ui::runLoggedChange(context_.db, statement, context_.user.account, logText, this,
                            ui::FailureBox::KitNo, ui::SuccessBox::KitYes))
        loadCategories();
}

void CategoryWindow::applyCategoryChange()
{
    const QString name = name_->text();
    const QString remark = remark_->text();
    if (name.isEmpty()) {
        refuse(QStringLiteral("请输入类型名称！"));
        return;
    }
    // A group is needed for both modes because the statement writes its id as the entry's sid.
    const QList<QListWidgetItem*> selected = groups_->selectedItems();
    if (selected.isEmpty()) {
        refuse(QStringLiteral("请选择左边的大类后在增加或修改"));
        return;
    }
    const QString group = QString::number(selected.first()->data(Qt::UserRole).toInt());
    const QString title = selected.first()->text();
    if (addMode_->isChecked()) {
        change(data::Sql(QStringLiteral("insert into 类型(sid,name,备注) values (?,?,?)"),
                         {group, name, remark}),
               context_.user.name + QStringLiteral("在") + title + QStringLiteral("下增加了，") + name);
        return;
    }
    // Without a chosen row there is no entry to modify.
    const int row = list_->selectedRow();
    // A selectedRow of 0 means no row is chosen.
    if (row == 0) {
        refuse(QStringLiteral("请选择下方需要修改的记录！"));
        return;
    }
    // The sid written is the selected group, which is the same group whose rows the list is
    // showing. The id comes from cell 1 of the chosen row.
    change(data::Sql(QStringLiteral("update 类型 set sid=?,name=?,备注=? where id=?"),
                     {group, name, remark, list_->cell(row, 1)}),
           context_.user.name + QStringLiteral("在") + title + QStringLiteral("下修改了，") + name);
}

void CategoryWindow::deleteCategory()
{
    const int row = list_->selectedRow();
    if (row == 0) {
        refuse(QStringLiteral("请选择下方需要删除的记录！"));
        return;
    }
    const QList<QListWidgetItem*> selected = groups_->selectedItems();
    // Without a selected group the log text still names the row, but leaves the group title empty.
    const QString title = selected.isEmpty() ? QString() : selected.first()->text();
    change(data::Sql(QStringLiteral("delete from 类型 where id=?"), {list_->cell(row, 1)}),
           context_.user.name + QStringLiteral("在") + title + QStringLiteral("下删除了，")
               + list_->cell(row, 2));
}

} // namespace app
