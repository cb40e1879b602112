// Stock-in: the movements of the goods chosen in the catalogue, receiving goods, changing and
// deleting a movement, the goods search, the numeric checks, and the stock the catalogue shows.

#include "support/fixtures.h"

#include "goods_test_helpers.h"

#include "catalog/goods_window.h"
#include "catalog/stock_in_window.h"
#include "ui/multi_column_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace testing_support;

namespace {

// The field check's refusal text, which both buttons show when goods, quantity or price is missing
// or blank; expectOnlyKitBox compares it whole, so it must match the window's text character for
// character.
const QString FieldsMissing = QStringLiteral("请输入重要，如悬着商品，数量，单价，等内容！");
const QString NotNumbers = QStringLiteral("数量和单价必须是数字！");
// The delete confirmation has two buttons; a test picks one by queuing an index in
// messages.kitAnswers. Answers 2 and 0 both keep the movement, and with nothing queued the delete
// goes ahead, as the delete test shows.
const Box DeleteQuestion = Box::kit("告警 :", "删除后不可返回！是否继续。", {"确认", "取消"});

// The constructor seeds three suppliers and two goods. Suppliers 1 and 3 share a name, so a test
// can tell a choice made by id from one made by text.
class StockInWindowTest : public AppTest {
protected:
    StockInWindowTest()
    {
        exec(QStringLiteral("insert into 供应商(id,name) values (1,'禾丰批发'),(2,'顺达商贸'),(3,'禾丰批发')"));
        water = addGoods(QStringLiteral("矿泉水"));
        cola = addGoods(QStringLiteral("可乐"));
    }

    // Fixed category, size, barcode and unit values. EXPECT_TRUE rather than ASSERT lets the
    // fixture finish even if the insert fails. The new id is read back as max(id), which holds
    // because no test deletes goods.
    QString addGoods(const QString& name)
    {
        EXPECT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into 商品列表(name,分类,规格,条形码,单位,备注) values (?,'10','12','690','7','')"),
            {name})));
        return scalar(QStringLiteral("select max(id) from 商品列表"));
    }
    // A movement with its own stamp; gives its id.
    QString addMovement(const QString& goodsId, const QString& quantity, const QString& kind = QStringLiteral("0"),
                        const QString& stamp = QStringLiteral("2017-10-09 02:00:00"),
                        const QString& supplier = QStringLiteral("1"), const QString& size = QStringLiteral("12"),
                        const QString& unit = QStringLiteral("7"))
    {
        // The price is always 1.5 and the expiry 2018-01-31. Only kind "1" gets a bill number. The
        // default supplier, size and unit show as 禾丰批发, 标准 and 瓶 in the list, and empty strings
        // show as empty cells.
        EXPECT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into 库存(商品id,供应商,规格,单位,数量,单价,入库时间,过期时间,类型,单据编号) "
                           "values (?,?,?,?,?,'1.5',?,'2018-01-31',?,?)"),
            {goodsId, supplier, size, unit, quantity, stamp, kind,
             kind == QStringLiteral("1") ? QStringLiteral("YH-2017109-1") : QString()})));
        return scalar(QStringLiteral("select max(id) from 库存"));
    }

    // The goods catalogue with one goods selected, as the stock-in window is opened from it.
    void openGoods(const QString& goodsId)
    {
        // The goods window gets no parent. Its list is scanned by 1-based row, and column 1 is
        // compared with the id. The ASSERT only returns from this helper, so the caller carries on
        // after a failed selection.
        goodsWindow = std::make_unique<catalog::GoodsWindow>(context, nullptr);
        goodsWindow->show();
        auto* goodsList = control<ui::MultiColumnList>(goodsWindow.get(), "超级列表框EX1");
        for (int r = 1; r <= goodsList->rowCount(); ++r)
            if (goodsList->cell(r, 1) == goodsId)
                goodsList->selectRow1(r);
        ASSERT_EQ(QString::number(goodsWindow->selectedGoods()->id), goodsId);
    }
    catalog::StockInWindow* open(const QString& goodsId = {})
    {
        if (!goodsId.isEmpty())
            openGoods(goodsId);
        // The goods window is passed twice. An empty id skips openGoods but still passes whatever
        // goodsWindow holds: null in a fresh fixture, or the earlier catalogue after a bare
        // window.reset(), as in the plus-button test.
        window = std::make_unique<catalog::StockInWindow>(context, goodsWindow.get(), goodsWindow.get());
        window->show();
        return window.get();
    }
    void close()
    {
        // The stock-in window goes first because it was built with pointers into the goods window.
        // The members are declared in the same order, so fixture destruction also frees window
        // before goodsWindow.
        window.reset();
        goodsWindow.reset();
    }

    // Widgets are looked up by the window's object names, so renaming a widget in the window
    // breaks these lookups.
    template <class T> T* find(const char* name) { return control<T>(window.get(), name); }
    ui::MultiColumnList* list() { return find<ui::MultiColumnList>("超级列表框EX1"); }
    QComboBox* goods() { return find<QComboBox>("组合框_商品"); }
    QComboBox* supplier() { return find<QComboBox>("组合框_供应商"); }
    QComboBox* size() { return find<QComboBox>("组合框_规格"); }
    QComboBox* unit() { return find<QComboBox>("组合框_单位"); }
    QLineEdit* quantity() { return find<QLineEdit>("编辑框_数量"); }
    QLineEdit* price() { return find<QLineEdit>("编辑框_单价"); }
    QLineEdit* expiry() { return find<QLineEdit>("编辑框_过期"); }
    // The label reads page / pages / count, e.g. 第1页/共2页/共12条 for twelve movements shown eleven to
    // a page.
    QString pageLabel() { return find<QLabel>("标签_总数")->text(); }
    void press(const char* button) { click(find<QPushButton>(button)); }
    void mode(const char* radio) { click(find<QRadioButton>(radio)); }
    // Gives the 1-based list row whose id cell matches. releaseOnRow takes that row number.
    int rowOf(const QString& id) { return testing_support::rowOf(list(), id); }
    QStringList listedIds() { return testing_support::listedIdTexts(list()); }
    // Columns in this order: 0 id, 1 goods id, 2 supplier, 3 size, 4 unit, 5 quantity, 6 price, 7
    // stamp, 8 expiry, 9 kind, 10 bill. Tests index them by these positions.
    QList<QStringList> movements()
    {
        return rows(QStringLiteral("select id,商品id,供应商,规格,单位,数量,单价,入库时间,过期时间,类型,单据编号 "
                                   "from 库存 order by id"));
    }
    // The stock the catalogue reads, as text, so 12.5 compares as "12.5".
    QString stockOf(const QString& goodsId)
    {
        return scalar(QStringLiteral("select 数量 from 商品列表1 where id=?"), {goodsId});
    }

    QString water;
    QString cola;
    std::unique_ptr<catalog::GoodsWindow> goodsWindow;
    std::unique_ptr<catalog::StockInWindow> window;
};

TEST_F(StockInWindowTest, OpensOnTheChosenGoodsWithItsMovementsLargestFirst)
{
    // Stored stamps are UTC and shown in the shop's zone, eight hours ahead here: 2017-10-10 01:00
    // shows as 09:00.
    ShopTimeZone shop;
    const QString in = addMovement(water, QStringLiteral("24"), QStringLiteral("0"), QStringLiteral("2017-10-09 23:30:00"));
    const QString out = addMovement(water, QStringLiteral("-6"), QStringLiteral("1"), QStringLiteral("2017-10-10 01:00:00"),
                                    QString(), QString(), QString());
    // Same quantity as in, but an older stamp and a larger id.
    const QString odd = addMovement(water, QStringLiteral("24"), QString());  // an empty kind reads 出库
    addMovement(cola, QStringLiteral("100"));
    open(water);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("入库管理"));
    // The list orders by quantity, largest first. The tie between odd and in is broken by id, not
    // by stamp: odd comes first despite its earlier time. Each amount is quantity × price (24 ×
    // 1.5 = 36, -6 × 1.5 = -9), and cola's movement is left out because the window opened on
    // water.
    expectHeaderShowsDeclaredColumns(*window);

    // Equal quantities: the newer first. Stamps in the shop's local time.
    EXPECT_EQ(listCells(list()),
              (QList<QStringList>{
                  {odd, "矿泉水", "禾丰批发", "标准", "瓶", "24", "1.5", "36", "2017-10-09 10:00:00", "2018-01-31", "出库"},
                  {in, "矿泉水", "禾丰批发", "标准", "瓶", "24", "1.5", "36", "2017-10-10 07:30:00", "2018-01-31", "入库"},
                  {out, "矿泉水", "", "", "", "-6", "1.5", "-9", "2017-10-10 09:00:00", "2018-01-31", "出库"},
              }));
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共3条"));

    // Opened from the catalogue, the goods combo holds only the chosen goods. It is selected, and
    // its item data is the goods id.
    EXPECT_EQ(goods()->count(), 1);
    EXPECT_EQ(goods()->currentIndex(), 0);
    EXPECT_EQ(goods()->currentText(), QStringLiteral("矿泉水"));
    EXPECT_EQ(goods()->currentData().toString(), water);
    // Suppliers are listed by name with the duplicate kept, and nothing is chosen in the three
    // combos.
    expectItemsNoneChosen(supplier(), {"禾丰批发", "顺达商贸", "禾丰批发"});
    expectItemsNoneChosen(size(), {"标准", "大号", "小号"});
    expectItemsNoneChosen(unit(), {"个", "件", "箱", "瓶", "千克"});
    // The window starts in add mode, and 按钮_确定 is the modify button despite its object name.
    EXPECT_TRUE(find<QRadioButton>("单选框_新增入库")->isChecked());
    EXPECT_EQ(find<QPushButton>("按钮_确定")->text(), QStringLiteral("修改"));
    // The expiry date edit starts on today, and the text box mirrors it as yyyy-MM-dd.
    EXPECT_EQ(find<QDateTimeEdit>("库存过期")->date(), QDate::currentDate());
    EXPECT_EQ(expiry()->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// Without a goods window, cola's 7 lists above water's 5, and the goods combo stays empty.
TEST_F(StockInWindowTest, WithoutTheGoodsWindowEveryMovementIsListed)
{
    addMovement(water, QStringLiteral("5"));
    addMovement(cola, QStringLiteral("7"));
    open();
    EXPECT_EQ(listedIds(), (QStringList{"2", "1"}));
    EXPECT_EQ(goods()->count(), 0);
}

TEST_F(StockInWindowTest, ExpiryTextTakesTheDateWithTwoDigitMonthAndDay)
{
    open(water);
    const struct {
        QDate date;
        const char* text;
    } cases[] = {{{2017, 3, 5}, "2017-03-05"}, {{2017, 11, 15}, "2017-11-15"}, {{2020, 1, 31}, "2020-01-31"}};
    // Each setDate rewrites the expiry text, padding month and day to two digits.
    for (const auto& c : cases) {
        find<QDateTimeEdit>("库存过期")->setDate(c.date);
        EXPECT_EQ(expiry()->text(), QString::fromUtf8(c.text));
    }
}

TEST_F(StockInWindowTest, StockInStoresTheMovementWithoutBlanksAndLogsIt)
{
    // stored holds ids, not names: 顺达商贸 stores 2, 大号 stores 21, 箱 stores 6, and "0" means none
    // chosen.
    struct Case {
        const char* supplier;  // "" for none chosen
        const char* size;
        const char* unit;
        const char* quantity;  // set as it stands, blanks included
        const char* price;
        const char* expiry;
        QStringList stored;    // 供应商, 规格, 单位, 数量, 单价, 过期时间
        const char* log;
    };
    const Case cases[] = {
        {"顺达商贸", "大号", "箱", "24", "1.5", "2018-03-05", {"2", "21", "6", "24", "1.5", "2018-03-05"},
         "操作了,用户商品入库,商品名称:矿泉水,供应商:顺达商贸,数量：24的商品信息！,单价：1.5的商品信息！"},
        {"", "", "", " 1 2\u3000", "\u30003. 5", "", {"0", "0", "0", "12", "3.5", ""},
         "操作了,用户商品入库,商品名称:矿泉水,供应商:,数量： 1 2\u3000的商品信息！,单价：\u30003. 5的商品信息！"},
        // Stored numbers read back in their shortest form.
        {"禾丰批发", "标准", "瓶", "12.50", "0.10", "它's", {"1", "12", "7", "12.5", "0.1", "它's"},
         "操作了,用户商品入库,商品名称:矿泉水,供应商:禾丰批发,数量：12.50的商品信息！,单价：0.10的商品信息！"},
        {"", "", "", "-3", "2", "2018", {"0", "0", "0", "-3", "2", "2018"},
         "操作了,用户商品入库,商品名称:矿泉水,供应商:,数量：-3的商品信息！,单价：2的商品信息！"},
    };
    open(water);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        // Cleared per case so that expectOnlyKitBox sees only this press's box.
        messages.boxes.clear();
        choose(supplier(), QString::fromUtf8(c.supplier));
        choose(size(), QString::fromUtf8(c.size));
        choose(unit(), QString::fromUtf8(c.unit));
        quantity()->setText(QString::fromUtf8(c.quantity));
        price()->setText(QString::fromUtf8(c.price));
        expiry()->setText(QString::fromUtf8(c.expiry));
        QStringList listedAtBox;
        // Runs while the success box is up, so a captured id proves the list was refilled before
        // the box.
        messages.onBox = [&](const testing_support::Box&) { listedAtBox = listedIds(); };
        const QString stampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        // A window of one second either side, compared as strings. This works because the
        // fixed-width format sorts in time order.
        const QString before = QDateTime::currentDateTimeUtc().addSecs(-1).toString(stampFormat);
        press("按钮_确定入库");
        const QString after = QDateTime::currentDateTimeUtc().addSecs(1).toString(stampFormat);
        messages.onBox = nullptr;
        expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), QStringLiteral("关闭"));

        const QStringList row = movements().last();
        EXPECT_EQ(row[1], water);
        EXPECT_EQ(row.mid(2, 5) << row[8], c.stored);
        // Stamped by the database in UTC.
        EXPECT_TRUE(row[7] >= before && row[7] <= after) << row[7].toStdString();
        EXPECT_EQ(row.mid(9), (QStringList{"0", ""})) << "a stock-in, without a bill";
        EXPECT_TRUE(listedAtBox.contains(row[0])) << "relisted before the box";
        EXPECT_EQ(logRows().last(), (QStringList{QStringLiteral("超级管理员"), QString::fromUtf8(c.log)}));
    }
    // 24 + 12 + 12.5 - 3
    EXPECT_EQ(stockOf(water), QStringLiteral("45.5"));
}

// Both buttons check their fields, then the numbers, whatever the mode, before anything else.
TEST_F(StockInWindowTest, MissingFieldsAndNonNumbersAreRefusedInEitherModeBeforeAnythingIsWritten)
{
    // Selecting a row gives the modify button a target, so every refusal below can only come from
    // the field or number checks.
    const QString id = addMovement(water, QStringLiteral("5"));
    open(water);
    releaseOnRow(list(), rowOf(id));  // a row is selected for the modify button
    struct Case {
        bool goodsChosen;
        const char* quantity;
        const char* price;
        bool fieldsMissing;  // otherwise: not numbers
    };
    // Blank-only text counts as missing. A plus sign, an exponent, full-width digits, a second
    // point or an inner minus count as not a number.
    const Case cases[] = {
        {false, "1", "2", true},    {true, "", "2", true},      {true, "1", "", true},
        {true, " \u3000", "2", true}, {true, "1", "\u3000", true},
        {true, "1.2.3", "2", false}, {true, ".", "2", false},    {true, "12a", "2", false},
        {true, "1", "2b", false},    {true, "-", "2", false},    {true, "1-2", "2", false},
        {true, "+1", "2", false},    {true, "1e3", "2", false},  {true, "1", "--2", false},
        {true, "１２", "2", false},
    };
    const QList<QStringList> before = movements();
    // Two modes × two buttons × fifteen cases gives sixty presses, each expecting exactly one box.
    // With valid input, the wrong button for the mode does nothing (see
    // EachButtonActsOnlyInItsOwnMode), so these checks run before the mode is looked at.
    for (const char* radio : {"单选框_新增入库", "单选框_库存修改"}) {
        for (const char* button : {"按钮_确定入库", "按钮_确定"}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(radio) + " " + button + " [" + c.quantity + "] [" + c.price + "]");
                mode(radio);
                // Index -1 leaves the goods item in the combo but chooses nothing.
                goods()->setCurrentIndex(c.goodsChosen ? 0 : -1);
                quantity()->setText(QString::fromUtf8(c.quantity));
                price()->setText(QString::fromUtf8(c.price));
                messages.boxes.clear();
                press(button);
                if (c.fieldsMissing)
                    expectOnlyKitBox(messages, QStringLiteral("OK ！"), FieldsMissing, QStringLiteral("关闭"));
                else
                    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), NotNumbers, QStringLiteral("关闭"));
            }
        }
    }
    EXPECT_EQ(movements(), before);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(StockInWindowTest, NumbersTheDatabaseCouldNotKeepExactlyAreRefusedBeforeAnythingIsWritten)
{
    const QString beyond = QStringLiteral("超出可保存的范围（最多15位有效数字），请重新输入!");
    // The stock starts at fifteen nines, the most that fits, so any further increase overflows it.
    addMovement(water, QStringLiteral("999999999999999"));
    open(water);
    const struct {
        const char* quantity;
        const char* price;
        QString refusal;
    } cases[] = {
        {"9999999999999999999", "1", QStringLiteral("数量") + beyond},
        {"12345678901234567.89", "1", QStringLiteral("数量") + beyond},
        {"-10000000000000000000", "1", NotNumbers}, // beyond even the decimal range
        {"1", "12345678901234567.89", QStringLiteral("单价") + beyond},
        {"123456789012345", "100", QStringLiteral("金额") + beyond}, // the amount the list works out
        {"1", "1", QStringLiteral("库存") + beyond}, // 999999999999999 + 1: sixteen digits
        {"0.5", "1", QStringLiteral("库存") + beyond},
    };
    const QList<QStringList> before = movements();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " at " + c.price);
        mode("单选框_新增入库");
        goods()->setCurrentIndex(0);
        quantity()->setText(QString::fromUtf8(c.quantity));
        price()->setText(QString::fromUtf8(c.price));
        messages.boxes.clear();
        press("按钮_确定入库");
        expectOnlyKitBox(messages, QStringLiteral("告警 ！"), c.refusal, QStringLiteral("关闭"));
    }
    EXPECT_EQ(movements(), before);
    EXPECT_TRUE(logRows().isEmpty());

    // Price 1 and the chosen goods remain from the last case. 999999999999999 - 999999999999998
    // leaves a stock of 1.
    quantity()->setText(QStringLiteral("-999999999999998"));
    messages.boxes.clear();
    press("按钮_确定入库");
    EXPECT_EQ(stockOf(water), QStringLiteral("1")) << "a stock that stays exact is taken";
}

TEST_F(StockInWindowTest, QuantityAndPriceBoxesTakeDigitsAPointAndALeadingMinusOnly)
{
    open(water);
    // These cases are typed key by key through the box's filter. The check tests use setText, so
    // text like 12a still reaches the number check there.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"12a-3.4.5", "123.45"}, {"-5", "-5"}, {"--5", "-5"}, {"5-", "5"}, {" 1 2", "12"},
        {"１２", ""}, {"+1,5", "15"}, {"-.5", "-.5"},
    };
    for (const auto& c : cases) {
        for (QLineEdit* box : {quantity(), price()}) {
            clearAndType(box, QString::fromUtf8(c.typed));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.typed;
        }
    }
}

TEST_F(StockInWindowTest, EachButtonActsOnlyInItsOwnMode)
{
    const QString id = addMovement(water, QStringLiteral("5"));
    open(water);
    quantity()->setText(QStringLiteral("1"));
    price()->setText(QStringLiteral("2"));
    // 修改 in add mode, 确定入库 in modify mode: nothing.
    releaseOnRow(list(), rowOf(id));
    press("按钮_确定");
    mode("单选框_库存修改");
    quantity()->setText(QStringLiteral("1"));
    press("按钮_确定入库");
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(movements().size(), 1);
    EXPECT_EQ(movements().first()[5], QStringLiteral("5"));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(StockInWindowTest, ReleaseCopiesTheRowOnlyInModifyModeChoosingTheGoodsById)
{
    // Two goods named alike: the copy keeps to the movement's own goods.
    const QString twin = addGoods(QStringLiteral("矿泉水"));
    // The movement is a stock-out of the twin with supplier 2, size 29 and unit 5, which show as
    // 顺达商贸, 小号 and 件.
    const QString id = addMovement(twin, QStringLiteral("-6"), QStringLiteral("1"), QStringLiteral("2017-10-09 02:00:00"),
                                   QStringLiteral("2"), QStringLiteral("29"), QStringLiteral("5"));
    open(twin);
    // Search fills the combo with both goods of that name.
    goods()->setEditText(QStringLiteral("矿泉"));
    press("按钮_搜索");
    goods()->hidePopup();
    ASSERT_EQ(goods()->count(), 2);
    // water sits first, so choosing the goods by name would land on the wrong one.
    ASSERT_EQ(goods()->itemData(0).toString(), water);

    releaseOnRow(list(), rowOf(id));
    // A release copies the row only in modify mode, and switching the radio does not copy until
    // the next release.
    EXPECT_EQ(goods()->currentIndex(), -1) << "add mode copies nothing";
    EXPECT_EQ(quantity()->text(), QString());

    mode("单选框_库存修改");
    EXPECT_EQ(quantity()->text(), QString()) << "the radio alone copies nothing";
    releaseOnRow(list(), rowOf(id));
    EXPECT_EQ(goods()->currentData().toString(), twin);
    EXPECT_EQ(supplier()->currentText(), QStringLiteral("顺达商贸"));
    EXPECT_EQ(size()->currentText(), QStringLiteral("小号"));
    EXPECT_EQ(unit()->currentText(), QStringLiteral("件"));
    EXPECT_EQ(quantity()->text(), QStringLiteral("-6"));
    EXPECT_EQ(price()->text(), QStringLiteral("1.5"));
    EXPECT_EQ(expiry()->text(), QStringLiteral("2018-01-31"));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(StockInWindowTest, TheCopyShowsTheRowsGoodsWhenTheLastSearchDidNotListThem)
{
    // Every movement listed; a search for other goods leaves the combo without the row's goods.
    const QString colaMovement = addMovement(cola, QStringLiteral("5"));
    addMovement(water, QStringLiteral("9"));
    const QString cocaCola = addGoods(QStringLiteral("可口可乐"));
    // Opened without the catalogue, so every movement is listed and the combo starts empty.
    open();
    goods()->setEditText(QStringLiteral("可口"));
    press("按钮_搜索");
    goods()->hidePopup();
    ASSERT_EQ(goods()->count(), 1);
    ASSERT_EQ(goods()->itemData(0).toString(), cocaCola);

    mode("单选框_库存修改");
    releaseOnRow(list(), rowOf(colaMovement));
    // The copy puts 可乐 into the combo with cola's id, although the last search listed only 可口可乐.
    EXPECT_EQ(goods()->currentText(), QStringLiteral("可乐"));
    EXPECT_EQ(goods()->currentData().toString(), cola);

    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), QStringLiteral("关闭"));
    EXPECT_EQ(scalar(QStringLiteral("select 商品id from 库存 where id=?"), {colaMovement}), cola)
        << "the movement stays with its goods";
    // A goods with no movements shows a stock of 0.
    EXPECT_EQ(stockOf(cola), QStringLiteral("5"));
    EXPECT_EQ(stockOf(cocaCola), QStringLiteral("0"));
}

TEST_F(StockInWindowTest, TheCopyChoosesTheSupplierByIdWhenTwoShareAName)
{
    // Suppliers 1 and 3 are both 禾丰批发: a modify must not move the movement to the first.
    const QString id = addMovement(water, QStringLiteral("8"), QStringLiteral("0"),
                                   QStringLiteral("2017-10-09 02:00:00"), QStringLiteral("3"));
    open(water);
    mode("单选框_库存修改");
    releaseOnRow(list(), rowOf(id));
    EXPECT_EQ(supplier()->currentText(), QStringLiteral("禾丰批发"));
    // The item data holds the supplier id, so the copy chose id 3 rather than the first 禾丰批发 in
    // the list.
    EXPECT_EQ(supplier()->currentData().toInt(), 3);
    press("按钮_确定");
    EXPECT_EQ(scalar(QStringLiteral("select 供应商 from 库存 where id=?"), {id}), QStringLiteral("3"));
}

TEST_F(StockInWindowTest, AStockOutRowCopiedIntoThePanelIsStoredUnchanged)
{
    const QString in = addMovement(water, QStringLiteral("30"));
    const QString out = addMovement(water, QStringLiteral("-6"), QStringLiteral("1"));
    open(water);
    mode("单选框_库存修改");
    releaseOnRow(list(), rowOf(out));
    // Writing back the copied values leaves every column as it was. The stock stays 30 - 6 = 24.
    const QList<QStringList> before = movements();
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), QStringLiteral("关闭"));
    EXPECT_EQ(movements(), before);
    EXPECT_EQ(stockOf(water), QStringLiteral("24"));
    // The modify log quotes the row's values as they were before the change.
    EXPECT_EQ(logRows().last()[1],
              "操作了,修改入库信息,ID：" + out + "，矿泉水,商品名称：矿泉水,数量：-6,单价：1.5的用户信息！");
    // The list order is the 30 above the -6.
    EXPECT_EQ(listedIds(), (QStringList{in, out}));
}

TEST_F(StockInWindowTest, AModifyCountsTheStockWithoutTheMovementItReplaces)
{
    // Together these fill fifteen digits: 999999999999990 + 5.
    const QString big = addMovement(water, QStringLiteral("999999999999990"));
    const QString small = addMovement(water, QStringLiteral("5"));
    open(water);
    mode("单选框_库存修改");
    releaseOnRow(list(), rowOf(big));
    // New stock: 999999999999994 + 5 = 999999999999999. It fits only if big's old quantity is left
    // out.
    clearAndType(quantity(), QStringLiteral("999999999999994"));
    // At 1.5, the amount would be 1499999999999991, sixteen digits, refused as 金额.
    clearAndType(price(), QStringLiteral("0.5")); // so that the amount stays exact too
    press("按钮_确定");
    EXPECT_EQ(scalar(QStringLiteral("select 数量 from 库存 where id=?"), {big}), QStringLiteral("999999999999994"))
        << "its own old quantity no longer counts";
    messages.boxes.clear();
    releaseOnRow(list(), rowOf(small));
    // 999999999999994 + 6.5 = 1000000000000000.5 is beyond fifteen digits even without small's old
    // 5.
    clearAndType(quantity(), QStringLiteral("6.5"));
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"),
                     QStringLiteral("库存超出可保存的范围（最多15位有效数字），请重新输入!"), QStringLiteral("关闭"));
    EXPECT_EQ(scalar(QStringLiteral("select 数量 from 库存 where id=?"), {small}), QStringLiteral("5"));
}

TEST_F(StockInWindowTest, ModifyChangesWhatWasEditedAndLeavesStampKindAndBill)
{
    const QString id = addMovement(water, QStringLiteral("-6"), QStringLiteral("1"));
    open(water);
    mode("单选框_库存修改");
    releaseOnRow(list(), rowOf(id));
    choose(supplier(), QStringLiteral("顺达商贸"));
    choose(size(), QStringLiteral("大号"));
    choose(unit(), QStringLiteral("箱"));
    clearAndType(quantity(), QStringLiteral("-8.50"));
    clearAndType(price(), QStringLiteral("2"));
    // Stored as typed, blanks included. Only quantity and price are normalised, here -8.50 to
    // -8.5.
    expiry()->setText(QStringLiteral(" 2019-2-1 "));
    QString quantityAtBox;
    // List column 6 is the quantity, read while the success box is up.
    messages.onBox = [&](const testing_support::Box&) { quantityAtBox = list()->cell(rowOf(id), 6); };
    press("按钮_确定");
    messages.onBox = nullptr;
    expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), QStringLiteral("关闭"));
    EXPECT_EQ(quantityAtBox, QStringLiteral("-8.5")) << "relisted before the box";
    // Stamp, kind and bill stay as inserted. Supplier, size and unit are stored as the ids 2, 21
    // and 6.
    EXPECT_EQ(movements(), (QList<QStringList>{{id, water, "2", "21", "6", "-8.5", "2", "2017-10-09 02:00:00",
                                                " 2019-2-1 ", "1", "YH-2017109-1"}}));
    EXPECT_EQ(logRows(),
              (QList<QStringList>{{"超级管理员", "操作了,修改入库信息,ID：" + id
                                                    + "，矿泉水,商品名称：矿泉水,数量：-6,单价：1.5的用户信息！"}}));
}

TEST_F(StockInWindowTest, ModifyWithoutASelectedRowIsRefused)
{
    addMovement(water, QStringLiteral("5"));
    open(water);
    mode("单选框_库存修改");
    // The release fills the panel, then the selection is cleared, so modify has no row to change.
    releaseOnRow(list(), 1);
    list()->clearSelection();
    press("按钮_确定");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要修改的记录！"), QStringLiteral("关闭"));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(StockInWindowTest, DeleteTakesTheMovementBackAfterTheConfirmation)
{
    const QString in = addMovement(water, QStringLiteral("30"));
    const QString out = addMovement(water, QStringLiteral("-6"), QStringLiteral("1"));
    open(water);
    // Nothing is selected yet: the refusal text also warns that the stock will drop.
    press("按钮_删除");
    expectOnlyKitBox(messages, QStringLiteral("告警 ！"), QStringLiteral("请选中需要删除的记录！,删除后库存将减少！"),
                     QStringLiteral("关闭"));

    // Both answers keep the movement, and each press must show only the confirmation.
    for (int answer : {2, 0}) {
        messages.boxes.clear();
        messages.kitAnswers = {answer};
        releaseOnRow(list(), rowOf(in));
        press("按钮_删除");
        EXPECT_EQ(messages.boxes, QList<Box>{DeleteQuestion});
    }
    EXPECT_EQ(movements().size(), 2);

    // Deleting the stock-in leaves the stock-out: the stock goes negative.
    messages.boxes.clear();
    releaseOnRow(list(), rowOf(in));
    press("按钮_删除");
    EXPECT_EQ(messages.boxes, QList<Box>{DeleteQuestion}) << "the confirmation only";
    EXPECT_EQ(movements().size(), 1);
    EXPECT_EQ(stockOf(water), QStringLiteral("-6"));
    EXPECT_EQ(listedIds(), QStringList{out});
    // The log names the unit column 条形码.
    EXPECT_EQ(logRows(), (QList<QStringList>{{"超级管理员", "操作了,删除用户,ID：" + in + "，矿泉水,条形码：瓶的商品信息！"}}));

    // Deleting a sale's stock-out gives the stock back.
    releaseOnRow(list(), rowOf(out));
    press("按钮_删除");
    EXPECT_EQ(stockOf(water), QStringLiteral("0"));
    // An empty list reports page 0 of 0.
    EXPECT_EQ(pageLabel(), QStringLiteral("第0页/共0页/共0条"));
}

TEST_F(StockInWindowTest, StockMovesWithAddModifyAndDeleteAndShowsAtTheNextGoodsListing)
{
    open(water);
    auto* goodsList = control<ui::MultiColumnList>(goodsWindow.get(), "超级列表框EX1");
    // The goods list keeps the id in column 1 and the stock in column 7.
    auto stockShown = [&] {
        for (int r = 1; r <= goodsList->rowCount(); ++r)
            if (goodsList->cell(r, 1) == water)
                return goodsList->cell(r, 7);
        return QStringLiteral("<not listed>");
    };
    // The goods list refills only from its own first-page button.
    auto relistGoods = [&] { click(control<QPushButton>(goodsWindow.get(), "按钮_首")); };

    clearAndType(quantity(), QStringLiteral("10"));
    clearAndType(price(), QStringLiteral("2"));
    press("按钮_确定入库");
    clearAndType(quantity(), QStringLiteral("2.5"));
    press("按钮_确定入库");
    EXPECT_EQ(stockOf(water), QStringLiteral("12.5"));
    EXPECT_EQ(stockShown(), QStringLiteral("0")) << "the goods list is not relisted from here";
    relistGoods();
    EXPECT_EQ(stockShown(), QStringLiteral("12.5"));

    mode("单选框_库存修改");
    // Listed largest first, so row 1 is the 10 (10 > 2.5). Changing it to 4 gives 4 + 2.5 = 6.5.
    releaseOnRow(list(), 1);  // the 10
    clearAndType(quantity(), QStringLiteral("4"));
    press("按钮_确定");
    relistGoods();
    EXPECT_EQ(stockShown(), QStringLiteral("6.5"));

    // 4 still outranks 2.5, so row 1 is the 4, and deleting it leaves 2.5.
    releaseOnRow(list(), 1);  // now the 4
    press("按钮_删除");
    relistGoods();
    EXPECT_EQ(stockShown(), QStringLiteral("2.5"));
    // Two stock-ins, one modify and one delete make four log rows.
    EXPECT_EQ(logRows().size(), 4);
}

TEST_F(StockInWindowTest, GoodsSearchRefillsTheComboKeepsTheTextAndChoosesNothing)
{
    // Ids follow the seeded goods, so the search below lists 可乐, 零度可乐 and 可乐's in id order, each
    // containing the text.
    const QString colaZero = addGoods(QStringLiteral("零度可乐"));
    addGoods(QStringLiteral("可乐's"));
    const QString in = addMovement(water, QStringLiteral("3"));
    open(water);
    goods()->lineEdit()->clear();
    typeInto(goods(), QStringLiteral("可乐"));
    press("按钮_搜索");
    EXPECT_TRUE(goods()->view()->isVisible()) << "the list drops down";
    QStringList items;
    for (int i = 0; i < goods()->count(); ++i)
        items << goods()->itemText(i);
    EXPECT_EQ(items, (QStringList{"可乐", "零度可乐", "可乐's"}));
    EXPECT_EQ(goods()->currentIndex(), -1);
    EXPECT_EQ(goods()->currentText(), QStringLiteral("可乐"));
    EXPECT_EQ(listedIds(), QStringList{in}) << "the movements stay";
    goods()->hidePopup();

    // Nothing chosen: the field check refuses, although the text names a goods.
    quantity()->setText(QStringLiteral("5"));
    price()->setText(QStringLiteral("1"));
    press("按钮_确定入库");
    expectOnlyKitBox(messages, QStringLiteral("OK ！"), FieldsMissing, QStringLiteral("关闭"));

    // Picked: written for that goods; the list still shows the goods the window opened on.
    messages.boxes.clear();
    goods()->showPopup();
    QAbstractItemView* view = goods()->view();
    // The click goes through the popup's view at row 1, as a user pick would.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(1, 0)).center());
    ASSERT_EQ(goods()->currentText(), QStringLiteral("零度可乐"));
    press("按钮_确定入库");
    expectOnlyKitBox(messages, QStringLiteral("OK ！"), QStringLiteral("操作成功！"), QStringLiteral("关闭"));
    EXPECT_EQ(movements().last()[1], colaZero);
    // The list keeps showing the goods the window opened on, so the new 零度可乐 movement is not
    // listed.
    EXPECT_EQ(listedIds(), QStringList{in});

    // A quote is searched as typed.
    goods()->setEditText(QStringLiteral("'s"));
    press("按钮_搜索");
    goods()->hidePopup();
    ASSERT_EQ(goods()->count(), 1);
    EXPECT_EQ(goods()->itemText(0), QStringLiteral("可乐's"));
}

TEST_F(StockInWindowTest, AGoodsTextTypedOverTheChosenItemChoosesNoGoods)
{
    open(water);
    // Puts the cursor after 矿泉水 so the typed x is appended to the chosen item's text.
    goods()->lineEdit()->end(false);
    typeInto(goods(), QStringLiteral("x"));
    ASSERT_EQ(goods()->currentText(), QStringLiteral("矿泉水x"));
    quantity()->setText(QStringLiteral("5"));
    price()->setText(QStringLiteral("1"));
    press("按钮_确定入库");
    expectOnlyKitBox(messages, QStringLiteral("OK ！"), FieldsMissing, QStringLiteral("关闭"));
    EXPECT_TRUE(movements().isEmpty());
}

TEST_F(StockInWindowTest, PlusButtonsOpenTheCategoryWindowOverTheGoodsWindow)
{
    open(water);
    for (const char* button : {"按钮_单位增加", "按钮_规格增加"}) {
        QString parent;
        // withModal runs the first action, then hands the dialog it opened to the second. Each
        // pass names a new entry after its button, which keeps the two names apart.
        withModal([&] { press(button); },
                  [&](QWidget* modal) {
                      EXPECT_EQ(modal->objectName(), QStringLiteral("CategoryWindow"));
                      parent = modal->parentWidget() ? modal->parentWidget()->objectName() : QString();
                      control<QListWidget>(modal, "列表框EX1")->setCurrentRow(0);
                      clearAndType(control<QLineEdit>(modal, "编辑框_名称"), QStringLiteral("桶") + QString::fromUtf8(button));
                      click(control<QPushButton>(modal, "按钮_确定"));
                      modal->close();
                  });
        EXPECT_EQ(parent, QStringLiteral("GoodsWindow")) << button;
    }
    // The unit combo is filled when the window opens, so the new entry shows only after reopening.
    // open() without an id reuses the goods window still held.
    EXPECT_EQ(unit()->findText(QStringLiteral("桶按钮_单位增加")), -1) << "not refilled while open";
    window.reset();
    open();
    EXPECT_GE(unit()->findText(QStringLiteral("桶按钮_单位增加")), 0);
}

TEST_F(StockInWindowTest, PagesElevenAMovementAndRelistsAfterAddAndDelete)
{
    // Quantities 1 to 11 fill exactly one page.
    for (int i = 1; i <= 11; ++i)
        addMovement(water, QString::number(i));
    open(water);
    ASSERT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共11条"));
    clearAndType(quantity(), QStringLiteral("0.5"));
    clearAndType(price(), QStringLiteral("1"));
    // The 0.5 is the smallest, so it lands alone on page 2.
    press("按钮_确定入库");
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共2页/共12条"));
    press("按钮_尾");
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->cell(1, 6), QStringLiteral("0.5"));
    releaseOnRow(list(), 1);
    press("按钮_删除");
    // After the delete, the list is back to one page showing the largest, 11, first.
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共1页/共11条"));
    EXPECT_EQ(list()->cell(1, 6), QStringLiteral("11"));
}

TEST_F(StockInWindowTest, MovementsOfEqualQuantityPageNewestFirstWithoutRepeats)
{
    QStringList ids;
    // Every fifth movement (5, 10 … 25) has 20, the rest 10. Three pages hold 11, 11 and 3.
    for (int i = 1; i <= 25; ++i)
        ids << addMovement(water, i % 5 ? QStringLiteral("10") : QStringLiteral("20"));
    open(water);
    QStringList seen = listedIds();
    press("按钮_下");
    seen << listedIds();
    press("按钮_下");
    seen << listedIds();
    ASSERT_EQ(pageLabel(), QStringLiteral("第3页/共3页/共25条"));
    QStringList expected;
    // The 20s come newest first, then the 10s newest first. The same tie order on every page keeps
    // any id from repeating or going missing across pages.
    for (int i = 25; i >= 1; i -= 5)
        expected << ids[i - 1];
    for (int i = 25; i >= 1; --i)
        if (i % 5)
            expected << ids[i - 1];
    EXPECT_EQ(seen, expected);
}

TEST_F(StockInWindowTest, FailedChangeIsRolledBackAndShowsTheCode)
{
    const QString id = addMovement(water, QStringLiteral("5"));
    open(water);
    // With log writes failing, the add, the modify and the delete each show the failure box. The
    // table stays as before, so each movement write is undone with its failed log.
    breakLogInserts();
    const QList<QStringList> before = movements();
    clearAndType(quantity(), QStringLiteral("1"));
    clearAndType(price(), QStringLiteral("1"));
    press("按钮_确定入库");
    mode("单选框_库存修改");
    releaseOnRow(list(), rowOf(id));
    clearAndType(quantity(), QStringLiteral("9"));
    press("按钮_确定");
    // The modify's row stays selected, so the delete asks first, proceeds with no answer queued,
    // then fails.
    press("按钮_删除");
    const Box failed = Box::kit("告警 :NO", "失败： 19");
    EXPECT_EQ(messages.boxes, (QList<Box>{failed, failed, DeleteQuestion, failed}));
    EXPECT_EQ(movements(), before);
}

} // namespace
