/*
 * A fixed-size dialog for adding, changing and deleting administrator accounts. The constructor
 * builds the controls, lists the stored accounts and fills the role combo; a double-click on a row
 * in Modify mode copies that row into the edit boxes. The OK button runs applyAdminChange, which
 * checks the input, picks the row that Modify and Delete need, hashes any new password, and builds
 * one statement. That statement is run through ui::RecordChange with a log text, and loadAdminList
 * is passed in as the step that lists the accounts again. The permission tree beside the list is
 * never filled or read.
 */
#include "app/admin_window.h"

#include "data/admin_queries.h"
#include "data/category.h"
#include "data/change_script.h"
#include "data/password.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/field_grid.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/list_columns.h"
#include "ui/mode_group.h"
#include "ui/record_actions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {
namespace {

// Title part of both refusals shown by applyAdminChange.
const QString Refused = QStringLiteral("NO!");

} // namespace

AdminWindow::AdminWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("AdminWindow"));
    setFixedSize(762, 547);
    buildControls();
    loadAdminList();
    // The list is filled before the role combo, so the combo's items play no part in the listed
    // rows.
    ui::fillCategoryCombo(context_.db, role_, data::RoleGroup, false);
}

void AdminWindow::buildControls()
{
    modes_ = new ui::ModeGroup(this, {{"单选框_新增", QStringLiteral("新  增")},
                                      {"单选框_修改", QStringLiteral("修  改")},
                                      {"单选框_删除", QStringLiteral("删   除")}});

    ui::FieldGrid fields(this);
    account_ = fields.edit(0, 0, "标签EX4", QStringLiteral("帐  号："), "编辑框_帐号");
    password_ = fields.passwordEdit(0, 1, "标签EX5", QStringLiteral("密  码："), "编辑框_密码");
    name_ = fields.edit(1, 0, "标签EX1", QStringLiteral("姓  名："), "编辑框_姓名");
    // The stored role is whatever the combo shows, typed or chosen.
    role_ = fields.combo(1, 1, "标签EX3", QStringLiteral("类  型："), "组合框EX1");
    remark_ = fields.edit(2, 0, "标签EX2", QStringLiteral("备  注："), "编辑框_备注");
    modes_->readOnlyBetween(account_, Modify, Add);
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    ok->setFixedSize(86, 34);
    fields.add(ok, 2, 1, ui::FieldGrid::Cell::Box, Qt::AlignRight);
    fields.setGap(0, 42);

    list_ = new ui::MultiColumnList(this);
    list_->setObjectName(QStringLiteral("超级列表框EX1"));
    ui::accessibleName(list_, QStringLiteral("管理员列表"));

    // Nothing the tree could hold reaches a stored account: it stays empty.
    permissions_ = new QTreeWidget(this);
    permissions_->setObjectName(QStringLiteral("树形列表框EX1"));
    permissions_->header()->setVisible(false);
    permissions_->setFixedWidth(235);
    ui::accessibleName(permissions_, QStringLiteral("权限"));

    // The modes in one row; below them two columns of captioned boxes, the OK button under
    // the right column; the accounts under all that, and the permission tree beside it all.
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addLayout(modes_->row());
    left->addSpacing(2);
    left->addLayout(fields.layout());
    left->addWidget(list_, 1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(13);
    columns->addLayout(left, 1);
    columns->addWidget(permissions_);
    ui::captionedLayout(this, QStringLiteral("管理员管理"))->addLayout(columns);

    ui::RowCopy::connect(list_, modes_, Modify, ui::RowCopy::DoubleClick,
                         [this](int row) { copyRowToFields(row); });
    connect(ok, &QPushButton::clicked, this, &AdminWindow::applyAdminChange);
}

const ui::ListColumns& AdminWindow::columns()
{
    // Built once and shared by every window. The password column shows PasswordMask for any stored
    // value, so the hash never reaches the screen. Keying by id makes rowKey return the record id
    // that Modify and Delete act on.
    static const ui::ListColumns columns = [] {
        ui::ListColumns c{{QStringLiteral("id"), 50, QStringLiteral("id")},
                          {QStringLiteral("帐号"), 120, QStringLiteral("帐号")},
                          {QStringLiteral("密码"), 120, QStringLiteral("password"),
                           [](const QString&) { return PasswordMask; }},
                          {QStringLiteral("姓名"), 120, QStringLiteral("姓名")},
                          {QStringLiteral("类型"), 70, QStringLiteral("类型")},
                          {QStringLiteral("备注"), 130, QStringLiteral("备注")}};
        return c.keyedBy(QStringLiteral("id"));
    }();
    return columns;
}

// Called again after each change, so the columns are set up again each time before the rows are
// filled.
void AdminWindow::loadAdminList()
{
    columns().setUp(list_);
    data::RecordSet rows = context_.db.query(data::adminListQuery());
    columns().fill(list_, rows);
}

// Looks up a cell by its source field, not by its caption, so "password" yields the mask.
QString AdminWindow::shown(int row, const char* source) const
{
    return columns().text(list_, row, QString::fromUtf8(source));
}

void AdminWindow::copyRowToFields(int row)
{
    account_->setText(shown(row, "帐号"));
    // The password box receives the mask, which applyAdminChange reads as "keep the stored
    // password".
    password_->setText(shown(row, "password"));
    name_->setText(shown(row, "姓名"));
    const QString role = shown(row, "类型");
    role_->setCurrentIndex(role_->findText(role));
    // Setting the edit text after the index keeps a stored role even when it is not one of the
    // combo's items, because findText then gives -1.
    role_->setEditText(role);
    remark_->setText(shown(row, "备注"));
}

void AdminWindow::applyAdminChange()
{
    const QString account = account_->text();
    const QString password = password_->text();
    const QString name = name_->text();
    const int mode = modes_->current();
    // Delete asks for an account and a password but not a name. For example, a Delete with a name
    // but no password is refused, while the same input in Add mode with a name would pass this
    // check.
    if (account.isEmpty() || password.isEmpty() || (name.isEmpty() && mode != Delete)) {
        ui::refuse(this, {Refused, QStringLiteral("请输入帐号及其他内容！")});
        return;
    }
    int row = 0;
    if (mode == Modify || mode == Delete) {
        row = ui::requireRow(this, list_,
                             {Refused, mode == Modify ? QStringLiteral("请选择下方帐号后在修改")
                                                      : QStringLiteral("请选择下方需要删除的记录！")});
        // A result of 0 means no row was chosen, so nothing is changed.
        if (row == 0)
            return;
    }

    const QString role = ui::editText(role_);
    const QString remark = remark_->text();
    const QString userName = context_.user.name;
    // Only a newly typed password is stored, and only as a hash; the mask keeps the old one.
    const bool keepPassword = mode == Modify && password == PasswordMask;
    QString hash;
    if (mode != Delete && !keepPassword) {
        hash = data::hashPassword(password);
        // An empty hash means hashing failed, and the change stops before any statement is built.
        if (hash.isEmpty()) {
            ui::showFailure(this, ui::FailureBox::KitNo, 1);
            return;
        }
    }

    // Every stored account gets OrdinaryPermission, whatever the tree shows.
    const data::AdminFields fields{data::OrdinaryPermission, name, role, remark};
    data::Sql statement;
    QString logText;
    if (mode == Add) {
        statement = data::adminInsert(account, hash, fields);
        logText = userName + QStringLiteral("增加了，") + account + QStringLiteral("，姓名为，") + name;
    } else if (mode == Modify) {
        const data::RecordId id = list_->rowKey(row);
        statement = keepPassword ? data::adminUpdate(id, fields) : data::adminUpdateWithPassword(id, hash, fields);
        logText = userName + QStringLiteral("修改了‘") + account + QStringLiteral("，姓名为，") + name;
    } else {
        statement = data::adminDelete(list_->rowKey(row));
        // The log names the account shown in the chosen row, not the text typed in the account
        // box.
        logText = userName + QStringLiteral("下删除了，管理员帐号：") + shown(row, "帐号");
    }

    const ui::RecordChange change(context_, this, ui::FailureBox::KitNo,
                                  ui::RecordChange::Order::BoxThenRelist,
                                  ui::RecordChange::LogName::Account);
    // The change is run with its statement, log text, success box and a relist callback that
    // reloads the accounts.
    change.run(statement, logText, ui::SuccessBox::KitYes, [this] { loadAdminList(); });
}

} // namespace app
