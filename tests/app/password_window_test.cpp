// Changing the signed-in account's password.

#include "support/fixtures.h"

#include "app/password_window.h"
#include "data/password.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

// Drives the password window through its three line edits and OK button, then checks the message
// boxes, the admin row with id 1, the log table and the program's restart count. The fixture
// constructor builds and shows the window before each test. clearAndType replaces any earlier
// text, so each call to change starts from empty boxes. A refusal must leave the stored password
// and the restart count as they were. A success stores a hash of the trimmed new password and asks
// for exactly one restart.
class PasswordWindowTest : public AppTest {
protected:
    PasswordWindowTest()
    {
        window = new app::PasswordWindow(context, nullptr);
        window->show();
    }

    void change(const QString& current, const QString& fresh, const QString& repeat)
    {
        clearAndType(control<QLineEdit>(window, "编辑框_原密码"), current);
        clearAndType(control<QLineEdit>(window, "编辑框_新密码"), fresh);
        clearAndType(control<QLineEdit>(window, "编辑框_重复"), repeat);
        click(control<QPushButton>(window, "按钮_确定"));
    }

    QString storedPassword() { return scalar(QStringLiteral("select password from admin where id=1")); }

    app::PasswordWindow* window;
};

TEST_F(PasswordWindowTest, RefusalsChangeNothing)
{
    struct Case {
        const char* current;
        const char* fresh;
        const char* repeat;
        const char* message;
    };
    // Spaces before or after the current password are refused, so the current password is compared
    // untrimmed. A trailing space or a different letter case in the repeat counts as a mismatch.
    const Case cases[] = {
        {"wrong", "n", "n", "原密码错误！"},
        {" admin", "n", "n", "原密码错误！"},
        {"admin ", "n", "n", "原密码错误！"},
        {"admin", "new", "new ", "新密码，两次输入不一致！"},
        {"admin", "new", "New", "新密码，两次输入不一致！"},
    };
    const QString before = storedPassword();
    for (const Case& c : cases) {
        // Cleared on each pass so each case is checked against the one box it shows.
        messages.boxes.clear();
        change(QString::fromUtf8(c.current), QString::fromUtf8(c.fresh), QString::fromUtf8(c.repeat));
        EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("告警 :", QString::fromUtf8(c.message))}) << c.current;
    }
    EXPECT_EQ(storedPassword(), before);
    EXPECT_EQ(program.restarts, 0);
}

TEST_F(PasswordWindowTest, NewPasswordIsStoredTrimmedAndTheProgramRestarts)
{
    change(QStringLiteral("admin"), QStringLiteral(" new pw "), QStringLiteral(" new pw "));
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("OK", "密码修改成功！程序将从新启动！ ")});
    EXPECT_EQ(program.restarts, 1);
    const QString stored = storedPassword();
    EXPECT_TRUE(data::isPasswordHash(stored));
    // " new pw " is typed twice and the hash matches "new pw", so the outer spaces are trimmed
    // before hashing while the inner one stays.
    EXPECT_EQ(data::checkPassword(stored, QStringLiteral("new pw")), data::PasswordCheck::Match);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("0")) << "no log row";
}

TEST_F(PasswordWindowTest, EmptyNewPasswordTypedTwiceIsAccepted)
{
    change(QStringLiteral("admin"), QString(), QString());
    EXPECT_EQ(program.restarts, 1);
    EXPECT_EQ(data::checkPassword(storedPassword(), QString()), data::PasswordCheck::Match);
}

TEST_F(PasswordWindowTest, DeletedAccountIsRefusedInsteadOfReportingSuccess)
{
    exec(QStringLiteral("delete from admin where id=1"));
    // With the row gone, even an empty current password gets the data error and not the
    // wrong-password message.
    change(QString(), QStringLiteral("x"), QStringLiteral("x"));
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("告警 :", "系统数据错误！")});
    EXPECT_EQ(program.restarts, 0);
}

TEST_F(PasswordWindowTest, FailedUpdateIsRolledBackAndReported)
{
    // The trigger aborts every update of admin, so the window's write fails after the checks have
    // passed.
    exec(QStringLiteral("create trigger admin_locked before update on admin begin select raise(abort,'locked'); end"));
    const QString before = storedPassword();
    change(QStringLiteral("admin"), QStringLiteral("n"), QStringLiteral("n"));
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("告警 :NO", "失败： 19")});
    EXPECT_EQ(storedPassword(), before);
    EXPECT_EQ(program.restarts, 0);
    EXPECT_TRUE(window->isVisible());
    // A null override cursor means no wait cursor is left set after the failed save.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
}

} // namespace
