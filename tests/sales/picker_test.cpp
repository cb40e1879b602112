// The record picker: its modes, the remembered search field, the searches, the keys, and the
// member and goods picks that reach sale entry only.

#include "sale_fixture.h"

#include "sales/picker_window.h"
#include "ui/combo.h"
#include "ui/multi_column_list.h"
#include "ui/window_loader.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_support;

namespace {

// Tests the record picker by driving it as a user would: pick a search field in the field combo,
// type into the search box, press Enter or click, then read the result list back as cell text.
// SetUp adds four members and three goods whose names and codes overlap on purpose, so fuzzy and
// exact searches give different row counts. openPicker builds each picker without its modal loop,
// so a test can act on it and then check what reached a sale entry, the settings file or the
// recorded message boxes. The column and titles helpers use the list's 1-based column numbers for
// cells and titles, and 0-based numbers for widths.
class PickerTest : public SaleTest {
protected:
    void SetUp() override
    {
        // Three of the names contain 王, so a fuzzy name search for 王 lists 王小明, 李王氏 and 王五, while
        // an exact search for 王 lists none. The cards VIP001 and VIP002 share "VIP", which V3
        // lacks.
        addMember(QStringLiteral("王小明"), QStringLiteral("VIP001"), QStringLiteral("13800000001"), QStringLiteral("文三路1号"));
        addMember(QStringLiteral("李王氏"), QStringLiteral("VIP002"), QStringLiteral("13800000002"), QStringLiteral("解放路2号"));
        addMember(QStringLiteral("王五"), QStringLiteral("V3"), QStringLiteral("13800000003"), QStringLiteral("中山路3号"));
        // The apostrophe lets an exact search show that a quote is matched as typed; this member
        // gets only a name and a card number.
        addMember(QStringLiteral("O'Neil"), QStringLiteral("X1"));
        // Both barcodes contain 6901, so a fuzzy barcode search for 6901 lists 铅笔 and 钢笔 but not
        // 橡皮 (6902). The goods test expects 金额 to be quantity times price: 5 × 1.5 = 7.5 and 2 ×
        // 30 = 60.
        addGoods(QStringLiteral("铅笔"), QStringLiteral("6901"), QStringLiteral("5"), QStringLiteral("1.5"));
        addGoods(QStringLiteral("钢笔"), QStringLiteral("69012"), QStringLiteral("2"), QStringLiteral("30"));
        addGoods(QStringLiteral("橡皮"), QStringLiteral("6902"), QString());
    }
    // A picker of `mode` opened without its modal loop, shown and active, its picks going to
    // `entry`; its parent is `opener`, else the sale entry.
    sales::PickerWindow* openPicker(sales::PickerMode mode, sales::SaleEntryWindow* entry = nullptr,
                                    QWidget* opener = nullptr)
    {
        // With no opener the entry becomes the parent, and with neither the picker is top-level.
        // Picks still go only to `entry`, which OpenedFromAnotherWindow checks with a separate
        // parent.
        return shown(new sales::PickerWindow(context, mode, entry, opener ? opener : entry));
    }
    void chooseField(QWidget* picker, const QString& field)
    {
        // The field is chosen by its visible text. A text the mode does not offer gives findText
        // -1, and setCurrentIndex(-1) then clears the choice instead of failing.
        auto* fields = control<QComboBox>(picker, "组合框_选择");
        fields->setCurrentIndex(fields->findText(field));
    }
    // Types the text and presses Enter in the search box.
    void search(QWidget* picker, const QString& text)
    {
        // clearAndType drops any earlier text, so each search sends only `text` and does not
        // append to the previous query.
        clearAndType(findControl(picker, "编辑框_内容"), text);
        pressEnter(findControl(picker, "编辑框_内容"));
    }
    ui::MultiColumnList* results(QWidget* picker) { return control<ui::MultiColumnList>(picker, "超级列表框EX1"); }
    // `c` is 1-based, like the list's own cell numbers. row.value returns an empty string for a
    // row shorter than `c`, so a short row gives an empty entry and the test does not crash.
    QStringList column(QWidget* picker, int c)
    {
        QStringList out;
        for (const QStringList& row : listCells(results(picker)))
            out << row.value(c - 1);
        return out;
    }
    // Titles are fetched with 1-based numbers and widths with 0-based ones, so both cover the same
    // columns. `widths` is appended to, not cleared.
    static QStringList titles(ui::MultiColumnList* list, QList<int>* widths)
    {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c) {
            out << list->columnTitle(c + 1);
            widths->append(list->columnWidth(c));
        }
        return out;
    }
    // Reads the combo's edit text rather than an item, so an empty string means no field is shown,
    // as on a fresh installation.
    QString fieldShown(QWidget* picker) { return ui::editText(control<QComboBox>(picker, "组合框_选择")); }
};

TEST_F(PickerTest, MemberModeColumnsFieldsAndCaption)
{
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Members);
    EXPECT_EQ(picker->size(), QSize(708, 435));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("会员选择"));
    EXPECT_EQ(control<QLabel>(picker, "窗口EX1")->text(), QStringLiteral("会员选择"));
    QList<int> widths;
    EXPECT_EQ(titles(results(picker), &widths),
              (QStringList{"id", "名称", "会员卡号", "身份证", "注册时间", "手机", "地址", "备注"}));
    // Only the first seven widths are compared; the width of the last column (备注) is not checked.
    EXPECT_EQ(widths.mid(0, 7), (QList<int>{45, 130, 130, 160, 90, 95, 100}));
    auto* fields = control<QComboBox>(picker, "组合框_选择");
    // The member picker offers three fields, and 会员卡号 is item 2. Choosing it stores "3" under
    // chaxunname-1.
    EXPECT_EQ(fields->count(), 3);
    EXPECT_EQ(fields->itemText(2), QStringLiteral("会员卡号"));
    EXPECT_TRUE(control<QRadioButton>(picker, "单选框_模糊")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(picker, "单选框_精确")->isChecked());
    EXPECT_EQ(results(picker)->rowCount(), 0) << "nothing listed before the first search";
    EXPECT_EQ(focused(), findControl(picker, "编辑框_内容"));
}

TEST_F(PickerTest, GoodsModeColumnsFieldsAndCaption)
{
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Goods);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("商品选择"));
    QList<int> widths;
    EXPECT_EQ(titles(results(picker), &widths),
              (QStringList{"id", "名称", "分类", "规格", "条形码", "单位", "数量", "单价", "金额", "备注"}));
    EXPECT_EQ(widths.mid(0, 9), (QList<int>{45, 120, 90, 60, 95, 50, 60, 60, 65}));
    auto* fields = control<QComboBox>(picker, "组合框_选择");
    ASSERT_EQ(fields->count(), 4);
    EXPECT_EQ(fields->itemText(2), QStringLiteral("规格"));
    EXPECT_EQ(fields->itemText(3), QStringLiteral("条形码"));

    chooseField(picker, QStringLiteral("条形码"));
    search(picker, QStringLiteral("6901"));
    EXPECT_EQ(listCells(results(picker)),
              (QList<QStringList>{{"1", "铅笔", "食品", "标准", "6901", "个", "5", "1.5", "7.5", ""},
                                  {"2", "钢笔", "食品", "标准", "69012", "个", "2", "30", "60", ""}}));
}

TEST_F(PickerTest, AnyOtherModeOffersNothing)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    // The entry is passed so that nothing picked in this mode can be blamed on a missing sale
    // entry.
    sales::PickerWindow* picker = openPicker(sales::PickerMode::None, entry);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("选择窗口"));
    EXPECT_EQ(results(picker)->columnCount(), 0);
    auto* fields = control<QComboBox>(picker, "组合框_选择");
    EXPECT_EQ(fields->count(), 2);
    // No field is chosen at first. Forcing item 1 shows that even with a field chosen, this mode's
    // search lists nothing.
    EXPECT_EQ(fields->currentIndex(), -1);
    fields->setCurrentIndex(1);
    search(picker, QStringLiteral("王"));
    EXPECT_EQ(results(picker)->rowCount(), 0);
    EXPECT_EQ(focused(), findControl(picker, "编辑框_内容"));
    click(control<QPushButton>(picker, "按钮_确定选择"));
    EXPECT_TRUE(messages.boxes.isEmpty()) << "confirm does nothing";
    // Members and Goods store their field under chaxunname-1 and chaxunname-2, but here neither
    // the search nor the confirm creates the settings file.
    EXPECT_FALSE(QFile::exists(context.settingsPath())) << "no field remembered";
}

TEST_F(PickerTest, TheSearchFieldIsRememberedPerPicker)
{
    // A new installation: no field, and nothing is found until one is chosen.
    sales::PickerWindow* members = openPicker(sales::PickerMode::Members);
    // The fixture starts with no settings file, so the combo shows no field.
    EXPECT_EQ(fieldShown(members), QString());
    search(members, QStringLiteral("王"));
    EXPECT_EQ(results(members)->rowCount(), 0);
    // Even a search without a field writes the key. Across this test the stored value is the
    // field's index plus one: no field (index -1) gives "0", 会员卡号 (index 2) gives "3", and the
    // goods 名称 gives "2".
    EXPECT_EQ(setting(QStringLiteral("chaxunname-1")), QStringLiteral("0"));
    chooseField(members, QStringLiteral("会员卡号"));
    search(members, QStringLiteral("VIP"));
    // A fuzzy card search for VIP finds VIP001 and VIP002; V3 does not contain "VIP".
    EXPECT_EQ(column(members, 3), (QStringList{"VIP001", "VIP002"}));
    EXPECT_EQ(setting(QStringLiteral("chaxunname-1")), QStringLiteral("3"));
    EXPECT_EQ(setting(QStringLiteral("chaxunname-2")), QString());
    members->close();

    // A fresh member picker reads chaxunname-1 back and shows 会员卡号 without being told.
    EXPECT_EQ(fieldShown(openPicker(sales::PickerMode::Members)), QStringLiteral("会员卡号"));
    sales::PickerWindow* goods = openPicker(sales::PickerMode::Goods);
    EXPECT_EQ(fieldShown(goods), QString()) << "the goods picker keeps its own field";
    chooseField(goods, QStringLiteral("名称"));
    search(goods, QStringLiteral("笔"));
    // The goods field is written under its own key and leaves the member key at "3".
    EXPECT_EQ(setting(QStringLiteral("chaxunname-2")), QStringLiteral("2"));
    EXPECT_EQ(setting(QStringLiteral("chaxunname-1")), QStringLiteral("3"));
}

TEST_F(PickerTest, AnEmptySearchTextClearsTheListAndWritesNothing)
{
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Members);
    chooseField(picker, QStringLiteral("名称"));
    search(picker, QStringLiteral("王"));
    ASSERT_EQ(results(picker)->rowCount(), 3);
    // The settings file is deleted first, so its absence afterwards proves that the empty search
    // wrote no field.
    QFile::remove(context.settingsPath());
    clearAndType(findControl(picker, "编辑框_内容"), QString());
    // The 查询 button is used instead of Enter, so the focus is on the button. An empty search
    // leaves it there, unlike an unmatched search, which moves focus back to the text.
    click(control<QPushButton>(picker, "按钮_查询"));
    EXPECT_EQ(results(picker)->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(context.settingsPath()));
    EXPECT_EQ(focused(), findControl(picker, "按钮_查询")) << "the focus stays";
}

TEST_F(PickerTest, AListAnotherCopyKeepsFromBeingReadSaysSoAndListsNothing)
{
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Members);
    chooseField(picker, QStringLiteral("名称"));
    search(picker, QStringLiteral("王"));
    ASSERT_EQ(results(picker)->rowCount(), 3);
    EXPECT_TRUE(messages.boxes.isEmpty()) << "a list that is read says nothing";

    // A second connection to the same file takes an exclusive lock. It is held across the search
    // and released only after it, so the picker's read of the list fails.
    data::Database other;
    ASSERT_TRUE(other.open(folder.databasePath()));
    ASSERT_TRUE(other.execute(data::Sql("BEGIN EXCLUSIVE TRANSACTION"))); // beyond the busy allowance
    search(picker, QStringLiteral("王小"));
    other.rollback();
    // Exactly one box explains that the list could not be read because the database was busy.
    expectOnlyListUnreadBecauseBusyBox(messages);
    EXPECT_EQ(results(picker)->rowCount(), 0) << "not the rows of the search before";

    // Once the lock is released, the same search reads normally and adds no box, so the count
    // stays at the single busy box.
    search(picker, QStringLiteral("王小"));
    EXPECT_EQ(column(picker, 2), QStringList{QStringLiteral("王小明")});
    EXPECT_EQ(messages.boxes.size(), 1);
}

TEST_F(PickerTest, TheRadiosSearchAgainAtOnce)
{
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Members);
    chooseField(picker, QStringLiteral("名称"));
    search(picker, QStringLiteral("王五"));
    EXPECT_EQ(column(picker, 2), QStringList{"王五"});
    clearAndType(findControl(picker, "编辑框_内容"), QStringLiteral("王"));
    // Clicking a radio searches again at once with the text already in the box, with no Enter. An
    // exact match on 王 equals no full name, so the list empties.
    click(control<QRadioButton>(picker, "单选框_精确"));
    EXPECT_EQ(results(picker)->rowCount(), 0);
    // Switching back to fuzzy lists the three names containing 王, in the order they were added.
    click(control<QRadioButton>(picker, "单选框_模糊"));
    EXPECT_EQ(column(picker, 2), (QStringList{"王小明", "李王氏", "王五"}));
    clearAndType(findControl(picker, "编辑框_内容"), QStringLiteral("O'Neil"));
    click(control<QRadioButton>(picker, "单选框_精确"));
    EXPECT_EQ(column(picker, 2), QStringList{"O'Neil"}) << "a quote is searched as typed";
}

TEST_F(PickerTest, AfterASearchTheFocusIsOnTheFirstRowOrBackInTheText)
{
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Goods);
    chooseField(picker, QStringLiteral("规格"));
    search(picker, QStringLiteral("标准"));
    // When rows are found, focus moves to the list and its first row (1-based) is selected.
    EXPECT_EQ(focused(), results(picker));
    EXPECT_EQ(results(picker)->selectedRow(), 1);

    search(picker, QStringLiteral("大号"));
    auto* text = control<QLineEdit>(picker, "编辑框_内容");
    EXPECT_EQ(results(picker)->rowCount(), 0);
    EXPECT_EQ(focused(), text);
    EXPECT_EQ(text->selectedText(), QStringLiteral("大号")) << "ready to be typed over";
}

TEST_F(PickerTest, UpAndDownMoveOneRowAndStopAtTheEnds)
{
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Members);
    chooseField(picker, QStringLiteral("名称"));
    search(picker, QStringLiteral("王"));
    ui::MultiColumnList* list = results(picker);
    ASSERT_EQ(focused(), list);
    // Up on row 1 stays on row 1, and Down on row 3, the last of three, stays on row 3.
    press(Qt::Key_Up);
    EXPECT_EQ(list->selectedRow(), 1);
    press(Qt::Key_Down);
    EXPECT_EQ(list->selectedRow(), 2);
    press(Qt::Key_Down);
    EXPECT_EQ(list->selectedRow(), 3);
    press(Qt::Key_Down);
    EXPECT_EQ(list->selectedRow(), 3);
    press(Qt::Key_Up);
    EXPECT_EQ(list->selectedRow(), 2);
}

TEST_F(PickerTest, ConfirmingWithoutASelectedRowSelectsTheRowBeforeTheLast)
{
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Members, openSaleEntry());
    chooseField(picker, QStringLiteral("名称"));
    search(picker, QStringLiteral("王"));
    // With the selection cleared, confirming shows the box and selects row rowCount − 1: row 2 of
    // three. The picker stays open.
    results(picker)->clearSelection();
    click(control<QPushButton>(picker, "按钮_确定选择"));
    EXPECT_EQ(messages.boxes, QList<Box>{Box::plain("NO", "请先未选择！", ui::Icon::Information)});
    EXPECT_EQ(results(picker)->selectedRow(), 2);
    EXPECT_TRUE(picker->isVisible());

    // With a single row, rowCount − 1 is 0, which means no row at all.
    search(picker, QStringLiteral("王五"));
    results(picker)->clearSelection();
    click(control<QPushButton>(picker, "按钮_确定选择"));
    EXPECT_EQ(results(picker)->selectedRow(), 0) << "one row: none before the last";
}

TEST_F(PickerTest, AMemberPickFillsSaleEntryAndCloses)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    // An old customer is set first, so each way of confirming must replace it. The customer combo
    // must then hold only the new one.
    entry->setCustomer(QStringLiteral("旧客户"), 99, QStringLiteral("1"), QStringLiteral("旧地址"));
    const struct {
        const char* how;
        std::function<void(QWidget*)> confirm;
    } ways[] = {
        {"Enter", [](QWidget*) { press(Qt::Key_Return); }},
        {"double click", [this](QWidget* p) { doubleClickRow(results(p), 2); }},
        {"button", [](QWidget* p) { click(control<QPushButton>(p, "按钮_确定选择")); }},
    };
    // The three confirming ways are Enter, a double click and the button. All are given the same
    // search and row, so they must deliver the same member.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        sales::PickerWindow* picker = openPicker(sales::PickerMode::Members, entry);
        chooseField(picker, QStringLiteral("名称"));
        search(picker, QStringLiteral("王"));
        // selectRow1 selects 1-based row 2, which in this search is 李王氏; the double-click way
        // targets the same row.
        results(picker)->selectRow1(2);
        way.confirm(picker);
        settle();
        EXPECT_FALSE(picker->isVisible());
        auto* customer = control<QComboBox>(entry, "组合框_卡号");
        ASSERT_EQ(customer->count(), 1) << "the only customer";
        EXPECT_EQ(customer->currentText(), QStringLiteral("李王氏"));
        // The combo carries the picked member's value 2 alongside the name, and the phone and
        // address boxes take that member's details.
        EXPECT_EQ(ui::currentValue(customer), 2);
        EXPECT_EQ(control<QLineEdit>(entry, "编辑框_客户电话")->text(), QStringLiteral("13800000002"));
        EXPECT_EQ(control<QLineEdit>(entry, "编辑框_地址")->text(), QStringLiteral("解放路2号"));
        // The old customer is restored, so the next way starts from the same state.
        entry->setCustomer(QStringLiteral("旧客户"), 99, QStringLiteral("1"), QStringLiteral("旧地址"));
    }
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(PickerTest, AGoodsPickOpensTheEditorAndThePickerStays)
{
    // Even with the entry in SaleEntryMode::None, a goods pick opens the line editor.
    sales::SaleEntryWindow* entry = openSaleEntry(sales::SaleEntryMode::None);
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Goods, entry);
    chooseField(picker, QStringLiteral("条形码"));
    search(picker, QStringLiteral("69012"));
    // The exact-looking query 69012 matches only 钢笔 under fuzzy search. Enter on that row opens
    // the editor modally, and the handler checks it while it is up.
    withModal([] { press(Qt::Key_Return); }, [&](QWidget* editor) {
        activated(editor);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("单品编辑"));
        // The editor's parent is the picker, not the sale entry; the price box starts at the goods
        // price, 30.
        EXPECT_EQ(editor->parentWidget(), picker);
        EXPECT_EQ(control<QLineEdit>(editor, "编辑框_单价")->text(), QStringLiteral("30"));
        press(Qt::Key_Escape); // closed without a line
    });
    settle();
    // After a goods pick the picker stays open for more picks. Escaping the editor added no line.
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(lineList(entry)->rowCount(), 0);
}

TEST_F(PickerTest, WithoutSaleEntryAPickDoesNothing)
{
    for (sales::PickerMode mode : {sales::PickerMode::Members, sales::PickerMode::Goods}) {
        // No entry is given, so neither a member nor a goods pick has anywhere to go.
        sales::PickerWindow* picker = openPicker(mode);
        chooseField(picker, QStringLiteral("名称"));
        search(picker, mode == sales::PickerMode::Members ? QStringLiteral("王") : QStringLiteral("笔"));
        ASSERT_GT(results(picker)->rowCount(), 0);
        press(Qt::Key_Return);
        settle();
        // No editor or other modal window opened, in either mode.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(picker->isVisible());
        picker->close();
    }
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(PickerTest, OpenedFromAnotherWindowItsPickStillReachesSaleEntry)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    QDialog payment; // any other opener, as payment entry will be
    QLineEdit* paymentBox = new QLineEdit(&payment);
    payment.show();
    // The payment dialog is the parent, but the pick must still reach the sale entry.
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Members, entry, &payment);
    chooseField(picker, QStringLiteral("会员卡号"));
    clearAndType(findControl(picker, "编辑框_内容"), QStringLiteral("V3"));
    // Clicking 精确 runs the exact card search for V3, which matches only 王五.
    click(control<QRadioButton>(picker, "单选框_精确"));
    press(Qt::Key_Return);
    settle();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(control<QComboBox>(entry, "组合框_卡号")->currentText(), QStringLiteral("王五"));
    // Nothing from the pick is written into the opener's text box.
    EXPECT_TRUE(paymentBox->text().isEmpty());
}

TEST_F(PickerTest, TheDeliveredSettingsSearchMembersByNameAndGoodsByBarcode)
{
    // Copies the settings file shipped in assets into place; SOURCE_DIR is supplied at build time.
    ASSERT_TRUE(QFile::copy(QStringLiteral(SOURCE_DIR "/assets/config.ini"), context.settingsPath()));
    EXPECT_EQ(fieldShown(openPicker(sales::PickerMode::Members)), QStringLiteral("名称"));
    EXPECT_EQ(fieldShown(openPicker(sales::PickerMode::Goods)), QStringLiteral("条形码"));
}

TEST_F(PickerTest, RegistrationTimesShowInLocalTime)
{
    // The stored 23:30 shows as 07:30 the next day, eight hours later, under the zone that
    // ShopTimeZone sets.
    ShopTimeZone shop;
    exec(QStringLiteral("update 会员 set 注册时间='2024-03-04 23:30:00' where name='王五'"));
    sales::PickerWindow* picker = openPicker(sales::PickerMode::Members);
    chooseField(picker, QStringLiteral("名称"));
    search(picker, QStringLiteral("王五"));
    EXPECT_EQ(column(picker, 5), QStringList{"2024-03-05 07:30:00"});
}

} // namespace
