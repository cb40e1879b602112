// The administrator accounts: checks, add, modify, delete, their log rows and the password mask.

#include "support/fixtures.h"

#include "app/admin_window.h"
#include "data/password.h"
#include "ui/multi_column_list.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_support;

namespace {

// Stands in the grid and in the password box for every stored password, six asterisks whatever the
// password's length.
const QString Mask = QStringLiteral("******");

class AdminWindowTest : public AppTest {
protected:
    AdminWindowTest()
    {
        // A second account, so that a change can miss or hit the wrong row.
        exec(QStringLiteral("insert into admin(帐号,password,quanxian,姓名,类型,备注) "
                            "values ('clerk','old-hash','1,2,3,4,5,6,7','小王','收银员','前台')"));
        // The window is made after the insert, so its list shows both accounts.
        window = new app::AdminWindow(context, nullptr);
        window->show();
        account = control<QLineEdit>(window, "编辑框_帐号");
        password = control<QLineEdit>(window, "编辑框_密码");
        name = control<QLineEdit>(window, "编辑框_姓名");
        role = control<QComboBox>(window, "组合框EX1");
        remark = control<QLineEdit>(window, "编辑框_备注");
        list = control<ui::MultiColumnList>(window, "超级列表框EX1");
    }

    void mode(const char* radio) { click(control<QRadioButton>(window, radio)); }
    void ok() { click(control<QPushButton>(window, "按钮_确定")); }
    // Replaces each field's text in turn; the role is typed into the combo's edit part, so a role
    // that is not one of its entries, such as 店长, can be given.
    void fill(const QString& a, const QString& p, const QString& n, const QString& k, const QString& m)
    {
        clearAndType(account, a);
        clearAndType(password, p);
        clearAndType(name, n);
        role->lineEdit()->clear();
        typeInto(role->lineEdit(), k);
        clearAndType(remark, m);
    }

    // grid() is what the list shows, and accounts() is the table ordered by id, taken before and
    // after a step to show nothing changed.
    QList<QStringList> grid() { return listCells(list); }
    QList<QStringList> accounts() { return rows(QStringLiteral("select * from admin order by id")); }

    app::AdminWindow* window;
    QLineEdit* account;
    QLineEdit* password;
    QLineEdit* name;
    QComboBox* role;
    QLineEdit* remark;
    ui::MultiColumnList* list;
};

TEST_F(AdminWindowTest, OpensInAddModeListingEveryAccountWithoutPasswords)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("管理员管理"));
    EXPECT_EQ(window->size(), QSize(762, 547));
    EXPECT_TRUE(control<QRadioButton>(window, "单选框_新增")->isChecked());
    EXPECT_FALSE(account->isReadOnly());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QStringList titles;
    // Column titles count from 1, hence c + 1; later, cell(1, 2) is row 1's 帐号 column.
    for (int c = 0; c < list->columnCount(); ++c)
        titles << list->columnTitle(c + 1);
    EXPECT_EQ(titles, (QStringList{"id", "帐号", "密码", "姓名", "类型", "备注"}));
    EXPECT_EQ(grid(), (QList<QStringList>{
                          {"1", "admin", Mask, "超级管理员", "管理员", "初始帐号，请修改密码"},
                          {"2", "clerk", Mask, "小王", "收银员", "前台"}}));
    // Rows count from 1, so 0 stands for no selection, as it does for a Case's row.
    EXPECT_EQ(list->selectedRow(), 0);
    ASSERT_EQ(role->count(), 2);
    EXPECT_EQ(role->itemText(0), QStringLiteral("管理员"));
    EXPECT_EQ(role->itemData(1).toInt(), 15);
    // No entry is chosen at opening, so the edit part starts empty.
    EXPECT_EQ(role->currentIndex(), -1);
    EXPECT_EQ(role->currentText(), QString());
}

TEST_F(AdminWindowTest, ChecksRefuseInOrderAndChangeNothing)
{
    struct Case {
        const char* mode;
        const char* account;
        const char* password;
        const char* name;
        int row;  // row clicked before OK, 0 for none
        const char* message;
    };
    // Field checks come before the row check: modify with row 1 but no name is refused for the
    // name, and modify without a row only once every field is filled. Delete asks for account and
    // password and then a row, and its name is never checked.
    const Case cases[] = {
        {"单选框_新增", "", "p", "n", 0, "请输入帐号及其他内容！"},
        {"单选框_新增", "a", "", "n", 0, "请输入帐号及其他内容！"},
        {"单选框_新增", "a", "p", "", 0, "请输入帐号及其他内容！"},
        {"单选框_修改", "a", "p", "", 1, "请输入帐号及其他内容！"},
        {"单选框_修改", "a", "p", "n", 0, "请选择下方帐号后在修改"},
        {"单选框_删除", "a", "", "n", 2, "请输入帐号及其他内容！"},
        {"单选框_删除", "", "p", "n", 2, "请输入帐号及其他内容！"},
        {"单选框_删除", "a", "p", "", 0, "请选择下方需要删除的记录！"},
    };
    const QList<QStringList> before = accounts();
    for (const Case& c : cases) {
        messages.boxes.clear();
        mode("单选框_新增");  // the account box takes typing only in add mode
        // Clears the selection so a row clicked in the previous case does not carry over.
        list->clearSelection();
        fill(QString::fromUtf8(c.account), QString::fromUtf8(c.password), QString::fromUtf8(c.name),
             QString(), QString());
        mode(c.mode);
        if (c.row)
            releaseOnRow(list, c.row);
        ok();
        // Expects exactly one box, titled NO!, with the case's message and a 关闭 button.
        expectOnlyKitBox(messages, QStringLiteral("NO!"), QString::fromUtf8(c.message), QStringLiteral("关闭"));
        EXPECT_EQ(account->text(), QString::fromUtf8(c.account)) << "fields keep their text";
    }
    // No refusal, in any mode, touches the table or writes a log row.
    EXPECT_EQ(accounts(), before);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(AdminWindowTest, AddStoresAHashedPasswordTheFixedPermissionAndALogRow)
{
    struct Case {
        const char* account;
        const char* password;
        const char* name;
        const char* role;  // typed into the combo
        const char* remark;
    };
    // The first case keeps the spaces in its password and remark as typed, and the third reuses an
    // existing account, which add accepts.
    const Case cases[] = {
        {"cashier", "pw 1 ", "收银小李", "收银员", " 早班 "},
        {"o'neil", "it's", "欧'尼尔", "", ""},  // a quote is stored as typed; no role chosen
        {"clerk", "x", "重名", "店长", "同名帐号不受限"},
    };
    // New ids follow the two existing rows, 3 then 4 then 5, one per add.
    int id = 3;
    for (const Case& c : cases) {
        messages.boxes.clear();
        const QString a = QString::fromUtf8(c.account), p = QString::fromUtf8(c.password),
                      n = QString::fromUtf8(c.name), k = QString::fromUtf8(c.role),
                      m = QString::fromUtf8(c.remark);
        fill(a, p, n, k, m);
        ok();
        expectOnlyKitBox(messages, QStringLiteral("YES!"), QStringLiteral("操作成功！"), QStringLiteral("确定"));
        const QList<QStringList> stored =
            rows(QStringLiteral("select 帐号,password,quanxian,姓名,类型,备注 from admin where id=?"), {id});
        ASSERT_EQ(stored.size(), 1) << c.account;
        EXPECT_EQ(stored[0][0], a);
        EXPECT_TRUE(data::isPasswordHash(stored[0][1])) << "never clear text";
        // The hash must match the typed password, spaces included, as in "pw 1 ".
        EXPECT_EQ(data::checkPassword(stored[0][1], p), data::PasswordCheck::Match);
        // The permission column gets "1,2,3,4,5,6,7" whatever role is typed, an empty role
        // included.
        EXPECT_EQ(stored[0].mid(2), (QStringList{"1,2,3,4,5,6,7", n, k, m}));
        // The log row is written under admin; for the first case it reads
        // 超级管理员增加了，cashier，姓名为，收银小李.
        EXPECT_EQ(logRows().last(),
                  (QStringList{"admin", "超级管理员增加了，" + a + "，姓名为，" + n}));
        // The new account is appended at the grid's end, with its password masked.
        EXPECT_EQ(grid().last(), (QStringList{QString::number(id), a, Mask, n, k, m}));
        EXPECT_EQ(name->text(), n) << "fields keep their text";
        ++id;
    }
    EXPECT_EQ(logRows().size(), 3);
}

TEST_F(AdminWindowTest, DoubleClickFillsTheFieldsOnlyInModifyMode)
{
    // In add and delete modes a double-click fills none of the fields.
    for (const char* other : {"单选框_新增", "单选框_删除"}) {
        mode(other);
        doubleClickRow(list, 2);
        for (QLineEdit* box : {account, password, name, remark})
            EXPECT_EQ(box->text(), QString()) << other;
        EXPECT_EQ(role->currentText(), QString()) << other;
    }
    mode("单选框_修改");
    doubleClickRow(list, 2);
    // In modify mode row 2's values come in, and the password box shows the mask, never the stored
    // hash.
    EXPECT_EQ((QStringList{account->text(), password->text(), name->text(), role->currentText(),
                           remark->text()}),
              (QStringList{"clerk", Mask, "小王", "收银员", "前台"}));
}

TEST_F(AdminWindowTest, AccountBoxIsReadOnlyFromModifyUntilAddIsClicked)
{
    const struct {
        const char* mode;
        bool readOnly;
    } steps[] = {{"单选框_修改", true}, {"单选框_删除", true}, {"单选框_新增", false},
                 {"单选框_删除", false}};
    // Read-only follows the order of clicks: modify sets it, delete keeps it, add clears it, and
    // delete after add leaves the box editable.
    for (const auto& step : steps) {
        mode(step.mode);
        // clear() sets the text even in a read-only box, so each step starts empty.
        account->clear();
        typeInto(account, QStringLiteral("x"));
        // Typing into a read-only box leaves it empty, so an empty text means read-only.
        EXPECT_EQ(account->text().isEmpty(), step.readOnly) << step.mode;
    }
}

TEST_F(AdminWindowTest, ModifyKeepsTheStoredPasswordUnderTheMaskAndHashesANewOne)
{
    struct Case {
        int row;
        const char* password;  // nullptr: the mask stays in the box
        const char* name;
    };
    const Case cases[] = {
        {1, nullptr, "老板"},     // the super user's row loses its permission code
        {2, "new pw", "小王二"},
        {2, nullptr, "小王三"},
    };
    mode("单选框_修改");
    for (const Case& c : cases) {
        messages.boxes.clear();
        const QString id = QString::number(c.row);
        // The stored password and account are read before the change, for comparison after it.
        const QString before = scalar(QStringLiteral("select password from admin where id=?"), {id});
        const QString accountName = scalar(QStringLiteral("select 帐号 from admin where id=?"), {id});
        doubleClickRow(list, c.row);
        // A null password leaves the mask in the box, which must keep the stored hash, as the else
        // branch checks.
        if (c.password)
            clearAndType(password, QString::fromUtf8(c.password));
        clearAndType(name, QString::fromUtf8(c.name));
        role->lineEdit()->clear();
        typeInto(role->lineEdit(), QStringLiteral("店长"));
        ok();
        expectOnlyKitBox(messages, QStringLiteral("YES!"), QStringLiteral("操作成功！"), QStringLiteral("确定"));
        const QList<QStringList> stored = rows(
            QStringLiteral("select 帐号,password,quanxian,姓名,类型 from admin where id=?"), {id});
        EXPECT_EQ(stored[0][0], accountName) << "modify never changes the account";
        if (c.password) {
            EXPECT_NE(stored[0][1], before);
            EXPECT_TRUE(data::isPasswordHash(stored[0][1]));
            EXPECT_EQ(data::checkPassword(stored[0][1], QString::fromUtf8(c.password)),
                      data::PasswordCheck::Match);
        } else {
            EXPECT_EQ(stored[0][1], before);
        }
        // Each modified row ends with the fixed permission code, row 1 included.
        EXPECT_EQ(stored[0].mid(2), (QStringList{"1,2,3,4,5,6,7", QString::fromUtf8(c.name), "店长"}));
        // The modify log uses ‘ after 修改了; for row 1 it reads 超级管理员修改了‘admin，姓名为，老板.
        EXPECT_EQ(logRows().last(), (QStringList{"admin", "超级管理员修改了‘" + accountName
                                                              + "，姓名为，" + QString::fromUtf8(c.name)}));
        // The grid is relisted: column 4 is 姓名, and column 3 still shows the mask.
        EXPECT_EQ(list->cell(c.row, 4), QString::fromUtf8(c.name)) << "relisted";
        EXPECT_EQ(list->cell(c.row, 3), Mask);
    }
    // Modify adds no rows.
    EXPECT_EQ(accounts().size(), 2);
}

TEST_F(AdminWindowTest, DeleteRemovesTheSelectedRowWhateverTheBoxesHold)
{
    mode("单选框_删除");
    fill(QStringLiteral("admin"), QStringLiteral("any"), QString(), QString(), QString());
    // Row 2 (clerk) is deleted although the account box says admin: the selected row decides.
    releaseOnRow(list, 2);
    ok();
    expectOnlyKitBox(messages, QStringLiteral("YES!"), QStringLiteral("操作成功！"), QStringLiteral("确定"));
    EXPECT_EQ(rows(QStringLiteral("select 帐号 from admin")), (QList<QStringList>{{"admin"}}));
    EXPECT_EQ(logRows(), (QList<QStringList>{{"admin", "超级管理员下删除了，管理员帐号：clerk"}}));
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->cell(1, 2), QStringLiteral("admin"));
}

TEST_F(AdminWindowTest, FailingChangeIsRolledBackAndLeavesTheGrid)
{
    // Every change then fails at its log insert; the account table must end exactly as before, so
    // the change and its log row stand or fall together.
    breakLogInserts();
    const QList<QStringList> before = accounts();
    const QList<QStringList> shown = grid();
    for (const char* m : {"单选框_新增", "单选框_修改", "单选框_删除"}) {
        messages.boxes.clear();
        // Fields are filled in add mode and row 2 is then selected, so add, modify and delete each
        // pass their own checks and fail only in the database.
        mode("单选框_新增");
        fill(QStringLiteral("new"), QStringLiteral("pw"), QStringLiteral("新人"), QString(), QString());
        mode(m);
        releaseOnRow(list, 2);
        ok();
        expectOnlyKitBox(messages, QStringLiteral("NO!"), QStringLiteral("失败： 19"), QStringLiteral("确定"));
        EXPECT_EQ(accounts(), before) << m;
        EXPECT_EQ(grid(), shown) << m;
    }
    // No log row survives any of the three failures.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("0"));
}

} // namespace
