#include "data/sale.h"

#include "text/decimal.h"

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

SaleOutcome failed(Database& db)
{
    SaleOutcome outcome;
    outcome.result = SaleOutcome::Result::Failed;
    outcome.errorCode = db.lastErrorCode() != 0 ? db.lastErrorCode() : 1;
    db.rollback();
    return outcome;
}

} // namespace

SaleOutcome storeSale(Database& db, const Sale& sale)
{
    db.begin();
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
            if (text::Decimal::read(stock.read(QStringLiteral("数量"))) < tolerance) {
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
    return outcome;
}

} // namespace data
