// The suppliers: the list, add, modify and delete with their log rows (the delete's speaks of a
// member), the checks, the search cases, paging after changes, the delete right and the modal
// menu entry.

#include "support/fixtures.h"

#include "app/main_window.h"
#include "catalog/member_window.h"
#include "catalog/supplier_window.h"
#include "ui/multi_column_list.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace testing_support;

namespace {

const QString Close = QStringLiteral("关闭");
const QString Alarm = QStringLiteral("告警 ！");

// The panel's boxes in the order of the table's columns: name, 联系人, 电话, 传真, 地址,
// 银行账户, 备注.
using Fields = QStringList;

class SupplierWindowTest : public AppTest {
protected:
    // Inserts straight into 供应商 with bound parameters, so the window's own add path plays no part.
    // f must hold at least seven entries, because f[0] to f[6] are read. The time is stored
    // exactly as given.
    void addSupplier(const Fields& f, const QString& time = QStringLiteral("2017-10-09 20:30:00"))
    {
        ASSERT_TRUE(context.db.execute(
            data::Sql(QStringLiteral("insert into 供应商(name,联系人,电话,传真,地址,银行账户,备注,时间) "
                                     "values (?,?,?,?,?,?,?,?)"),
                      {f[0], f[1], f[2], f[3], f[4], f[5], f[6], time})));
    }

    // Builds a fresh window on each call; the unique_ptr destroys any earlier one. It then looks
    // the controls up again, since pointers into a destroyed window would dangle. Callers must
    // call open() before using any helper below.
    void open()
    {
        window = std::make_unique<catalog::SupplierWindow>(context, nullptr);
        window->show();
        list = control<ui::MultiColumnList>(window.get(), "超级列表框EX1");
        // open() runs twice in one test (after window.reset()). Without this clear, boxes would
        // reach twelve entries and type() would read f past its seven.
        boxes.clear();
        for (const char* name : {"编辑框_公司名称", "编辑框_联系人", "编辑框_电话", "编辑框_传真", "编辑框_地址",
                                 "编辑框_银行账户"})
            boxes << control<QLineEdit>(window.get(), name);
        remark = control<QPlainTextEdit>(window.get(), "编辑框_备注");
    }

    QRadioButton* radio(const char* name) { return control<QRadioButton>(window.get(), name); }
    void press(const char* button) { click(control<QPushButton>(window.get(), button)); }
    // The six line edits take f[0] to f[5] in column order, and the remark takes f[6], so f needs
    // seven entries. The remark is cleared on its own because clearAndType is applied only to the
    // line edits.
    void type(const Fields& f)
    {
        for (int i = 0; i < boxes.size(); ++i)
            clearAndType(boxes[i], f[i]);
        remark->clear();
        typeInto(remark, f[6]);
    }
    // Returns the panel in Fields order so it can be compared directly with what type() was given.
    Fields shown() const
    {
        Fields out;
        for (QLineEdit* box : boxes)
            out << box->text();
        return out << remark->toPlainText();
    }
    // With no matching row this returns an empty Fields, so a missing row fails the comparison
    // instead of crashing on first().
    Fields storedRow(int id)
    {
        const QList<QStringList> found = rows(
            QStringLiteral("select name,联系人,电话,传真,地址,银行账户,备注 from 供应商 where id=?"), {id});
        return found.isEmpty() ? Fields() : found.first();
    }
    // The whole table ordered by id; taken before and after a step, it proves nothing was written.
    QList<QStringList> table() { return rows(QStringLiteral("select * from 供应商 order by id")); }
    QList<int> ids() const { return listedIds(list); }
    QString label() { return control<QLabel>(window.get(), "标签_总数")->text(); }

    std::unique_ptr<catalog::SupplierWindow> window;
    ui::MultiColumnList* list = nullptr;
    QList<QLineEdit*> boxes;
    QPlainTextEdit* remark = nullptr;
};

TEST_F(SupplierWindowTest, OpensInAddModeListingEverySupplierNewestFirst)
{
    // While shop lives, stored times are listed eight hours later: 2017-10-09 20:30:00 shows as
    // 2017-10-10 04:30:00, and 2017-12-31 18:00:00 as 2018-01-01 02:00:00.
    ShopTimeZone shop;
    addSupplier({"华联", "陈", "010-1", "010-2", "北京", "6222", "周二送货"});
    addSupplier({"青山", "", "", "", "", "", ""}, QStringLiteral("2017-12-31 18:00:00"));
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("供应商管理"));
    EXPECT_TRUE(radio("单选框_新增会员")->isChecked());
    EXPECT_EQ(radio("单选框_新增会员")->text(), QStringLiteral("新增商家"));
    EXPECT_EQ(radio("单选框_修改会员")->text(), QStringLiteral("修改商家"));
    EXPECT_FALSE(control<QPushButton>(window.get(), "按钮_删除")->isHidden());

    expectHeaderShowsDeclaredColumns(*window);
    // Each row lists id, the seven fields and the time. Id 2 has the later time, so it comes
    // first.
    EXPECT_EQ(listCells(list),
              (QList<QStringList>{{"2", "青山", "", "", "", "", "", "", "2018-01-01 02:00:00"},
                                  {"1", "华联", "陈", "010-1", "010-2", "北京", "6222", "周二送货",
                                   "2017-10-10 04:30:00"}}));
    // The label reads 第page/共pages/共rows.
    EXPECT_EQ(label(), QStringLiteral("第1页/共1页/共2条"));
}

TEST_F(SupplierWindowTest, AddRemovesBlanksFromTheNameOnlyAndWritesItsLogRow)
{
    struct Case {
        Fields typed;
        QString storedName;
    };
    const Case cases[] = {
        {{" 华联　食品 ", " 陈 经理 ", "010 1234", " ", "北京 丰台", "6222 0202", " 周二 "}, "华联食品"},
        {{"青山", "", "", "", "", "", ""}, "青山"},  // a company name alone will do
        {{"O'Neil's", "O'Neil", "it's", "'", "x'y", "62'22", "'"}, "O'Neil's"},
    };
    open();
    // The table starts empty, so the cases get ids 1, 2 and 3 in order.
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed[0].toStdString());
        messages.boxes.clear();
        type(c.typed);
        press("按钮_确定");
        expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), Close);
        EXPECT_EQ(storedRow(id), Fields{c.storedName} + c.typed.mid(1));
        // The stamp lies within the five seconds before SQLite's datetime('now'), which is UTC,
        // not shop time.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from 供应商 where id=? and 时间 >= datetime('now','-5 seconds') "
                                        "and 时间 <= datetime('now')"),
                         {id}),
                  QStringLiteral("1"))
            << "stamped in UTC";
        EXPECT_EQ(logRows().last(), (QStringList{"超级管理员", "操作了,用户新增,供应商:" + c.typed[0] + ",联系人:"
                                                                + c.typed[1] + ",电话：" + c.typed[2] + "的信息！"}));
        // Row 1 is the top of the list, which is the newest supplier.
        EXPECT_EQ(list->cell(1, 1), QString::number(id));
        EXPECT_EQ(shown(), c.typed) << "the panel keeps what was typed";
        ++id;
    }

    // "'Ne" with an empty account finds only id 3, so a quote inside a search term does not break
    // the query.
    clearAndType(boxes[0], QStringLiteral("'Ne"));
    clearAndType(boxes[5], QString());
    press("按钮_搜索");
    EXPECT_EQ(ids(), QList<int>{3}) << "found as typed";
}

TEST_F(SupplierWindowTest, ModifyStoresAsTypedAndWritesBackAnUnchangedRow)
{
    addSupplier({"华联", "陈", "010-1", "010-2", "北京", "6222 0202", "周二"});  // 1
    addSupplier({"青山", "刘", "021-1", "", "上海", "6217", ""});              // 2
    open();
    // Row 2 is 华联 (id 1), the older row. In add mode a release copies nothing; ticking modify then
    // fills the panel from the released row.
    releaseOnRow(list, 2);  // 华联, in add mode: nothing is copied
    EXPECT_EQ(shown(), (Fields{"", "", "", "", "", "", ""}));
    click(radio("单选框_修改会员"));
    EXPECT_EQ(shown(), (Fields{"华联", "陈", "010-1", "010-2", "北京", "6222 0202", "周二"}));

    // Unlike add, modify stores every field untrimmed, the name included.
    const Fields typed{" 华联 批发 ", "陈 经理", "it's", "", "北京　", " 6222 ", "每周 二"};
    type(typed);
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), Close);
    EXPECT_EQ(storedRow(1), typed);
    EXPECT_EQ(storedRow(2), (Fields{"青山", "刘", "021-1", "", "上海", "6217", ""}));
    // The log quotes the row's old name and phone (华联, 010-1), not the typed ones.
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", "操作了,修改供应商,ID：1，华联,电话：010-1的信息！"}}));

    // Taken by a release in modify mode and stored unchanged, bank account included.
    const QList<QStringList> before = table();
    // Row 1 is now 青山 (id 2). In modify mode the release copies it, and OK rewrites the same
    // values.
    releaseOnRow(list, 1);
    EXPECT_EQ(shown(), (Fields{"青山", "刘", "021-1", "", "上海", "6217", ""}));
    press("按钮_确定");
    EXPECT_EQ(table(), before);
    EXPECT_EQ(logRows().last()[1], QStringLiteral("操作了,修改供应商,ID：2，青山,电话：021-1的信息！"));
}

TEST_F(SupplierWindowTest, RefusalsComeInOrderAndWriteNothing)
{
    addSupplier({"华联", "", "", "", "", "", ""});
    open();
    struct Step {
        const char* name;         // typed into 公司名称 before the click
        const char* clicked;      // what is clicked
        const char* title;
        const char* text;
    };
    // The order matters. Step three, with no row taken, unticks the modify radio, leaving neither
    // radio ticked, so step four is refused for its mode. Step five shows the name check runs
    // before the mode check.
    const Step steps[] = {
        {"", "按钮_确定", "OK ！", "请输入公司名称！"},
        {"  　", "按钮_确定", "OK ！", "请输入公司名称！"},
        {"青山", "单选框_修改会员", "告警 ！", "请选中需要修改的记录！"},  // no row: the radio unticks
        {"青山", "按钮_确定", "告警 ！", "请选择新增或修改！"},
        {" ", "按钮_确定", "OK ！", "请输入公司名称！"},  // the name comes before the mode
        {"青山", "按钮_删除", "告警 ！", "请选中需要删除的会员！"},
    };
    const QList<QStringList> before = table();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        messages.boxes.clear();
        clearAndType(boxes[0], QString::fromUtf8(s.name));
        // Looked up as QAbstractButton so that radios and push buttons go through the same click.
        click(control<QAbstractButton>(window.get(), s.clicked));
        expectOnlyKitBox(messages, QString::fromUtf8(s.title), QString::fromUtf8(s.text), Close);
    }
    EXPECT_FALSE(radio("单选框_新增会员")->isChecked());
    EXPECT_FALSE(radio("单选框_修改会员")->isChecked());
    EXPECT_EQ(table(), before);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(SupplierWindowTest, DeleteLogsTheSupplierAsAMemberAndKeepsTheSearch)
{
    addSupplier({"华联一", "", "", "", "", "", ""});  // 1
    addSupplier({"青山", "", "", "", "", "", ""});    // 2
    addSupplier({"华联二", "", "", "", "", "", ""});  // 3
    open();
    clearAndType(boxes[0], QStringLiteral("华联"));
    press("按钮_搜索");
    // The search lists 3 then 1, so row 2 is id 1, 华联一.
    ASSERT_EQ(ids(), (QList<int>{3, 1}));
    releaseOnRow(list, 2);
    // The confirm box is answered with its second button, 取消, so the first press deletes nothing.
    messages.kitAnswers = {2};
    press("按钮_删除");
    EXPECT_EQ(table().size(), 3) << "取消 keeps it";
    messages.boxes.clear();
    press("按钮_删除");
    // The second press shows only the confirm box; it ends in deletion, and no success box
    // follows.
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("告警 :", "删除后不可返回！是否继续。", {"确认", "取消"})});
    EXPECT_EQ(rows(QStringLiteral("select id from 供应商 order by id")), (QList<QStringList>{{"2"}, {"3"}}));
    // The log speaks of 会员信息 although a supplier was deleted.
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", "操作了,删除供应商,ID：1，华联一的会员信息！"}}));
    // After deletion the 华联 search runs again, leaving only id 3.
    EXPECT_EQ(ids(), QList<int>{3}) << "the search is listed again";
}

TEST_F(SupplierWindowTest, DeleteIsHiddenFromAndRefusedToAnOrdinaryAdministrator)
{
    exec(QStringLiteral("insert into admin(帐号,password,quanxian,姓名,类型,备注) "
                        "values ('clerk','x','1,2,3,4,5,6,7','小王','管理员','')"));
    signInAs(QStringLiteral("clerk"));
    addSupplier({"华联", "", "", "", "", "", ""});
    open();
    EXPECT_TRUE(control<QPushButton>(window.get(), "按钮_删除")->isHidden());
    releaseOnRow(list, 1);
    // Called directly because the button is hidden: the refusal comes from the method itself, not
    // only from hiding the button.
    window->deleteSelected();
    expectOnlyKitBox(messages, Alarm, QStringLiteral("您没有删除权限！"), Close);
    EXPECT_EQ(table().size(), 1);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(SupplierWindowTest, SearchTakesNameAndAccountAsTypedAndBothEmptyListsEverySupplier)
{
    addSupplier({"华联食品", "", "", "", "", "6222 0001", ""});  // 1
    addSupplier({"华联饮料", "", "", "", "", "6217 0002", ""});  // 2
    addSupplier({"青山", "", "", "", "", "", ""});              // 3
    addSupplier({"O'Neil", "", "", "", "", "62'99", ""});       // 4
    open();
    struct Case {
        QString name;
        QString account;
        QList<int> ids;
    };
    // Both terms match anywhere in their column ("0002" finds "6217 0002") and must both match (华联
    // with 6222 leaves only id 1). A trailing space is kept, and % matches only a literal %.
    const Case cases[] = {
        {"华联", "", {2, 1}},
        {"", "0002", {2}},
        {"华联", "6222", {1}},
        {"青山", "6222", {}},
        {"", "", {4, 3, 2, 1}},
        {"华联 ", "", {}},       // not trimmed
        {"", "'9", {4}},
        {"O'", "62'", {4}},
        {"%", "", {}},  // % is found as typed, not as a wildcard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + "/" + c.account).toStdString());
        // The other boxes take no part.
        type({c.name, "x", "x", "x", "x", c.account, "x"});
        press("按钮_搜索");
        EXPECT_EQ(ids(), c.ids);
        const int n = int(c.ids.size());
        // An empty result gives 第0页/共0页/共0条, not page 1.
        EXPECT_EQ(label(), n ? QStringLiteral("第1页/共1页/共%1条").arg(n) : QStringLiteral("第0页/共0页/共0条"));
    }
}

TEST_F(SupplierWindowTest, AddListsEverySupplierOnTheSamePageAndEachWindowKeepsItsOwnPage)
{
    // Twelve rows make two pages. With thirteen, page 2 holds ids 2 and 1, so eleven rows fit on a
    // page.
    for (int i = 1; i <= 12; ++i)
        addSupplier({QStringLiteral("商家%1").arg(i), "", "", "", "", "", ""});
    open();
    press("按钮_尾");
    ASSERT_EQ(label(), QStringLiteral("第2页/共2页/共12条"));
    type({"新商家", "", "", "", "", "", ""});
    press("按钮_确定");
    // Adding relists every supplier and stays on the page that was shown.
    EXPECT_EQ(label(), QStringLiteral("第2页/共2页/共13条"));
    EXPECT_EQ(ids(), (QList<int>{2, 1}));

    type({"商家1", "", "", "", "", "", ""});
    press("按钮_搜索");
    // 商家1 also matches 商家10, 商家11 and 商家12, giving four rows.
    ASSERT_EQ(label(), QStringLiteral("第1页/共1页/共4条"));
    type({"又一家", "", "", "", "", "", ""});
    press("按钮_确定");
    // The add drops the search, keeps page 1, and lists fourteen rows across two pages with the
    // new one on top.
    EXPECT_EQ(label(), QStringLiteral("第1页/共2页/共14条")) << "the search is dropped";
    EXPECT_EQ(list->cell(1, 2), QStringLiteral("又一家"));
    press("按钮_尾");
    // The last page shown (2, from the press above) is what the reopened window starts on.
    window.reset();

    // The member window's page is its own.
    for (int i = 1; i <= 12; ++i)
        exec(QStringLiteral("insert into 会员(name) values ('m%1')").arg(i));
    // The member window opening on page 1 of 2 shows the supplier window's page is not shared with
    // it.
    catalog::MemberWindow members(context, nullptr);
    EXPECT_EQ(control<QLabel>(&members, "标签_总数")->text(), QStringLiteral("第1页/共2页/共12条"));
    open();
    EXPECT_EQ(label(), QStringLiteral("第2页/共2页/共14条"));
}

TEST_F(SupplierWindowTest, FailingChangeIsRolledBackWithTheWindowsFailureBox)
{
    addSupplier({"华联", "", "", "", "", "", ""});
    open();
    // With the log insert broken, each change must be undone together with its log row.
    breakLogInserts();
    const QList<QStringList> before = table();
    // In add mode the release copies nothing, so OK tries to add 青山. Delete acts on row 1.
    for (const char* button : {"按钮_确定", "按钮_删除"}) {
        messages.boxes.clear();
        type({"青山", "", "", "", "", "", ""});
        releaseOnRow(list, 1);
        press(button);
        ASSERT_FALSE(messages.boxes.isEmpty());
        // The failure box, not the success box, is the last one shown.
        EXPECT_EQ(messages.boxes.last(), Box::kit("告警 :NO", "失败： 19", {Close}));
        EXPECT_EQ(table(), before) << button;
        // The listing still has 华联 on top: nothing failed was listed.
        EXPECT_EQ(list->cell(1, 2), QStringLiteral("华联"));
    }
}

TEST_F(SupplierWindowTest, MenuEntryOpensTheWindowModally)
{
    auto* main = new app::MainWindow(context);
    // With WA_DeleteOnClose, the close at the end deletes the window made with new.
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->buildFunctionMenu();
    main->show();
    auto* menu = control<QListWidget>(main, "列表框EX1");
    // The supplier entry is the sixth item, at index 5.
    ASSERT_EQ(menu->item(5)->text(), QStringLiteral(" 供 应 商"));
    QString opened;
    // The first lambda clicks the entry; the second gets the modal window while it runs, and
    // closing it lets the click return.
    withModal([&] {
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, Qt::NoModifier,
                          menu->visualItemRect(menu->item(5)).center());
    },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  // The window is parented to the main window.
                  EXPECT_EQ(modal->parentWidget(), main);
                  modal->close();
              });
    EXPECT_EQ(opened, QStringLiteral("SupplierWindow"));
    main->close();
}

} // namespace
