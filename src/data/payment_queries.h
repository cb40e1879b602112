#pragma once
// Payment entry's statements: the amounts paid on a bill, one pay row, and the bill's paid
// flag. Payment dates are the shop's local date.

#include "data/sql.h"

namespace data {

// The amounts of every pay row of one bill, one row each (column 金额). The window adds them up
// exactly: a sum in SQL would pass through binary floating point.
Sql billPaymentAmountsQuery(const QString& billId);

// One pay row as the operator enters it. A row that belongs to no bill has an empty bill id.
struct PaymentFields {
    QString billId;     // 销售单id
    QString name;       // 名称
    QString type;       // 类型: 收入 or 支出
    QString amount;     // 金额, with its sign
    QString remark;     // 备注
    QString methodId;   // 付款方式: the method's 类型 id
};
Sql paymentInsert(const PaymentFields& fields);

// The bill set paid (from unpaid) or unpaid (from paid); a bill already so is left alone.
Sql billPaidUpdate(const QString& billId);
Sql billUnpaidUpdate(const QString& billId);

} // namespace data
