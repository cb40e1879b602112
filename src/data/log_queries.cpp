#include "data/log_queries.h"

#include "data/contains_text.h"
#include "data/search_index.h"

#include "text/date_text.h"

namespace data {

Sql logStartQuery()
{
    return Sql(QStringLiteral("select * from log"));
}

Sql logRowCountQuery()
{
    // Kept by triggers in the transaction of every insert and delete: counting the whole log
    // reads every row of it.
    return Sql(QStringLiteral("select n from log_行数"));
}

Sql logSearchQuery(const QDate& from, const QDate& to, const QString& operatorName,
                   const QString& content)
{
    // The to-date's own day counts in full: the stamps hold a time of day.
    Sql statement(QStringLiteral("select * from log where (time between ? and ?)"),
                  {text::utcStamp(QDateTime(from, QTime(0, 0))),
                   text::utcStamp(QDateTime(to, QTime(23, 59, 59)))});
    if (!operatorName.isEmpty())
        statement.append(QStringLiteral(" and name=?"), {operatorName});
    if (!content.isEmpty()) {
        // The index finds the rows holding the text without reading every row; the like then
        // decides, so the rows are the like's own.
        if (const std::optional<Sql> narrowed = searchIndexNarrowing(QStringLiteral("log_检索"), QStringLiteral("txt"), content))
            statement.append(QStringLiteral(" and ") + narrowed->text, narrowed->values);
        const Sql byText = containsText(QStringLiteral("txt"), content);
        statement.append(QStringLiteral(" and ") + byText.text, byText.values);
    }
    return statement;
}

Sql logOperatorNamesQuery()
{
    // The distinct names in order, as "select name from log group by name" gives them, but
    // found by stepping from one name to the next through the name index: a log of millions
    // of rows holds only a handful of operators.
    return Sql(QStringLiteral(
        "with recursive operators(name) as ("
        " select min(name) from log"
        " union all"
        " select (select min(name) from log where name > operators.name) from operators"
        "  where operators.name is not null)"
        " select name from operators where name is not null"));
}

Sql logPurgeStatement(const QDate& limit)
{
    // Stamps have whole seconds: the last second before the local midnight is the bound.
    return Sql(QStringLiteral("delete from log where time <= ?"),
               {text::utcStamp(QDateTime(limit, QTime(0, 0)).addSecs(-1))});
}

} // namespace data
