#include "data/shipment_queries.h"

#include "data/column_values.h"

namespace data {

Sql shipmentListQuery(const QString& billId)
{
    return Sql(QStringLiteral("select * from 物流视图 where 销售单id=?"), {billId});
}

Sql billMemberQuery(const QString& billId)
{
    return Sql(QStringLiteral("select 会员id from 销售单 where id=?"), {billId});
}

namespace {

ColumnValues shipmentColumns(const ShipmentFields& fields)
{
    return {{QStringLiteral("快递单号"), fields.trackingNumber}, {QStringLiteral("快递公司"), fields.courierId}, {QStringLiteral("公司名称"), fields.companyName}, {QStringLiteral("联系人"), fields.receiver}, {QStringLiteral("联系电话"), fields.phone}, {QStringLiteral("收货地址"), fields.address}};
}

} // namespace

Sql shipmentInsert(const QString& memberId, const QString& billId, const QString& billNumber,
                   const ShipmentFields& fields)
{
    // The column names stand as names: quoted as strings they would only work because SQLite
    // falls back to reading an unknown string as a name.
    return insertRow(QStringLiteral("物流"),
                     ColumnValues{{QStringLiteral("会员id"), memberId}, {QStringLiteral("销售单id"), billId},
                                  {QStringLiteral("销售单单号"), billNumber}}
                         + shipmentColumns(fields),
                     {{QStringLiteral("时间"), QStringLiteral("date('now','localtime')")}});
}

Sql shipmentUpdate(const QString& recordId, const ShipmentFields& fields)
{
    return updateRow(QStringLiteral("物流"), shipmentColumns(fields), Sql(QStringLiteral("id=?"), {recordId}));
}

Sql shipmentDelete(const QString& recordId)
{
    return Sql(QStringLiteral("delete from  物流 where id=?"), {recordId});
}

Sql billShippingStateUpdate(const QString& billId, const QString& state)
{
    return Sql(QStringLiteral("update 销售单 set 物流=? where id=?"), {state, billId});
}

} // namespace data
