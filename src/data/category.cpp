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

Sql categoryGroupsQuery()
{
    return Sql(QStringLiteral("select id,name from 类型 where sid='0'"));
}

Sql categoryEntriesQuery(const QString& groupId)
{
    return Sql(QStringLiteral("select id,name,备注 from 类型 where sid=?"), {groupId});
}

Sql categoryInsert(const QString& groupId, const QString& name, const QString& remark)
{
    return Sql(QStringLiteral("insert into 类型(sid,name,备注) values (?,?,?)"), {groupId, name, remark});
}

Sql categoryUpdate(const QString& id, const QString& groupId, const QString& name, const QString& remark)
{
    return Sql(QStringLiteral("update 类型 set sid=?,name=?,备注=? where id=?"), {groupId, name, remark, id});
}

Sql categoryDelete(const QString& id)
{
    return Sql(QStringLiteral("delete from 类型 where id=?"), {id});
}

} // namespace data
