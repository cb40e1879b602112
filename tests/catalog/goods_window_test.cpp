// The goods catalogue: listing by stock, search, add, modify, delete with its stock check, the
// delete right, stock-in and the category window, and the menu entry that opens it.

#include "support/fixtures.h"

#include "goods_test_helpers.h"

#include "catalog/category_window.h"
#include "app/main_window.h"
#include "catalog/goods_window.h"
#include "catalog/stock_in_window.h"
#include "ui/multi_column_list.h"
#include "ui/window_loader.h"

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

// Entries of the delivered dictionary.
const QString Food = QStringLiteral("9"), Drinks = QStringLiteral("10"), Household = QStringLiteral("11");
// Size entries of the dictionary, shown as 标准, 大号 and 小号.
const QString Standard = QStringLiteral("12"), Large = QStringLiteral("21"), Small = QStringLiteral("29");
// Unit entries, shown as 个, 箱 and 瓶.
const QString Piece = QStringLiteral("4"), Box = QStringLiteral("6"), Bottle = QStringLiteral("7");

// Tests seed goods and stock movements with SQL before open(), so the window's first listing
// already holds them. The window lives in a unique_ptr: close() destroys it and a later open()
// builds a new one, which the reopening tests need.
class GoodsWindowTest : public AppTest {
protected:
    catalog::GoodsWindow* open()
    {
        window = std::make_unique<catalog::GoodsWindow>(context, nullptr);
        window->show();
        return window.get();
    }
    void close() { window.reset(); }

    // A goods row as the window would store it; gives its id.
    QString addGoods(const QString& name, const QString& category = Food, const QString& code = QStringLiteral("690"),
                     const QString& size = Standard, const QString& unit = Piece, const QString& remark = {})
    {
        // Inserted without going through the window, so no log row is written. The value list puts
        // size before barcode to match the column order, although the parameters take the barcode
        // first.
        EXPECT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into 商品列表(name,分类,规格,条形码,单位,备注) values (?,?,?,?,?,?)"),
            {name, category, size, code, unit, remark})));
        // The newest row has the largest id, which is the id of the row just inserted.
        return scalar(QStringLiteral("select max(id) from 商品列表"));
    }
    // Adds one stock movement with unit price 2; kind defaults to 0. The listing sums quantities,
    // so movements of 240 and -24 give a stock of 216 and a value of 432.
    void addMovement(const QString& goodsId, const QString& quantity, const QString& kind = QStringLiteral("0"))
    {
        ASSERT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into 库存(商品id,供应商,规格,单位,数量,单价,入库时间,过期时间,类型) "
                           "values (?,'0','0','0',?,'2',datetime('now'),'',?)"),
            {goodsId, quantity, kind})));
    }

    // Controls are looked up by object name in the window that is open now.
    template <class T> T* find(const char* name) { return control<T>(window.get(), name); }
    ui::MultiColumnList* list() { return find<ui::MultiColumnList>("超级列表框EX1"); }
    QLineEdit* name() { return find<QLineEdit>("编辑框_名称"); }
    QLineEdit* code() { return find<QLineEdit>("编辑框_条形码"); }
    QComboBox* category() { return find<QComboBox>("组合框_分类"); }
    QComboBox* size() { return find<QComboBox>("组合框_规格"); }
    QComboBox* unit() { return find<QComboBox>("组合框_单位"); }
    QPlainTextEdit* remark() { return find<QPlainTextEdit>("编辑框_备注"); }
    // Reads 第x页/共y页/共z条, that is the page, the page count and the goods count.
    QString pageLabel() { return find<QLabel>("标签_总数")->text(); }
    QString pageNumber() { return find<QLabel>("标签_当前")->text(); }
    void press(const char* button) { click(find<QPushButton>(button)); }
    void mode(const char* radio) { click(find<QRadioButton>(radio)); }

    // Combos are chosen by text, and an empty text chooses none. The remark is a QPlainTextEdit,
    // so it is cleared and then typed into.
    void fill(const QString& goodsName, const QString& cat, const QString& sz, const QString& barcode,
              const QString& un, const QString& note)
    {
        clearAndType(name(), goodsName);
        choose(category(), cat);
        choose(size(), sz);
        clearAndType(code(), barcode);
        choose(unit(), un);
        remark()->clear();
        typeInto(remark(), note);
    }
    // Rows count from 1; the result is 0, with a test failure, when the id is not listed.
    int rowOf(const QString& id) { return testing_support::rowOf(list(), id); }
    void select(const QString& id) { releaseOnRow(list(), rowOf(id)); }

    QStringList listedIds() { return testing_support::listedIdTexts(list()); }
    QList<QStringList> goodsRows()
    {
        return rows(QStringLiteral("select id,name,分类,规格,条形码,单位,备注 from 商品列表 order by id"));
    }
    // Column 7 holds the stock.
    QString stockCell(const QString& id) { return list()->cell(rowOf(id), 7); }

    std::unique_ptr<catalog::GoodsWindow> window;
};

// With an empty table the page label reads page 0 of 0 with 0 goods, and each lookup lists its
// entries with none chosen.
TEST_F(GoodsWindowTest, OpensWithTenColumnsAddModeAndNoLookupChosen)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("商品管理"));
    expectHeaderShowsDeclaredColumns(*window);

    expectItemsNoneChosen(category(), {"食品", "饮料", "日用品"});
    expectItemsNoneChosen(size(), {"标准", "大号", "小号"});
    expectItemsNoneChosen(unit(), {"个", "件", "箱", "瓶", "千克"});
    EXPECT_TRUE(find<QRadioButton>("单选框_新增会员")->isChecked());
    EXPECT_EQ(find<QRadioButton>("单选框_新增会员")->text(), QStringLiteral("新增商品"));
    EXPECT_EQ(find<QRadioButton>("单选框_修改会员")->text(), QStringLiteral("修改商品"));
    EXPECT_TRUE(find<QPushButton>("按钮_删除")->isVisible()) << "the super user deletes";
    EXPECT_EQ(pageLabel(), QStringLiteral("第0页/共0页/共0条"));
    EXPECT_EQ(pageNumber(), QStringLiteral("0"));
}

TEST_F(GoodsWindowTest, ListsEachGoodsWithItsStockLargestFirst)
{
    const QString noodles = addGoods(QStringLiteral("红烧牛肉面"), Food, QStringLiteral("6920152400012"), Standard,
                                     Box, QStringLiteral("整箱"));
    const QString water = addGoods(QStringLiteral("矿泉水"), Drinks, QStringLiteral("6921168509256"), Small, Bottle);
    // Category, size and unit stored as 0 show as empty cells.
    const QString tissue = addGoods(QStringLiteral("抽纸"), QStringLiteral("0"), QStringLiteral("6901236"),
                                    QStringLiteral("0"), QStringLiteral("0"));
    addMovement(noodles, QStringLiteral("20"));
    addMovement(water, QStringLiteral("240"));
    // A kind 1 movement of -24 still counts: 240 - 24 = 216 for the water, which lists above the
    // noodles' 20 and the tissue's 0.
    addMovement(water, QStringLiteral("-24"), QStringLiteral("1"));
    open();
    EXPECT_EQ(listCells(list()),
              (QList<QStringList>{
                  {water, "矿泉水", "饮料", "小号", "6921168509256", "瓶", "216", "2", "432", ""},
                  {noodles, "红烧牛肉面", "食品", "标准", "6920152400012", "箱", "20", "2", "40", "整箱"},
                  // Entries stored as "0" show no name.
                  {tissue, "抽纸", "", "", "6901236", "", "0", "0", "0", ""},
              }));
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共3条"));
    EXPECT_EQ(pageNumber(), QStringLiteral("1"));
}

// The page counts asserted across these tests fit eleven rows a page, so 23 goods make pages of
// 11, 11 and 1. The three pages joined must equal the expected order exactly, so no goods is
// skipped or shown twice.
TEST_F(GoodsWindowTest, GoodsOfEqualStockPageNewestFirstWithoutRepeats)
{
    // 23 goods, all but two without stock: the order among equal stocks must hold from one
    // page statement to the next.
    QStringList ids;
    for (int i = 1; i <= 23; ++i)
        ids << addGoods(QStringLiteral("商品%1").arg(i));
    addMovement(ids[4], QStringLiteral("3"));
    addMovement(ids[9], QStringLiteral("3"));
    open();
    QStringList seen;
    seen << listedIds();
    press("按钮_下");
    seen << listedIds();
    press("按钮_下");
    seen << listedIds();
    EXPECT_EQ(pageLabel(), QStringLiteral("第3页/共3页/共23条"));

    // The two goods with stock 3 come first, newer first, then all the rest, newest first.
    QStringList expected{ids[9], ids[4]};
    for (int i = 22; i >= 0; --i)
        if (i != 9 && i != 4)
            expected << ids[i];
    EXPECT_EQ(seen, expected);
}

// Each case fills the panel and presses OK. It then checks the stored row, that the list already
// holds the new goods when the box appears, and the log text.
TEST_F(GoodsWindowTest, AddStoresTheGoodsWithoutBlanksAndLogsItAsTyped)
{
    struct Case {
        const char* name;
        const char* category;  // "" for none chosen
        const char* size;
        const char* code;
        const char* unit;
        const char* remark;
        QStringList stored;    // name, 分类, 规格, 条形码, 单位, 备注
        const char* log;
    };
    const Case cases[] = {
        {"红烧牛肉面", "食品", "标准", "6920152400012", "箱", "整箱24袋",
         {"红烧牛肉面", "9", "12", "6920152400012", "6", "整箱24袋"},
         "操作了,用户商品,商品名称:红烧牛肉面,分类:食品,条形码为：6920152400012的商品信息！"},
        // Half- and full-width blanks leave name and barcode; the note keeps them.
        {" 矿泉\u3000水 ", "饮料", "小号", " 692 1168\u3000", "瓶", " 冷 藏 ",
         {"矿泉水", "10", "29", "6921168", "7", " 冷 藏 "},
         "操作了,用户商品,商品名称: 矿泉\u3000水 ,分类:饮料,条形码为： 692 1168\u3000的商品信息！"},
        // No lookup chosen stores "0" in each.
        {"散装瓜子", "", "", "200001", "", "",
         {"散装瓜子", "0", "0", "200001", "0", ""},
         "操作了,用户商品,商品名称:散装瓜子,分类:,条形码为：200001的商品信息！"},
        {"它's", "日用品", "", "a'b", "个", "引号'照存",
         {"它's", "11", "0", "a'b", "4", "引号'照存"},
         "操作了,用户商品,商品名称:它's,分类:日用品,条形码为：a'b的商品信息！"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        fill(QString::fromUtf8(c.name), QString::fromUtf8(c.category), QString::fromUtf8(c.size),
             QString::fromUtf8(c.code), QString::fromUtf8(c.unit), QString::fromUtf8(c.remark));
        // The list already holds the new goods when the success box shows.
        QString newId = QStringLiteral("<none>");
        QStringList listedAtBox;
        // Runs as the box is shown, catching the new id and the listed ids at that moment.
        messages.onBox = [&](const testing_support::Box&) {
            newId = scalar(QStringLiteral("select max(id) from 商品列表"));
            listedAtBox = listedIds();
        };
        press("按钮_确定");
        // Cleared so that later boxes do not overwrite the captured values.
        messages.onBox = nullptr;
        expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), QStringLiteral("关闭"));
        // Lookups are stored as entry ids, for example 食品 9, 标准 12 and 箱 6. Blanks are removed
        // from the stored name and barcode, while the log text keeps them as typed.
        EXPECT_EQ(goodsRows().last(), QStringList{newId} + c.stored);
        EXPECT_TRUE(listedAtBox.contains(newId));
        // This window logs the user as 超级管理员.
        EXPECT_EQ(logRows().last(), (QStringList{QStringLiteral("超级管理员"), QString::fromUtf8(c.log)}));
        // The panel keeps what was typed.
        EXPECT_EQ(name()->text(), QString::fromUtf8(c.name));
    }
    // Each add writes one log row: four cases give four rows.
    EXPECT_EQ(logRows().size(), 4);
}

// A blank field means nothing, spaces or U+3000. Both modes refuse such a field with the same box
// and write nothing.
TEST_F(GoodsWindowTest, EmptyOrBlankNameOrBarcodeIsRefusedInEitherMode)
{
    const QString id = addGoods(QStringLiteral("矿泉水"));
    open();
    const struct {
        const char* mode;
        const char* name;
        const char* code;
    } cases[] = {
        {"单选框_新增会员", "", "690"},         {"单选框_新增会员", "矿泉水", ""},
        {"单选框_新增会员", "  \u3000", "690"},  {"单选框_新增会员", "矿泉水", "\u3000 "},
        {"单选框_修改会员", "", "690"},         {"单选框_修改会员", " ", "690"},
        {"单选框_修改会员", "矿泉水", "  "},
    };
    const QList<QStringList> before = goodsRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " [" + c.name + "] [" + c.code + "]");
        // A row is selected every time, so a modify case fails because of the blank field and not
        // for want of a row.
        select(id);
        mode(c.mode);
        messages.boxes.clear();
        clearAndType(name(), QString::fromUtf8(c.name));
        clearAndType(code(), QString::fromUtf8(c.code));
        press("按钮_确定");
        expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("请输入重要，如名称，条形码，等内容！"),
                         QStringLiteral("关闭"));
    }
    EXPECT_EQ(goodsRows(), before);
    EXPECT_TRUE(logRows().isEmpty());
}

// Ticking modify with no row selected warns and leaves neither radio ticked. OK then refuses for
// want of a mode. A modify whose row selection was cleared before OK is refused as well.
TEST_F(GoodsWindowTest, ModifyWithoutARowUnticksAndThenRefusesToWrite)
{
    addGoods(QStringLiteral("矿泉水"));
    open();
    mode("单选框_修改会员");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要修改的记录！"), QStringLiteral("关闭"));
    EXPECT_FALSE(find<QRadioButton>("单选框_新增会员")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("单选框_修改会员")->isChecked());

    // Neither mode ticked: nothing to write, and the operator is told so.
    messages.boxes.clear();
    clearAndType(name(), QStringLiteral("新商品"));
    clearAndType(code(), QStringLiteral("123"));
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选择新增或修改！"), QStringLiteral("关闭"));

    // Modify ticked while a row was selected, then the selection lost: the modify is refused.
    releaseOnRow(list(), 1);
    mode("单选框_修改会员");
    // The selection is checked again when OK is pressed, not only when modify is ticked.
    list()->clearSelection();
    messages.boxes.clear();
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要修改的记录！"), QStringLiteral("关闭"));
    EXPECT_EQ(goodsRows().size(), 1);
    EXPECT_EQ(goodsRows().first()[1], QStringLiteral("矿泉水"));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(GoodsWindowTest, RowIsCopiedOnReleaseAndOnTheModifyRadioOnlyInModifyMode)
{
    addGoods(QStringLiteral("红烧牛肉面"), Food, QStringLiteral("6920152400012"), Large, Box, QStringLiteral("整箱"));
    const QString plain = addGoods(QStringLiteral("抽纸"), QStringLiteral("0"), QStringLiteral("6901"),
                                   QStringLiteral("0"), QStringLiteral("0"));
    open();
    // Add mode: a release or a double click copies nothing.
    releaseOnRow(list(), rowOf(QStringLiteral("1")));
    doubleClickRow(list(), rowOf(QStringLiteral("1")));
    EXPECT_EQ(name()->text(), QString());
    EXPECT_EQ(category()->currentIndex(), -1);

    // The modify radio copies the selected row; lookups are chosen by their text.
    mode("单选框_修改会员");
    EXPECT_EQ(name()->text(), QStringLiteral("红烧牛肉面"));
    EXPECT_EQ(category()->currentText(), QStringLiteral("食品"));
    EXPECT_EQ(size()->currentText(), QStringLiteral("大号"));
    EXPECT_EQ(code()->text(), QStringLiteral("6920152400012"));
    EXPECT_EQ(unit()->currentText(), QStringLiteral("箱"));
    EXPECT_EQ(remark()->toPlainText(), QStringLiteral("整箱"));

    // A row whose entries have no name leaves the combos as they were.
    select(plain);
    EXPECT_EQ(name()->text(), QStringLiteral("抽纸"));
    EXPECT_EQ(code()->text(), QStringLiteral("6901"));
    EXPECT_EQ(category()->currentText(), QStringLiteral("食品"));
    EXPECT_EQ(size()->currentText(), QStringLiteral("大号"));
    EXPECT_EQ(unit()->currentText(), QStringLiteral("箱"));
    EXPECT_EQ(remark()->toPlainText(), QString());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

// Unlike an add, a modify stores name, barcode and remark with their blanks. The log names the
// row's old name and barcode, 矿泉水 and 692.
TEST_F(GoodsWindowTest, ModifyStoresTheFieldsAsTypedAndLogsTheRowAsItWas)
{
    const QString id = addGoods(QStringLiteral("矿泉水"), Drinks, QStringLiteral("692"), Small, Bottle,
                                QStringLiteral("旧"));
    const QString other = addGoods(QStringLiteral("抽纸"), Household, QStringLiteral("6901"));
    addMovement(other, QStringLiteral("5"));
    open();
    select(id);
    mode("单选框_修改会员");
    clearAndType(name(), QStringLiteral(" 矿泉水 550ml\u3000"));
    choose(category(), QStringLiteral("食品"));
    choose(size(), QStringLiteral("标准"));
    clearAndType(code(), QStringLiteral(" 6921168 "));
    choose(unit(), QStringLiteral("箱"));
    remark()->clear();
    typeInto(remark(), QStringLiteral("整箱 "));
    messages.boxes.clear();
    QString nameAtBox;
    // Captured as the box shows, so it proves the list already carries the new name by then.
    messages.onBox = [&](const testing_support::Box&) { nameAtBox = list()->cell(rowOf(id), 2); };
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), QStringLiteral("关闭"));
    EXPECT_EQ(nameAtBox, QStringLiteral(" 矿泉水 550ml\u3000")) << "relisted before the box";
    // The other goods keeps its row. Its 12 and 4 are addGoods' defaults, Standard and Piece.
    EXPECT_EQ(goodsRows(),
              (QList<QStringList>{{id, " 矿泉水 550ml\u3000", "9", "12", " 6921168 ", "6", "整箱 "},
                                  {other, "抽纸", "11", "12", "6901", "4", ""}}));
    EXPECT_EQ(logRows(),
              (QList<QStringList>{{"超级管理员", "操作了,修改用户,ID：" + id + "，矿泉水,商品名称：矿泉水,条形码：692的用户信息！"}}));
    // Relisted from the start: largest stock first.
    EXPECT_EQ(listedIds(), (QStringList{other, id}));
}

// The stock is summed from the movements when delete is pressed. As the cases show, goods are kept
// from a stock of 1 - 1e-7 upward: 0.9999999 is kept, 0.9999998 is deleted. A negative, zero or
// missing stock lets the delete go ahead.
TEST_F(GoodsWindowTest, DeleteReadsTheStockNowAndKeepsGoodsOfOneOrMore)
{
    struct Case {
        QStringList movements;
        bool kept;
    };
    const Case cases[] = {
        {{"1"}, true},
        {{"2.5"}, true},
        {{"0.99999995"}, true},   // within 1e-7 of 1
        {{"0.9999999"}, true},    // exactly 1e-7 below
        // The same sum in two movements: added in binary floating point it falls a hair short.
        {{"0.0001994", "0.9998005"}, true},
        {{"0.3", "0.7"}, true},   // summed exactly: 1
        {{"0.9999998"}, false},
        {{"0"}, false},
        {{"0.5"}, false},
        {{"-3"}, false},
        {{"5", "-5.5"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movements.join(QLatin1Char(',')).toStdString());
        // The barcode joins the quantities, so each case's goods differs from the others.
        const QString id = addGoods(QStringLiteral("商品") + c.movements.join(QLatin1Char('_')),
                                    Food, QStringLiteral("B") + c.movements.join(QString()));
        for (const QString& q : c.movements)
            addMovement(id, q);
        // Ids are the largest plus one: a goods after this one keeps the next case from taking
        // the deleted goods' id, and with it the movements a delete leaves.
        addGoods(QStringLiteral("隔开"));
        // Read before the delete: the movement count checks that movements survive, and the name
        // and barcode build the expected log text.
        const QString movements = scalar(QStringLiteral("select count(*) from 库存 where 商品id=?"), {id});
        const QString barcode = scalar(QStringLiteral("select 条形码 from 商品列表 where id=?"), {id});
        const QString goodsName = scalar(QStringLiteral("select name from 商品列表 where id=?"), {id});
        open();
        select(id);
        messages.boxes.clear();
        // Log rows build up across cases, so only their growth is compared.
        const int logsBefore = int(logRows().size());
        press("按钮_删除");
        if (c.kept) {
            expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("您选中的该商品尚有库存!"),
                             QStringLiteral("关闭"));
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from 商品列表 where id=?"), {id}), QStringLiteral("1"));
            EXPECT_EQ(logRows().size(), logsBefore);
        } else {
            // A deleted goods shows the confirmation box and no success box.
            EXPECT_EQ(messages.boxes, QList<testing_support::Box>{testing_support::Box::kit("告警 :", "删除后不可返回！是否继续。", {"确认", "取消"})})
                << "only the confirmation";
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from 商品列表 where id=?"), {id}), QStringLiteral("0"));
            EXPECT_FALSE(listedIds().contains(id));
            EXPECT_EQ(logRows().last(),
                      (QStringList{"超级管理员", "操作了,删除用户,ID：" + id + "，" + goodsName + ",条形码：" + barcode
                                                   + "的商品信息！"}));
            // The movements stay.
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from 库存 where 商品id=?"), {id}), movements);
        }
        // The window is destroyed here, so the next case opens a new one on its own data.
        close();
        // The next case lists on one page.
        exec(QStringLiteral("delete from 商品列表 where id < (select max(id) from 商品列表)"));
    }
}

// The stock cell still shows 0, yet delete reads the stock from the database when pressed and
// finds 12.
TEST_F(GoodsWindowTest, DeleteCountsAStockInTheListHasNotShownYet)
{
    const QString id = addGoods(QStringLiteral("矿泉水"));
    open();
    select(id);
    ASSERT_EQ(stockCell(id), QStringLiteral("0"));
    addMovement(id, QStringLiteral("12"));  // a stock-in since the list was filled
    press("按钮_删除");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("您选中的该商品尚有库存!"), QStringLiteral("关闭"));
    EXPECT_EQ(goodsRows().size(), 1);
}

TEST_F(GoodsWindowTest, DeleteWhenTheStockCannotBeReadKeepsTheGoods)
{
    const QString id = addGoods(QStringLiteral("矿泉水"));
    addMovement(id, QStringLiteral("12"));
    open();
    select(id);
    // The table keeping the goods' stock is gone from under the window: its stock cannot be
    // read.
    exec(QStringLiteral("alter table 商品库存 rename to 商品库存旧"));
    press("按钮_删除");
    // The stock cannot be read from 商品库存, so the box shows 失败： 1 and nothing is deleted or logged.
    EXPECT_EQ(messages.boxes, QList<testing_support::Box>{testing_support::Box::kit("告警 :NO", "失败： 1")});
    EXPECT_EQ(goodsRows().size(), 1);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(GoodsWindowTest, DeleteWithoutARowOrNotConfirmedChangesNothing)
{
    const QString id = addGoods(QStringLiteral("矿泉水"));
    open();
    // Without a selected row, delete warns before asking anything.
    press("按钮_删除");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要删除的记录！"), QStringLiteral("关闭"));

    // Neither answer goes on with the delete: each time only the question is shown, and the goods
    // stays.
    for (int answer : {2, 0}) {
        messages.boxes.clear();
        messages.kitAnswers = {answer};
        select(id);
        press("按钮_删除");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("删除后不可返回！是否继续。")});
    }
    EXPECT_EQ(goodsRows().size(), 1);
    EXPECT_TRUE(logRows().isEmpty());
}

// A non-super account sees no delete button. Calling deleteGoods directly is still refused, so the
// right is checked inside the method as well as by hiding the button.
TEST_F(GoodsWindowTest, OnlyTheSuperUserSeesAndUsesTheDeleteButton)
{
    // The clerk account gets rights 1 to 7 and the type 收银员.
    exec(QStringLiteral("insert into admin(帐号,password,quanxian,姓名,类型) "
                        "values ('clerk','','1,2,3,4,5,6,7','店员','收银员')"));
    const QString id = addGoods(QStringLiteral("矿泉水"));
    signInAs(QStringLiteral("clerk"));
    open();
    EXPECT_FALSE(find<QPushButton>("按钮_删除")->isVisible());
    select(id);
    window->deleteGoods();
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("只有超级管理员可以删除商品！"),
                     QStringLiteral("关闭"));
    EXPECT_EQ(goodsRows().size(), 1);
    EXPECT_TRUE(logRows().isEmpty());
    close();

    signInAs(QStringLiteral("admin"));
    open();
    EXPECT_TRUE(find<QPushButton>("按钮_删除")->isVisible());
}

// Search takes the first case in this order that the filled fields fit: name, barcode and category
// together; name and barcode; name alone; barcode alone; category alone. With every field empty it
// lists each goods whose category has a name, leaving out the one stored as 0.
TEST_F(GoodsWindowTest, SearchTakesTheFirstCaseTheFilledFieldsFit)
{
    const QString cola = addGoods(QStringLiteral("可口可乐"), Drinks, QStringLiteral("6928804"));
    const QString colaFood = addGoods(QStringLiteral("可乐鸡翅"), Food, QStringLiteral("2000011"));
    const QString water = addGoods(QStringLiteral("矿泉水"), Drinks, QStringLiteral("6921168"));
    const QString tissue = addGoods(QStringLiteral("抽纸"), Household, QStringLiteral("6901"));
    const QString loose = addGoods(QStringLiteral("散装可乐"), QStringLiteral("0"), QStringLiteral("6929"));
    const QString quoted = addGoods(QStringLiteral("它's"), Household, QStringLiteral("a_b"));
    struct Case {
        const char* name;
        const char* code;
        const char* category;
        QStringList found;  // newest first: all stocks are 0
    };
    // Names match anywhere in the text: 可乐 finds 散装可乐, and s finds 它's.
    const Case cases[] = {
        {"可乐", "", "", {loose, colaFood, cola}},
        // Name and category without a barcode: the name alone.
        {"可乐", "", "饮料", {loose, colaFood, cola}},
        {"", "692", "", {loose, water, cola}},
        {"", "692", "食品", {loose, water, cola}},
        {"", "", "饮料", {water, cola}},
        // All empty: every goods with a category name.
        {"", "", "", {quoted, tissue, water, colaFood, cola}},
        {"可乐", "692", "", {loose, cola}},
        {"可乐", "692", "饮料", {cola}},
        {"可乐", "200", "食品", {colaFood}},
        {"s", "", "", {quoted}},
        {"'", "", "", {quoted}},
        {"", "_", "", {quoted}},  // "_" is found as typed, not as a wildcard
        {"没有", "", "", {}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.name + "] [" + c.code + "] [" + c.category + "]");
        clearAndType(name(), QString::fromUtf8(c.name));
        clearAndType(code(), QString::fromUtf8(c.code));
        choose(category(), QString::fromUtf8(c.category));
        press("按钮_搜索");
        EXPECT_EQ(listedIds(), c.found);
    }
    // Searches show no box, even when nothing is found.
    EXPECT_TRUE(messages.boxes.isEmpty());
}

// Searching from page 3 of 30 goods leaves the result on its last page, 2 of 2 for the 15 names
// with 水. Page 1 then starts with the newest of them, 30号水.
TEST_F(GoodsWindowTest, SearchKeepsThePageAndPagesThroughTheResult)
{
    for (int i = 1; i <= 30; ++i)
        addGoods(QStringLiteral("%1号%2").arg(i).arg(i % 2 ? QStringLiteral("面") : QStringLiteral("水")));
    open();
    press("按钮_尾");
    ASSERT_EQ(pageLabel(), QStringLiteral("第3页/共3页/共30条"));
    clearAndType(name(), QStringLiteral("水"));
    press("按钮_搜索");
    EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共2页/共15条"));
    press("按钮_首");
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共2页/共15条"));
    EXPECT_EQ(list()->cell(1, 2), QStringLiteral("30号水"));
}

TEST_F(GoodsWindowTest, AddAndDeleteRelistOnTheirOwnQueries)
{
    QStringList ids;
    for (int i = 1; i <= 11; ++i)
        ids << addGoods(QStringLiteral("商品%1").arg(i));
    open();
    ASSERT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共11条"));

    // A search is shown; the add relists every goods.
    clearAndType(name(), QStringLiteral("商品1"));
    press("按钮_搜索");
    ASSERT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共3条"));
    clearAndType(name(), QStringLiteral("商品12"));
    clearAndType(code(), QStringLiteral("12"));
    // The add lists every goods again rather than the search: 12 goods on two pages, back on page
    // 1.
    press("按钮_确定");
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共2页/共12条"));
    EXPECT_EQ(pageNumber(), QStringLiteral("1"));
    press("按钮_尾");
    // Page 2 holds only the oldest goods, because equal stocks list newest first.
    EXPECT_EQ(listedIds(), QStringList{ids.first()});

    // Deleting the last page's only row relists the current query on its new last page.
    select(ids.first());
    press("按钮_删除");
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共11条"));
    EXPECT_EQ(pageNumber(), QStringLiteral("1"));

    // After a search the delete lists the search again.
    clearAndType(name(), QStringLiteral("商品1"));
    clearAndType(code(), QString());
    // 商品1 has been deleted, so the search finds 商品10, 商品11 and 商品12.
    press("按钮_搜索");
    ASSERT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共3条"));
    select(ids[9]);
    // Deleting 商品10 runs the search again, leaving two results.
    press("按钮_删除");
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共2条"));
}

// Log inserts are made to fail. Add, modify and delete each show the failure text, with delete
// asking first, and the goods table and list end as they began.
TEST_F(GoodsWindowTest, FailedChangeIsRolledBackAndShowsTheCode)
{
    const QString id = addGoods(QStringLiteral("矿泉水"));
    open();
    breakLogInserts();
    const QList<QStringList> before = goodsRows();

    clearAndType(name(), QStringLiteral("新商品"));
    clearAndType(code(), QStringLiteral("1"));
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("告警 :NO"), QStringLiteral("失败： 19"), QStringLiteral("关闭"));

    select(id);
    mode("单选框_修改会员");
    messages.boxes.clear();
    clearAndType(name(), QStringLiteral("改名"));
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("告警 :NO"), QStringLiteral("失败： 19"), QStringLiteral("关闭"));

    messages.boxes.clear();
    press("按钮_删除");
    EXPECT_EQ(messages.texts(), (QStringList{"删除后不可返回！是否继续。", "失败： 19"}));
    EXPECT_EQ(goodsRows(), before);
    EXPECT_EQ(listedIds(), QStringList{id});
}

// The box here is a plain one, not a kit box, and no stock-in window is loaded.
TEST_F(GoodsWindowTest, StockInNeedsASelectedGoods)
{
    addGoods(QStringLiteral("矿泉水"));
    open();
    press("按钮_商品入库");
    EXPECT_EQ(messages.boxes, QList<testing_support::Box>{testing_support::Box::plain("警告！", "请选择需要入库的商铺！")});
    EXPECT_FALSE(ui::isLoaded<catalog::StockInWindow>());
}

// The stock-in window opens modally over the goods window, with only the selected goods in its
// combo, and 24 at 1.5 is stored. The goods list is refreshed only at the next listing, when the
// water's 24 puts it above the tissue's 3.
TEST_F(GoodsWindowTest, StockInOpensModallyForTheGoodsAndTheStockShowsAtTheNextListing)
{
    const QString water = addGoods(QStringLiteral("矿泉水"));
    const QString tissue = addGoods(QStringLiteral("抽纸"));
    addMovement(tissue, QStringLiteral("3"));
    open();
    select(water);
    withModal([&] { press("按钮_商品入库"); },
              [&](QWidget* modal) {
                  EXPECT_EQ(modal->objectName(), QStringLiteral("StockInWindow"));
                  EXPECT_EQ(modal->parentWidget(), window.get());
                  auto* goods = control<QComboBox>(modal, "组合框_商品");
                  EXPECT_EQ(goods->count(), 1);
                  EXPECT_EQ(goods->currentText(), QStringLiteral("矿泉水"));
                  EXPECT_EQ(control<ui::MultiColumnList>(modal, "超级列表框EX1")->rowCount(), 0);
                  clearAndType(control<QLineEdit>(modal, "编辑框_数量"), QStringLiteral("24"));
                  clearAndType(control<QLineEdit>(modal, "编辑框_单价"), QStringLiteral("1.5"));
                  click(control<QPushButton>(modal, "按钮_确定入库"));
                  modal->close();
              });
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("操作成功！")});
    // Not relisted when the stock-in window closes...
    EXPECT_EQ(stockCell(water), QStringLiteral("0"));
    EXPECT_EQ(listedIds(), (QStringList{tissue, water}));
    // ...but at the next listing.
    press("按钮_首");
    EXPECT_EQ(stockCell(water), QStringLiteral("24"));
    EXPECT_EQ(listedIds(), (QStringList{water, tissue}));
}

// Each plus button opens the category window modally, where row 0 (单位) or row 2 (规格) is chosen and
// an entry added. The entry name ends with the button's last four characters, so 按钮_单位增加 gives
// 新条目单位增加.
TEST_F(GoodsWindowTest, PlusButtonsOpenTheCategoryWindowWhoseNewEntryShowsAtTheNextOpening)
{
    open();
    for (const char* button : {"按钮_单位增加", "按钮_规格增加"}) {
        SCOPED_TRACE(button);
        const QString entry = QStringLiteral("新条目") + QString::fromUtf8(button).right(4);
        withModal([&] { press(button); },
                  [&](QWidget* modal) {
                      EXPECT_EQ(modal->objectName(), QStringLiteral("CategoryWindow"));
                      EXPECT_EQ(modal->parentWidget(), window.get());
                      auto* groups = control<QListWidget>(modal, "列表框EX1");
                      groups->setCurrentRow(QString::fromUtf8(button) == QStringLiteral("按钮_单位增加") ? 0 : 2);
                      clearAndType(control<QLineEdit>(modal, "编辑框_名称"), entry);
                      click(control<QPushButton>(modal, "按钮_确定"));
                      modal->close();
                  });
    }
    // The combos are filled when the window opens, so the new entries appear only in a new window,
    // still with none chosen.
    EXPECT_EQ(unit()->findText(QStringLiteral("新条目单位增加")), -1) << "not refilled while open";
    EXPECT_EQ(size()->findText(QStringLiteral("新条目规格增加")), -1);
    close();
    open();
    EXPECT_GE(unit()->findText(QStringLiteral("新条目单位增加")), 0);
    EXPECT_GE(size()->findText(QStringLiteral("新条目规格增加")), 0);
    EXPECT_EQ(unit()->currentIndex(), -1);
}

// The page reached outlasts the window: a new window opens on page 3 of 25 goods.
TEST_F(GoodsWindowTest, ReopenedWindowStartsOnItsLastPage)
{
    for (int i = 1; i <= 25; ++i)
        addGoods(QStringLiteral("商品%1").arg(i));
    open();
    press("按钮_下");
    press("按钮_下");
    ASSERT_EQ(pageLabel(), QStringLiteral("第3页/共3页/共25条"));
    close();
    open();
    EXPECT_EQ(pageLabel(), QStringLiteral("第3页/共3页/共25条"));
}

// This fixture adds no helpers; each test builds its own main window.
class GoodsMenuTest : public AppTest {};

// Two clicks on the menu item must leave exactly one visible goods window, a non-modal child of
// the main window.
TEST_F(GoodsMenuTest, MenuEntryOpensTheGoodsWindowBesideTheMainWindowOnce)
{
    auto* main = new app::MainWindow(context);
    // Deleted on close, so main->close() frees it together with the goods window parented to it.
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->buildFunctionMenu();
    main->show();
    auto* menu = control<QListWidget>(main, "列表框EX1");
    // The menu text starts with a blank.
    ASSERT_EQ(menu->item(3)->text(), QStringLiteral(" 商品列表"));
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, Qt::NoModifier, menu->visualItemRect(menu->item(3)).center());
    settle();
    int open = 0;
    // Goods windows are counted by object name among the top-level widgets, where the goods window
    // appears even though it has a parent.
    for (QWidget* w : QApplication::topLevelWidgets())
        open += w->isVisible() && w->objectName() == QStringLiteral("GoodsWindow");
    EXPECT_EQ(open, 1);
    auto* goods = ui::loaded<catalog::GoodsWindow>();
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->parentWidget(), main);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "not modal";
    main->close();
}

} // namespace
