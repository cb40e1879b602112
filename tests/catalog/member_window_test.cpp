// The members: the list, the row copy, add, modify and delete with their log rows, the checks,
// the search cases, paging after changes, the delete right and the menu entry.

#include "support/fixtures.h"

#include "app/main_window.h"
#include "catalog/member_window.h"
#include "data/member_queries.h"
#include "ui/multi_column_list.h"

#include <QApplication>
#include <QComboBox>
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

// Box title, text and button that expectOnlyKitBox compares against, shared by every test that
// expects a single kit box.
const QString Ok = QStringLiteral("OK ！");
const QString Alarm = QStringLiteral("告警 ！");
const QString Close = QStringLiteral("关闭");
const QString Done = QStringLiteral("操作成功！");
// Text of the box shown when the name or ID card is empty, or holds nothing but blanks.
const QString Required = QStringLiteral("请输入重要，如姓名，身份证，等内容！");
// The ideographic space U+3000, used to check that full-width blanks count as blanks and are
// removed from the name and ID card like ASCII spaces.
const QString FullWidthBlank = QString(QChar(0x3000));

// A member's fields. Rows put straight into the table hold the stored sex code; what the
// operator types holds the text chosen in the sex combo ("" for none).
using Member = data::MemberFields;

// Fixture over AppTest whose helpers seed the 会员 table directly, open a fresh MemberWindow and
// reach its controls by object name, so each test drives the same widgets an operator would. The
// control pointers are set only in open(), so they are null before it runs and refer to the old
// window after window.reset() until open() runs again.
class MemberWindowTest : public AppTest {
protected:
    // Writes the sex code exactly as given, so tests can seed codes the window itself never
    // writes, such as an empty code or "7". The default time goes into 注册时间 as it stands and is
    // read back by the window as UTC.
    void addMember(const Member& m, const QString& time = QStringLiteral("2017-10-09 20:30:00"))
    {
        ASSERT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into 会员(name,性别,会员卡号,身份证,手机,地址,注册时间) values (?,?,?,?,?,?,?)"),
            {m.name, m.sex, m.card, m.idCard, m.phone, m.address, time})));
    }
    // `count` members 1..count named 会员1, 会员2, ...
    void addMembers(int count)
    {
        // Ids follow insertion order, so in a fresh table member i gets id i; the paging tests
        // count on that.
        for (int i = 1; i <= count; ++i)
            addMember({QStringLiteral("会员%1").arg(i), QStringLiteral("1"), QStringLiteral("C%1").arg(i),
                       QStringLiteral("ID%1").arg(i), {}, {}});
    }

    // Builds the window with no parent and shows it before the lookups; each call replaces any
    // earlier window, and the unique_ptr destroys that earlier one.
    void open()
    {
        window = std::make_unique<catalog::MemberWindow>(context, nullptr);
        window->show();
        list = control<ui::MultiColumnList>(window.get(), "超级列表框EX1");
        name = control<QLineEdit>(window.get(), "编辑框_姓名");
        sex = control<QComboBox>(window.get(), "组合框_性别");
        card = control<QComboBox>(window.get(), "组合框_卡号");
        idCard = control<QLineEdit>(window.get(), "编辑框_身份证");
        phone = control<QLineEdit>(window.get(), "编辑框_手机");
        address = control<QPlainTextEdit>(window.get(), "编辑框_地址");
        addRadio = control<QRadioButton>(window.get(), "单选框_新增会员");
        modifyRadio = control<QRadioButton>(window.get(), "单选框_修改会员");
    }

    void press(const char* button) { click(control<QPushButton>(window.get(), button)); }
    // A sex chosen from the combo's list; an empty text leaves none chosen.
    void chooseSex(const QString& text) { sex->setCurrentIndex(sex->findText(text)); }
    // Overwrites every panel field; the address is cleared first because typeInto adds to what is
    // already there.
    void fill(const Member& m)
    {
        clearAndType(name, m.name);
        // findText returns -1 for text not in the list, empty text included, and index -1 leaves
        // no sex chosen.
        chooseSex(m.sex);
        clearAndType(card->lineEdit(), m.card);
        clearAndType(idCard, m.idCard);
        clearAndType(phone, m.phone);
        address->clear();
        typeInto(address, m.address);
    }
    // Reads the panel in Member's order, with the sex as its shown text, so it compares directly
    // with a typed Member or with a copied row.
    QStringList panel() const
    {
        return {name->text(), sex->currentText(), card->currentText(), idCard->text(), phone->text(),
                address->toPlainText()};
    }
    // The search uses whatever is in the three fields, so each one is overwritten before the
    // press.
    void search(const QString& n, const QString& id, const QString& c)
    {
        clearAndType(name, n);
        clearAndType(idCard, id);
        clearAndType(card->lineEdit(), c);
        press("按钮_搜索");
    }

    // Stored fields of one id in Member's order, or an empty list if no row has that id.
    QStringList stored(const QString& id)
    {
        const QList<QStringList> found =
            rows(QStringLiteral("select name,性别,会员卡号,身份证,手机,地址 from 会员 where id=?"), {id});
        return found.isEmpty() ? QStringList() : found.first();
    }
    QList<QStringList> allMembers() { return rows(QStringLiteral("select * from 会员 order by id")); }
    QList<int> listedIds() const { return testing_support::listedIds(list); }
    // Page summary label in the form 第n页/共m页/共k条, followed by the current page number label.
    QString pageLabel() { return control<QLabel>(window.get(), "标签_总数")->text(); }
    QString pageNumber() { return control<QLabel>(window.get(), "标签_当前")->text(); }

    std::unique_ptr<catalog::MemberWindow> window;
    ui::MultiColumnList* list = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* sex = nullptr;
    QComboBox* card = nullptr;
    QLineEdit* idCard = nullptr;
    QLineEdit* phone = nullptr;
    QPlainTextEdit* address = nullptr;
    QRadioButton* addRadio = nullptr;
    QRadioButton* modifyRadio = nullptr;
};

TEST_F(MemberWindowTest, OpensInAddModeWithItsColumnsAndNoSexChosen)
{
    // ShopTimeZone fixes the local zone: a stored 2017-10-09 20:30:00 shows as 2017-10-10
    // 04:30:00, eight hours later.
    ShopTimeZone shop;
    addMember({"张三", "1", "VIP001", "110101", "138", "北京"});
    addMember({"王芳", "0", "VIP002", "220202", "139", "上海"});
    // The empty and "7" codes show how the list reads codes other than 0 and 1.
    addMember({"无性别", "", "", "330303", "", ""});
    addMember({"怪值", "7", "", "440404", "", ""});
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("会员管理"));
    EXPECT_TRUE(addRadio->isChecked());
    EXPECT_FALSE(modifyRadio->isChecked());
    EXPECT_EQ(addRadio->text(), QStringLiteral("新增会员"));
    EXPECT_EQ(modifyRadio->text(), QStringLiteral("修改会员"));

    expectHeaderShowsDeclaredColumns(*window);

    // Item data holds the stored code, 1 for 男 and 0 for 女; current index -1 means no sex is
    // chosen on opening.
    ASSERT_EQ(sex->count(), 2);
    EXPECT_EQ(sex->itemText(0), QStringLiteral("男"));
    EXPECT_EQ(sex->itemData(0).toInt(), 1);
    EXPECT_EQ(sex->itemText(1), QStringLiteral("女"));
    EXPECT_EQ(sex->itemData(1).toInt(), 0);
    EXPECT_EQ(sex->currentIndex(), -1);
    EXPECT_EQ(card->count(), 0);
    EXPECT_TRUE(card->isEditable());

    // Newest first; 性别 "0" reads 女 and anything else 男; the UTC stamp in local time.
    EXPECT_EQ(listCells(list), (QList<QStringList>{
                                   {"4", "怪值", "男", "", "440404", "", "", "2017-10-10 04:30:00"},
                                   {"3", "无性别", "男", "", "330303", "", "", "2017-10-10 04:30:00"},
                                   {"2", "王芳", "女", "VIP002", "220202", "139", "上海", "2017-10-10 04:30:00"},
                                   {"1", "张三", "男", "VIP001", "110101", "138", "北京", "2017-10-10 04:30:00"}}));
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共4条"));
    EXPECT_EQ(pageNumber(), QStringLiteral("1"));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(MemberWindowTest, TabRunsThroughThePanelAsItReads)
{
    open();
    QApplication::setActiveWindow(window.get());
    addRadio->setFocus();
    QStringList visited;
    // Eleven Tab presses from the add radio must visit each control of the panel once, in the
    // expected order.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // An editable combo takes the focus in its edit part.
        if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        visited << (focus ? focus->objectName() : QString());
    }
    EXPECT_EQ(visited, (QStringList{"编辑框_姓名", "组合框_性别", "组合框_卡号", "编辑框_身份证", "编辑框_手机",
                                    "编辑框_地址", "按钮_用户签单", "按钮_搜索", "按钮_确定", "按钮_删除",
                                    "超级列表框EX1"}));
}

TEST_F(MemberWindowTest, AddRemovesBlanksFromNameAndIdCardOnlyAndWritesItsLogRow)
{
    struct Case {
        Member typed;
        QStringList stored;  // name, 性别, card, ID, phone, address
    };
    // The first case mixes ASCII and full-width blanks: they go from the name and ID card but stay
    // in the card, phone and address. With no sex chosen the code stored is "0", and quotes are
    // stored as typed.
    const Case cases[] = {
        {{"张 三" + FullWidthBlank, "男", " VIP 01 ", " 1101" + FullWidthBlank + "0119 80", "138 0000", " 北京 路 "},
         {"张三", "1", " VIP 01 ", "1101011980", "138 0000", " 北京 路 "}},
        {{"王芳", "女", "", "220202", "", ""}, {"王芳", "0", "", "220202", "", ""}},
        {{"无选择", "", "C3", "330303", "139", "上海"}, {"无选择", "0", "C3", "330303", "139", "上海"}},
        {{"O'Brien", "男", "C'4", "44'04", "it's", "'"}, {"O'Brien", "1", "C'4", "44'04", "it's", "'"}},
    };
    open();
    // The table starts empty, so the cases get ids 1 to 4 in order.
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.name.toStdString());
        messages.boxes.clear();
        fill(c.typed);
        // Taken one second before the press, so a stamp in that same second still falls inside the
        // allowed gap.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        press("按钮_确定");
        expectOnlyKitBox(messages, Ok, Done, Close);
        EXPECT_EQ(stored(QString::number(id)), c.stored);
        QDateTime registered = QDateTime::fromString(
            scalar(QStringLiteral("select 注册时间 from 会员 where id=?"), {id}), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The stored text carries no zone; marking it UTC makes secsTo compare it with the UTC
        // clock rather than local time.
        registered.setTimeSpec(Qt::UTC);
        EXPECT_TRUE(registered.isValid());
        EXPECT_LE(qAbs(registered.secsTo(before)), 5) << "stamped in UTC when added";
        // The log row uses the name, card and ID card as typed, before any blanks are removed.
        EXPECT_EQ(logRows().last(),
                  (QStringList{"超级管理员", "操作了,用户新增,用户:" + c.typed.name + ",卡号:" + c.typed.card
                                                + ",身份证为：" + c.typed.idCard + "的用户信息！"}));
        // Cells are addressed from 1, so row 1 column 1 holds the top row's id.
        EXPECT_EQ(list->cell(1, 1), QString::number(id)) << "relisted, newest first";
        EXPECT_EQ(list->cell(1, 2), c.stored[0]);
        EXPECT_EQ(panel()[0], c.typed.name) << "the panel keeps what was typed";
        EXPECT_TRUE(addRadio->isChecked());
        ++id;
    }
    // One log row for each of the four adds.
    EXPECT_EQ(logRows().size(), 4);

    // The quoted member is found as typed.
    search(QStringLiteral("'Bri"), {}, {});
    EXPECT_EQ(listedIds(), QList<int>{4});
}

TEST_F(MemberWindowTest, SuccessBoxShowsBeforeTheListIsRelisted)
{
    open();
    // Stays -1 if no box appears at all.
    int listedWhenBoxShowed = -1;
    // Records the row count at the moment a box shows: 0 means the list was filled only after the
    // success box.
    messages.onBox = [&](const Box&) { listedWhenBoxShowed = list->rowCount(); };
    fill({"张三", "男", "", "110101", "", ""});
    press("按钮_确定");
    EXPECT_EQ(listedWhenBoxShowed, 0);
    EXPECT_EQ(list->rowCount(), 1);
}

TEST_F(MemberWindowTest, EmptyOrBlankRequiredFieldsAreRefusedBeforeTheMode)
{
    addMember({"张三", "1", "", "110101", "", ""});
    open();
    struct Case {
        QString name;
        QString idCard;
        bool modify;  // with the row taken into the panel, or else in add mode
    };
    // Every case, in add mode and in modify mode with the row taken, gets the same required box,
    // so the check runs before the mode is considered.
    const Case cases[] = {
        {"", "110101", false},
        {"张三", "", false},
        {"  ", "110101", false},
        {FullWidthBlank + " ", "110101", false},
        {"张三", FullWidthBlank, false},
        {"", "110101", true},
        {" ", "110101", true},
        {"张三", "  ", true},
    };
    // Snapshot taken so the final check proves that no case wrote anything.
    const QList<QStringList> before = allMembers();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + "/" + c.idCard).toStdString());
        // Taking row 1 first lets modify mode copy the row; the name and ID card typed next then
        // overwrite that copy.
        releaseOnRow(list, 1);
        click(c.modify ? modifyRadio : addRadio);
        messages.boxes.clear();
        clearAndType(name, c.name);
        clearAndType(idCard, c.idCard);
        press("按钮_确定");
        expectOnlyKitBox(messages, Ok, Required, Close);
    }
    EXPECT_EQ(allMembers(), before);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(MemberWindowTest, ModifyWithoutARowUnticksTheRadioAndOkThenAsksForAMode)
{
    addMember({"张三", "1", "", "110101", "", ""});
    open();
    fill({"李四", "女", "C2", "220202", "", ""});
    // With no row taken, ticking modify warns, then unticks both radios and copies nothing.
    click(modifyRadio);
    expectOnlyKitBox(messages, Alarm, QStringLiteral("请选中需要修改的记录！"), Close);
    EXPECT_FALSE(modifyRadio->isChecked());
    EXPECT_FALSE(addRadio->isChecked());
    EXPECT_EQ(panel(), (QStringList{"李四", "女", "C2", "220202", "", ""})) << "nothing copied";

    // Neither radio ticked: nothing is written and nothing reported as done.
    messages.boxes.clear();
    press("按钮_确定");
    expectOnlyKitBox(messages, Alarm, QStringLiteral("请选择新增或修改！"), Close);
    EXPECT_EQ(allMembers().size(), 1);
    EXPECT_TRUE(logRows().isEmpty());

    // Modify ticked with a row taken, then the search empties the selection.
    releaseOnRow(list, 1);
    click(modifyRadio);
    messages.boxes.clear();
    // The search clears the selection (selectedRow 0 means none) but leaves modify ticked, so the
    // next press warns again.
    press("按钮_搜索");
    ASSERT_EQ(list->selectedRow(), 0);
    press("按钮_确定");
    expectOnlyKitBox(messages, Alarm, QStringLiteral("请选中需要修改的记录！"), Close);
    EXPECT_TRUE(modifyRadio->isChecked());
    EXPECT_EQ(stored(QStringLiteral("1")), (QStringList{"张三", "1", "", "110101", "", ""}));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(MemberWindowTest, RowIsCopiedOnModifyClickAndOnReleaseInModifyModeOnly)
{
    addMember({"张三", "1", "VIP001", "110101", "138", "北京\n朝阳"});  // 1
    addMember({"王芳", "0", "VIP002", "220202", "139", "上海"});         // 2
    addMember({"怪值", "7", "", "330303", "", ""});                     // 3
    open();
    // A release in add mode copies nothing into the panel.
    releaseOnRow(list, 2);  // 王芳, in add mode
    EXPECT_EQ(panel(), (QStringList{"", "", "", "", "", ""}));

    // Ticking modify copies the selected row, 王芳; sex index 1 is 女, read from code 0.
    click(modifyRadio);
    EXPECT_EQ(panel(), (QStringList{"王芳", "女", "VIP002", "220202", "139", "上海"}));
    EXPECT_EQ(sex->currentIndex(), 1);

    struct Case {
        int row;
        QStringList panel;
    };
    // The list runs newest first, so row 3 is id 1 and row 1 is id 3.
    const Case cases[] = {
        {3, {"张三", "男", "VIP001", "110101", "138", "北京\n朝阳"}},
        {1, {"怪值", "男", "", "330303", "", ""}},  // a stored "7" reads 男 and is taken as 男
    };
    for (const Case& c : cases) {
        releaseOnRow(list, c.row);
        EXPECT_EQ(panel(), c.panel) << c.row;
    }
    // A double click also copies the row while modify stays ticked.
    doubleClickRow(list, 2);
    EXPECT_EQ(panel()[0], QStringLiteral("王芳"));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(MemberWindowTest, ModifyStoresTheFieldsAsTypedAndLogsTheRowAsItWas)
{
    addMember({"张三", "1", "VIP001", "110101", "138", "北京"});  // 1
    addMember({"王芳", "0", "VIP002", "220202", "139", "上海"});   // 2
    open();
    // Row 2 is id 1 because the list is newest first.
    releaseOnRow(list, 2);  // 张三
    click(modifyRadio);
    const Member typed{" 张 三" + FullWidthBlank, "女", " VIP 9 ", "1101 01", "it's", "O'Street "};
    fill(typed);
    press("按钮_确定");
    expectOnlyKitBox(messages, Ok, Done, Close);
    // Unlike add, modify keeps the blanks in the name and ID card; 女 is stored as "0".
    EXPECT_EQ(stored(QStringLiteral("1")), (QStringList{typed.name, "0", typed.card, typed.idCard, typed.phone,
                                                        typed.address}));
    EXPECT_EQ(stored(QStringLiteral("2")), (QStringList{"王芳", "0", "VIP002", "220202", "139", "上海"}));
    // The log row names the id, and the name and ID card as they were before the change.
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", "操作了,修改用户,ID：1，张三,身份证：110101的用户信息！"}}));
    EXPECT_EQ(list->cell(2, 2), typed.name) << "relisted";
    EXPECT_TRUE(modifyRadio->isChecked());

    // Taken again and stored unchanged: the same values are written back.
    const QList<QStringList> before = allMembers();
    messages.boxes.clear();
    // Row 1 is 王芳; pressing with nothing retyped writes back the copied values, so the table stays
    // the same but a log row is still added.
    releaseOnRow(list, 1);
    press("按钮_确定");
    expectOnlyKitBox(messages, Ok, Done, Close);
    EXPECT_EQ(allMembers(), before);
    EXPECT_EQ(logRows().last()[1], QStringLiteral("操作了,修改用户,ID：2，王芳,身份证：220202的用户信息！"));
}

TEST_F(MemberWindowTest, DeleteAsksFirstRemovesTheRowAndRelistsWithoutASuccessBox)
{
    addMember({"张三", "1", "", "110101", "", ""});  // 1
    addMember({"王芳", "0", "", "220202", "", ""});  // 2
    open();
    EXPECT_FALSE(control<QPushButton>(window.get(), "按钮_删除")->isHidden()) << "shown to the super user";

    // With no row selected, delete refuses before asking.
    press("按钮_删除");
    expectOnlyKitBox(messages, Alarm, QStringLiteral("请选中需要删除的会员！"), Close);

    releaseOnRow(list, 2);  // 张三
    // Each answer is queued for the next confirmation box; neither one deletes.
    for (int answer : {2, 0}) {  // 取消, or closed
        messages.boxes.clear();
        messages.kitAnswers = {answer};
        press("按钮_删除");
        EXPECT_EQ(messages.boxes, QList<Box>{Box::kit("告警 :", "删除后不可返回！是否继续。", {"确认", "取消"})});
    }
    EXPECT_EQ(allMembers().size(), 2);
    EXPECT_TRUE(logRows().isEmpty());

    // This time the confirmation leads to the delete: only id 1 goes, no success box follows, and
    // the list is rebuilt.
    messages.boxes.clear();
    press("按钮_删除");
    ASSERT_EQ(messages.boxes.size(), 1) << "the confirmation only";
    EXPECT_EQ(rows(QStringLiteral("select id from 会员")), (QList<QStringList>{{"2"}}));
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", "操作了,删除用户,ID：1，张三,身份证：110101的会员信息！"}}));
    EXPECT_EQ(listedIds(), QList<int>{2});
}

TEST_F(MemberWindowTest, DeleteIsHiddenFromAndRefusedToAnOrdinaryAdministrator)
{
    // A plain administrator whose rights, as the window reads them, leave out delete.
    exec(QStringLiteral("insert into admin(帐号,password,quanxian,姓名,类型,备注) "
                        "values ('clerk','x','1,2,3,4,5,6,7','小王','管理员','')"));
    signInAs(QStringLiteral("clerk"));
    addMember({"张三", "1", "", "110101", "", ""});
    open();
    EXPECT_TRUE(control<QPushButton>(window.get(), "按钮_删除")->isHidden());
    releaseOnRow(list, 1);
    // Called directly because the hidden button cannot be clicked; the method itself checks the
    // right and refuses.
    window->deleteSelected();
    expectOnlyKitBox(messages, Alarm, QStringLiteral("您没有删除权限！"), Close);
    EXPECT_EQ(allMembers().size(), 1);
    EXPECT_TRUE(logRows().isEmpty());

    // Adding stays open to them, logged under their name.
    messages.boxes.clear();
    fill({"李四", "男", "", "220202", "", ""});
    press("按钮_确定");
    expectOnlyKitBox(messages, Ok, Done, Close);
    // The log row's first field is the signed-in user's 姓名.
    EXPECT_EQ(logRows().last()[0], QStringLiteral("小王"));
}

TEST_F(MemberWindowTest, SearchCasesFollowNameAndIdCardAndTakeTheCardOnlyWithoutThem)
{
    addMember({"张三", "1", "VIP001", "110101", "", ""});      // 1
    addMember({"张三丰", "1", "VIP002", "220202", "", ""});    // 2
    addMember({"李四", "0", "", "110303", "", ""});            // 3
    addMember({"O'Brien", "1", "C'5", "44'04", "", ""});       // 4
    addMember({"Zhang", "0", "vip003", "550505", "", ""});     // 5
    open();
    struct Case {
        QString name;
        QString idCard;
        QString card;
        QList<int> ids;
    };
    // The name and ID card filter together; the card is used only when both are empty. Expected
    // ids run newest first.
    const Case cases[] = {
        {"张三", "", "VIP002", {2, 1}},        // the name alone: the card is ignored
        {"", "1103", "VIP", {3}},              // the ID card alone
        {"", "", "VIP", {5, 2, 1}},            // the card alone, ASCII case ignored
        {"", "", "", {5, 4, 3, 2, 1}},         // all empty: every member, empty cards too
        {"张", "0202", "VIP001", {2}},         // name and ID card together
        {"张", "0303", "", {}},
        {" 张", "", "", {}},                   // taken as typed, not trimmed
        {"'Bri", "", "", {4}},                 // a quote is found as typed
        {"", "4'0", "", {4}},
        {"", "", "C'", {4}},
        {"_", "", "", {}},                     // % and _ are found as typed: no name holds one
        {"", "", "%", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + "/" + c.idCard + "/" + c.card).toStdString());
        search(c.name, c.idCard, c.card);
        EXPECT_EQ(listedIds(), c.ids);
        const int n = int(c.ids.size());
        // An empty result shows page 0 of 0 with 0 rows.
        EXPECT_EQ(pageLabel(), n ? QStringLiteral("第1页/共1页/共%1条").arg(n) : QStringLiteral("第0页/共0页/共0条"));
        EXPECT_EQ((QStringList{name->text(), idCard->text(), card->currentText()}),
                  (QStringList{c.name, c.idCard, c.card}))
            << "the fields are kept";
    }
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(MemberWindowTest, PagingAfterDeleteKeepsTheListingAndAfterAddDropsTheSearch)
{
    // Ids 2 to 14 become 甲2 to 甲14 through SQLite's || concatenation, so a search on 甲 finds 13
    // members. The labels fit eleven rows a page: 23 rows give pages of 11, 11 and 1.
    addMembers(23);
    exec(QStringLiteral("update 会员 set name='甲' || id where id between 2 and 14"));
    open();
    press("按钮_尾");
    ASSERT_EQ(pageLabel(), QStringLiteral("第3页/共3页/共23条"));
    ASSERT_EQ(listedIds(), QList<int>{1});

    // Deleting the only row of the last page lists the new last page.
    releaseOnRow(list, 1);
    press("按钮_删除");
    EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共22条"));
    EXPECT_EQ(pageNumber(), QStringLiteral("2"));
    EXPECT_EQ(listedIds(), descending(12, 11));

    // A delete lists the search again, on the same page.
    search(QStringLiteral("甲"), {}, {});
    // 13 matches make a second page of two rows, ids 3 and 2.
    ASSERT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共13条"));
    ASSERT_EQ(listedIds(), (QList<int>{3, 2}));
    releaseOnRow(list, 1);
    press("按钮_删除");
    EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共12条"));
    EXPECT_EQ(listedIds(), QList<int>{2});

    // An add lists every member again, on the same page.
    fill({"新会员", "男", "", "999", "", ""});
    press("按钮_确定");
    EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共22条"));
    EXPECT_EQ(listedIds(), descending(13, 10) + QList<int>{2});
    // The new member has the highest id, so it leads page 1.
    press("按钮_首");
    EXPECT_EQ(list->cell(1, 2), QStringLiteral("新会员"));
}

TEST_F(MemberWindowTest, FailingChangeIsRolledBackWithTheWindowsFailureBox)
{
    addMember({"张三", "1", "", "110101", "", ""});
    open();
    // With log inserts failing, each change fails at its log row, and the member table and the
    // list must both stay as they were.
    breakLogInserts();
    const QList<QStringList> before = allMembers();
    const QList<QStringList> shown = listCells(list);
    const struct {
        QRadioButton* mode;
        const char* button;
    } steps[] = {{addRadio, "按钮_确定"}, {modifyRadio, "按钮_确定"}, {nullptr, "按钮_删除"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        releaseOnRow(list, 1);
        if (step.mode)
            click(step.mode);
        fill({"李四", "女", "C9", "990909", "", ""});
        messages.boxes.clear();
        press(step.button);
        // Only the last box is checked, so an earlier box such as the delete confirmation does not
        // matter.
        const Box& last = messages.boxes.last();
        EXPECT_EQ(last.title, QStringLiteral("告警 :NO"));
        EXPECT_EQ(last.text, QStringLiteral("失败： 19"));
        EXPECT_EQ(last.buttons, QStringList{Close});
        EXPECT_EQ(allMembers(), before);
        EXPECT_EQ(listCells(list), shown);
    }
    // None of the failing steps leaves a log row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from log")), QStringLiteral("0"));
}

TEST_F(MemberWindowTest, ReopenedWindowStartsOnItsLastPage)
{
    // 30 members at eleven a page make three pages, the last holding 8 rows.
    addMembers(30);
    open();
    press("按钮_下");
    press("按钮_下");
    ASSERT_EQ(pageLabel(), QStringLiteral("第3页/共3页/共30条"));
    // After destroying and reopening, the window starts on the page it was last left on, ids 8
    // down to 1.
    window.reset();
    open();
    EXPECT_EQ(pageLabel(), QStringLiteral("第3页/共3页/共30条"));
    EXPECT_EQ(listedIds(), descending(8, 8));
}

TEST_F(MemberWindowTest, MenuEntryOpensTheWindowOnceBesideTheMainWindow)
{
    // The main window deletes itself on close, so the test does not own it.
    auto* main = new app::MainWindow(context);
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->buildFunctionMenu();
    main->show();
    auto* menu = control<QListWidget>(main, "列表框EX1");
    ASSERT_EQ(menu->item(6)->text(), QStringLiteral(" 会员列表"));
    // Two clicks on item 6, the 会员列表 entry, must still leave only one visible member window.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, Qt::NoModifier,
                          menu->visualItemRect(menu->item(6)).center());
    settle();
    QList<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QStringLiteral("MemberWindow"))
            open << w;
    // Exactly one window, a child of the main window, and no modal widget active.
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->parentWidget(), main);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    main->close();
}

} // namespace
