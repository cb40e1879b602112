/*
 * Reads one goods' stock and checks a quantity against it within a fixed tolerance.
 */
#include "data/goods_stock.h"

namespace data {

Sql goodsStockQuery(RecordId goodsId)
{
    return Sql(QStringLiteral("select 数量 from 商品库存 where 商品id=?"), {goodsId});
}

const text::Decimal& stockTolerance()
{
    static const text::Decimal tolerance = *text::Decimal::parse(QStringLiteral("0.0000001"));
    return tolerance;
}

bool stockHolds(const text::Decimal& stock, const text::Decimal& quantity)
{
    // Stock 5 and quantity 5.00000005 differ by 0.00000005, within the tolerance, so the stock
    // holds.
    return quantity - stock <= stockTolerance();
}

} // namespace data
