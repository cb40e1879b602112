#include "data/shipment_queries.h"

namespace data {

Sql shipmentListQuery(const QString& billId)
{
    return Sql(QStringLiteral("select * from 物流视图 where 销售单id=?"), {billId});
}

Sql billMemberQuery(const QString& billId)
{
    return Sql(QStringLiteral("select 会员id from 销售单 where id=?"), {billId});
}

Sql shipmentInsert(const QString& memberId, const QString& billId, const QString& billNumber,
                   const ShipmentFields& fields)
{
    // The column names stand as names: quoted as strings they would only work because SQLite
    // falls back to reading an unknown string as a name.
    return Sql(QStringLiteral(
                   "insert into 物流(会员id,销售单id,销售单单号,快递单号,快递公司,公司名称,联系人,联系电话,收货地址,时间)"
                   " values (?,?,?,?,?,?,?,?,?,date('now','localtime'))"),
               {memberId, billId, billNumber, fields.trackingNumber, fields.courierId,
                fields.companyName, fields.receiver, fields.phone, fields.address});
}

Sql shipmentUpdate(const QString& recordId, const ShipmentFields& fields)
{
    return Sql(QStringLiteral("update 物流 set 快递单号=?,快递公司=?,公司名称=?,联系人=?,联系电话=?,收货地址=? where id=?"),
               {fields.trackingNumber, fields.courierId, fields.companyName, fields.receiver,
                fields.phone, fields.address, recordId});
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
