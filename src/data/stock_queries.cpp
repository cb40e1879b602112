/*
 * Builds the statements of the stock window. Reads go through the view 库存统计, either for one goods
 * or for all goods. The goods and supplier combos are filled from name/id selects. Edits to 库存 all
 * take their columns from one shared mapping of a StockMovement.
 */
#include "data/stock_queries.h"

#include "data/column_values.h"

#include "data/contains_text.h"

namespace data {

PageLayout stockPageLayout()
{
    // Ids are unique, so adding id after 数量 makes the order total.
    return PageLayout{11, {{QStringLiteral("数量"), true}, {QStringLiteral("id"), true}}};
}

Sql stockStartQuery(RecordId goodsId)
{
    return Sql(QStringLiteral("select * from 库存统计 where 商品id=?"), {goodsId});
}

Sql stockStartQuery()
{
    return Sql(QStringLiteral("select * from 库存统计 "));
}

Sql goodsChoiceQuery(const QString& fragment)
{
    // The name condition brings its own bound values, which stay in the order its placeholders
    // appear.
    const Sql byName = containsText(QStringLiteral("name"), fragment);
    return Sql(QStringLiteral("select name,id from 商品列表1 where ") + byName.text, byName.values);
}

Sql supplierChoiceQuery()
{
    return Sql(QStringLiteral("select name,id from 供应商"));
}

namespace {

ColumnValues movementValues(const StockMovement& m)
{
    // Quantity and price are bound as their decimal text, not as numbers.
    return {{QStringLiteral("商品id"), m.goodsId},        {QStringLiteral("供应商"), m.supplierId},
            {QStringLiteral("规格"), m.sizeId},           {QStringLiteral("单位"), m.unitId},
            {QStringLiteral("数量"), m.quantity.toString()}, {QStringLiteral("单价"), m.price.toString()},
            {QStringLiteral("过期时间"), m.expiry}};
}

} // namespace

Sql stockInsertStatement(const StockMovement& movement)
{
    // The stamp is a SQL expression the database evaluates at insert, not a bound value.
    return insertRow(QStringLiteral("库存"), movementValues(movement),
                     {{QStringLiteral("入库时间"), QStringLiteral("datetime('now')")}});
}

Sql stockUpdateStatement(RecordId id, const StockMovement& movement)
{
    // movementValues has no 入库时间, so an update leaves the stamp as it was.
    return updateRow(QStringLiteral("库存"), movementValues(movement), id);
}

Sql stockDeleteStatement(RecordId id)
{
    return deleteRow(QStringLiteral("库存"), id);
}

} // namespace data
