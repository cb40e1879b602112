/*
 * Dialog for keeping the entries of each category group. The groups are read once, at
 * construction, into the list on the left. Selecting a group fills the entry list on the right,
 * and in Modify mode releasing a row copies it into the name and remark boxes. OK adds or updates
 * an entry under the selected group, depending on the mode; delete removes the chosen row. Both go
 * through change, which shows its box, passes the log text and reloads the entries.
 */
#include "catalog/category_window.h"

#include "data/category.h"
#include "data/change_script.h"
#include "ui/change.h"
#include "ui/field_grid.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/list_columns.h"
#include "ui/mode_group.h"
#include "ui/record_actions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace catalog {
namespace {

// Caption of every refusal box in this window.
const QString Refused = QStringLiteral("NO!");

// The entries' columns, declared once.
const ui::ListColumns& entryColumns()
{
    // Built once by the lambda; keyedBy names id as the key column, and updates and deletes take a
    // row's key from list_->rowKey.
    static const ui::ListColumns columns = [] {
        ui::ListColumns c{{QStringLiteral("id"), 50, QStringLiteral("id")},
                          {QStringLiteral("名称"), 120, QStringLiteral("name")},
                          {QStringLiteral("备注"), 120, QStringLiteral("备注")}};
        return c.keyedBy(QStringLiteral("id"));
    }();
    return columns;
}

} // namespace

CategoryWindow::CategoryWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("CategoryWindow"));
    setFixedSize(563, 547);
    buildControls();
    loadCategoryGroups();
    // Gives the list its columns before any group is selected.
    entryColumns().setUp(list_);
}

void CategoryWindow::buildControls()
{
    groups_ = new QListWidget(this);
    groups_->setObjectName(QStringLiteral("列表框EX1"));
    groups_->setSelectionMode(QAbstractItemView::SingleSelection);
    groups_->setFixedWidth(200);
    ui::accessibleName(groups_, QStringLiteral("类型大类"));

    modes_ = new ui::ModeGroup(this, {{"单选框_新增", QStringLiteral("新  增")},
                                      {"单选框_修改", QStringLiteral("修  改")}});

    ui::FieldGrid fields(this);
    name_ = fields.edit(0, 0, "标签EX1", QStringLiteral("名  称："), "编辑框_名称");
    remark_ = fields.edit(1, 0, "标签EX2", QStringLiteral("备  注："), "编辑框_备注");
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    ok->setFixedSize(86, 28);
    // The OK button sits in the caption cell of column 1 on the name row, aligned to its top.
    fields.add(ok, 0, 1, ui::FieldGrid::Cell::Caption, Qt::AlignTop);
    fields.setGap(0, 3);

    list_ = new ui::MultiColumnList(this);
    list_->setObjectName(QStringLiteral("超级列表框EX1"));
    ui::accessibleName(list_, QStringLiteral("类型列表"));
    QPushButton* remove = ui::button(this, "按钮_删除", QStringLiteral("删除"), {});
    remove->setFixedSize(48, 28);

    // The groups on the left; beside them the modes in one row, the captioned boxes with the
    // OK button after the first, and the entries below, the delete button on the entries'
    // lower right corner.
    auto* entries = new QGridLayout;
    entries->setContentsMargins(0, 0, 0, 0);
    entries->addWidget(list_, 0, 0);
    auto* corner = new QVBoxLayout;
    corner->setContentsMargins(0, 0, 8, 7);
    corner->addWidget(remove, 0, Qt::AlignRight | Qt::AlignBottom);
    entries->addLayout(corner, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    // The button shares the list's grid cell; raise keeps it drawn above the list.
    remove->raise();
    // A long group's scroll bar shows: the button moves left of it so that its arrow stays free.
    QScrollBar* scroll = list_->verticalScrollBar();
    // The range grows past its minimum once the rows outgrow the view. The right margin then
    // widens by the style's bar width, for example 8 + 16 = 24 px for a 16 px bar, and goes back
    // to 8 when every row fits.
    connect(scroll, &QScrollBar::rangeChanged, this, [this, corner](int minimum, int maximum) {
        const int bar = maximum > minimum ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        corner->setContentsMargins(0, 0, 8 + bar, 7);
    });

    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addLayout(modes_->row());
    right->addSpacing(2);
    right->addLayout(fields.layout());
    right->addLayout(entries, 1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(11);
    columns->addWidget(groups_);
    columns->addLayout(right, 1);
    ui::captionedLayout(this, QStringLiteral("类型管理"))->addLayout(columns);

    // A selection, not the current item: focus entering the list makes an item current
    // without choosing a group.
    connect(groups_, &QListWidget::itemSelectionChanged, this, &CategoryWindow::loadCategories);
    // Ties the copy into the boxes to a row's release and to the Modify mode of modes_.
    ui::RowCopy::connect(list_, modes_, Modify, ui::RowCopy::Release,
                         [this](int row) { copyRowToFields(row); });
    connect(ok, &QPushButton::clicked, this, &CategoryWindow::applyCategoryChange);
    connect(remove, &QPushButton::clicked, this, &CategoryWindow::deleteCategory);
}

void CategoryWindow::loadCategoryGroups()
{
    // Read only from the constructor in this file, so the groups stay as first loaded.
    data::RecordSet rows =
        context_.db.query(data::categoryGroupsQuery());
    groups_->clear();
    while (rows.next()) {
        auto* item = new QListWidgetItem(rows.read(QStringLiteral("name")), groups_);
        // The group's id is kept under Qt::UserRole, where loadCategories and applyCategoryChange
        // read it back.
        item->setData(Qt::UserRole, rows.read(QStringLiteral("id")).toLongLong());
    }
}

void CategoryWindow::loadCategories()
{
    // The columns are set up again on every load, before the list is emptied or filled.
    entryColumns().setUp(list_);
    const QList<QListWidgetItem*> selected = groups_->selectedItems();
    // With no group selected the list is emptied rather than left showing the last group's
    // entries.
    if (selected.isEmpty()) {
        list_->removeAllRows();
        return;
    }
    // SingleSelection means at most one selected item, so the first is the group.
    const data::RecordId group = selected.first()->data(Qt::UserRole).toLongLong();
    data::RecordSet rows = context_.db.query(
        data::categoryEntriesQuery(group));
    entryColumns().fill(list_, rows);
}

void CategoryWindow::copyRowToFields(int row)
{
    name_->setText(entryColumns().text(list_, row, QStringLiteral("name")));
    remark_->setText(entryColumns().text(list_, row, QStringLiteral("备注")));
}

void CategoryWindow::change(const data::Sql& statement, const QString& logText)
{
    const ui::RecordChange change(context_, this, ui::FailureBox::KitNo,
                                  ui::RecordChange::Order::BoxThenRelist,
                                  ui::RecordChange::LogName::Account);
    // As BoxThenRelist orders, the entries reload only after the success box.
    change.run(statement, logText, ui::SuccessBox::KitYes, [this] { loadCategories(); });
}

void CategoryWindow::applyCategoryChange()
{
    const QString name = name_->text();
    const QString remark = remark_->text();
    // The name is checked before the group, so an empty name is refused first even when no group
    // is chosen.
    if (name.isEmpty()) {
        ui::refuse(this, {Refused, QStringLiteral("请输入类型名称！")});
        return;
    }
    const QList<QListWidgetItem*> selected = groups_->selectedItems();
    if (selected.isEmpty()) {
        ui::refuse(this, {Refused, QStringLiteral("请选择左边的大类后在增加或修改")});
        return;
    }
    // One set of fields serves both insert and update: the group id, the name and the remark.
    const data::CategoryFields entry{selected.first()->data(Qt::UserRole).toLongLong(), name, remark};
    const QString title = selected.first()->text();
    // Adding needs no chosen row; any row chosen in the list is ignored.
    if (modes_->is(Add)) {
        change(data::categoryInsert(entry),
               context_.user.name + QStringLiteral("在") + title + QStringLiteral("下增加了，") + name);
        return;
    }
    // Without a chosen row there is no entry to modify.
    const int row = ui::requireRow(this, list_, {Refused, QStringLiteral("请选择下方需要修改的记录！")});
    // 0 means no row was chosen; requireRow was handed the refusal to show.
    if (row == 0)
        return;
    change(data::categoryUpdate(list_->rowKey(row), entry),
           context_.user.name + QStringLiteral("在") + title + QStringLiteral("下修改了，") + name);
}

void CategoryWindow::deleteCategory()
{
    const int row = ui::requireRow(this, list_, {Refused, QStringLiteral("请选择下方需要删除的记录！")});
    if (row == 0)
        return;
    const QList<QListWidgetItem*> selected = groups_->selectedItems();
    // Deleting does not require a selected group; without one, the log names an empty title.
    const QString title = selected.isEmpty() ? QString() : selected.first()->text();
    // The row's name is read for the log while the arguments are built, before the delete runs and
    // the list reloads.
    change(data::categoryDelete(list_->rowKey(row)),
           context_.user.name + QStringLiteral("在") + title + QStringLiteral("下删除了，")
               + entryColumns().text(list_, row, QStringLiteral("name")));
}

} // namespace catalog
