#include "data/shipment_queries.h"

#include "data/column_values.h"

namespace data {

Sql shipmentListQuery(RecordId billId)
{
    return Sql(QStringLiteral("select * from 物流视图 where 销售单id=?"), {billId});
}

namespace {

ColumnValues shipmentColumns(const ShipmentFields& fields)
{
    return {{QStringLiteral("快递单号"), fields.trackingNumber}, {QStringLiteral("快递公司"), fields.courierId}, {QStringLiteral("公司名称"), fields.companyName}, {QStringLiteral("联系人"), fields.receiver}, {QStringLiteral("联系电话"), fields.phone}, {QStringLiteral("收货地址"), fields.address}};
}

} // namespace

Sql shipmentInsert(RecordId billId, const QString& billNumber, const ShipmentFields& fields)
{
    // The bill's member is copied by the insert itself, as the bill holds it, never passed
    // through as text; a bill without one (NULL) or gone meanwhile gives the empty id.
    return insertRow(QStringLiteral("物流"),
                     ColumnValues{{QStringLiteral("销售单id"), billId}, {QStringLiteral("销售单单号"), billNumber}}
                         + shipmentColumns(fields),
                     {{QStringLiteral("会员id"),
                       QStringLiteral("coalesce((select 会员id from 销售单 where id=:销售单id),'')")},
                      {QStringLiteral("时间"), QStringLiteral("date('now','localtime')")}});
}

Sql shipmentUpdate(RecordId recordId, const ShipmentFields& fields)
{
    return updateRow(QStringLiteral("物流"), shipmentColumns(fields), recordId);
}

Sql shipmentDelete(RecordId recordId)
{
    return deleteRow(QStringLiteral("物流"), recordId);
}

Sql billShippingStateUpdate(RecordId billId, const QString& state)
{
    return Sql(QStringLiteral("update 销售单 set 物流=? where id=?"), {state, billId});
}

} // namespace data
