// Sale entry: its state on opening, the totals strip, removing lines, Enter, and the commit in
// its order with every outcome.

#include "sale_fixture.h"

#include "app/main_window.h"
#include "data/sale.h"
#include "ui/combo.h"
#include "ui/multi_column_list.h"
#include "ui/window_loader.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

using namespace testing_support;

namespace {

// Tests the sale entry window: its state on opening, the totals strip, removing lines, key
// handling, and the commit that stores a bill, its detail lines and, when stock decrement is on,
// negative stock rows. saleWith adds a member and opens an entry with that customer and the given
// lines already appended, so most tests go straight to commit(). Each message box is recorded in
// messages.boxes, and answers are scripted through messages.plainAnswers and observed through
// messages.onBox. storeFirstBillOfToday takes today's number 1 in the database, to show that the
// commit makes its number afresh. Database counts and row reads then confirm what was or was not
// written.
class SaleEntryTest : public SaleTest {
protected:
    // A line as the line item editor appends it.
    static data::SaleLine line(const QString& goodsId, const QString& name, const QString& quantity,
                                 const QString& amount)
    {
        // The barcode is "69" plus the id. The remaining values follow the list's columns: spec,
        // unit, quantity, price 9.9, rate 100, discounted price 9.9, amount, remark. The amount is
        // passed in, not computed, so each test picks amounts whose sums it can predict.
        return goodsLine({goodsId, QStringLiteral("69") + goodsId, name, QStringLiteral("标准"), QStringLiteral("个"),
                quantity, QStringLiteral("9.9"), QStringLiteral("100"), QStringLiteral("9.9"), amount,
                QString()});
    }
    // A sale entry with a customer and lines, ready to commit.
    sales::SaleEntryWindow* saleWith(const QList<data::SaleLine>& lines,
                                     sales::SaleEntryMode mode = sales::SaleEntryMode::NewSale)
    {
        // `member` keeps the new member's id as text. Each call adds another member.
        member = addMember(QStringLiteral("李明"), QStringLiteral("VIP1"), QStringLiteral("138"), QStringLiteral("文三路"));
        sales::SaleEntryWindow* entry = openSaleEntry(mode);
        // The numeric id passed here is the one later expected in the 会员id columns.
        entry->setCustomer(QStringLiteral("李明"), member.toInt(), QStringLiteral("138"), QStringLiteral("文三路"));
        for (const data::SaleLine& l : lines)
            entry->appendLine(l);
        return entry;
    }
    // Another copy of the program stores today's first bill.
    void storeFirstBillOfToday()
    {
        data::Sale first;
        // Takes today's number 1, so the entry's next commit must move on to 2.
        first.billNumber = today() + QStringLiteral("1");
        first.memberId = first.authorId = 1;
        first.saleDate = QStringLiteral("2024-1-1");
        first.warehouseId = 23;
        // An ASSERT failure here returns only from this helper, not from the calling test.
        ASSERT_EQ(data::storeSale(context.db, first).result, data::SaleOutcome::Result::Stored);
    }
    QString billNumber(QWidget* entry) { return control<QLineEdit>(entry, "编辑框_单号")->text(); }
    void commit(QWidget* entry) { click(control<QPushButton>(entry, "按钮EX3")); }
    QString count(const char* table)
    {
        // The table text is appended as is, so a caller can add a where clause, as
        // expectNothingStored does.
        return scalar(QStringLiteral("select count(*) from ") + QString::fromUtf8(table));
    }
    void expectNothingStored()
    {
        EXPECT_EQ(count("销售单"), QStringLiteral("0"));
        EXPECT_EQ(count("销售明细"), QStringLiteral("0"));
        // Only stock rows of 类型 '1' are counted; these are the rows the commit writes when stock
        // decrement is on.
        EXPECT_EQ(count("库存 where 类型='1'"), QStringLiteral("0"));
    }
    // A bill number is this prefix followed by a running count, so today's first bill is prefix +
    // "1".
    static QString today() { return data::billNumberPrefix(QDate::currentDate()); }

    // The boxes the commit shows.
    static Box confirmation()
    {
        // Cancel on this box stops the commit before a number is made or anything is stored.
        return Box::plain("提醒", "单据确认前\r\n请检查订单是否正确", ui::Icon::Information, ui::PlainButtons::OkCancel);
    }
    // The success box; a screen reader also hears the stored number and the total.
    static Box stored(const QString& number, const QString& spokenTotal)
    {
        Box box = Box::kit("OK ！", "下单成功！，请到 [销售列表] 执行发货配货");
        // For number N and total text T, the spoken text becomes 单据编号：N，T.
        box.spoken = QStringLiteral("单据编号：") + number + QStringLiteral("，") + spokenTotal;
        return box;
    }

    // The id text of the member saleWith added, compared against 会员id in stored rows.
    QString member;
};

TEST_F(SaleEntryTest, OpensWithItsColumnsWarehouseNumberDateAndEmptyStrip)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("商品销售"));
    EXPECT_EQ(entry->size(), QSize(817, 497));
    // The entry opens with focus on 加入商品.
    EXPECT_EQ(focused(), findControl(entry, "按钮_加入商品"));

    ui::MultiColumnList* lines = lineList(entry);
    QStringList titles;
    QList<int> widths;
    for (int c = 0; c < lines->columnCount(); ++c) {
        titles << lines->columnTitle(c + 1);
        widths << lines->columnWidth(c);
    }
    EXPECT_EQ(titles, (QStringList{"id", "条形码", "商品名称", "规格", "单位", "数量", "单价", "折扣率",
                                   "折后单价", "金额", "备注"}));
    // Only the first ten widths are checked; the last column (备注) is left out.
    EXPECT_EQ(widths.mid(0, 10), (QList<int>{45, 100, 154, 50, 55, 50, 50, 50, 60, 70}));
    EXPECT_EQ(lines->rowCount(), 0);
    EXPECT_EQ(totalsStrip(entry)->columnCount(), 5);
    // With no lines the strip shows a total of 0, 零整 in words, and a quantity of 0.
    EXPECT_EQ(listCells(totalsStrip(entry)), (QList<QStringList>{{"合计", "零整", "0", "", "0"}}));

    auto* warehouse = control<QComboBox>(entry, "组合框_仓库");
    EXPECT_EQ(warehouse->count(), 1);
    EXPECT_EQ(warehouse->currentText(), QStringLiteral("总仓库"));
    // The warehouse list holds one entry, valued 23. Deleting the 类型 rows with sid 22 empties it,
    // as WithoutAWarehouse shows.
    EXPECT_EQ(ui::currentValue(warehouse), 23);
    // No bill exists yet today, so the number shown is prefix + "1".
    EXPECT_EQ(billNumber(entry), today() + QStringLiteral("1"));
    const QDate day = QDate::currentDate();
    EXPECT_EQ(control<QLineEdit>(entry, "编辑框_日期")->text(),
              QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day()));
    EXPECT_EQ(control<QComboBox>(entry, "组合框_卡号")->count(), 0);
    EXPECT_TRUE(control<QLineEdit>(entry, "编辑框_客户电话")->text().isEmpty());
}

TEST_F(SaleEntryTest, NumberDateAndCustomerAreNotTyped)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    const QString number = billNumber(entry);
    const QString date = control<QLineEdit>(entry, "编辑框_日期")->text();
    // Typing into the number and date boxes changes neither, and the customer combo cannot be
    // edited.
    typeInto(findControl(entry, "编辑框_单号"), QStringLiteral("X"));
    typeInto(findControl(entry, "编辑框_日期"), QStringLiteral("9"));
    EXPECT_EQ(billNumber(entry), number);
    EXPECT_EQ(control<QLineEdit>(entry, "编辑框_日期")->text(), date);
    EXPECT_FALSE(control<QComboBox>(entry, "组合框_卡号")->isEditable());
}

// A screen reader hears whom the bill is for: the customer is a Tab stop before 选择客户.
TEST_F(SaleEntryTest, TheCustomerIsATabStopReadWithTheChosenName)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    entry->setCustomer(QStringLiteral("张三"), 1, QStringLiteral("13800138000"), QStringLiteral("杭州"));
    QWidget* customer = findControl(entry, "组合框_卡号");
    findControl(entry, "按钮_选择")->setFocus();
    // Shift+Tab from 选择 lands on the customer combo, so it is a Tab stop just before that button.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), customer);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(customer);
    // The accessible name is its label text, and the value is the chosen customer's name.
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("客户名称："));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("张三"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), findControl(entry, "按钮_选择"));
}

TEST_F(SaleEntryTest, TheDateBoxWritesTheSaleDateWithoutLeadingZeros)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    const struct {
        QDate day;
        const char* text;
    } cases[] = {{QDate(2024, 3, 5), "2024-3-5"}, {QDate(2024, 12, 25), "2024-12-25"}, {QDate(2025, 10, 1), "2025-10-1"}};
    for (const auto& c : cases) {
        control<QDateTimeEdit>(entry, "日期框2")->setDate(c.day);
        EXPECT_EQ(control<QLineEdit>(entry, "编辑框_日期")->text(), QString::fromUtf8(c.text));
    }
}

TEST_F(SaleEntryTest, StockDecrementStartsFromTheSettingsFile)
{
    const struct {
        const char* value; // nullptr: no key
        bool ticked;
    } cases[] = {{"1", true}, {"0", false}, {nullptr, false}, {"", false}, {"1.0", false}, {"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        // The file is removed for each case, so the missing-key case really has no key.
        QFile::remove(context.settingsPath());
        if (c.value)
            setSetting(QStringLiteral("zijian"), QString::fromUtf8(c.value));
        sales::SaleEntryWindow* entry = openSaleEntry();
        EXPECT_EQ(control<QCheckBox>(entry, "选择框_开启库存自减")->isChecked(), c.ticked);
        // Each case closes its entry and settles, so the next case opens a new entry that reads
        // the settings again.
        entry->close();
        settle();
    }
}

TEST_F(SaleEntryTest, TheStripSumsTheLinesExactly)
{
    // Sums are exact: 29.7 + 25.9 = 55.6 (伍拾伍点陆) with quantity 2.5 + 1.5 = 4. Adding 0.4 gives 56,
    // shown without decimals and as 伍拾陆整. 105 reads 壹佰零伍整, and 0.05 reads 零点零伍.
    const struct {
        QList<data::SaleLine> lines;
        QStringList strip;
    } cases[] = {
        {{line("1", "笔", "2.5", "29.7"), line("2", "墨", "1.5", "25.9")}, {"合计", "伍拾伍点陆", "4", "", "55.6"}},
        {{line("1", "笔", "2.5", "29.7"), line("2", "墨", "1.5", "25.9"), line("3", "纸", "1", "0.4")},
         {"合计", "伍拾陆整", "5", "", "56"}},
        {{line("1", "笔", "3", "105")}, {"合计", "壹佰零伍整", "3", "", "105"}},
        {{line("1", "笔", "0.5", "0.05")}, {"合计", "零点零伍", "0.5", "", "0.05"}},
    };
    for (const auto& c : cases) {
        sales::SaleEntryWindow* entry = openSaleEntry();
        for (const data::SaleLine& l : c.lines)
            entry->appendLine(l);
        EXPECT_EQ(listCells(totalsStrip(entry)), QList<QStringList>{c.strip});
        entry->close();
        settle();
    }
}

TEST_F(SaleEntryTest, DeleteOneLineOrAllRebuildsTheStrip)
{
    sales::SaleEntryWindow* entry = saleWith({line("1", "笔", "1", "10"), line("2", "墨", "2", "20"), line("3", "纸", "3", "30")});
    ui::MultiColumnList* lines = lineList(entry);
    // With no row selected, 删除商品 removes nothing, and the strip keeps 10 + 20 + 30 = 60.
    lines->clearSelection();
    click(control<QPushButton>(entry, "按钮_删除商品"));
    EXPECT_EQ(lines->rowCount(), 3) << "no row selected: nothing removed";
    EXPECT_EQ(totalsStrip(entry)->cell(1, 5), QStringLiteral("60"));

    // Releasing on row 2 selects 墨 (quantity 2, amount 20). Removing it leaves 笔 and 纸, with total
    // 40 and quantity 1 + 3 = 4.
    releaseOnRow(lines, 2);
    click(control<QPushButton>(entry, "按钮_删除商品"));
    EXPECT_EQ(listCells(lines).size(), 2);
    EXPECT_EQ(lines->cell(1, 3), QStringLiteral("笔"));
    EXPECT_EQ(lines->cell(2, 3), QStringLiteral("纸"));
    EXPECT_EQ(listCells(totalsStrip(entry)), (QList<QStringList>{{"合计", "肆拾整", "4", "", "40"}}));

    // 删除商品1 removes every line at once, with no confirmation box.
    click(control<QPushButton>(entry, "按钮_删除商品1"));
    EXPECT_EQ(lines->rowCount(), 0);
    EXPECT_EQ(listCells(totalsStrip(entry)), (QList<QStringList>{{"合计", "零整", "0", "", "0"}}));
    EXPECT_TRUE(messages.boxes.isEmpty()) << "no confirmation";
}

TEST_F(SaleEntryTest, LinesAreRemovedOnlyInTheSaleMode)
{
    // In SaleEntryMode::None, neither the single delete nor the delete-all removes anything.
    sales::SaleEntryWindow* entry =
        saleWith({line("1", "笔", "1", "10"), line("2", "墨", "2", "20")}, sales::SaleEntryMode::None);
    releaseOnRow(lineList(entry), 1);
    click(control<QPushButton>(entry, "按钮_删除商品"));
    click(control<QPushButton>(entry, "按钮_删除商品1"));
    EXPECT_EQ(lineList(entry)->rowCount(), 2);
}

TEST_F(SaleEntryTest, EnterAnywhereAddsGoodsOnce)
{
    sales::SaleEntryWindow* entry = saleWith({line("1", "笔", "1", "10")});
    // A customer is set, so Enter from any of these controls goes straight to the goods picker.
    const char* places[] = {"组合框_卡号", "编辑框_备注", "超级列表框EX1", "按钮_加入商品", "按钮_删除商品1",
                            "选择框_开启库存自减"};
    for (const char* place : places) {
        SCOPED_TRACE(place);
        findControl(entry, place)->setFocus();
        int pickers = 0;
        // Return opens the picker modally; the handler counts it and closes it.
        withModal([] { press(Qt::Key_Return); }, [&](QWidget* picker) {
            ++pickers;
            EXPECT_EQ(picker->windowTitle(), QStringLiteral("商品选择"));
            picker->close();
        });
        // The entry is made active again before the count is checked and the next control is
        // tried.
        activated(entry);
        EXPECT_EQ(pickers, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no second picker";
        EXPECT_EQ(entry->lastPickerMode(), sales::PickerMode::Goods);
    }
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(SaleEntryTest, EscapeKeepsTheSaleOnScreen)
{
    sales::SaleEntryWindow* entry = saleWith({line("1", "笔", "1", "10")});
    // Escape does not close the sale entry, even with lines on it.
    press(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(entry->isVisible());
}

TEST_F(SaleEntryTest, WithoutACustomerAddingGoodsAsksForOneFirst)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    // With no customer, 加入商品 opens the member picker and shows the request to choose a customer
    // first.
    withModal([&] { click(control<QPushButton>(entry, "按钮_加入商品")); }, [](QWidget* picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("会员选择"));
        picker->close();
    });
    EXPECT_EQ(messages.boxes, QList<Box>{Box::plain("NO", "请先选择购买客户！", ui::Icon::Information)});
    EXPECT_EQ(entry->lastPickerMode(), sales::PickerMode::Members);

    // 选择 opens the same member picker but adds no box.
    withModal([&] { click(control<QPushButton>(entry, "按钮_选择")); }, [](QWidget* picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("会员选择"));
        picker->close();
    });
    EXPECT_EQ(messages.boxes.size(), 1) << "the choose button asks nothing";
}

TEST_F(SaleEntryTest, NoLineIsReportedBeforeNoCustomer)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    // With neither lines nor a customer, only the no-lines warning appears, and no picker opens,
    // so the line check comes first.
    commit(entry);
    EXPECT_EQ(messages.boxes, QList<Box>{Box::plain(QString(), "无销售记录，请先添加商品", ui::Icon::Warning)})
        << "under the default caption";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    expectNothingStored();
}

TEST_F(SaleEntryTest, NoCustomerIsReportedThenTheMemberPickerOpens)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    entry->appendLine(line("1", "笔", "1", "10"));
    // With a line but no customer, the commit warns and opens the member picker; nothing is
    // stored.
    withModal([&] { commit(entry); }, [](QWidget* picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("会员选择"));
        picker->close();
    });
    EXPECT_EQ(messages.boxes, QList<Box>{Box::plain(QString(), "购买单位不能为空！", ui::Icon::Warning)});
    expectNothingStored();
}

TEST_F(SaleEntryTest, CancelAtTheConfirmationChangesNothing)
{
    sales::SaleEntryWindow* entry = saleWith({line("1", "笔", "1", "10")});
    // Number 1 is now taken elsewhere. After Cancel the entry still shows 1, and only that other
    // bill exists.
    storeFirstBillOfToday();
    messages.plainAnswers = {ui::PlainAnswer::Cancel};
    commit(entry);
    EXPECT_EQ(messages.boxes, QList<Box>{confirmation()});
    EXPECT_EQ(billNumber(entry), today() + QStringLiteral("1")) << "the number is made only once confirmed";
    EXPECT_EQ(count("销售单"), QStringLiteral("1"));
    EXPECT_EQ(count("销售明细"), QStringLiteral("0"));
}

TEST_F(SaleEntryTest, ACommitStoresTheBillAndKeepsEverythingOnScreen)
{
    // zijian "1" ticks stock decrement, so the commit checks stock and writes stock rows.
    setSetting(QStringLiteral("zijian"), QStringLiteral("1"));
    // Each goods has 10 in stock, enough for the 3 and 2 sold.
    const QString pen = addGoods(QStringLiteral("笔"), QStringLiteral("6901"), QStringLiteral("10"));
    const QString ink = addGoods(QStringLiteral("墨"), QStringLiteral("6902"), QStringLiteral("10"));
    sales::SaleEntryWindow* entry = saleWith({line(pen, "笔", "3", "29.7"), line(ink, "墨", "2", "19.8")});
    typeInto(findControl(entry, "编辑框_备注"), QStringLiteral("下午送"));
    control<QDateTimeEdit>(entry, "日期框2")->setDate(QDate(2024, 3, 5));
    // Another bill of today is stored meanwhile: the commit makes the number afresh.
    storeFirstBillOfToday();
    // A non-null marker that is never dereferenced. If it reads null afterwards, the last box was
    // shown with no override cursor set.
    QCursor* cursorAtBox = reinterpret_cast<QCursor*>(1);
    messages.onBox = [&](const Box&) { cursorAtBox = QApplication::overrideCursor(); };
    commit(entry);

    // The bill stored meanwhile took 1, so the commit re-reads the count and takes 2.
    const QString number = today() + QStringLiteral("2");
    EXPECT_EQ(messages.boxes,
              (QList<Box>{confirmation(), stored(number, QStringLiteral("合计：49.5，大写：肆拾玖点伍，数量：5"))}));
    EXPECT_EQ(cursorAtBox, nullptr) << "the wait cursor is gone before the box";
    EXPECT_EQ(billNumber(entry), number);
    // The bill is row 2 because storeFirstBillOfToday made row 1. It stores the typed remark, the
    // chosen date, warehouse 23 and the current user as its author.
    EXPECT_EQ(rows(QStringLiteral("select id,单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态 from 销售单 where id=2")),
              (QList<QStringList>{{"2", number, member, "2024-3-5", "23", QString::number(context.user.id), "0", "0", "", "下午送", "0"}}));
    EXPECT_EQ(rows(QStringLiteral("select 会员id,销售单id,单号,商品id,数量,金额 from 销售明细 order by id")),
              (QList<QStringList>{{member, "2", number, pen, "3", "29.7"}, {member, "2", number, ink, "2", "19.8"}}));
    // Each line writes a stock row with the quantity negated, the line's price 9.9 and the bill
    // number.
    EXPECT_EQ(rows(QStringLiteral("select 商品id,数量,单价,单据编号 from 库存 where 类型='1' order by id")),
              (QList<QStringList>{{pen, "-3", "9.9", number}, {ink, "-2", "9.9", number}}));
    EXPECT_EQ(entry->storedBillId(), 2);

    // Nothing is reset, and a second commit stores a second bill under the next number.
    EXPECT_EQ(lineList(entry)->rowCount(), 2);
    EXPECT_EQ(control<QComboBox>(entry, "组合框_卡号")->currentText(), QStringLiteral("李明"));
    EXPECT_EQ(control<QLineEdit>(entry, "编辑框_备注")->text(), QStringLiteral("下午送"));
    // Nothing on screen was reset, so committing again stores bill 3 with the same two lines.
    commit(entry);
    EXPECT_EQ(billNumber(entry), today() + QStringLiteral("3"));
    EXPECT_EQ(rows(QStringLiteral("select 销售单id,单号 from 销售明细 where 销售单id=3")),
              (QList<QStringList>{{"3", today() + "3"}, {"3", today() + "3"}}));
}

TEST_F(SaleEntryTest, WithoutStockDecrementNoStockIsWrittenOrChecked)
{
    // With zijian "0", goods with no stock quantity still sell: no stock is checked and no 库存 row
    // is written.
    setSetting(QStringLiteral("zijian"), QStringLiteral("0"));
    const QString none = addGoods(QStringLiteral("空"), QStringLiteral("6900"), QString());
    sales::SaleEntryWindow* entry = saleWith({line(none, "空", "4", "40")});
    commit(entry);
    // The single line gives total 40 (肆拾整) and quantity 4.
    EXPECT_EQ(messages.boxes.last(), stored(today() + QStringLiteral("1"), QStringLiteral("合计：40，大写：肆拾整，数量：4")));
    EXPECT_EQ(count("库存"), QStringLiteral("0"));
    EXPECT_EQ(count("销售明细"), QStringLiteral("1"));
}

TEST_F(SaleEntryTest, AShortStockRefusesTheWholeSaleAfterTheRollback)
{
    setSetting(QStringLiteral("zijian"), QStringLiteral("1"));
    const QString pen = addGoods(QStringLiteral("笔"), QStringLiteral("6901"), QStringLiteral("10"));
    const QString ink = addGoods(QStringLiteral("墨"), QStringLiteral("6902"), QStringLiteral("5"));
    // Each 墨 line of 3 fits the 5 in stock, but the two together need 6, so the sale is refused
    // and names 墨.
    sales::SaleEntryWindow* entry =
        saleWith({line(pen, "笔", "1", "9.9"), line(ink, "墨", "3", "29.7"), line(ink, "墨", "3", "29.7")});
    bool transactionOpen = true;
    QCursor* cursorAtBox = reinterpret_cast<QCursor*>(1);
    // When the warning box appears, this records whether a transaction is still open (autocommit
    // 0) and whether a wait cursor is still set.
    messages.onBox = [&](const Box& box) {
        if (box.title == QStringLiteral("警告！")) {
            transactionOpen = sqlite3_get_autocommit(context.db.handle()) == 0;
            cursorAtBox = QApplication::overrideCursor();
        }
    };
    commit(entry);
    EXPECT_EQ(messages.boxes, (QList<Box>{confirmation(), Box::plain("警告！", "[ 墨 ] 库存不足！")}));
    EXPECT_FALSE(transactionOpen) << "the box waits after the rollback";
    EXPECT_EQ(cursorAtBox, nullptr);
    expectNothingStored();
    // After the refusal all three lines stay on screen.
    EXPECT_EQ(lineList(entry)->rowCount(), 3);
}

TEST_F(SaleEntryTest, AFailedCommitKeepsTheNewNumber)
{
    const QString pen = addGoods(QStringLiteral("笔"), QStringLiteral("6901"), QStringLiteral("10"));
    sales::SaleEntryWindow* entry = saleWith({line(pen, "笔", "1", "9.9")});
    storeFirstBillOfToday();
    // The trigger aborts every detail insert. The resulting SQLite constraint error, code 19, is
    // shown in the failure box, and the bill insert is undone with it.
    exec(QStringLiteral("create trigger lines_broken before insert on 销售明细 begin "
                        "select raise(abort, 'broken'); end"));
    commit(entry);
    EXPECT_EQ(messages.boxes, (QList<Box>{confirmation(), Box::kit("告警 :NO", "失败： 19")}));
    // The number made for the failed commit, 2, stays on screen.
    EXPECT_EQ(billNumber(entry), today() + QStringLiteral("2"));
    EXPECT_EQ(count("销售单"), QStringLiteral("1"));
    EXPECT_EQ(count("销售明细"), QStringLiteral("0"));
}

TEST_F(SaleEntryTest, AnotherCopyHoldingTheFileStopsTheSaleAndSaysSo)
{
    const QString pen = addGoods(QStringLiteral("笔"), QStringLiteral("6901"), QStringLiteral("10"));
    sales::SaleEntryWindow* entry = saleWith({line(pen, "笔", "1", "9.9")});
    storeFirstBillOfToday();
    // A second copy of the program writes for longer than a statement waits.
    data::Database other;
    // An immediate transaction on a second connection holds the write lock through the commit,
    // which fails with SQLite's busy code 5 and the message saying so.
    ASSERT_TRUE(other.open(context.databasePath()));
    ASSERT_TRUE(other.beginImmediate());
    commit(entry);
    other.rollback();
    EXPECT_EQ(messages.boxes,
              (QList<Box>{confirmation(), Box::kit("告警 :NO", "失败： 5\n数据库正被另一个程序使用，请稍后再试。")}));
    // The failed commit left no second bill, not even one under number 1.
    EXPECT_EQ(rows(QStringLiteral("select 单号 from 销售单")), (QList<QStringList>{{today() + "1"}}))
        << "no second bill of number 1";
    EXPECT_EQ(count("销售明细"), QStringLiteral("0"));
}

TEST_F(SaleEntryTest, WithoutAWarehouseTheBillStoresZero)
{
    // Removing the 类型 rows with sid 22 leaves the warehouse combo with no entry, and the bill then
    // stores 0 in 仓库.
    exec(QStringLiteral("delete from 类型 where sid=22"));
    sales::SaleEntryWindow* entry = saleWith({line("1", "笔", "1", "9.9")});
    EXPECT_EQ(control<QComboBox>(entry, "组合框_仓库")->currentIndex(), -1);
    commit(entry);
    EXPECT_EQ(scalar(QStringLiteral("select 仓库 from 销售单")), QStringLiteral("0"));
}

TEST_F(SaleEntryTest, OutsideTheSaleModeTheCommitStoresNothing)
{
    // In SaleEntryMode::None, the commit still asks for confirmation but then stores nothing and
    // keeps number 1.
    sales::SaleEntryWindow* entry = saleWith({line("1", "笔", "1", "9.9")}, sales::SaleEntryMode::None);
    commit(entry);
    EXPECT_EQ(messages.boxes.size(), 1) << "the confirmation only";
    EXPECT_EQ(billNumber(entry), today() + QStringLiteral("1"));
    expectNothingStored();
}

TEST_F(SaleEntryTest, TheMenuEntryOpensOneSaleEntry)
{
    app::MainWindow main(context);
    // The function menu is built first; its item 0 opens sale entry.
    main.buildFunctionMenu();
    main.show();
    auto* menu = control<QListWidget>(&main, "列表框EX1");
    // Clicks the centre of the first menu item, as a user would.
    const auto choose = [menu] {
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, Qt::NoModifier,
                          menu->visualItemRect(menu->item(0)).center());
    };
    choose();
    auto* entry = ui::loaded<sales::SaleEntryWindow>();
    ASSERT_NE(entry, nullptr);
    // The entry has no parent and is not modal.
    EXPECT_EQ(entry->parentWidget(), nullptr) << "beside the main window, which a modal sales list blocks";
    EXPECT_FALSE(entry->isModal());
    entry->appendLine(line("1", "笔", "1", "9.9"));
    // Choosing again brings forward the same window in NewSale mode, with its appended line
    // intact.
    choose();
    EXPECT_EQ(entry->mode(), sales::SaleEntryMode::NewSale);
    EXPECT_EQ(ui::loaded<sales::SaleEntryWindow>(), entry);
    EXPECT_EQ(lineList(entry)->rowCount(), 1) << "brought forward as it was";
    // Counts visible top-level sale entries to show that the second choice opened no new one.
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<sales::SaleEntryWindow*>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(open, 1);
    entry->close();
}

} // namespace
