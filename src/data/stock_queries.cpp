#include "data/stock_queries.h"

#include "data/column_values.h"

#include "data/contains_text.h"

namespace data {

PageLayout stockPageLayout()
{
    return PageLayout{11, {{QStringLiteral("数量"), true}, {QStringLiteral("id"), true}}};
}

Sql stockStartQuery(const QString& goodsId)
{
    return Sql(QStringLiteral("select * from 库存统计 where 商品id=?"), {goodsId});
}

Sql stockStartQuery()
{
    return Sql(QStringLiteral("select * from 库存统计 "));
}

Sql goodsChoiceQuery(const QString& fragment)
{
    const Sql byName = containsText(QStringLiteral("name"), fragment);
    return Sql(QStringLiteral("select name,id from 商品列表1 where ") + byName.text, byName.values);
}

Sql supplierChoiceQuery()
{
    return Sql(QStringLiteral("select name,id from 供应商"));
}

Sql stockInsertStatement(const QString& goodsId, const QString& supplierId, const QString& sizeId,
                         const QString& unitId, const QString& quantity, const QString& price,
                         const QString& expiry)
{
    return insertRow(QStringLiteral("库存"), {{QStringLiteral("商品id"), goodsId}, {QStringLiteral("供应商"), supplierId}, {QStringLiteral("规格"), sizeId}, {QStringLiteral("单位"), unitId}, {QStringLiteral("数量"), quantity}, {QStringLiteral("单价"), price}, {QStringLiteral("过期时间"), expiry}},
                     {{QStringLiteral("入库时间"), QStringLiteral("datetime('now')")}});
}

Sql stockUpdateStatement(const QString& id, const QString& goodsId, const QString& supplierId,
                         const QString& sizeId, const QString& unitId, const QString& quantity,
                         const QString& price, const QString& expiry)
{
    return updateRow(QStringLiteral("库存"), {{QStringLiteral("商品id"), goodsId}, {QStringLiteral("供应商"), supplierId}, {QStringLiteral("规格"), sizeId}, {QStringLiteral("单位"), unitId}, {QStringLiteral("数量"), quantity}, {QStringLiteral("单价"), price}, {QStringLiteral("过期时间"), expiry}},
                     Sql(QStringLiteral("id=?"), {id}));
}

Sql stockDeleteStatement(const QString& id)
{
    return Sql(QStringLiteral("delete from 库存  where id=?"), {id});
}

} // namespace data
