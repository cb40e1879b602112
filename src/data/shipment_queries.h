#pragma once
// The shipment window's statements: a bill's shipment records, the record's changes and the
// bill's shipping state. Shipping dates are the shop's local date.

#include "data/sql.h"

namespace data {

// The fields of one shipment record as the operator types them; the courier by its 类型 id.
struct ShipmentFields {
    QString trackingNumber;   // 快递单号
    QString courierId;        // 快递公司
    QString companyName;      // 公司名称
    QString receiver;         // 联系人
    QString phone;            // 联系电话
    QString address;          // 收货地址
};

// Every record of one bill, unpaged, in the order the database gives them.
Sql shipmentListQuery(const QString& billId);

// The bill's member, which a new record stores with it.
Sql billMemberQuery(const QString& billId);

Sql shipmentInsert(const QString& memberId, const QString& billId, const QString& billNumber,
                   const ShipmentFields& fields);
// Changes the six fields of a record; its bill and date stay.
Sql shipmentUpdate(const QString& recordId, const ShipmentFields& fields);
Sql shipmentDelete(const QString& recordId);

// The bill's shipping state (销售单.物流).
Sql billShippingStateUpdate(const QString& billId, const QString& state);

} // namespace data
