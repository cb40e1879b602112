#include "app/admin_window.h"

#include "data/category.h"
#include "data/change_script.h"
#include "data/password.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/paged_list.h"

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

AdminWindow::AdminWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("AdminWindow"));
    setFixedSize(762, 547);
    buildControls();
    loadAdminList();
    ui::fillCategoryCombo(context_.db, role_, data::RoleGroup, false);
}

void AdminWindow::buildControls()
{
    addMode_ = ui::radio(this, "单选框_新增", QStringLiteral("新  增"), {});
    modifyMode_ = ui::radio(this, "单选框_修改", QStringLiteral("修  改"), {});
    deleteMode_ = ui::radio(this, "单选框_删除", QStringLiteral("删   除"), {});

    QLabel* accountCaption = ui::label(this, "标签EX4", QStringLiteral("帐  号："), {});
    account_ = ui::edit(this, "编辑框_帐号", {}, accountCaption);
    QLabel* passwordCaption = ui::label(this, "标签EX5", QStringLiteral("密  码："), {});
    password_ = ui::edit(this, "编辑框_密码", {}, passwordCaption);
    password_->setEchoMode(QLineEdit::Password);
    QLabel* nameCaption = ui::label(this, "标签EX1", QStringLiteral("姓  名："), {});
    name_ = ui::edit(this, "编辑框_姓名", {}, nameCaption);
    QLabel* roleCaption = ui::label(this, "标签EX3", QStringLiteral("类  型："), {});
    // The stored role is whatever the combo shows, typed or chosen.
    role_ = ui::combo(this, "组合框EX1", {}, roleCaption, true);
    QLabel* remarkCaption = ui::label(this, "标签EX2", QStringLiteral("备  注："), {});
    remark_ = ui::edit(this, "编辑框_备注", {}, remarkCaption);
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    ok->setFixedSize(86, 34);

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
    QHBoxLayout* modeRow = ui::modeRadios(this, {addMode_, modifyMode_, deleteMode_});

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(0);
    fields->setVerticalSpacing(1);
    const struct {
        QLabel* caption;
        QWidget* box;
        int row, column;
    } boxes[] = {{accountCaption, account_, 0, 0}, {passwordCaption, password_, 0, 3},
                 {nameCaption, name_, 1, 0},       {roleCaption, role_, 1, 3},
                 {remarkCaption, remark_, 2, 0}};
    for (const auto& box : boxes) {
        box.caption->setFixedWidth(54);
        box.box->setFixedHeight(32);
        fields->addWidget(box.caption, box.row, box.column);
        fields->addWidget(box.box, box.row, box.column + 1);
    }
    fields->addWidget(ok, 2, 4, Qt::AlignRight);
    fields->setColumnMinimumWidth(2, 42);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(4, 1);
    fields->setColumnMinimumWidth(5, 11);

    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addLayout(modeRow);
    left->addSpacing(2);
    left->addLayout(fields);
    left->addWidget(list_, 1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(13);
    columns->addLayout(left, 1);
    columns->addWidget(permissions_);
    ui::captionedLayout(this, QStringLiteral("管理员管理"))->addLayout(columns);

    connect(addMode_, &QRadioButton::clicked, this, [this] { account_->setReadOnly(false); });
    connect(modifyMode_, &QRadioButton::clicked, this, [this] { account_->setReadOnly(true); });
    connect(list_, &ui::MultiColumnList::rowDoubleClicked, this, &AdminWindow::copyRowToFields);
    connect(ok, &QPushButton::clicked, this, &AdminWindow::applyAdminChange);
}

void AdminWindow::setUpAdminColumns()
{
    list_->setColumns({{QStringLiteral("id"), 50},
                       {QStringLiteral("帐号"), 120},
                       {QStringLiteral("密码"), 120},
                       {QStringLiteral("姓名"), 120},
                       {QStringLiteral("类型"), 70},
                       {QStringLiteral("备注"), 130}});
}

void AdminWindow::loadAdminList()
{
    setUpAdminColumns();
    data::RecordSet rows = context_.db.query(
        data::Sql(QStringLiteral("select id,帐号,password,quanxian,姓名,类型,备注 from admin")));
    const auto mask = [](const QString&) { return PasswordMask; };
    ui::fillList(list_, rows,
                 {{QStringLiteral("id")}, {QStringLiteral("帐号")}, {QStringLiteral("password"), mask},
                  {QStringLiteral("姓名")}, {QStringLiteral("类型")}, {QStringLiteral("备注")}});
}

void AdminWindow::copyRowToFields(int row)
{
    if (!modifyMode_->isChecked())
        return;
    account_->setText(list_->cell(row, 2));
    password_->setText(list_->cell(row, 3));
    name_->setText(list_->cell(row, 4));
    const QString role = list_->cell(row, 5);
    role_->setCurrentIndex(role_->findText(role));
    role_->setEditText(role);
    remark_->setText(list_->cell(row, 6));
}

void AdminWindow::refuse(const QString& text)
{
    ui::kitBox(this, QStringLiteral("NO!"), text, {QStringLiteral("关闭")});
}

void AdminWindow::applyAdminChange()
{
    const QString account = account_->text();
    const QString password = password_->text();
    const QString name = name_->text();
    if (account.isEmpty() || password.isEmpty() || (name.isEmpty() && !deleteMode_->isChecked())) {
        refuse(QStringLiteral("请输入帐号及其他内容！"));
        return;
    }
    const int row = list_->selectedRow();
    if (modifyMode_->isChecked() && row == 0) {
        refuse(QStringLiteral("请选择下方帐号后在修改"));
        return;
    }
    if (deleteMode_->isChecked() && row == 0) {
        refuse(QStringLiteral("请选择下方需要删除的记录！"));
        return;
    }

    const QString role = ui::editText(role_);
    const QString remark = remark_->text();
    const QString userName = context_.user.name;
    // Only a newly typed password is stored, and only as a hash; the mask keeps the old one.
    const bool keepPassword = modifyMode_->isChecked() && password == PasswordMask;
    QString hash;
    if (!deleteMode_->isChecked() && !keepPassword) {
        hash = data::hashPassword(password);
        if (hash.isEmpty()) {
            ui::showFailure(this, ui::FailureBox::KitNo, 1);
            return;
        }
    }

    data::Sql statement;
    QString logText;
    if (addMode_->isChecked()) {
        statement = data::Sql(
            QStringLiteral("insert into admin(帐号,password,quanxian,姓名,类型,备注) values (?,?,?,?,?,?)"),
            {account, hash, data::OrdinaryPermission, name, role, remark});
        logText = userName + QStringLiteral("增加了，") + account + QStringLiteral("，姓名为，") + name;
    } else if (modifyMode_->isChecked()) {
        const QString id = list_->cell(row, 1);
        statement = keepPassword
            ? data::Sql(QStringLiteral("update admin set quanxian=?,姓名=?,类型=?,备注=? where id=?"),
                        {data::OrdinaryPermission, name, role, remark, id})
            : data::Sql(
                QStringLiteral("update admin set password=?,quanxian=?,姓名=?,类型=?,备注=? where id=?"),
                {hash, data::OrdinaryPermission, name, role, remark, id});
        logText = userName + QStringLiteral("修改了‘") + account + QStringLiteral("，姓名为，") + name;
    } else {
        statement = data::Sql(QStringLiteral("delete from admin where id=?"), {list_->cell(row, 1)});
        logText = userName + QStringLiteral("下删除了，管理员帐号：") + list_->cell(row, 2);
    }

    if (ui::runLoggedChange(context_.db, statement, context_.user.account, logText, this,
                            ui::FailureBox::KitNo, ui::SuccessBox::KitYes))
        loadAdminList();
}

} // namespace app
