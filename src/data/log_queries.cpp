#include "data/log_queries.h"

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

Listing logStartListing()
{
    return {logStartQuery(), logRowCountQuery()};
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
