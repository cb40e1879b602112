/*
 * Builds the sale-line list's statements over 销售明细1 and the return and undo of one line by id;
 * each update checks the current 状态, so repeating it changes nothing.
 */
#include "data/sale_line_queries.h"

namespace data {

Sql saleLineStartQuery()
{
    return Sql(QStringLiteral("select * from 销售明细1"));
}

Sql saleLineBillQuery(const QString& billNumber)
{
    Sql query = saleLineStartQuery();
    query.append(QStringLiteral("  where  单号=?"), {billNumber});
    return query;
}

Sql saleLineReturnStatement(RecordId lineId)
{
    return Sql(QStringLiteral("update 销售明细 set 状态='1' where 状态='0'and id=?"), {lineId});
}

Sql saleLineUndoReturnStatement(RecordId lineId)
{
    return Sql(QStringLiteral("update 销售明细 set 状态='0' where  状态='1'and id=?"), {lineId});
}

} // namespace data
