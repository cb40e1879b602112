// The line item editor: its starting values, the exact recomputations on the operator's own
// edits, Enter in each box, every check in its order, and the line it appends to sale entry.

#include "sale_fixture.h"

#include "sales/line_edit_window.h"
#include "sales/picker_window.h"
#include "ui/multi_column_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

// Every test in this fixture builds its editor over the same goods record, varying only stock and
// stored price. The helpers find each control by object name, so a box renamed in the window makes
// these lookups fail.
class LineEditTest : public SaleTest {
protected:
    // Goods as the picker gives them: their stock, and their stored price (none when empty).
    static sales::PickedGoods goods(const QString& stock, const QString& price)
    {
        // Stock goes through Decimal::read and the price through Decimal::parse, so the two
        // strings are taken by different rules. The id, names, barcode and unit are the same in
        // every test.
        return {7, "中性笔", "大号", "6903148091316", "支", text::Decimal::read(stock), text::Decimal::parse(price)};
    }
    // An editor whose lines go to `entry`.
    sales::LineEditWindow* openEditor(const sales::PickedGoods& row, sales::SaleEntryWindow* entry = nullptr)
    {
        // Every editor built here opens in NewSale mode. OutsideTheSaleModeThePriceIsNotFilled
        // builds its own editor with None, where the price box stays empty.
        return shown(new sales::LineEditWindow(context, row, sales::SaleEntryMode::NewSale, entry, nullptr));
    }
    static QLineEdit* box(QWidget* editor, const char* name) { return control<QLineEdit>(editor, name); }
    static QString text(QWidget* editor, const char* name) { return box(editor, name)->text(); }
    // The amount is a label, so it can only be read; it changes only when the figures in the boxes
    // change.
    static QString amount(QWidget* editor) { return control<QLabel>(editor, "标签_金额")->text(); }
    // Confirms by clicking 按钮_确定, so no box's own Enter handling takes part.
    static void confirm(QWidget* editor) { click(control<QPushButton>(editor, "按钮_确定")); }
    // Every refusal of the editor: a warning under the default caption.
    static Box refusal(const QString& text) { return Box::plain(QString(), text, ui::Icon::Warning); }
};

TEST_F(LineEditTest, OpensWithThePickedPriceAndNoQuantity)
{
    // Stock 5 and a stored price of 12.0.
    sales::LineEditWindow* editor = openEditor(goods("5", "12.0"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("单品编辑"));
    EXPECT_EQ(editor->size(), QSize(336, 402));
    // The quantity box takes focus on opening, ahead of the price that is already filled.
    EXPECT_EQ(focused(), box(editor, "编辑框_数量"));
    EXPECT_EQ(text(editor, "编辑框_数量"), QString());
    EXPECT_EQ(text(editor, "编辑框_单价"), QStringLiteral("12")) << "the stored number";
    // With no discount typed, the rate starts at 100 and the discounted price equals the price.
    EXPECT_EQ(text(editor, "编辑框_折扣率"), QStringLiteral("100"));
    EXPECT_EQ(text(editor, "编辑框_折后单价"), QStringLiteral("12"));
    // No quantity yet, so the amount is 0.
    EXPECT_EQ(amount(editor), QStringLiteral("0"));
}

TEST_F(LineEditTest, OutsideTheSaleModeThePriceIsNotFilled)
{
    // Built without shown() and deleted by hand, because only a box's text is read here.
    auto* editor = new sales::LineEditWindow(context, goods("5", "12.5"), sales::SaleEntryMode::None, nullptr, nullptr);
    // Mode None leaves the price box empty even though the goods carry 12.5.
    EXPECT_EQ(text(editor, "编辑框_单价"), QString());
    delete editor;
}

TEST_F(LineEditTest, PriceRateAndQuantityGiveExactFigures)
{
    // The discounted price is price × rate / 100 and the amount is discounted × quantity. For
    // example, 10 at 85 gives 8.5 and then 34; 19.9 at 88 gives 17.512, and 17.512 × 3 = 52.536.
    // An empty quantity leaves the amount 0.
    const struct {
        const char* price;
        const char* rate;
        const char* quantity;
        const char* discounted;
        const char* amount;
    } cases[] = {
        {"12.5", "100", "2", "12.5", "25"},
        {"10", "85", "4", "8.5", "34"},
        {"19.9", "88", "", "17.512", "0"},
        {"9.9", "100", "3", "9.9", "29.7"},
        {"19.9", "88", "3", "17.512", "52.54"}, // the amount to the fen, half up
        {"10", "50", "1.5", "5", "7.5"},
    };
    // Each case opens a fresh editor and types price, then rate, then quantity, so every figure
    // comes from the operator's own edits in that order.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " at " + c.rate + " x " + c.quantity);
        // Stock 100 keeps every quantity under stock, and the stored price of 1 is overwritten at
        // once.
        sales::LineEditWindow* editor = openEditor(goods("100", "1"));
        clearAndType(box(editor, "编辑框_单价"), QString::fromUtf8(c.price));
        clearAndType(box(editor, "编辑框_折扣率"), QString::fromUtf8(c.rate));
        clearAndType(box(editor, "编辑框_数量"), QString::fromUtf8(c.quantity));
        EXPECT_EQ(text(editor, "编辑框_折后单价"), QString::fromUtf8(c.discounted));
        EXPECT_EQ(amount(editor), QString::fromUtf8(c.amount));
        editor->close();
    }
}

TEST_F(LineEditTest, ATypedDiscountedPriceGivesTheRate)
{
    // Typing the discounted price works the rate back as discounted / price × 100 and leaves the
    // price alone. So 9 on 9.9 is 90.909…, shown as 90.91; 1 on 3 shows 33.33; 25 on 20 gives 125,
    // so a rate above 100 is taken; 9.405 on 9.9 gives exactly 95.
    const struct {
        const char* price;
        const char* discounted;
        const char* rate;
        const char* amount; // of 2
    } cases[] = {{"10", "8", "80", "16"}, {"9.9", "9", "90.91", "18"}, {"3", "1", "33.33", "2"},
                 {"20", "25", "125", "50"}, {"9.9", "9.405", "95", "18.81"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discounted);
        sales::LineEditWindow* editor = openEditor(goods("100", QString::fromUtf8(c.price)));
        // The quantity 2 goes in before the discounted price, so every amount below is discounted
        // × 2.
        typeInto(box(editor, "编辑框_数量"), QStringLiteral("2"));
        clearAndType(box(editor, "编辑框_折后单价"), QString::fromUtf8(c.discounted));
        EXPECT_EQ(text(editor, "编辑框_折扣率"), QString::fromUtf8(c.rate));
        EXPECT_EQ(text(editor, "编辑框_单价"), QString::fromUtf8(c.price));
        // The amount follows the typed discounted price, not the rounded rate: 9 × 2 = 18, and
        // 9.405 × 2 = 18.81.
        EXPECT_EQ(amount(editor), QString::fromUtf8(c.amount));
        editor->close();
    }
}

TEST_F(LineEditTest, AFigureWrittenByARuleStartsNoOther)
{
    // Stored price 3, stock 100.
    sales::LineEditWindow* editor = openEditor(goods("100", "3"));
    // 3 at 33.333 % is 0.99999, which the price keeps to 4 places as 1; a rate recomputed from
    // that would read 33.33.
    clearAndType(box(editor, "编辑框_折扣率"), QStringLiteral("33.333"));
    EXPECT_EQ(text(editor, "编辑框_折后单价"), QStringLiteral("1"));
    EXPECT_EQ(text(editor, "编辑框_折扣率"), QStringLiteral("33.333"));
    // And the other way: 2 on 3 is 66.67 %, which would give 2.0001 if it went on.
    clearAndType(box(editor, "编辑框_折后单价"), QStringLiteral("2"));
    EXPECT_EQ(text(editor, "编辑框_折扣率"), QStringLiteral("66.67"));
    EXPECT_EQ(text(editor, "编辑框_折后单价"), QStringLiteral("2"));
    // Halving the rate halves the discounted price.
    clearAndType(box(editor, "编辑框_数量"), QStringLiteral("3"));
    clearAndType(box(editor, "编辑框_折扣率"), QStringLiteral("50"));
    EXPECT_EQ(text(editor, "编辑框_折后单价"), QStringLiteral("1.5"));
    // The quantity 3 was typed first, so the rate change also recomputes the amount: 1.5 × 3 =
    // 4.5.
    EXPECT_EQ(amount(editor), QStringLiteral("4.5"));
}

TEST_F(LineEditTest, WithoutAPriceNoRateIsMadeAndTheLineIsRefused)
{
    // A price of 0 and an empty price are each given to the goods and also typed into the box.
    for (const char* price : {"0", ""}) {
        SCOPED_TRACE(price);
        messages.boxes.clear();
        sales::LineEditWindow* editor = openEditor(goods("100", QString::fromUtf8(price)));
        clearAndType(box(editor, "编辑框_单价"), QString::fromUtf8(price));
        typeInto(box(editor, "编辑框_数量"), QStringLiteral("1"));
        // A discounted price of 5 over a price of 0 or nothing gives no rate, so the rate box
        // stays empty.
        typeInto(box(editor, "编辑框_折后单价"), QStringLiteral("5"));
        EXPECT_EQ(text(editor, "编辑框_折扣率"), QString()) << "no inf, no nan";
        // Only "0" is confirmed. An empty price would first be stopped by the empty-price check,
        // while 0 gets through to the rate, which is refused as not a number with focus on the
        // rate box.
        if (*price) {
            confirm(editor);
            EXPECT_EQ(messages.boxes, QList<Box>{refusal(QStringLiteral("折扣率不是正确的数字，请重新输入!"))});
            EXPECT_EQ(focused(), box(editor, "编辑框_折扣率"));
            EXPECT_TRUE(editor->isVisible());
        }
        editor->close();
    }
}

TEST_F(LineEditTest, FiguresTakeDigitsAndOnePointOnly)
{
    sales::LineEditWindow* editor = openEditor(goods("100", ""));
    // The same input goes into each of the four figure boxes. The minus, comma, blank, letters,
    // second point and full-width digit are all dropped, leaving the ASCII digits and the first
    // point.
    for (const char* name : {"编辑框_数量", "编辑框_单价", "编辑框_折扣率", "编辑框_折后单价"}) {
        SCOPED_TRACE(name);
        clearAndType(box(editor, name), QStringLiteral("-1,2 a.5.x３"));
        EXPECT_EQ(text(editor, name), QStringLiteral("12.5"));
    }
    // 备注 has no filter: signs, commas and blanks stay as typed.
    typeInto(box(editor, "编辑框_备注"), QStringLiteral("送货-上门, 3楼"));
    EXPECT_EQ(text(editor, "编辑框_备注"), QStringLiteral("送货-上门, 3楼"));
}

TEST_F(LineEditTest, EnterMovesOnOrConfirmsOnceInEachBox)
{
    // Opened with a sale entry, so a confirmed line would have a list to go to.
    sales::LineEditWindow* editor = openEditor(goods("100", "9.9"), openSaleEntry());
    // typeKeys goes to the focused widget, which is the quantity box at opening.
    typeKeys(QStringLiteral("3"));
    press(Qt::Key_Return);
    // Enter in the quantity box moves on to 单价 and selects all of its text, so the next keys
    // replace it.
    EXPECT_EQ(focused(), box(editor, "编辑框_单价"));
    EXPECT_EQ(box(editor, "编辑框_单价")->selectedText(), QStringLiteral("9.9"));
    EXPECT_TRUE(editor->isVisible()) << "the release of Enter confirms nothing";

    // Enter in 折扣率 moves on to 折后单价, which reads 9.9 because the rate is still 100.
    box(editor, "编辑框_折扣率")->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), box(editor, "编辑框_折后单价"));
    EXPECT_EQ(box(editor, "编辑框_折后单价")->selectedText(), QStringLiteral("9.9"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(messages.boxes.isEmpty());

    // 单价, 折后单价 and 备注 confirm: a quantity of 0 is refused nowhere but the check order
    // shows which box pressed it through the message of an empty quantity.
    for (const char* name : {"编辑框_单价", "编辑框_折后单价", "编辑框_备注"}) {
        SCOPED_TRACE(name);
        messages.boxes.clear();
        box(editor, "编辑框_数量")->clear();
        box(editor, name)->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(messages.boxes, QList<Box>{refusal(QStringLiteral("请输入数量内容!"))});
    }
}

TEST_F(LineEditTest, ChecksInTheirOrderWithTheFocusAfterwards)
{
    // Stock 5 and no stored price, so the price box starts empty and every check can be reached in
    // turn.
    sales::LineEditWindow* editor = openEditor(goods("5", ""));
    // Each refusal keeps the window open with focus in the named box and all its text selected,
    // then clears the messages for the next step.
    const auto refused = [&](const char* message, const char* focusBox) {
        EXPECT_EQ(messages.boxes, QList<Box>{refusal(QString::fromUtf8(message))});
        EXPECT_EQ(focused(), box(editor, focusBox));
        EXPECT_EQ(box(editor, focusBox)->selectedText(), text(editor, focusBox));
        EXPECT_TRUE(editor->isVisible());
        messages.boxes.clear();
    };
    // With every box empty, the empty quantity is reported first.
    confirm(editor);
    refused("请输入数量内容!", "编辑框_数量");
    // A lone point counts as filled, so the next refusal is the empty price, which is checked
    // before the quantity's number form.
    typeInto(box(editor, "编辑框_数量"), QStringLiteral("."));
    confirm(editor);
    refused("请输入单价内容!", "编辑框_单价");
    // Once both boxes are filled, the lone point in the quantity box is refused as not a number.
    typeInto(box(editor, "编辑框_单价"), QStringLiteral("2"));
    confirm(editor);
    refused("数量不是正确的数字，请重新输入!", "编辑框_数量");
    clearAndType(box(editor, "编辑框_数量"), QStringLiteral("6"));
    // "2." passes the number check, so the stock check is reached: 6 is more than the stock of 5.
    clearAndType(box(editor, "编辑框_单价"), QStringLiteral("2."));
    confirm(editor);
    EXPECT_EQ(messages.boxes, QList<Box>{refusal(QStringLiteral("数量大于库存！"))}) << "2. is a number, read as 2";
    EXPECT_EQ(focused(), box(editor, "编辑框_数量"));
    EXPECT_EQ(box(editor, "编辑框_数量")->selectedText(), QStringLiteral("6"));
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(LineEditTest, TheQuantityMayReachTheStockButNotPassIt)
{
    // Together the cases show that a quantity equal to stock passes, that 5.0000001 still passes
    // while 5.0000002 is refused, and that an empty stock acts like 0. They also show that 3.0
    // equals 3 and that a stock of -1 refuses even a quantity of 0.
    const struct {
        const char* stock;
        const char* quantity;
        bool accepted;
    } cases[] = {
        {"5", "5", true},          {"5", "5.0000001", true}, {"5", "5.0000002", false},
        {"5", "6", false},         {"5", "0", true},         {"", "0", true},
        {"", "0.1", false},        {"2.5", "2.5", true},     {"3.0", "3", true},
        {"-1", "0", false},
    };
    // One sale entry serves all cases, so each expectation counts rows relative to the count
    // before that case.
    sales::SaleEntryWindow* entry = openSaleEntry();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " of " + c.stock);
        messages.boxes.clear();
        const int lines = lineList(entry)->rowCount();
        sales::LineEditWindow* editor = openEditor(goods(QString::fromUtf8(c.stock), "1"), entry);
        typeInto(box(editor, "编辑框_数量"), QString::fromUtf8(c.quantity));
        confirm(editor);
        settle();
        EXPECT_EQ(lineList(entry)->rowCount(), lines + (c.accepted ? 1 : 0));
        // An accepted line raises no box at all; only the stock refusal is ever expected here.
        EXPECT_EQ(messages.boxes, c.accepted ? QList<Box>() : QList<Box>{refusal(QStringLiteral("数量大于库存！"))});
        // A refused editor stays open and is closed here; an accepted one is not closed by the
        // test.
        if (!c.accepted)
            editor->close();
    }
}

TEST_F(LineEditTest, TheLineGoesToSaleEntryAndTheFocusBackToThePickersText)
{
    sales::SaleEntryWindow* entry = openSaleEntry();
    // An existing line of 2 at 1.5 with an amount of 3, so the totals below include it.
    entry->appendLine(goodsLine({"1", "6901", "矿泉水", "标准", "瓶", "2", "1.5", "100", "1.5", "3", ""}));
    const QString pen = addGoods(QStringLiteral("中性笔"), QStringLiteral("6903148091316"), QStringLiteral("100"),
                                 QStringLiteral("9.9"));
    setSetting(QStringLiteral("chaxunname-2"), QStringLiteral("4"));
    auto* picker = shown(new sales::PickerWindow(context, sales::PickerMode::Goods, entry, entry));
    auto* search = control<QLineEdit>(picker, "编辑框_内容");
    typeInto(search, QStringLiteral("690314"));
    pressEnter(search);
    // Return in the picker opens the editor as a modal, and the second lambda works inside it.
    withModal([] { press(Qt::Key_Return); }, [&](QWidget* editor) {
        activated(editor);
        // The quantity box has focus on opening, so the typed 3 goes there.
        typeKeys(QStringLiteral("3"));
        // A rate of 90 on 9.9 gives 8.91, and 8.91 × 3 = 26.73.
        clearAndType(box(editor, "编辑框_折扣率"), QStringLiteral("90"));
        typeInto(box(editor, "编辑框_备注"), QStringLiteral("蓝色"));
        // Return in 备注 confirms the line.
        press(Qt::Key_Return);
    });
    activated(picker);

    EXPECT_EQ(listCells(lineList(entry)).last(),
              (QStringList{pen, "6903148091316", "中性笔", "标准", "个", "3", "9.9", "90", "8.91", "26.73", "蓝色"}));
    // The totals are quantity 2 + 3 = 5 and amount 3 + 26.73 = 29.73, and the capitals spell the
    // same sum.
    EXPECT_EQ(listCells(totalsStrip(entry)), (QList<QStringList>{{"合计", "贰拾玖点柒叁", "5", "", "29.73"}}));
    // After the line is appended, focus returns to the picker's search box with its text selected
    // for the next search.
    EXPECT_EQ(focused(), search);
    EXPECT_EQ(search->selectedText(), QStringLiteral("690314"));
    picker->close();
}

TEST_F(LineEditTest, FiguresTheDatabaseCouldNotKeepExactlyAreRefused)
{
    const QString beyond = QStringLiteral("超出可保存的范围（最多15位有效数字），请重新输入!");
    // A figure with more than 15 significant digits is refused: 12345678901234567.89 has 19 and
    // 1234567890123.4567 has 17. 123456789012345 × 1.5 = 185185183518517.5 has 16, so only the
    // product fails, and that refusal puts focus in the quantity box. An amount of
    // 9999999999999.99 has 13 whole digits and is taken, while 10000000000000 has 14 and fails the
    // strip.
    const struct {
        const char* quantity;
        const char* price;
        QString message; // empty: the line is taken
        const char* focusBox;
    } cases[] = {
        {"10000000000000000000", "1", QStringLiteral("数量") + beyond, "编辑框_数量"},
        {"12345678901234567.89", "1", QStringLiteral("数量") + beyond, "编辑框_数量"},
        {"1", "99999999999999999999.99", QStringLiteral("单价") + beyond, "编辑框_单价"},
        {"1", "1234567890123.4567", QStringLiteral("单价") + beyond, "编辑框_单价"},
        // Each figure fits, their product does not.
        {"123456789012345", "1.5", QStringLiteral("金额") + beyond, "编辑框_数量"},
        // The amount fits a line but not the strip's capitals (13 whole digits).
        {"1", "10000000000000", QStringLiteral("金额合计超出范围（最多9999999999999.99），请重新输入!"), "编辑框_数量"},
        {"1", "9999999999999.99", QString(), nullptr},
        {"9223372036854775807", "0", QStringLiteral("数量合计") + beyond, "编辑框_数量"},
        {"123456789012345", "0", QString(), nullptr},
    };
    sales::SaleEntryWindow* entry = openSaleEntry();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " at " + c.price);
        messages.boxes.clear();
        // All lines are deleted each time, so the totals hold only this case's line.
        entry->deleteAllLines();
        // A stock of 9223372036854775807 keeps the stock check out of every case, and the stored
        // price of 1 is overwritten by the typed one.
        sales::LineEditWindow* editor = openEditor(goods("9223372036854775807", "1"), entry);
        clearAndType(box(editor, "编辑框_单价"), QString::fromUtf8(c.price));
        typeInto(box(editor, "编辑框_数量"), QString::fromUtf8(c.quantity));
        confirm(editor);
        settle();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.boxes.isEmpty());
            // An accepted case adds exactly one line and raises no box.
            EXPECT_EQ(lineList(entry)->rowCount(), 1);
            continue;
        }
        EXPECT_EQ(messages.boxes, QList<Box>{refusal(c.message)});
        // A refused case adds no line and keeps the editor open for the next input.
        EXPECT_EQ(lineList(entry)->rowCount(), 0);
        EXPECT_EQ(focused(), box(editor, c.focusBox));
        editor->close();
    }
}

} // namespace
