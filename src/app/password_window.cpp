/*
 * Builds a fixed-size dialog with three password boxes beside a key picture and an OK button. On
 * OK it re-reads the signed-in account, checks the current password, compares the two new entries,
 * hashes and stores the new one, then restarts the program. Each failed check shows a warning and
 * leaves the dialog open for another try.
 */
#include "app/password_window.h"

#include "app/pictures.h"
#include "data/admin_queries.h"
#include "data/password.h"
#include "text/blanks.h"
#include "ui/change.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/program_service.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace app {

PasswordWindow::PasswordWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("PasswordWindow"));
    setFixedSize(380, 250);
    QBoxLayout* content = ui::captionedLayout(this, QStringLiteral("用户密码修改"));
    content->setContentsMargins(24, 29, 28, 15);
    QLabel* pictureBox = ui::label(this, "画板_二维码", QString(), {});
    pictureBox->setFixedSize(80, 88);
    pictureBox->setPixmap(picture(Picture::Key, {80, 88}));
    QLabel* currentCaption = ui::label(this, "标签EX3", QStringLiteral("原密码："), {});
    current_ = ui::passwordEdit(this, "编辑框_原密码", {}, currentCaption);
    QLabel* newCaption = ui::label(this, "标签EX1", QStringLiteral("新密码："), {});
    new_ = ui::passwordEdit(this, "编辑框_新密码", {}, newCaption);
    QLabel* repeatCaption = ui::label(this, "标签EX2", QStringLiteral("重复："), {});
    repeat_ = ui::passwordEdit(this, "编辑框_重复", {}, repeatCaption);
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});

    // The picture beside the three rows of caption and box; the button below them at the right.
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(3);
    form->setVerticalSpacing(7);
    form->setColumnMinimumWidth(0, 54);
    form->setColumnStretch(1, 1);
    // Keeps captions and boxes in grid order: row 0 the current password, row 1 the new, row 2 the
    // repeat.
    const std::pair<QLabel*, QLineEdit*> rows[] = {
        {currentCaption, current_}, {newCaption, new_}, {repeatCaption, repeat_}};
    for (int row = 0; row < 3; ++row) {
        form->addWidget(rows[row].first, row, 0);
        form->addWidget(rows[row].second, row, 1);
        rows[row].second->setMinimumWidth(168);
        rows[row].second->setFixedHeight(32);
    }
    auto* top = new QHBoxLayout;
    top->setSpacing(23);
    top->addWidget(pictureBox, 0, Qt::AlignVCenter);
    top->addLayout(form, 1);
    content->addLayout(top);
    content->addStretch(1);
    ok->setFixedSize(88, 34);
    content->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &PasswordWindow::changePassword);
}

void PasswordWindow::warn(const QString& text)
{
    ui::kitBox(this, QStringLiteral("告警 :"), text, {QStringLiteral("关闭")});
}

void PasswordWindow::changePassword()
{
    // Read fresh from the database rather than taken from the signed-in state.
    data::RecordSet rows = context_.db.query(
        data::signedInAccountQuery(context_.user.id, context_.user.account));
    // A damaged file is reported by the main window, not as a data error here.
    if (context_.db.lastErrorIsDamage())
        return;
    // No row means the signed-in account was deleted meanwhile: nothing could be changed.
    if (rows.count() != 1) {
        // More than one row is refused as the same data error.
        warn(QStringLiteral("系统数据错误！"));
        return;
    }
    // Moves onto the single row before its password column is read.
    rows.next();
    // The current password is checked exactly as typed.
    if (data::checkPassword(rows.read(QStringLiteral("password")), current_->text(), true)
        == data::PasswordCheck::Mismatch) {
        warn(QStringLiteral("原密码错误！"));
        return;
    }
    // Compared untrimmed, trimmed only for hashing: "abc " against "abc" is refused, while "abc "
    // typed twice stores the hash of "abc".
    if (new_->text() != repeat_->text()) {
        warn(QStringLiteral("新密码，两次输入不一致！"));
        return;
    }
    const QString hash = data::hashPassword(text::trimBlanks(new_->text()));
    // An empty hash means hashing failed; nothing is written.
    if (hash.isEmpty()) {
        ui::showFailure(this, ui::FailureBox::KitAlarm, 1);
        return;
    }
    const data::Sql update = data::passwordUpdate(context_.user.id, hash);
    // runChange shows its own failure box; returning keeps the dialog open.
    if (!ui::runChange(context_.db, {update}, this, ui::FailureBox::KitAlarm))
        return;
    ui::kitBox(this, QStringLiteral("OK"), QStringLiteral("密码修改成功！程序将从新启动！ "),
               {QStringLiteral("关闭")});
    // Runs after the success box is closed.
    ui::restartProgram();
}

} // namespace app
