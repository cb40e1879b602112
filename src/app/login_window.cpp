#include "app/login_window.h"

#include "app/pictures.h"
#include "data/admin_queries.h"
#include "data/change_script.h"
#include "data/password.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/program_service.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

LoginWindow::LoginWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("LoginWindow"));
    setFixedSize(550, 325);
    QBoxLayout* content = ui::captionedLayout(this, QStringLiteral("雁禾销售系统"));
    content->setContentsMargins(32, 20, 29, 41);
    QLabel* pictureBox = ui::label(this, "图片框EX1", QString(), {});
    pictureBox->setFixedSize(242, 173);
    pictureBox->setPixmap(picture(Picture::Shop, {242, 173}));
    QLabel* heading = ui::label(this, "标签_标题", QStringLiteral("用户登录中心 "), {});
    QFont headingFont = heading->font();
    headingFont.setPixelSize(20);
    heading->setFont(headingFont);
    heading->setFixedHeight(32);
    name_ = ui::label(this, "标签_姓名", QString(), {});
    name_->setFixedHeight(24);
    QLabel* accountCaption = ui::label(this, "标签EX1", QStringLiteral("帐号："), {});
    account_ = ui::edit(this, "编辑框_帐号", {}, accountCaption);
    QLabel* passwordCaption = ui::label(this, "标签EX2", QStringLiteral("密码："), {});
    password_ = ui::passwordEdit(this, "编辑框_密码", {}, passwordCaption);
    QLabel* credit = ui::label(this, "标签EX3", QStringLiteral("雁禾销售系统\n小店进销存管理"), {});
    credit->setMinimumWidth(264);
    QPushButton* quit = ui::button(this, "按钮_退出", QStringLiteral("退出"), {});
    QPushButton* login = ui::button(this, "按钮_登录", QStringLiteral("登录"), {});

    // The picture on the left; on its right the heading, the name found and the two boxes,
    // captions in one column and boxes in the next.
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(3);
    form->setContentsMargins(0, 3, 0, 0);
    form->setVerticalSpacing(6);
    form->setColumnMinimumWidth(0, 72);
    form->setColumnStretch(1, 1);
    auto* headingRow = new QHBoxLayout;
    headingRow->addSpacing(27);
    headingRow->addWidget(heading);
    form->addLayout(headingRow, 0, 0, 1, 2);
    form->addWidget(name_, 1, 1);
    form->addWidget(accountCaption, 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(account_, 2, 1);
    // The two boxes stand a little further apart than the rows above them.
    form->setRowMinimumHeight(3, 10);
    form->addWidget(passwordCaption, 4, 0, Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(password_, 4, 1);
    form->setRowStretch(5, 1);
    for (QLineEdit* box : {account_, password_}) {
        box->setMinimumWidth(168);
        box->setFixedHeight(32);
    }
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(pictureBox, 0, Qt::AlignTop);
    top->addLayout(form, 1);
    content->addLayout(top);
    content->addStretch(1);

    // The credit text under the picture, the two buttons at the right.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(24);
    bottom->addWidget(credit);
    bottom->addStretch(1);
    for (QPushButton* button : {quit, login}) {
        button->setFixedSize(88, 34);
        bottom->addWidget(button);
    }
    content->addLayout(bottom);

    connect(quit, &QPushButton::clicked, this, [this] {
        ui::endProgram();
        QDialog::reject();
    });
    connect(login, &QPushButton::clicked, this, &LoginWindow::requestLogin);
    connect(account_, &QLineEdit::returnPressed, this, [this] {
        lookupRequested_ = true;
        checkAccount();
        if (isVisible()) {
            password_->setFocus();
            password_->selectAll();
        }
    });
    connect(password_, &QLineEdit::returnPressed, this, [this] {
        if (!password_->text().isEmpty())
            requestLogin();
    });
    password_->installEventFilter(this);
}

void LoginWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    account_->setFocus();
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the password box looks the account up; focus coming back to it after a message
    // box or a window switch is no entering.
    if (watched == password_ && event->type() == QEvent::FocusIn && !checking_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && !account_->text().isEmpty()) {
            lookupRequested_ = true;
            checkAccount();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LoginWindow::requestLogin()
{
    if (account_->text().isEmpty() || password_->text().isEmpty()) {
        ui::kitBox(this, QStringLiteral("NO!"), QStringLiteral("请输入帐号密码信息!"),
                   {QStringLiteral("关闭")});
        return;
    }
    loginRequested_ = true;
    checkAccount();
}

void LoginWindow::checkAccount()
{
    if (signedIn_)
        return;
    checking_ = true;
    const data::RecordSet row = [this] {
        data::RecordSet rows = context_.db.query(
            data::accountQuery(account_->text()));
        rows.next(); // the first row; when two rows share an account, the first wins
        return rows;
    }();
    // A damaged file is reported by the main window; calling the account unknown or the
    // password wrong would send the operator looking in the wrong place.
    if (context_.db.lastErrorIsDamage()) {
        lookupRequested_ = false;
        loginRequested_ = false;
        checking_ = false;
        return;
    }
    const bool found = row.count() > 0;

    if (!found && lookupRequested_) {
        lookupRequested_ = false;
        ui::plainBox(this, QStringLiteral("NO!"), QStringLiteral("您输入的帐号不存在！"), ui::Icon::Warning);
        account_->clear();
        account_->setFocus();
        checking_ = false;
        return;
    }

    name_->setText(row.read(QStringLiteral("姓名")));
    password_->setFocus();

    // A missing row's password is the empty text.
    const data::PasswordCheck check =
        found ? data::checkPassword(row.read(QStringLiteral("password")), password_->text())
              : (password_->text().isEmpty() ? data::PasswordCheck::MatchClearText
                                             : data::PasswordCheck::Mismatch);
    if (check == data::PasswordCheck::Mismatch && loginRequested_) {
        loginRequested_ = false;
        ui::plainBox(this, QStringLiteral("NO!"), QStringLiteral("密码输入错误！"), ui::Icon::Warning);
        password_->clear();
        password_->setFocus();
        checking_ = false;
        return;
    }
    if (check != data::PasswordCheck::Mismatch && found
        && account_->text() == row.read(QStringLiteral("帐号")))
        signIn(row, check == data::PasswordCheck::MatchClearText);
    checking_ = false;
}

void LoginWindow::signIn(const data::RecordSet& row, bool rewriteClearText)
{
    const data::RecordId id = row.read(QStringLiteral("id")).toLongLong();
    if (rewriteClearText) {
        // A password an old database holds in clear text is replaced by its hash now.
        const QString hash = data::hashPassword(password_->text());
        if (!hash.isEmpty())
            data::runChangeScript(context_.db,
                                  {data::passwordUpdate(id, hash)});
    }
    context_.user.id = id;
    context_.user.account = account_->text();
    context_.user.permission = row.read(QStringLiteral("quanxian"));
    context_.user.name = row.read(QStringLiteral("姓名"));
    context_.user.role = row.read(QStringLiteral("类型"));
    signedIn_ = true;
    accept();
}

void LoginWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape is no close request: it must not end the program by a stray key.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void LoginWindow::reject()
{
    // Closing the window ends the program.
    if (!signedIn_ && !ui::programEnding())
        ui::endProgram();
    QDialog::reject();
}

} // namespace app
