// Storing a sale: bill numbers, the bill with its lines and stock-out rows in one transaction,
// the stock check, and the picker's searches.

#include "support/database_fixture.h"

#include "data/picker_queries.h"
#include "data/failure_text.h"
#include "data/sale.h"
#include "data/sale_line_queries.h"
#include "data/search/sale_line_search.h"

#include <QSet>
#include <thread>

#include <QDate>

using namespace testing_support;

namespace {

// Tests storeSale and the bill numbering around it against a real database: a prefix made from the
// unpadded date, the next number from the count of bills bearing it, the bill, its lines and
// negative stock rows written in one transaction or not at all, the stock check per goods across
// all its lines, local dates, failure codes, and two connections storing at once. PickerQueryTest
// covers the member and goods pickers' searches, which accept only their listed fields. The
// SaleTest helpers build goods, stock-in rows and sales with fixed prices, so a test varies only
// lines, quantities and stock decrement.
class SaleTest : public DatabaseTest {
protected:
    // The flags are stored as the texts given, so deleted and returned bills can be mixed with
    // plain ones.
    void addBill(const QString& number, const char* deleted = "0", const char* returned = "0")
    {
        ASSERT_TRUE(context.db.execute(data::Sql(
            QStringLiteral("insert into 销售单(单号,删除,状态) values (?,?,?)"),
            {number, QString::fromUtf8(deleted), QString::fromUtf8(returned)})));
    }
    // A goods row with its stock-in movements; gives its id.
    QString addGoods(const QString& name, const QStringList& stockIns = {})
    {
        // The barcode is "69" followed by the name, which keeps it unique per name.
        context.db.execute(data::Sql(QStringLiteral("insert into 商品列表(name,条形码) values (?,?)"),
                                     {name, QStringLiteral("69") + name}));
        // Read right after the goods insert, before the stock inserts make later ids.
        const QString id = QString::number(context.db.lastInsertId());
        for (const QString& quantity : stockIns)
            context.db.execute(data::Sql(
                QStringLiteral("insert into 库存(商品id,数量,单价,入库时间) values (?,?,'10',datetime('now'))"),
                {id, quantity}));
        return id;
    }
    // Every line has price 9.9, rate 100, discounted price 9.9 and amount 29.7; only goods,
    // quantity and name vary. The parse results are used without a check, so the quantity text
    // must be a valid decimal.
    static data::SaleLine line(const QString& goodsId, const QString& quantity,
                               const QString& name = QStringLiteral("货"))
    {
        const auto number = [](const char* text) { return *text::Decimal::parse(QString::fromUtf8(text)); };
        return {goodsId.toLongLong(), name, *text::Decimal::parse(quantity), number("9.9"), number("100"),
                number("9.9"), number("29.7"), QStringLiteral("备"), {}, {}, {}};
    }
    // Member 7, date "2024-3-5", warehouse 23 and the logged-in user as maker, which the stored
    // bill row is checked against.
    data::Sale sale(QList<data::SaleLine> lines, bool stockDecrement,
                    const QString& number = QStringLiteral("YH-202435-1"))
    {
        return {number, 7, QStringLiteral("2024-3-5"), 23, context.user.id, QStringLiteral("尽快送"),
                std::move(lines), stockDecrement, QString()};
    }
    // Gives the count as text, as scalar returns it.
    QString count(const char* table)
    {
        return scalar(QStringLiteral("select count(*) from ") + QString::fromUtf8(table));
    }
};

TEST_F(SaleTest, BillNumberPrefixesAreNotPadded)
{
    // Month and day carry no leading zero: 5 March is 202435, not 20240305.
    EXPECT_EQ(data::billNumberPrefix(QDate(2024, 3, 5)), QStringLiteral("YH-202435-"));
    EXPECT_EQ(data::billNumberPrefix(QDate(2024, 12, 25)), QStringLiteral("YH-20241225-"));
    // Two days of a year can share a prefix.
    EXPECT_EQ(data::billNumberPrefix(QDate(2024, 1, 11)), data::billNumberPrefix(QDate(2024, 11, 1)));
    // 11 January and 1 November both read 2024111, so the two days share one count.
    EXPECT_EQ(data::billNumberPrefix(QDate(2024, 1, 11)), QStringLiteral("YH-2024111-"));
    EXPECT_EQ(data::billNumberPrefix(QDate(2024, 1, 21)), QStringLiteral("YH-2024121-"));
    // Likewise 21 January and 1 December both read 2024121.
    EXPECT_EQ(data::billNumberPrefix(QDate(2024, 12, 1)), QStringLiteral("YH-2024121-"));
}

TEST_F(SaleTest, NextBillNumberCountsEveryBillOfThePrefix)
{
    const QString prefix = data::billNumberPrefix(QDate(2024, 3, 5));
    EXPECT_EQ(data::nextBillNumber(context.db, prefix), QStringLiteral("YH-202435-1"));
    // Seven bills with the prefix, the second deleted and the fifth returned; the next is 8, so
    // none of them is skipped in the count.
    for (int i = 1; i <= 7; ++i) // a deleted and a returned bill count as well
        addBill(prefix + QString::number(i), i == 2 ? "1" : "0", i == 5 ? "1" : "0");
    // The trailing hyphen is part of the prefix, so 2024351- does not match 202435-.
    addBill(QStringLiteral("YH-2024351-1")); // 15 May 2024: another prefix
    addBill(QStringLiteral("YH-202434-1"));
    EXPECT_EQ(data::nextBillNumber(context.db, prefix), QStringLiteral("YH-202435-8"));
}

TEST_F(SaleTest, DaysSharingAPrefixShareTheCount)
{
    for (int i = 1; i <= 7; ++i)
        addBill(data::billNumberPrefix(QDate(2024, 1, 11)) + QString::number(i));
    EXPECT_EQ(data::nextBillNumber(context.db, data::billNumberPrefix(QDate(2024, 11, 1))),
              QStringLiteral("YH-2024111-8"));
    // 2024111 is followed by 2 here, not by the hyphen, so the bill stays out of the count and the
    // next number is still 8.
    addBill(QStringLiteral("YH-20241112-1")); // 12 November does not begin with YH-2024111-
    EXPECT_EQ(data::nextBillNumber(context.db, QStringLiteral("YH-2024111-")), QStringLiteral("YH-2024111-8"));
}

TEST_F(SaleTest, TheDaysCountSeeksItsPrefixInAnIndex)
{
    const data::Sql count = data::billsWithPrefixQuery(QStringLiteral("YH-202435-"));
    const QList<QStringList> plan = rows(QStringLiteral("explain query plan ") + count.text, count.values);
    ASSERT_FALSE(plan.isEmpty());
    // The last plan row must search a covering index, not scan the bill table, so the count does
    // not grow with every bill of every day.
    EXPECT_TRUE(plan.last().last().startsWith(QStringLiteral("SEARCH 销售单 USING COVERING INDEX")))
        << plan.last().last().toStdString();
}

TEST_F(SaleTest, StoresTheBillItsLinesAndStockOutRows)
{
    const QString pen = addGoods(QStringLiteral("笔"), {QStringLiteral("10")});
    const QString ink = addGoods(QStringLiteral("墨"), {QStringLiteral("5")});
    data::Sale s = sale({line(pen, QStringLiteral("3")), line(ink, QStringLiteral("2.5"))}, true);
    // The quote reaches the table unchanged only because the remark is bound as a value.
    s.lines[1].remark = QStringLiteral("it's"); // a quote is stored as typed
    const data::SaleOutcome outcome = data::storeSale(context.db, s);
    ASSERT_EQ(outcome.result, data::SaleOutcome::Result::Stored);
    // The first bill of an empty table gets id 1.
    EXPECT_EQ(outcome.billId, 1) << "the first bill of a shop";

    EXPECT_EQ(rows(QStringLiteral("select id,单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态 from 销售单")),
              (QList<QStringList>{{"1", "YH-202435-1", "7", "2024-3-5", "23", "1", "0", "0", "", "尽快送", "0"}}));
    EXPECT_EQ(rows(QStringLiteral("select 会员id,销售单id,单号,商品id,数量,单价,折扣率,折扣后单价,金额,备注,状态 from 销售明细 order by id")),
              (QList<QStringList>{{"7", "1", "YH-202435-1", pen, "3", "9.9", "100", "9.9", "29.7", "备", "0"},
                                  {"7", "1", "YH-202435-1", ink, "2.5", "9.9", "100", "9.9", "29.7", "it's", "0"}}));
    // Stock-out rows have type '1', the negative quantity, the line's price and the bill number;
    // the 19-character time is "YYYY-MM-DD HH:MM:SS".
    EXPECT_EQ(rows(QStringLiteral("select 商品id,数量,单价,类型,单据编号,length(入库时间) from 库存 where 类型='1' order by id")),
              (QList<QStringList>{{pen, "-3", "9.9", "1", "YH-202435-1", "19"},
                                  {ink, "-2.5", "9.9", "1", "YH-202435-1", "19"}}));
    // The pen's stock reads 10 less the 3 sold.
    EXPECT_EQ(scalar(QStringLiteral("select 数量 from 商品列表1 where id=?"), {pen}), QStringLiteral("7"));
}

TEST_F(SaleTest, EveryLineIsStoredInLineOrderWhateverTheSaleHolds)
{
    // Around the most lines one statement writes: every line, its stock-out row and its
    // entry in the search index, in the order of the bill.
    const QString pen = addGoods(QStringLiteral("笔"), {QStringLiteral("1000000")});
    const QString ink = addGoods(QStringLiteral("墨"), {QStringLiteral("1000000")});
    // One and two lines, exactly the statement size, one over it, and two full statements plus
    // three, so each split point of the batching is covered.
    const qsizetype sizes[] = {1, 2, data::LinesPerStatement, data::LinesPerStatement + 1,
                               2 * data::LinesPerStatement + 3};
    int bill = 0;
    for (const qsizetype size : sizes) {
        SCOPED_TRACE(size);
        QList<data::SaleLine> lines;
        QList<QStringList> expectedLines;
        QList<QStringList> expectedStock;
        for (qsizetype i = 0; i < size; ++i) {
            // Every third line sells ink, so the goods alternate irregularly within and across
            // statements.
            const QString goods = i % 3 == 1 ? ink : pen;
            const QString quantity = QString::number(i + 1);
            lines.append(line(goods, quantity));
            lines.last().remark = QStringLiteral("第%1行").arg(i + 1);
            expectedLines.append({goods, quantity, lines.last().remark});
            expectedStock.append({goods, QStringLiteral("-") + quantity});
        }
        const QString number = QStringLiteral("YH-202435-%1").arg(++bill);
        // Each line's values bound by name: no statement keeps more than five in order by place.
        for (const data::Script& script : {data::saleLineInserts(sale(lines, true, number), 1),
                                           data::stockOutInserts(sale(lines, true, number))})
            for (const data::Sql& statement : script)
                EXPECT_LE(statement.values.size(), 5) << statement.text.left(60).toStdString();
        const data::SaleOutcome outcome = data::storeSale(context.db, sale(lines, true, number));
        ASSERT_EQ(outcome.result, data::SaleOutcome::Result::Stored);
        EXPECT_EQ(rows(QStringLiteral("select 商品id,数量,备注 from 销售明细 where 单号=? order by id"), {number}),
                  expectedLines);
        EXPECT_EQ(rows(QStringLiteral("select 商品id,数量 from 库存 where 单据编号=? order by id"), {number}),
                  expectedStock);
        // One search-index entry per line, found by bill number.
        EXPECT_EQ(data::countListing(context.db, data::saleLineSearch(context.db, QStringLiteral("单号"), number)), size);
    }
}

TEST_F(SaleTest, LinesTakeTheIdTheBillReceived)
{
    // With the largest possible id taken, SQLite gives the next bill an unused id of its
    // choosing: one more than the largest id is no id at all.
    exec(QStringLiteral("insert into 销售单(id,单号) values (9223372036854775807,'YH-1-1')"));
    const QString pen = addGoods(QStringLiteral("笔"));
    const data::SaleOutcome outcome =
        data::storeSale(context.db, sale({line(pen, QStringLiteral("1")), line(pen, QStringLiteral("2"))}, false));
    ASSERT_EQ(outcome.result, data::SaleOutcome::Result::Stored);
    // The id is read back by bill number, since SQLite chose it and it is not max+1.
    const QString billId = scalar(QStringLiteral("select id from 销售单 where 单号='YH-202435-1'"));
    EXPECT_EQ(QString::number(outcome.billId), billId);
    // Both lines carry the id the bill actually received.
    EXPECT_EQ(rows(QStringLiteral("select 销售单id from 销售明细")), (QList<QStringList>{{billId}, {billId}}));
}

TEST_F(SaleTest, WithoutStockDecrementNoMovementIsWrittenAndNoStockChecked)
{
    // This goods has no stock at all, yet four sell without a check.
    const QString empty = addGoods(QStringLiteral("空"));
    const data::SaleOutcome outcome =
        data::storeSale(context.db, sale({line(empty, QStringLiteral("4"))}, false));
    EXPECT_EQ(outcome.result, data::SaleOutcome::Result::Stored);
    // No stock row was written.
    EXPECT_EQ(count("库存"), QStringLiteral("0"));
    EXPECT_EQ(count("销售明细"), QStringLiteral("1"));
}

TEST_F(SaleTest, AGoodsOnTwoLinesIsCheckedAgainstBothAndNothingIsStored)
{
    const QString pen = addGoods(QStringLiteral("笔"), {QStringLiteral("10")});
    const QString ink = addGoods(QStringLiteral("墨"), {QStringLiteral("5")});
    // Ink has 5 in stock but its two lines ask 3 + 3 = 6, although each line alone would fit.
    const data::SaleOutcome outcome = data::storeSale(
        context.db, sale({line(pen, QStringLiteral("1")), line(ink, QStringLiteral("3"), QStringLiteral("墨")),
                          line(ink, QStringLiteral("3"), QStringLiteral("墨"))},
                         true));
    EXPECT_EQ(outcome.result, data::SaleOutcome::Result::ShortOfStock);
    // Index 1 is the first ink line, the first of the two that together fall short.
    EXPECT_EQ(outcome.shortLine, 1) << "the first line of the goods that falls short";
    EXPECT_EQ(count("销售单"), QStringLiteral("0"));
    EXPECT_EQ(count("销售明细"), QStringLiteral("0"));
    // Only the two stock-in rows remain, untouched.
    EXPECT_EQ(rows(QStringLiteral("select 商品id,数量 from 库存 order by id")),
              (QList<QStringList>{{pen, "10"}, {ink, "5"}}));
    // The transaction is over: a later change commits on its own.
    EXPECT_TRUE(context.db.execute(data::Sql(QStringLiteral("BEGIN TRANSACTION"))));
    context.db.rollback();
}

TEST_F(SaleTest, SellingTheWholeStockIsAcceptedDespiteBinaryNoise)
{
    // 0.3 less 0.1 less 0.2 sums to about -2.8e-17 in binary floating point.
    const QString salt = addGoods(QStringLiteral("盐"), {QStringLiteral("0.3")});
    const data::SaleOutcome outcome = data::storeSale(
        context.db, sale({line(salt, QStringLiteral("0.1")), line(salt, QStringLiteral("0.2"))}, true));
    EXPECT_EQ(outcome.result, data::SaleOutcome::Result::Stored);
    const QString more = addGoods(QStringLiteral("糖"), {QStringLiteral("2")});
    // An excess of one millionth is still refused, so the tolerance covers only the rounding
    // noise.
    EXPECT_EQ(data::storeSale(context.db, sale({line(more, QStringLiteral("2.000001"))}, true,
                                               QStringLiteral("YH-202435-2")))
                  .result,
              data::SaleOutcome::Result::ShortOfStock);
}

TEST_F(SaleTest, AFailedStatementRollsBackWithItsCode)
{
    // The trigger fails the first line insert after the bill insert, so the rollback has to undo a
    // bill already written.
    exec(QStringLiteral("create trigger lines_broken before insert on 销售明细 begin "
                        "select raise(abort, 'broken'); end"));
    const QString pen = addGoods(QStringLiteral("笔"), {QStringLiteral("10")});
    const data::SaleOutcome outcome = data::storeSale(context.db, sale({line(pen, QStringLiteral("1"))}, true));
    EXPECT_EQ(outcome.result, data::SaleOutcome::Result::Failed);
    // RAISE(ABORT) gives SQLite's constraint code 19 as the low byte.
    EXPECT_EQ(outcome.errorCode & 0xff, 19);
    EXPECT_EQ(count("销售单"), QStringLiteral("0"));
    // Only the stock-in row remains: the bill and the stock-out were both rolled back.
    EXPECT_EQ(count("库存"), QStringLiteral("1"));
}

TEST_F(SaleTest, LinesAreDatedTheShopsLocalDay)
{
    // Fourteen hours east and twelve west of Greenwich are always on different days, so a
    // line dated by UTC would be wrong in at least one of them, at any time of day.
    const char* zones[] = {"Etc/GMT-14", "Etc/GMT+12", "Asia/Shanghai"};
    int bill = 0;
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        ShopTimeZone shop(zone);
        const QString pen = addGoods(QStringLiteral("笔"));
        // Dates taken before and after the store bracket it, so a run crossing midnight still
        // passes.
        const QDate before = QDate::currentDate();
        ASSERT_EQ(data::storeSale(context.db, sale({line(pen, QStringLiteral("1"))}, false,
                                                   QStringLiteral("YH-1-%1").arg(++bill)))
                      .result,
                  data::SaleOutcome::Result::Stored);
        const QDate after = QDate::currentDate();
        const QString stored = scalar(QStringLiteral("select 时间 from 销售明细 order by id desc limit 1"));
        // The line's 时间 is the local date in ISO form, not a UTC one.
        EXPECT_TRUE(stored == before.toString(Qt::ISODate) || stored == after.toString(Qt::ISODate))
            << stored.toStdString();
    }
}

class PickerQueryTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // O''Neil is the SQL escape of O'Neil, used to check that a quoted search term still
        // matches.
        exec(QStringLiteral("insert into 会员(name,会员卡号,手机) values ('王小明','VIP001','138'),"
                            "('李王氏','VIP002','139'),('张三','V1','137'),('O''Neil','X','1')"));
        exec(QStringLiteral("insert into 商品列表(name,分类,规格,条形码,单位) values "
                            "('铅笔',9,12,'6901',4),('钢笔',9,21,'69012',4),('橡皮',11,29,'6902',5)"));
    }
    // Runs the built query with its own bound values and keeps the id column.
    QStringList ids(data::PickerKind picker, const char* field, const QString& text, bool fuzzy)
    {
        const data::Sql query = data::pickerSearchQuery(picker, QString::fromUtf8(field), text, fuzzy);
        QStringList out;
        for (const QStringList& row : rows(query.text, query.values))
            out << row.first();
        return out;
    }
};

TEST_F(PickerQueryTest, FieldsExactAndFuzzy)
{
    using data::PickerKind;
    EXPECT_EQ(data::pickerSearchColumns(PickerKind::Member).captions(), (QStringList{"id", "名称", "会员卡号"}));
    EXPECT_EQ(data::pickerSearchColumns(PickerKind::Goods).captions(), (QStringList{"id", "名称", "规格", "条形码"}));
    // Fuzzy 王 matches it anywhere in the name, at the start or the end; exact matching needs the
    // whole name.
    EXPECT_EQ(ids(PickerKind::Member, "名称", QStringLiteral("王"), true), (QStringList{"1", "2"}));
    EXPECT_EQ(ids(PickerKind::Member, "名称", QStringLiteral("王"), false), QStringList());
    EXPECT_EQ(ids(PickerKind::Member, "会员卡号", QStringLiteral("VIP002"), false), QStringList{"2"});
    EXPECT_EQ(ids(PickerKind::Member, "id", QStringLiteral("3"), false), QStringList{"3"});
    EXPECT_EQ(ids(PickerKind::Member, "名称", QStringLiteral("O'Neil"), false), QStringList{"4"});
    EXPECT_EQ(ids(PickerKind::Goods, "条形码", QStringLiteral("6901"), false), QStringList{"1"});
    // Fuzzy 6901 also finds 69012, which exact matching leaves out.
    EXPECT_EQ(ids(PickerKind::Goods, "条形码", QStringLiteral("6901"), true), (QStringList{"1", "2"}));
    // 规格 is stored as a number, yet the search by the text 大号 is expected to find goods 2.
    EXPECT_EQ(ids(PickerKind::Goods, "规格", QStringLiteral("大号"), false), QStringList{"2"}) << "by the name";
    EXPECT_EQ(ids(PickerKind::Goods, "id", QStringLiteral("3"), false), QStringList{"3"});
}

TEST_F(PickerQueryTest, AFieldOutsideThePickersListFindsNothing)
{
    // An empty name, a column not offered, an SQL fragment and a member field against goods each
    // give no match instead of a broken or widened query.
    const char* fields[] = {"", "name", "手机", "1=1 or name", "会员卡号"};
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        EXPECT_EQ(ids(data::PickerKind::Goods, field, QStringLiteral("6"), true), QStringList());
    }
    // 手机 exists in the member table but is not a member search field.
    EXPECT_EQ(ids(data::PickerKind::Member, "手机", QStringLiteral("13"), true), QStringList());
}

} // namespace

namespace {

class SaleUnderTwoCopiesTest : public SaleTest {
protected:
    // With a prefix set, storeSale chooses the number itself; the number given is replaced, as the
    // stored YH-202435-2 shows.
    data::Sale numbered(const QString& goodsId)
    {
        data::Sale s = sale({line(goodsId, QStringLiteral("1"))}, true, QStringLiteral("YH-202435-1"));
        s.billNumberPrefix = QStringLiteral("YH-202435-");
        return s;
    }
};

TEST_F(SaleUnderTwoCopiesTest, TwoCopiesStoringAtOnceNeverShareANumber)
{
    // Enough stock for all 400 sales, so none fails the stock check.
    const QString pen = addGoods(QStringLiteral("笔"), {QStringLiteral("100000")});
    constexpr int PerCopy = 200;
    const data::Sale s = numbered(pen);
    const QString path = folder.databasePath();
    const auto copy = [&s, &path](QStringList* numbers) {
        // Each thread opens its own connection, so the two compete for the database lock as two
        // programs would.
        data::Database db; // a second program has its own connection
        if (!db.open(path))
            return;
        for (int i = 0; i < PerCopy; ++i) {
            const data::SaleOutcome outcome = data::storeSale(db, s);
            if (outcome.result == data::SaleOutcome::Result::Stored)
                numbers->append(outcome.billNumber);
        }
    };
    QStringList first, second;
    std::thread a(copy, &first), b(copy, &second);
    a.join();
    b.join();
    // Every attempt stored, so a busy moment waited instead of failing a sale.
    EXPECT_EQ(first.size(), PerCopy);
    EXPECT_EQ(second.size(), PerCopy);
    EXPECT_EQ(scalar(QStringLiteral("select count(distinct 单号) from 销售单")), QString::number(2 * PerCopy));
    // substr from the 11th character drops "YH-202435-"; 400 distinct numbers with a maximum of
    // 400 can only be 1..400, none skipped.
    EXPECT_EQ(scalar(QStringLiteral("select max(cast(substr(单号, 11) as integer)) from 销售单")),
              QString::number(2 * PerCopy));
    // Each bill's stock-out row carries its own number, so a number finds exactly one row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from (select 单据编号 from 库存 where 类型='1' "
                                    "group by 单据编号 having count(*) <> 1)")),
              QStringLiteral("0"));
    const QStringList all = first + second;
    // The numbers reported back to each copy are distinct too, not only those in the table.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * PerCopy) << "each copy was told its own number";
}

TEST_F(SaleUnderTwoCopiesTest, ACountUnderAnotherCopysLongWriteStopsTheSale)
{
    const QString pen = addGoods(QStringLiteral("笔"), {QStringLiteral("10")});
    addBill(QStringLiteral("YH-202435-1"));
    data::Database other;
    ASSERT_TRUE(other.open(folder.databasePath()));
    // The other copy holds the write lock past the busy wait, so the count for the next number
    // cannot run.
    ASSERT_TRUE(other.beginImmediate()); // held beyond the busy allowance
    const data::SaleOutcome outcome = data::storeSale(context.db, numbered(pen));
    other.rollback();
    EXPECT_EQ(outcome.result, data::SaleOutcome::Result::Failed);
    // Busy is SQLite's code 5, read from the low byte.
    EXPECT_EQ(outcome.errorCode & 0xff, 5) << "busy";
    // Nothing was stored: the pre-existing bill and the single stock-in row remain.
    EXPECT_EQ(rows(QStringLiteral("select 单号 from 销售单")), (QList<QStringList>{{"YH-202435-1"}}));
    EXPECT_EQ(count("库存"), QStringLiteral("1"));
    // Once the other copy is done, the sale takes the next number.
    const data::SaleOutcome later = data::storeSale(context.db, numbered(pen));
    EXPECT_EQ(later.result, data::SaleOutcome::Result::Stored);
    // Bill 1 already exists, so the retry takes 2.
    EXPECT_EQ(later.billNumber, QStringLiteral("YH-202435-2"));
}

TEST_F(SaleTest, AStockBeyondTheExactRangeStopsTheSale)
{
    // A stock of -1e+19 left by an earlier version reads as no number, not as 0.
    const QString pen = addGoods(QStringLiteral("笔"), {QStringLiteral("10"), QStringLiteral("-10000000000000000000")});
    const data::SaleOutcome outcome = data::storeSale(context.db, sale({line(pen, QStringLiteral("1"))}, true));
    EXPECT_EQ(outcome.result, data::SaleOutcome::Result::Failed);
    // The stock sum stops the sale with OutOfRangeCode instead of being taken as 0 and refused or
    // passed on that basis.
    EXPECT_EQ(outcome.errorCode, data::OutOfRangeCode);
    EXPECT_EQ(count("销售单"), QStringLiteral("0"));
    // Both stock-in rows remain and no stock-out was written.
    EXPECT_EQ(count("库存"), QStringLiteral("2"));
}

} // namespace
