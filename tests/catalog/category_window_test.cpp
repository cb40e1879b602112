// The category dictionary: groups, their entries, add, modify, delete and their log rows.

#include "support/fixtures.h"

#include "catalog/category_window.h"
#include "ui/multi_column_list.h"
#include "ui/window_loader.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testing_support;

namespace {

// Each test gets a fresh CategoryWindow, built on the AppTest context and shown. Its group list,
// name and remark fields and entry grid are looked up by object name. The helpers drive the window
// by clicking those controls, so the window's own handlers run, and they read back both the grid
// and the 类型 table for comparison.
class CategoryWindowTest : public AppTest {
protected:
    CategoryWindowTest()
    {
        window = new catalog::CategoryWindow(context, nullptr);
        // The window is shown before any click, because the mouse clicks and visualItemRect used
        // by chooseGroup need laid-out, visible widgets.
        window->show();
        groups = control<QListWidget>(window, "列表框EX1");
        name = control<QLineEdit>(window, "编辑框_名称");
        remark = control<QLineEdit>(window, "编辑框_备注");
        list = control<ui::MultiColumnList>(window, "超级列表框EX1");
    }

    // Finds the group by exact text and clicks the centre of its row, so selection follows the
    // same mouse path an operator uses. A missing or duplicated title fails the assertion and
    // prints the title; the failure ends only this helper, not the test.
    void chooseGroup(const QString& title)
    {
        const QList<QListWidgetItem*> found = groups->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::NoModifier,
                          groups->visualItemRect(found.first()).center());
    }
    void mode(const char* radio) { click(control<QRadioButton>(window, radio)); }
    void ok() { click(control<QPushButton>(window, "按钮_确定")); }
    void remove() { click(control<QPushButton>(window, "按钮_删除")); }

    // Gives what the grid shows now, row by row, so it can be compared with entries() to check the
    // listing.
    QList<QStringList> grid() { return listCells(list); }
    // Reads one group's entries straight from the table, in id order and with the grid's three
    // columns. A grid equal to this list therefore shows every entry of that group, in id order.
    QList<QStringList> entries(const QString& group)
    {
        return rows(QStringLiteral("select id,name,备注 from 类型 where sid=? order by id"), {group});
    }
    // Gives the whole table, taken before and after an action to prove the action changed nothing.
    QList<QStringList> dictionary() { return rows(QStringLiteral("select * from 类型 order by id")); }

    catalog::CategoryWindow* window;
    QListWidget* groups;
    QLineEdit* name;
    QLineEdit* remark;
    ui::MultiColumnList* list;
};

// Titles and the ids stored under Qt::UserRole come in the same order. Ids differ from places, for
// example 13 for 管理员类型 at place 4, and the next test relies on that.
TEST_F(CategoryWindowTest, OpensWithEveryGroupNoneChosenAndAnEmptyGrid)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("类型管理"));
    EXPECT_EQ(window->size(), QSize(563, 547));
    QStringList titles;
    QList<int> ids;
    for (int i = 0; i < groups->count(); ++i) {
        titles << groups->item(i)->text();
        ids << groups->item(i)->data(Qt::UserRole).toInt();
    }
    EXPECT_EQ(titles, (QStringList{"单位", "商品分类", "规格", "管理员类型", "快递公司", "仓库", "付款方式"}));
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 13, 16, 22, 24}));
    EXPECT_TRUE(groups->selectedItems().isEmpty());
    QStringList columns;
    // columnTitle counts columns from 1, hence c + 1.
    for (int c = 0; c < list->columnCount(); ++c)
        columns << list->columnTitle(c + 1);
    EXPECT_EQ(columns, (QStringList{"id", "名称", "备注"}));
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(control<QRadioButton>(window, "单选框_新增")->isChecked());
}

TEST_F(CategoryWindowTest, ChoosingAGroupListsTheEntriesOfItsId)
{
    // Groups whose id is not their place in the list list by id, not by place.
    for (const char* title : {"管理员类型", "规格", "付款方式", "单位", "管理员类型"}) {
        // 管理员类型 is chosen first and last. The second choice, after three other groups, must
        // replace the grid rather than keep rows from earlier groups.
        chooseGroup(QString::fromUtf8(title));
        // Groups are the rows with sid 0, and a group's own id is the sid of its entries.
        const QString id = scalar(QStringLiteral("select id from 类型 where sid=0 and name=?"),
                                  {QString::fromUtf8(title)});
        EXPECT_EQ(grid(), entries(id)) << title;
        EXPECT_FALSE(grid().isEmpty()) << title;
        // Rows count from 1, so 0 expects no entry to be selected after relisting.
        EXPECT_EQ(list->selectedRow(), 0);
    }
}

// Each case sets a group or none, a mode and a name, then presses OK or delete, and must see
// exactly one refusal box. No case may change the table or write a log row.
TEST_F(CategoryWindowTest, ChecksRefuseAndChangeNothing)
{
    struct Case {
        const char* group;  // nullptr: none chosen
        const char* mode;
        const char* name;
        bool deleteButton;
        const char* message;
    };
    // The empty-name check comes before the group check: the first two cases give the same message
    // with or without a group. Delete refuses without a selected entry, whatever the mode or
    // group.
    const Case cases[] = {
        {nullptr, "单选框_新增", "", false, "请输入类型名称！"},
        {"单位", "单选框_新增", "", false, "请输入类型名称！"},
        {nullptr, "单选框_新增", "桶", false, "请选择左边的大类后在增加或修改"},
        {nullptr, "单选框_修改", "桶", false, "请选择左边的大类后在增加或修改"},
        {"单位", "单选框_修改", "桶", false, "请选择下方需要修改的记录！"},
        {nullptr, "单选框_新增", "桶", true, "请选择下方需要删除的记录！"},
        {"单位", "单选框_修改", "桶", true, "请选择下方需要删除的记录！"},
    };
    const QList<QStringList> before = dictionary();
    for (const Case& c : cases) {
        // Cleared for each case, so expectOnlyKitBox sees only this case's box.
        messages.boxes.clear();
        // Without this, a group chosen in an earlier case would still be selected.
        groups->clearSelection();
        if (c.group)
            chooseGroup(QString::fromUtf8(c.group));
        mode(c.mode);
        clearAndType(name, QString::fromUtf8(c.name));
        c.deleteButton ? remove() : ok();
        expectOnlyKitBox(messages, QStringLiteral("NO!"), QString::fromUtf8(c.message), QStringLiteral("关闭"));
    }
    EXPECT_EQ(dictionary(), before);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(CategoryWindowTest, AddStoresTheEntryInTheChosenGroupAndRelists)
{
    struct Case {
        const char* group;
        const char* groupId;
        const char* name;
        const char* remark;
    };
    const Case cases[] = {
        {"单位", "1", "箱子", ""},
        {"管理员类型", "13", " 店 长 ", " 可 改价 "},  // blanks are stored as typed
        {"付款方式", "24", "它's", "引号'照存"},
    };
    for (const Case& c : cases) {
        messages.boxes.clear();
        const QString n = QString::fromUtf8(c.name), r = QString::fromUtf8(c.remark),
                      group = QString::fromUtf8(c.group);
        chooseGroup(group);
        clearAndType(name, n);
        clearAndType(remark, r);
        ok();
        expectOnlyKitBox(messages, QStringLiteral("YES!"), QStringLiteral("操作成功！"), QStringLiteral("确定"));
        const QList<QStringList> stored = entries(QString::fromUtf8(c.groupId));
        // mid(1) drops the generated id. The newest entry of the group is last in id order and
        // must hold the name and remark exactly as typed, blanks and quotes included.
        EXPECT_EQ(stored.last().mid(1), (QStringList{n, r})) << c.name;
        EXPECT_EQ(grid(), stored) << "relisted with the new entry";
        // The log row's user column is the account admin, and the text joins the group title with
        // the typed name.
        EXPECT_EQ(logRows().last(), (QStringList{"admin", "超级管理员在" + group + "下增加了，" + n}));
        EXPECT_EQ(groups->selectedItems().first()->text(), group) << "the group stays chosen";
        EXPECT_EQ(name->text(), n) << "fields keep their text";
    }
    // Each add writes one log row: three cases give three rows.
    EXPECT_EQ(logRows().size(), 3);
}

// In add mode a released row copies nothing. After switching to modify, releasing row 1 of 管理员类型
// copies that entry's name and remark into the fields.
TEST_F(CategoryWindowTest, ReleasedRowFillsTheFieldsOnlyInModifyMode)
{
    chooseGroup(QStringLiteral("管理员类型"));
    releaseOnRow(list, 1);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(remark->text(), QString());
    mode("单选框_修改");
    releaseOnRow(list, 1);
    EXPECT_EQ(name->text(), QStringLiteral("管理员"));
    EXPECT_EQ(remark->text(), QStringLiteral("可删除操作日记"));
}

TEST_F(CategoryWindowTest, ModifyRewritesTheSelectedEntryAndRelists)
{
    chooseGroup(QStringLiteral("管理员类型"));
    mode("单选框_修改");
    // Row 2 of 管理员类型 is the entry with id 15; row 1, id 14, must come out untouched.
    releaseOnRow(list, 2);
    clearAndType(name, QStringLiteral("店员"));
    clearAndType(remark, QStringLiteral(" 前台 "));
    ok();
    expectOnlyKitBox(messages, QStringLiteral("YES!"), QStringLiteral("操作成功！"), QStringLiteral("确定"));
    EXPECT_EQ(entries(QStringLiteral("13")),
              (QList<QStringList>{{"14", "管理员", "可删除操作日记"}, {"15", "店员", " 前台 "}}));
    EXPECT_EQ(grid(), entries(QStringLiteral("13")));
    EXPECT_EQ(logRows(), (QList<QStringList>{{"admin", "超级管理员在管理员类型下修改了，店员"}}));
    // The table still holds 29 rows, so modify changes the entry in place.
    EXPECT_EQ(dictionary().size(), 29) << "no row added";
}

// Delete asks for no confirmation: the only box shown is the success box.
TEST_F(CategoryWindowTest, DeleteRemovesTheSelectedEntryWithoutAsking)
{
    chooseGroup(QStringLiteral("单位"));
    // Row 3 of 单位 is the entry with id 6, named 箱 in the log. Removing it leaves 4 rows in the
    // grid.
    releaseOnRow(list, 3);
    remove();
    expectOnlyKitBox(messages, QStringLiteral("YES!"), QStringLiteral("操作成功！"), QStringLiteral("确定"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from 类型 where id=6")), QStringLiteral("0"));
    EXPECT_EQ(grid(), entries(QStringLiteral("1")));
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(logRows(), (QList<QStringList>{{"admin", "超级管理员在单位下删除了，箱"}}));
}

// With log inserts made to fail, each change must leave both the table and the grid as they were,
// and the box shows the text 失败： 19.
TEST_F(CategoryWindowTest, FailingChangeIsRolledBackAndLeavesTheGrid)
{
    breakLogInserts();
    chooseGroup(QStringLiteral("管理员类型"));
    const QList<QStringList> before = dictionary();
    const QList<QStringList> shown = grid();
    // 删除 is not a radio button here. It stands for selecting row 1 in modify mode and then
    // pressing delete.
    for (const char* m : {"单选框_新增", "单选框_修改", "删除"}) {
        messages.boxes.clear();
        mode(m == std::string("删除") ? "单选框_修改" : m);
        releaseOnRow(list, 1);
        clearAndType(name, QStringLiteral("新"));
        m == std::string("删除") ? remove() : ok();
        expectOnlyKitBox(messages, QStringLiteral("NO!"), QStringLiteral("失败： 19"), QStringLiteral("确定"));
        EXPECT_EQ(dictionary(), before) << m;
        EXPECT_EQ(grid(), shown) << m;
    }
    // No log row survives either.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("0"));
}

// While the fixture's window is open, loadModal brings that window forward and never calls the
// factory. Once it is closed, the factory's new window runs modally with the opener as its parent.
TEST_F(CategoryWindowTest, OpensModallyFromAnotherWindowUnlessAlreadyOpen)
{
    auto* opener = new QWidget;
    opener->show();
    bool made = false;
    ui::loadModal<catalog::CategoryWindow>([&] {
        made = true;
        return new catalog::CategoryWindow(context, opener);
    });
    EXPECT_FALSE(made) << "the open window is brought forward instead";

    window->close();
    // withModal runs the first callable and hands the modal window it opens to the second. The
    // second adds an entry under item 4, 快递公司, whose id is 16.
    withModal(
        [&] {
            ui::loadModal<catalog::CategoryWindow>(
                [&] { return new catalog::CategoryWindow(context, opener); });
        },
        [&](QWidget* modal) {
            EXPECT_NE(modal, window);
            EXPECT_EQ(modal->parentWidget(), opener);
            auto* modalGroups = control<QListWidget>(modal, "列表框EX1");
            QTest::mouseClick(modalGroups->viewport(), Qt::LeftButton, Qt::NoModifier,
                              modalGroups->visualItemRect(modalGroups->item(4)).center());
            typeInto(control<QLineEdit>(modal, "编辑框_名称"), QStringLiteral("韵达快递"));
            click(control<QPushButton>(modal, "按钮_确定"));
            modal->close();
        });
    EXPECT_EQ(entries(QStringLiteral("16")).last().mid(1), (QStringList{"韵达快递", ""}));
    EXPECT_EQ(logRows(), (QList<QStringList>{{"admin", "超级管理员在快递公司下增加了，韵达快递"}}));
    // The opener has no parent, so it is released here.
    opener->deleteLater();
}

} // namespace
