/*
 * Builds the goods catalogue's statements: its page layout, searches over the view 商品列表1, and the
 * insert, update and delete statements on the table 商品列表, all three writing through one column
 * mapping. goodsSearchQuery starts from goodsStartQuery and appends each chosen condition, with
 * its bound values, to that start. goodsStock runs the stock query on a given connection and
 * separates a failed read from a stored amount.
 */
#include "data/goods_queries.h"

#include "data/column_values.h"

#include "data/contains_text.h"
#include "data/goods_stock.h"
#include "data/stored_number.h"

namespace data {

PageLayout goodsPageLayout()
{
    // Rows are ordered by 数量 and then by id, so goods of equal stock still have a fixed order
    // across pages.
    return PageLayout{11, {{QStringLiteral("数量"), true}, {QStringLiteral("id"), true}}};
}

Sql goodsStartQuery()
{
    return Sql(QStringLiteral("select * from 商品列表1 "));
}

Sql goodsSearchQuery(const QString& name, const QString& code, const QString& category)
{
    const Sql byName = containsText(QStringLiteral("name"), name);
    const Sql byCode = containsText(QStringLiteral("条形码"), code);
    const Sql byCategory = containsText(QStringLiteral("分类"), category);
    // The conditions in the order they stand in the statement.
    QList<const Sql*> conditions;
    // The branches are tested in order, e.g. name "a", no barcode, category "c" takes the first
    // branch and searches by name only; all three empty takes the third, searching the category
    // with empty text.
    if (!name.isEmpty() && code.isEmpty())
        conditions = {&byName};
    else if (name.isEmpty() && !code.isEmpty())
        conditions = {&byCode};
    else if (name.isEmpty())
        conditions = {&byCategory};
    else if (category.isEmpty())
        conditions = {&byName, &byCode};
    else
        conditions = {&byName, &byCategory, &byCode};
    Sql query = goodsStartQuery();
    // Only the first condition gets " where ", the rest " and ", e.g. name and barcode give "…
    // where <name> and <barcode>".
    for (const Sql* condition : conditions)
        query.append((condition == conditions.first() ? QStringLiteral(" where ") : QStringLiteral(" and "))
                         + condition->text,
                     condition->values);
    return query;
}

namespace {

ColumnValues goodsValues(const GoodsFields& g)
{
    // One mapping, so that insert and update always write the same six columns.
    return {{QStringLiteral("name"), g.name},     {QStringLiteral("分类"), g.categoryId},
            {QStringLiteral("规格"), g.sizeId},    {QStringLiteral("条形码"), g.code},
            {QStringLiteral("单位"), g.unitId},    {QStringLiteral("备注"), g.remark}};
}

} // namespace

Sql goodsInsertStatement(const GoodsFields& goods)
{
    return insertRow(QStringLiteral("商品列表"), goodsValues(goods));
}

Sql goodsUpdateStatement(RecordId id, const GoodsFields& goods)
{
    return updateRow(QStringLiteral("商品列表"), goodsValues(goods), id);
}

Sql goodsDeleteStatement(RecordId id)
{
    return deleteRow(QStringLiteral("商品列表"), id);
}

std::optional<text::Decimal> goodsStock(Database& db, RecordId id)
{
    RecordSet stock = db.query(goodsStockQuery(id));
    // The error code is tested rather than the rows, so that a busy or damaged file gives nothing
    // instead of reading as a stock of 0.
    if (db.lastErrorCode() != 0)
        return std::nullopt;
    // A stock beyond the exact range is no stock of 0; a goods not there has none.
    return readStoredNumber(stock.read(1, QStringLiteral("数量")));
}

} // namespace data
