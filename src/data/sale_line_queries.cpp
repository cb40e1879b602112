#include "data/sale_line_queries.h"

#include "data/search_index.h"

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
    query.append(QStringLiteral(" where "));
    // The index finds the lines holding the text without reading every line; the column's
    // like then decides, so the rows are the like's own. The index's columns bear the view's
    // names.
    const std::optional<QString> indexed = saleLineSearchColumns().columnFor(column);
    if (indexed)
        if (const std::optional<Sql> narrowed = searchIndexNarrowing(QStringLiteral("销售明细_检索"), *indexed, text))
            query.append(narrowed->text + QStringLiteral(" and "), narrowed->values);
    query.append(condition.text, condition.values);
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
