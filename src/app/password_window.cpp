#include "app/password_window.h"

#include "app/pictures.h"
#include "data/password.h"
#include "text/blanks.h"
#include "ui/change.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/program_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

PasswordWindow::PasswordWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("PasswordWindow"));
    setFixedSize(380, 250);
    ui::captionBar(this, QStringLiteral("用户密码修改"));
    QLabel* pictureBox = ui::label(this, "画板_二维码", QString(), {24, 80, 80, 88});
    pictureBox->setPixmap(picture(Picture::Key, {80, 88}));
    QLabel* currentCaption = ui::label(this, "标签EX3", QStringLiteral("原密码："), {127, 73, 54, 25});
    current_ = ui::edit(this, "编辑框_原密码", {184, 69, 168, 32}, currentCaption);
    QLabel* newCaption = ui::label(this, "标签EX1", QStringLiteral("新密码："), {128, 111, 54, 25});
    new_ = ui::edit(this, "编辑框_新密码", {184, 108, 168, 32}, newCaption);
    QLabel* repeatCaption = ui::label(this, "标签EX2", QStringLiteral("重复："), {128, 150, 54, 25});
    repeat_ = ui::edit(this, "编辑框_重复", {184, 147, 168, 32}, repeatCaption);
    for (QLineEdit* box : {current_, new_, repeat_})
        box->setEchoMode(QLineEdit::Password);
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {264, 201, 88, 34});
    connect(ok, &QPushButton::clicked, this, &PasswordWindow::changePassword);
}

void PasswordWindow::warn(const QString& text)
{
    ui::kitBox(this, QStringLiteral("告警 :"), text, {QStringLiteral("关闭")});
}

void PasswordWindow::changePassword()
{
    data::RecordSet rows = context_.db.query(
        data::Sql(QStringLiteral("select id,帐号,password from admin where id=? and 帐号=?"),
                  {context_.user.id, context_.user.account}));
    // No row means the signed-in account was deleted meanwhile: nothing could be changed.
    if (rows.count() != 1) {
        warn(QStringLiteral("系统数据错误！"));
        return;
    }
    rows.next();
    // The current password is checked exactly as typed.
    if (data::checkPassword(rows.read(QStringLiteral("password")), current_->text(), true)
        == data::PasswordCheck::Mismatch) {
        warn(QStringLiteral("原密码错误！"));
        return;
    }
    if (new_->text() != repeat_->text()) {
        warn(QStringLiteral("新密码，两次输入不一致！"));
        return;
    }
    const QString hash = data::hashPassword(text::trimBlanks(new_->text()));
    if (hash.isEmpty()) {
        ui::showFailure(this, ui::FailureBox::KitAlarm, 1);
        return;
    }
    const data::Sql update(QStringLiteral("update admin set password=? where id=?"),
                           {hash, context_.user.id});
    if (!ui::runChange(context_.db, {update}, this, ui::FailureBox::KitAlarm))
        return;
    ui::kitBox(this, QStringLiteral("OK"), QStringLiteral("密码修改成功！程序将从新启动！ "),
               {QStringLiteral("关闭")});
    ui::restartProgram();
}

} // namespace app
