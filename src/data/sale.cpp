#include "data/sale.h"

#include "data/failure_text.h"
#include "data/stored_number.h"

#include <optional>

namespace data {

QString billNumberPrefix(const QDate& day)
{
    return QStringLiteral("YH-%1%2%3-").arg(day.year()).arg(day.month()).arg(day.day());
}

Sql billsWithPrefixQuery(const QString& prefix)
{
    return Sql(QStringLiteral("select 单号 from 销售单 where 单号 like ?"),
               {prefix + QStringLiteral("%")});
}

QString nextBillNumber(Database& db, const QString& prefix)
{
    return prefix + QString::number(db.countRows(billsWithPrefixQuery(prefix)) + 1);
}

Sql saleBillInsert(const Sale& sale)
{
    return Sql(QStringLiteral("insert into 销售单 (单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态)"
                              " values (?,?,?,?,?,'0','0','',?,'0')"),
               {sale.billNumber, sale.memberId, sale.saleDate, sale.warehouseId, sale.authorId,
                sale.remark});
}

Sql saleLineInsert(const Sale& sale, qint64 billId, const SaleLine& line)
{
    // The shop's own day: date() alone is the UTC day, the day before for a sale made early
    // in the morning east of Greenwich.
    return Sql(QStringLiteral("insert into 销售明细 (会员id,销售单id,单号,商品id,数量,单价,折扣率,折扣后单价,金额,备注,状态,时间)"
                              " values (?,?,?,?,?,?,?,?,?,?,'0',date('now','localtime'))"),
               {sale.memberId, QString::number(billId), sale.billNumber, line.goodsId, line.quantity,
                line.price, line.rate, line.discountedPrice, line.amount, line.remark});
}

Sql stockOutInsert(const Sale& sale, const SaleLine& line)
{
    return Sql(QStringLiteral("insert into 库存(商品id,数量,单价,入库时间,类型,单据编号)"
                              " values (?,?,?,datetime('now'),'1',?)"),
               {line.goodsId, QStringLiteral("-") + line.quantity, line.price, sale.billNumber});
}

Sql goodsStockQuery(const QString& goodsId)
{
    return Sql(QStringLiteral("select sum(数量) 数量 from 库存 where 商品id=?"), {goodsId});
}

namespace {

SaleOutcome failed(Database& db, int code = 0)
{
    SaleOutcome outcome;
    outcome.result = SaleOutcome::Result::Failed;
    if (code == 0)
        code = db.lastExtendedErrorCode();
    outcome.errorCode = code != 0 ? code : 1; // a failure must never read as success
    db.rollback();
    return outcome;
}

// The bills of the prefix, counted under the write lock; nothing when the count fails.
std::optional<qint64> countBills(Database& db, const QString& prefix)
{
    const Sql bills = billsWithPrefixQuery(prefix);
    RecordSet counted = db.query(Sql(QStringLiteral("select count(*) n from (") + bills.text
                                         + QStringLiteral(")"),
                                     bills.values));
    if (db.lastErrorCode() != 0 || !counted.next())
        return std::nullopt;
    return counted.read(QStringLiteral("n")).toLongLong();
}

} // namespace

SaleOutcome storeSale(Database& db, const Sale& given)
{
    // The lock comes before the count: another copy of the program counting at the same moment
    // waits until this bill is committed, and then counts it.
    if (!db.beginImmediate()) {
        SaleOutcome outcome;
        outcome.errorCode = db.lastExtendedErrorCode() != 0 ? db.lastExtendedErrorCode() : 1;
        return outcome;
    }
    Sale sale = given;
    if (!sale.billNumberPrefix.isEmpty()) {
        const std::optional<qint64> bills = countBills(db, sale.billNumberPrefix);
        // A count that cannot be read is no count of 0: "…-1" may well be taken.
        if (!bills)
            return failed(db);
        sale.billNumber = sale.billNumberPrefix + QString::number(*bills + 1);
    }
    if (!db.execute(saleBillInsert(sale)))
        return failed(db);
    const qint64 billId = db.lastInsertId();
    Script script;
    for (const SaleLine& line : sale.lines)
        script.push_back(saleLineInsert(sale, billId, line));
    if (sale.stockDecrement)
        for (const SaleLine& line : sale.lines)
            script.push_back(stockOutInsert(sale, line));
    if (!script.empty() && !db.execute(script))
        return failed(db);

    if (sale.stockDecrement) {
        // The sums hold the rows just written, so a goods on two lines is checked against
        // both; the tolerance absorbs the binary noise of summed decimals.
        static const text::Decimal tolerance = -*text::Decimal::parse(QStringLiteral("0.0000001"));
        for (int i = 0; i < sale.lines.size(); ++i) {
            RecordSet stock = db.query(goodsStockQuery(sale.lines[i].goodsId));
            // A stock that could not be read is no stock of 0: the sale is not stored.
            if (db.lastErrorCode() != 0)
                return failed(db);
            stock.next();
            // Nor is a stock beyond the range of exact numbers.
            const std::optional<text::Decimal> left = readStoredNumber(stock.read(QStringLiteral("数量")));
            if (!left)
                return failed(db, OutOfRangeCode);
            if (*left < tolerance) {
                db.rollback();
                SaleOutcome outcome;
                outcome.result = SaleOutcome::Result::ShortOfStock;
                outcome.shortLine = i;
                return outcome;
            }
        }
    }
    db.commit();
    if (db.lastErrorCode() != 0)
        return failed(db);
    SaleOutcome outcome;
    outcome.result = SaleOutcome::Result::Stored;
    outcome.billId = billId;
    outcome.billNumber = sale.billNumber;
    return outcome;
}

} // namespace data
