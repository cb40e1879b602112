/*
 * Builds the ledger's statements by appending conditions to one select over 收支明细, each fragment
 * carrying its own bound values so that placeholders and values stay in the same order.
 */
#include "data/ledger_queries.h"

#include "data/contains_text.h"

namespace data {

Sql ledgerStartQuery()
{
    return Sql(QStringLiteral("select * from 收支明细"));
}

Sql ledgerBillQuery(RecordId billId)
{
    Sql query = ledgerStartQuery();
    query.append(QStringLiteral("  where  销售单id=?"), {billId});
    return query;
}

const SearchColumns& ledgerSearchColumns()
{
    static const SearchColumns columns = SearchColumns::named({QStringLiteral("id"), QStringLiteral("名称")});
    return columns;
}

Sql ledgerSearchQuery(const LedgerSearch& search)
{
    const Sql condition = ledgerSearchColumns().contains(search.column, search.text);
    Sql query = ledgerStartQuery();
    const Sql byType = containsText(QStringLiteral("类型"), search.type);
    const Sql byMethod = containsText(QStringLiteral("付款方式"), search.method);
    // The four conditions are appended in the order of their placeholders, so each value lines up
    // with its own; the type and method conditions are appended even when their text is empty.
    query.append(QStringLiteral(" where ") + condition.text, condition.values);
    query.append(QStringLiteral(" and ") + byType.text, byType.values);
    query.append(QStringLiteral(" and ") + byMethod.text, byMethod.values);
    query.append(QStringLiteral(" and 时间 between ? and ?"), {search.from, search.to});
    return query;
}

Sql ledgerDayQuery(const QString& day)
{
    Sql query = ledgerStartQuery();
    query.append(QStringLiteral(" where 时间=?"), {day});
    return query;
}

Sql ledgerUnpagedQuery(const QString& column, const QString& text, const QString& day)
{
    Sql query = ledgerStartQuery();
    // Both must be non-empty: column id with an empty text takes the else branch and lists every
    // payment of the day.
    if (!text.isEmpty() && !column.isEmpty()) {
        const Sql condition = ledgerSearchColumns().contains(column, text);
        query.append(QStringLiteral(" where ") + condition.text, condition.values);
        query.append(QStringLiteral(" and 时间=?"), {day});
    } else {
        query.append(QStringLiteral(" where  时间=?"), {day});
    }
    // The order is appended last, after every where condition.
    query.append(QStringLiteral(" order by id desc"));
    return query;
}

} // namespace data
