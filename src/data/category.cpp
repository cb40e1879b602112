#include "data/category.h"

namespace data {

QList<CategoryEntry> categoryEntries(Database& db, int groupId)
{
    RecordSet rows = db.query(Sql(QStringLiteral("select name,id from 类型 where sid=?"),
                                  {QString::number(groupId)}));
    QList<CategoryEntry> entries;
    while (rows.next())
        entries.append({rows.read(QStringLiteral("name")), rows.read(QStringLiteral("id")).toInt()});
    return entries;
}

} // namespace data
