#include "data/sale.h"

#include "data/column_values.h"
#include "data/failure_text.h"
#include "data/goods_stock.h"
#include "data/stored_number.h"

#include <functional>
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
    return insertRow(QStringLiteral("销售单"),
                     {{QStringLiteral("单号"), sale.billNumber},
                      {QStringLiteral("会员id"), sale.memberId},
                      {QStringLiteral("销售日期"), sale.saleDate},
                      {QStringLiteral("仓库"), sale.warehouseId},
                      {QStringLiteral("制单人"), sale.authorId},
                      {QStringLiteral("备注"), sale.remark}},
                     {{QStringLiteral("删除"), QStringLiteral("'0'")},
                      {QStringLiteral("是否付款"), QStringLiteral("'0'")},
                      {QStringLiteral("物流"), QStringLiteral("''")},
                      {QStringLiteral("状态"), QStringLiteral("'0'")}});
}

namespace {

// The inserts of every line: `head` (the insert up to its values) then one row of values a
// line, a new statement after every LinesPerStatement lines. A row is told its place in its
// statement, which names the values of that line apart from the others'.
Script insertsOfLines(const Sale& sale, const QString& head,
                      const std::function<Sql(const SaleLine&, const QString& place)>& row)
{
    Script script;
    for (qsizetype i = 0; i < sale.lines.size(); ++i) {
        if (i % LinesPerStatement == 0)
            script.push_back(Sql(head));
        else
            script.back().append(QStringLiteral(","));
        script.back().append(row(sale.lines[i], QString::number(i % LinesPerStatement)));
    }
    return script;
}

} // namespace

Script saleLineInserts(const Sale& sale, RecordId billId)
{
    // The shop's own day: date() alone is the UTC day, the day before for a sale made early
    // in the morning east of Greenwich.
    return insertsOfLines(
        sale,
        QStringLiteral("insert into 销售明细 (会员id,销售单id,单号,商品id,数量,单价,折扣率,折扣后单价,金额,备注,状态,时间) values "),
        [&](const SaleLine& line, const QString& n) {
            return Sql(QStringLiteral("(:member,:bill,:number,:goods_%1,:quantity_%1,:price_%1,:rate_%1,"
                                      ":discounted_%1,:amount_%1,:remark_%1,'0',date('now','localtime'))")
                           .arg(n))
                .bind(QStringLiteral(":member"), sale.memberId)
                .bind(QStringLiteral(":bill"), billId)
                .bind(QStringLiteral(":number"), sale.billNumber)
                .bind(QStringLiteral(":goods_") + n, line.goodsId)
                .bind(QStringLiteral(":quantity_") + n, line.quantity.toString())
                .bind(QStringLiteral(":price_") + n, line.price.toString())
                .bind(QStringLiteral(":rate_") + n, line.rate.toString())
                .bind(QStringLiteral(":discounted_") + n, line.discountedPrice.toString())
                .bind(QStringLiteral(":amount_") + n, line.amount.toString())
                .bind(QStringLiteral(":remark_") + n, line.remark);
        });
}

Script stockOutInserts(const Sale& sale)
{
    return insertsOfLines(sale,
                          QStringLiteral("insert into 库存(商品id,数量,单价,入库时间,类型,单据编号) values "),
                          [&](const SaleLine& line, const QString& n) {
                              return Sql(QStringLiteral("(:goods_%1,:quantity_%1,:price_%1,datetime('now'),'1',:number)")
                                             .arg(n))
                                  .bind(QStringLiteral(":goods_") + n, line.goodsId)
                                  .bind(QStringLiteral(":quantity_") + n, (-line.quantity).toString())
                                  .bind(QStringLiteral(":price_") + n, line.price.toString())
                                  .bind(QStringLiteral(":number"), sale.billNumber);
                          });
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
    Script script = saleLineInserts(sale, billId);
    if (sale.stockDecrement) {
        Script stockOuts = stockOutInserts(sale);
        script.insert(script.end(), stockOuts.begin(), stockOuts.end());
    }
    if (!script.empty() && !db.execute(script))
        return failed(db);

    if (sale.stockDecrement) {
        // The kept stocks hold the rows just written, so a goods on two lines is checked
        // against both.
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
            if (!stockHolds(*left, text::Decimal())) {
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
