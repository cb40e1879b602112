/*
 * Builds the payment statements and adds up a bill's payments exactly: each stored 金额 is read as a
 * decimal and summed in text::Decimal, not in SQL.
 */
#include "data/payment_queries.h"

#include "data/column_values.h"
#include "data/database.h"
#include "data/stored_number.h"

namespace data {

Sql billPaymentAmountsQuery(RecordId billId)
{
    return Sql(QStringLiteral("select 金额 from pay where 销售单id=?"), {billId});
}

Sql paymentInsert(const PaymentFields& fields)
{
    // A bill id of 0 binds an empty string rather than 0, and 时间 is set to the database's local
    // date at insert.
    return insertRow(QStringLiteral("pay"),
                     {{QStringLiteral("销售单id"), fields.billId != 0 ? QVariant(fields.billId) : QVariant(QString())},
                      {QStringLiteral("名称"), fields.name},
                      {QStringLiteral("类型"), fields.type},
                      {QStringLiteral("金额"), fields.amount.toString()},
                      {QStringLiteral("备注"), fields.remark},
                      {QStringLiteral("付款方式"), fields.methodId}},
                     {{QStringLiteral("时间"), QStringLiteral("date('now','localtime')")}});
}

Sql billPaidUpdate(RecordId billId)
{
    // The condition on the current flag makes the update touch no row when the bill is already
    // paid, so a repeat changes nothing.
    return Sql(QStringLiteral("update 销售单 set 是否付款='1' where id=? and 是否付款='0'"), {billId});
}

Sql billUnpaidUpdate(RecordId billId)
{
    return Sql(QStringLiteral("update 销售单 set 是否付款='0' where id=? and 是否付款='1'"), {billId});
}

std::optional<text::Decimal> paidOnBill(Database& db, RecordId billId)
{
    RecordSet rows = db.query(billPaymentAmountsQuery(billId));
    if (db.lastErrorCode() != 0)
        return std::nullopt;
    text::Decimal paid;
    // RecordSet rows are numbered from 1; one unreadable amount makes the whole sum unknown rather
    // than short.
    for (int r = 1; r <= rows.count(); ++r) {
        const std::optional<text::Decimal> amount = readStoredNumber(rows.read(r, QStringLiteral("金额")));
        if (!amount)
            return std::nullopt;
        paid += *amount;
    }
    if (!paid.isValid())
        return std::nullopt;
    return paid;
}

} // namespace data
