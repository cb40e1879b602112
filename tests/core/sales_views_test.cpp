// The bill and sale-line views look their names up per row; their rows and texts are those of
// the left joins they stand for, missing members, goods, warehouses and authors included. And
// each preset filter of the sales list reads the index made for it, without a sort.

#include "support/database_fixture.h"

#include "data/sales_list_queries.h"

using namespace testing_support;

namespace {

// Fixture rows are chosen so each left join behind the views meets a hit, a missing row and a NULL
// or empty key, and the views are compared against those joins row by row.
class SalesViewsTest : public DatabaseTest {
protected:
    SalesViewsTest()
    {
        exec(QStringLiteral("insert into 会员(id,name) values (1,'张三'),(2,'李四')"));
        // Goods 2 has a NULL 规格, so its 规格 text must come out NULL through the view as through the
        // join.
        exec(QStringLiteral("insert into 商品列表(id,name,分类,规格,条形码,单位) values "
                            "(1,'饼干',9,12,'6901',4),(2,'无规格',9,NULL,'6902',99),(3,'水',10,21,'6903',7)"));
        // Bills with a member, a missing member, no member; a warehouse and author that exist or not.
        exec(QStringLiteral("insert into 销售单(id,单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态) values "
                            "(1,'YH-1',1,'2026-3-1',23,1,'0','0','','',  '0'),"
                            "(2,'YH-2',7,'2026-3-2',99,5,'0','1','已签收','x','0'),"
                            "(3,'YH-3',NULL,'2026-3-3',NULL,NULL,'1','0','已发货','','1'),"
                            "(4,'YH-4','',  '2026-3-4','', '', '0','0','','',  '0')"));
        exec(QStringLiteral("insert into 销售明细(id,会员id,销售单id,单号,商品id,数量,单价,折扣率,折扣后单价,金额,备注,状态,时间) values "
                            "(1,1,1,'YH-1',1,2,'12.5','100','12.5','25','','0','2026-03-01'),"
                            "(2,1,1,'YH-1',2,1,'3','100','3','3','','1','2026-03-01'),"
                            "(3,7,2,'YH-2',9,1,'1','100','1','1','','0','2026-03-02'),"
                            "(4,NULL,3,'YH-3',3,'0.5','8','90','7.2','3.6','','0','2026-03-03'),"
                            "(5,2,4,'YH-4',NULL,1,'1','100','1','1','','0','2026-03-04')"));
    }
};

TEST_F(SalesViewsTest, BillsShowWhatTheLeftJoinsWouldShow)
{
    // The reference query takes the view's columns from the left joins themselves, ordered by id
    // so both sides line up row for row.
    const QString joined = QStringLiteral(
        "select b.id, b.单号, b.会员id, m.name as 客户名称, w.name as 仓库, a.姓名 as 制单人, b.删除, b.是否付款, "
        "b.物流, b.状态, b.备注 from 销售单 b left join 会员 m on m.id = b.会员id "
        "left join 类型 w on w.id = b.仓库 left join admin a on a.id = b.制单人 order by b.id");
    EXPECT_EQ(rows(QStringLiteral("select id, 单号, 会员id, 客户名称, 仓库, 制单人, 删除, 是否付款, 物流, 状态, 备注 "
                                  "from 销售单1 order by id")),
              rows(joined));
    // Bill 1 is the one whose member, warehouse and author all exist; the expected names are those
    // the fixture holds for 会员 1, 类型 23 and admin 1.
    EXPECT_EQ(rows(QStringLiteral("select 客户名称, 仓库, 制单人, 数量, 金额 from 销售单1 where id=1")),
              (QList<QStringList>{{"张三", "总仓库", "超级管理员", "2", "25"}}));
    // Three bills lack a customer name: bill 2's member 7 is missing, bill 3's member is NULL and
    // bill 4's empty text matches no id.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from 销售单1 where 客户名称 is null")),
              (QList<QStringList>{{"3"}}));
}

TEST_F(SalesViewsTest, LinesShowWhatTheLeftJoinsWouldShow)
{
    // Both 规格 and 单位 are looked up in 类型 through the goods row, so a missing goods row leaves both
    // NULL.
    const QString joined = QStringLiteral(
        "select l.id, l.销售单id, l.单号, l.会员id, l.商品id, g.条形码, m.name as 会员名称, g.name as 商品名称, "
        "s.name as 规格, u.name as 单位, l.数量, l.单价, l.折扣率, l.折扣后单价, l.金额, l.状态, l.时间, l.备注 "
        "from 销售明细 l left join 会员 m on m.id = l.会员id left join 商品列表 g on g.id = l.商品id "
        "left join 类型 s on s.id = g.规格 left join 类型 u on u.id = g.单位 order by l.id");
    // select * also holds the view's column order to that of the reference join.
    EXPECT_EQ(rows(QStringLiteral("select * from 销售明细1 order by id")), rows(joined));
    EXPECT_EQ(rows(QStringLiteral("select 条形码, 会员名称, 商品名称, 规格, 单位 from 销售明细1 where id=1")),
              (QList<QStringList>{{"6901", "张三", "饼干", "标准", "个"}}));
}

// For every preset filter, both the list's count and its first page must be answered through the
// index made for that filter.
TEST_F(SalesViewsTest, EachFilterReadsItsOwnIndex)
{
    // Pairs a filter with the index name its plan must show.
    struct Case {
        data::SalesFilter filter;
        const char* index;
    };
    const Case cases[] = {{data::SalesFilter::Open, "销售单_未结"},
                          {data::SalesFilter::Deleted, "销售单_已删"},
                          {data::SalesFilter::Paid, "销售单_删除"},
                          {data::SalesFilter::PaidAndSigned, "销售单_签收"},
                          {data::SalesFilter::Returned, "销售单_状态"}};
    for (const Case& c : cases) {
        // Only the filter's own query text is taken; the count and the ordered page are built
        // around it here.
        const data::Sql filter = data::salesListFilterQuery(c.filter);
        SCOPED_TRACE(filter.text.toStdString());
        // Wrapping the filter in count(*) gives the plan the list's count would get.
        const QString count = QStringLiteral("explain query plan select count(*) from (") + filter.text
                              + QStringLiteral(")");
        const QList<QStringList> plan = rows(count);
        // A single plan row means a single table is searched, with no joined lookups.
        ASSERT_EQ(plan.size(), 1) << "the count reads 销售单 alone";
        const QString index = QString::fromUtf8(c.index);
        // The detail text is the last plan column; for the count either a covering or a plain
        // search on the index is accepted.
        EXPECT_TRUE(plan.first().last().startsWith(QStringLiteral("SEARCH b USING COVERING INDEX %1 (").arg(index))
                    || plan.first().last().startsWith(QStringLiteral("SEARCH b USING INDEX %1 (").arg(index)))
            << plan.first().last().toStdString();

        // The page of the newest bills needs no sort.
        QStringList pagePlan;
        // Each plan row's detail is collected for the first page of 11 newest bills, as the list
        // asks for it.
        for (const QStringList& row : rows(QStringLiteral("explain query plan ") + filter.text
                                           + QStringLiteral(" order by id desc limit 0,11")))
            pagePlan << row.last();
        // For the page only a plain search on the filter's index is accepted as the first step.
        EXPECT_TRUE(pagePlan.first().startsWith(QStringLiteral("SEARCH b USING INDEX %1 (").arg(index)))
            << pagePlan.join(QLatin1Char('|')).toStdString();
        // A TEMP B-TREE step in SQLite's plan is a sort, so its absence shows the index already
        // yields the id order.
        EXPECT_FALSE(pagePlan.join(QLatin1Char('|')).contains(QStringLiteral("TEMP B-TREE")));
    }
}

} // namespace
