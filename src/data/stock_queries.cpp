#include "data/stock_queries.h"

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
    return Sql(QStringLiteral("insert into 库存(商品id,供应商,规格,单位,数量,单价,入库时间,过期时间) "
                              "values (?,?,?,?,?,?,datetime('now'),?)"),
               {goodsId, supplierId, sizeId, unitId, quantity, price, expiry});
}

Sql stockUpdateStatement(const QString& id, const QString& goodsId, const QString& supplierId,
                         const QString& sizeId, const QString& unitId, const QString& quantity,
                         const QString& price, const QString& expiry)
{
    return Sql(QStringLiteral("update 库存 set 商品id=?,供应商=?,规格=?,单位=?,数量=?,单价=?,过期时间=? "
                              "where id=?"),
               {goodsId, supplierId, sizeId, unitId, quantity, price, expiry, id});
}

Sql stockDeleteStatement(const QString& id)
{
    return Sql(QStringLiteral("delete from 库存  where id=?"), {id});
}

} // namespace data
