#pragma once
// Payment entry's statements: the amounts paid on a bill, one pay row, and the bill's paid
// flag. Payment dates are the shop's local date.

#include "data/record_id.h"
#include "data/sql.h"
#include "text/decimal.h"

#include <optional>

namespace data {

class Database;

// The amounts of every pay row of one bill, one row each (column 金额), added up exactly by
// paidOnBill: a sum in SQL would pass through binary floating point.
Sql billPaymentAmountsQuery(RecordId billId);

// What the bill's payments come to, exactly; nothing paid yet comes to 0. Nothing when they
// cannot be read or one of them is beyond the exact range: that is no payment of 0.
std::optional<text::Decimal> paidOnBill(Database& db, RecordId billId);

// One pay row as the operator enters it.
struct PaymentFields {
    RecordId billId = 0;   // 销售单id; 0: the row belongs to no bill and stores an empty id
    QString name;          // 名称
    QString type;          // 类型: 收入 or 支出
    text::Decimal amount;  // 金额, with its sign: an expense is negative
    QString remark;        // 备注
    RecordId methodId = 0; // 付款方式: the method's 类型 id
};
Sql paymentInsert(const PaymentFields& fields);

// The bill set paid (from unpaid) or unpaid (from paid); a bill already so is left alone.
Sql billPaidUpdate(RecordId billId);
Sql billUnpaidUpdate(RecordId billId);

} // namespace data
