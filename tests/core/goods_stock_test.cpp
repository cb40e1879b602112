// The goods list's stock and price, kept beside the movements, always equal what summing the
// movements gives (a residue within 0.0000001 of zero being zero), whatever changes goods and
// movements in whatever order.

#include "support/database_fixture.h"

#include <QRandomGenerator>

using namespace testing_support;

namespace {

class GoodsStockTest : public DatabaseTest {
protected:
    // Goods whose listed stock, price or value differ from the movements' own figures, with
    // the value's type, so that 3 and 3.0 count as different.
    QList<QStringList> mismatches()
    {
        // Recomputes every goods row from 库存. The quantity is the sum, with a residue under 1e-7
        // taken as 0. The price is the 单价 of the highest-id movement of 类型 '0'. The value is sum ×
        // price rounded to 2 places, with trailing zeros and the dot trimmed. 'is not' makes a
        // null differ from 0, and typeof is compared too. An empty result means the list agrees.
        return rows(QStringLiteral(
            "select v.id, v.数量, typeof(v.数量), t.数量, typeof(t.数量), v.单价, t.单价, v.金额, t.金额 "
            "from 商品列表1 v join ("
            " select g.id,"
            "  coalesce((select case when abs(sum(k.数量)) < 0.0000001 then 0 else sum(k.数量) end"
            "            from 库存 k where k.商品id = g.id), 0) as 数量,"
            "  coalesce((select k.单价 from 库存 k where k.商品id = g.id and k.类型 = '0'"
            "            order by k.id desc limit 1), 0) as 单价,"
            "  rtrim(rtrim(printf('%.2f', round("
            "    coalesce((select sum(k.数量) from 库存 k where k.商品id = g.id), 0)"
            "  * coalesce((select k.单价 from 库存 k where k.商品id = g.id and k.类型 = '0'"
            "              order by k.id desc limit 1), 0), 2)), '0'), '.') as 金额"
            " from 商品列表 g) t on t.id = v.id "
            "where v.数量 is not t.数量 or typeof(v.数量) <> typeof(t.数量) or v.单价 is not t.单价"
            " or v.金额 is not t.金额"));
    }
};

TEST_F(GoodsStockTest, EveryGoodsIsListedOnceWithTheSumsOfItsMovements)
{
    exec(QStringLiteral("insert into 商品列表(name) values ('a'),('b'),('c')"));
    // Goods with no movements list 0 for quantity, price and value.
    EXPECT_EQ(rows(QStringLiteral("select id, 数量, 单价, 金额 from 商品列表1 order by id")),
              (QList<QStringList>{{"1", "0", "0", "0"}, {"2", "0", "0", "0"}, {"3", "0", "0", "0"}}));
    exec(QStringLiteral("insert into 库存(商品id,数量,单价,类型) values (1,'1.5','2','0'),(1,'1.5','2.5','0'),"
                        "(2,'10','3','0'),(2,'-4','3','1'),(3,'0.1','1','0'),(3,'0.2','1','0')"));
    // Goods 1: 1.5 + 1.5 is the real 3.0, the price is the later 2.5, and the value is 7.5. Goods
    // 2: 10 - 4 = 6 at 3, worth 18.
    EXPECT_EQ(rows(QStringLiteral("select id, 数量, 单价, 金额 from 商品列表1 order by 数量 desc, id desc")),
              (QList<QStringList>{{"2", "6", "3", "18"}, {"1", "3.0", "2.5", "7.5"}, {"3", "0.3", "1", "0.3"}}));
    // Moving movement 3 (10 at 3) to goods 3 leaves goods 2 with only a 类型 '1' row, so its price
    // falls to 0. Goods 3 becomes 0.1 + 0.2 + 10 = 10.3, still priced 1 from its highest-id 类型 '0'
    // row.
    exec(QStringLiteral("update 库存 set 商品id=3 where id=3"));
    exec(QStringLiteral("delete from 库存 where id=2"));
    exec(QStringLiteral("delete from 商品列表 where id=1"));
    EXPECT_EQ(rows(QStringLiteral("select id, 数量, 单价 from 商品列表1 order by id")),
              (QList<QStringList>{{"2", "-4", "0"}, {"3", "10.3", "1"}}));
    EXPECT_TRUE(mismatches().isEmpty());
}

// Sold by weight down to nothing: the stock is 0, not -5.55111512312578e-17, and its value
// 0, not -0.
TEST_F(GoodsStockTest, AStockSoldDownToNothingShowsZero)
{
    // As doubles, 0.3 - 0.1 - 0.2 leaves a tiny negative residue. The list must still show 0, and
    // so must goods 2, which has no movements.
    exec(QStringLiteral("insert into 商品列表(name) values ('散装大米'),('空')"));
    exec(QStringLiteral("insert into 库存(商品id,数量,单价,类型) values (1,'0.3','2.5','0'),(1,'-0.1','2.5','1'),"
                        "(1,'-0.2','2.5','1')"));
    EXPECT_EQ(rows(QStringLiteral("select id, 数量, 金额 from 商品列表1 order by 数量 desc, id desc")),
              (QList<QStringList>{{"2", "0", "0"}, {"1", "0", "0"}}));
    // -0.001 × 2 rounds to a negative zero at 2 places, and the value must still read "0".
    exec(QStringLiteral("insert into 库存(商品id,数量,单价,类型) values (2,'-0.001','2','1')"));
    EXPECT_EQ(scalar(QStringLiteral("select 金额 from 库存统计 where 商品id=2")), QStringLiteral("0"));
}

TEST_F(GoodsStockTest, AnyMixOfChangesKeepsTheListEqualToTheMovements)
{
    // A fixed seed makes the 600 steps repeatable, so a failing step can be reproduced.
    QRandomGenerator random(20261213);
    // "abc" puts non-numeric text into a movement, and "12.50" checks that trailing zeros don't
    // change the figures.
    const char* const quantities[] = {"1", "2.5", "-3", "0.1", "0.2", "12.50", "-0.3", "100", "0", "abc"};
    const char* const prices[] = {"1", "9.9", "12.5", "0", "3.25"};
    // One transaction: the triggers run as they do in the program's, and the test stays quick.
    context.db.begin();
    for (int step = 0; step < 600; ++step) {
        const int goods = 1 + int(random.bounded(12));
        const QString quantity = QString::fromUtf8(quantities[random.bounded(10)]);
        const QString price = QString::fromUtf8(prices[random.bounded(5)]);
        // One movement in four has 类型 '1', which the price never comes from.
        const QString kind = random.bounded(4) == 0 ? QStringLiteral("1") : QStringLiteral("0");
        // Inserting a movement is cases 2 and 3, so it happens twice as often as each other
        // action. Ids up to 12 may name goods that don't exist or were deleted.
        switch (random.bounded(6)) {
        case 0:
            exec(QStringLiteral("insert into 商品列表(name) values ('g')"));
            break;
        case 1:
            exec(QStringLiteral("delete from 商品列表 where id=%1").arg(goods));
            break;
        case 2:
        case 3:
            exec(QStringLiteral("insert into 库存(商品id,数量,单价,类型) values (%1,'%2','%3','%4')")
                     .arg(goods).arg(quantity, price, kind));
            break;
        case 4:
            // The row is picked at random. When 库存 is empty the subquery gives null and nothing
            // changes.
            exec(QStringLiteral("update 库存 set 商品id=%1, 数量='%2', 单价='%3', 类型='%4' where id="
                                "(select id from 库存 order by random() limit 1)")
                     .arg(goods).arg(quantity, price, kind));
            break;
        case 5:
            exec(QStringLiteral("delete from 库存 where id=(select id from 库存 order by random() limit 1)"));
            break;
        }
        // Checked after every step; ASSERT stops at the first disagreement and reports its step.
        const QList<QStringList> wrong = mismatches();
        ASSERT_EQ(wrong, QList<QStringList>()) << "after step " << step;
    }
    context.db.commit();
    // The list has exactly one row per goods row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from 商品列表1")),
              scalar(QStringLiteral("select count(*) from 商品列表")));
}

} // namespace
