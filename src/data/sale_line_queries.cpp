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

const SearchColumns& saleLineSearchColumns()
{
    static const SearchColumns columns = SearchColumns::named(
        {QStringLiteral("id"), QStringLiteral("单号"), QStringLiteral("会员名称"), QStringLiteral("商品名称")});
    return columns;
}

Sql saleLineSearchQuery(const QString& column, const QString& text)
{
    const Sql condition = saleLineSearchColumns().contains(column, text);
    Sql query = saleLineStartQuery();
    query.append(QStringLiteral(" where ") + condition.text, condition.values);
    return query;
}

Sql saleLineReturnStatement(const QString& lineId)
{
    return Sql(QStringLiteral("update 销售明细 set 状态='1' where 状态='0'and id=?"), {lineId});
}

Sql saleLineUndoReturnStatement(const QString& lineId)
{
    return Sql(QStringLiteral("update 销售明细 set 状态='0' where  状态='1'and id=?"), {lineId});
}

} // namespace data
