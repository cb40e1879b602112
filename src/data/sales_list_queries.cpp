/*
 * Builds the sales list's statements: each preset filter as a query over the view 销售单1, a search
 * that adds an and-condition from the search columns to whichever filter is in force, and the
 * return, undo, delete and restore scripts of one bill by its id.
 */
#include "data/sales_list_queries.h"

namespace data {

Sql salesListFilterQuery(SalesFilter filter)
{
    // Open breaks out to the query after the switch, which also serves any value outside the enum;
    // every other filter returns at once.
    switch (filter) {
    case SalesFilter::Open:
        break;
    case SalesFilter::Deleted:
        return Sql(QStringLiteral("select * from 销售单1 where 删除='1'"));
    case SalesFilter::Paid:
        return Sql(QStringLiteral("select * from 销售单1 where 删除='0' and 是否付款='1'"));
    case SalesFilter::PaidAndSigned:
        return Sql(QStringLiteral(
            "select * from 销售单1 where 删除='0' and 是否付款='1' and 物流='已签收'"));
    case SalesFilter::Returned:
        return Sql(QStringLiteral("select * from 销售单1 where 删除='0' and 状态='1'"));
    }
    return Sql(QStringLiteral(
        "select * from 销售单1 where 删除='0' and 是否付款<>'1' and 物流<>'已签收'"));
}

const SearchColumns& salesListSearchColumns()
{
    static const SearchColumns columns = SearchColumns::named(
        {QStringLiteral("id"), QStringLiteral("单号"), QStringLiteral("客户名称"),
         QStringLiteral("销售日期"), QStringLiteral("仓库"), QStringLiteral("制单人"),
         QStringLiteral("备注")});
    return columns;
}

Sql salesListSearchQuery(const Sql& filter, const QString& column, const QString& text)
{
    if (column.isEmpty() || text.isEmpty())
        return filter;
    // Every filter query here ends in a where clause, so the condition joins with and; its bound
    // values follow the filter's own.
    const Sql condition = salesListSearchColumns().contains(column, text);
    Sql query = filter;
    query.append(QStringLiteral(" and ") + condition.text, condition.values);
    return query;
}

Script billReturnStatements(RecordId billId)
{
    // The bill's row and its lines, found by 销售单id, change in one script, the bill first.
    return {Sql(QStringLiteral("update 销售单 set 状态='1' where 状态='0'and id=?"), {billId}),
            Sql(QStringLiteral("update 销售明细 set 状态='1' where 状态='0'and 销售单id=?"), {billId})};
}

Script billUndoReturnStatements(RecordId billId)
{
    return {Sql(QStringLiteral("update 销售单 set 状态='0' where 状态='1' and id=?"), {billId}),
            Sql(QStringLiteral("update 销售明细 set 状态='0' where  状态='1'and 销售单id=?"), {billId})};
}

Script billDeleteStatements(RecordId billId)
{
    return {Sql(QStringLiteral("update 销售单 set 删除='1' where id=?"), {billId})};
}

Script billRestoreStatements(RecordId billId)
{
    return {Sql(QStringLiteral("update 销售单 set 删除='0' where id=?"), {billId})};
}

} // namespace data
