// Signing in: the lookup, the two flags and their messages, and what a sign-in fills.

#include "support/fixtures.h"

#include "app/login_window.h"
#include "data/password.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

// The two refusals a lookup or sign-in shows.
Box unknownAccountBox()
{
    return Box::plain("NO!", "您输入的帐号不存在！", ui::Icon::Warning);
}

Box wrongPasswordBox()
{
    return Box::plain("NO!", "密码输入错误！", ui::Icon::Warning);
}

class LoginWindowTest : public AppTest {
protected:
    LoginWindowTest()
    {
        // The user is emptied before the window is built, so signedIn() can only become true
        // through a sign-in made in this window.
        context.user = {};
        window = new app::LoginWindow(context, nullptr);
        window->show();
        window->activateWindow();
        // The focus checks depend on the window being active; in an inactive window hasFocus()
        // stays false even for the focused box.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        account = control<QLineEdit>(window, "编辑框_帐号");
        password = control<QLineEdit>(window, "编辑框_密码");
    }

    QString shownName() const { return control<QLabel>(window, "标签_姓名")->text(); }
    // Both parts must hold: an accepted dialog without a filled user, or a filled user without an
    // accepted dialog, is not a sign-in.
    bool signedIn() const { return window->result() == QDialog::Accepted && context.user.isSignedIn(); }

    app::LoginWindow* window;
    QLineEdit* account;
    QLineEdit* password;
};

TEST_F(LoginWindowTest, EnterInAccountShowsTheNameAndMovesToThePassword)
{
    EXPECT_TRUE(account->hasFocus()) << "the account box has the focus when the window opens";
    typeInto(account, QStringLiteral("admin"));
    pressEnter(account);
    // Enter in the account box runs the lookup, which fills the name label and moves the focus on.
    // No box shows and no sign-in happens, because the password is still empty.
    EXPECT_EQ(shownName(), QStringLiteral("超级管理员"));
    EXPECT_TRUE(password->hasFocus());
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_FALSE(signedIn());
}

TEST_F(LoginWindowTest, ClickingIntoThePasswordBoxLooksTheAccountUp)
{
    typeInto(account, QStringLiteral("admin"));
    // Entering the password box by mouse runs the same lookup that Enter does.
    QTest::mouseClick(password, Qt::LeftButton);
    EXPECT_EQ(shownName(), QStringLiteral("超级管理员"));
    EXPECT_TRUE(messages.boxes.isEmpty());

    // With the account box empty, entering the password box looks nothing up.
    account->clear();
    account->setFocus();
    // The label is cleared by hand, so an empty name afterwards shows that no lookup ran rather
    // than the earlier result still showing.
    control<QLabel>(window, "标签_姓名")->clear();
    QTest::mouseClick(password, Qt::LeftButton);
    EXPECT_EQ(shownName(), QString());
}

TEST_F(LoginWindowTest, UnknownAccountOnLookupIsClearedAndFocusEndsInPassword)
{
    typeInto(account, QStringLiteral("nobody"));
    pressEnter(account);
    // An unknown account gives exactly one refusal. The account box is emptied, and the focus
    // still moves to the password box.
    EXPECT_EQ(messages.boxes, QList<Box>{unknownAccountBox()});
    EXPECT_EQ(account->text(), QString());
    EXPECT_TRUE(password->hasFocus());
}

TEST_F(LoginWindowTest, RightPasswordAndEnterSignsIn)
{
    typeInto(account, QStringLiteral("admin"));
    typeInto(password, QStringLiteral("admin"));
    pressEnter(password);
    ASSERT_TRUE(signedIn());
    // A sign-in fills every field of the user from the admin row, including the super-user
    // permission code.
    EXPECT_EQ(context.user.id, 1);
    EXPECT_EQ(context.user.account, QStringLiteral("admin"));
    EXPECT_EQ(context.user.name, QStringLiteral("超级管理员"));
    EXPECT_EQ(context.user.role, QStringLiteral("管理员"));
    EXPECT_EQ(context.user.permission, data::SuperUserCode);
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(program.ends, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("0")) << "a sign-in writes no log row";
}

TEST_F(LoginWindowTest, LookupSignsInWhenThePasswordIsAlreadyRight)
{
    // setText puts the password in place before the lookup, so the lookup itself finds a matching
    // password and signs in.
    password->setText(QStringLiteral("admin"));
    typeInto(account, QStringLiteral("admin"));
    pressEnter(account);
    EXPECT_TRUE(signedIn());
}

TEST_F(LoginWindowTest, AccountsAndPasswordsAreComparedExactly)
{
    struct Case {
        const char* account;
        const char* password;
    };
    // Each pair differs from the stored admin/admin only by letter case or by a leading or
    // trailing space. Every pair expects the wrong-password box, even when the account is the one
    // that differs, because no lookup has run in this window (compare the flag test below).
    const Case cases[] = {{"Admin", "admin"}, {"admin", "Admin"}, {"admin", "admin "},
                          {"admin", " admin"}, {"admin ", "admin"}};
    for (const Case& c : cases) {
        // The boxes are cleared each round, so the equality check sees only this round's refusal.
        messages.boxes.clear();
        account->setText(QString::fromUtf8(c.account));
        password->setText(QString::fromUtf8(c.password));
        click(control<QPushButton>(window, "按钮_登录"));
        EXPECT_FALSE(signedIn()) << c.account << "/" << c.password;
        EXPECT_EQ(messages.boxes, QList<Box>{wrongPasswordBox()}) << c.account << "/" << c.password;
        // After each refusal the password box is emptied; the next round sets it again.
        EXPECT_EQ(password->text(), QString()) << "the wrong password is cleared";
    }
}

TEST_F(LoginWindowTest, EmptyFieldsAreRefusedWithoutLookup)
{
    typeInto(account, QStringLiteral("admin"));
    click(control<QPushButton>(window, "按钮_登录"));
    // With the password empty, the refusal comes before any lookup, which is why the name label
    // stays empty.
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("NO!", "请输入帐号密码信息!")});
    EXPECT_EQ(shownName(), QString());
}

TEST_F(LoginWindowTest, AnEarlierLookupMakesAnUnknownAccountReadAsUnknownOnSignIn)
{
    // The lookup flag stays set after a lookup that found the account...
    typeInto(account, QStringLiteral("admin"));
    pressEnter(account);
    // ...so a sign-in with an unknown account then says the account does not exist.
    account->setText(QStringLiteral("ghost"));
    password->setText(QStringLiteral("x"));
    // The lookup of admin left its flag set, so this sign-in with an unknown account reports the
    // account as missing, not as a wrong password.
    click(control<QPushButton>(window, "按钮_登录"));
    EXPECT_EQ(messages.boxes, QList<Box>{unknownAccountBox()});

    // The sign-in flag is still set: a lookup with a wrong password now reads as a sign-in.
    messages.boxes.clear();
    account->setText(QStringLiteral("admin"));
    password->setText(QStringLiteral("wrong"));
    // With the sign-in flag still set, this lookup also compares the password and refuses it.
    pressEnter(account);
    EXPECT_EQ(messages.boxes, QList<Box>{wrongPasswordBox()});
}

TEST_F(LoginWindowTest, ClosingTheWindowEndsTheProgramWithoutLogRow)
{
    // Closing the window ends the program exactly once and writes no log row.
    window->close();
    EXPECT_EQ(program.ends, 1);
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("0"));
}

TEST_F(LoginWindowTest, EscapeIsNoCloseRequest)
{
    // Escape, which a QDialog normally takes as a reject, leaves this window open and the program
    // running.
    QTest::keyClick(account, Qt::Key_Escape);
    EXPECT_EQ(program.ends, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(LoginWindowTest, ExitButtonEndsTheProgram)
{
    click(control<QPushButton>(window, "按钮_退出"));
    EXPECT_EQ(program.ends, 1);
}

TEST_F(LoginWindowTest, ClearTextPasswordOfAnOldDatabaseSignsInAndIsHashed)
{
    // The password column holds plain text here, as in an older database.
    exec(QStringLiteral("insert into admin(帐号,password,quanxian,姓名,类型,备注) "
                        "values ('old','pw1','1,2,3,4,5,6,7','老员工','收银员','')"));
    typeInto(account, QStringLiteral("old"));
    typeInto(password, QStringLiteral("pw1"));
    pressEnter(password);
    ASSERT_TRUE(signedIn());
    const QString stored = scalar(QStringLiteral("select password from admin where 帐号='old'"));
    // After the sign-in, the stored value is a hash that still matches the typed password. The
    // plain text was replaced as part of the successful sign-in.
    EXPECT_TRUE(data::isPasswordHash(stored));
    EXPECT_EQ(data::checkPassword(stored, QStringLiteral("pw1")), data::PasswordCheck::Match);
}

} // namespace
