#pragma once
// The shipment window's statements: a bill's shipment records, the record's changes and the
// bill's shipping state. Shipping dates are the shop's local date.

#include "data/record_id.h"
#include "data/sql.h"

namespace data {

// The fields of one shipment record as the operator types them; the courier by its 类型 id.
struct ShipmentFields {
    QString trackingNumber;   // 快递单号
    RecordId courierId = 0;   // 快递公司; 0: none chosen, stored as 0
    QString companyName;      // 公司名称
    QString receiver;         // 联系人
    QString phone;            // 联系电话
    QString address;          // 收货地址
};

// Every record of one bill, unpaged, in the order the database gives them.
Sql shipmentListQuery(RecordId billId);

// A new record of the bill; it stores the bill's member as the bill holds it (an empty id
// where the bill has none or is gone).
Sql shipmentInsert(RecordId billId, const QString& billNumber, const ShipmentFields& fields);
// Changes the six fields of a record; its bill and date stay.
Sql shipmentUpdate(RecordId recordId, const ShipmentFields& fields);
Sql shipmentDelete(RecordId recordId);

// The bill's shipping state (销售单.物流).
Sql billShippingStateUpdate(RecordId billId, const QString& state);

} // namespace data
