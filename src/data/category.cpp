/*
 * Builds the statements and the one read that work on the 类型 table. Groups are rows with sid 0,
 * and each entry holds its group's id in sid. Inserts and updates go through the shared column
 * helpers, so both write the same three columns.
 */
#include "data/category.h"

#include "data/column_values.h"

namespace data {

QList<CategoryEntry> categoryEntries(Database& db, RecordId groupId)
{
    // The query has no order by, so entries come back in whatever order SQLite returns them.
    RecordSet rows = db.query(Sql(QStringLiteral("select name,id from 类型 where sid=?"), {groupId}));
    QList<CategoryEntry> entries;
    while (rows.next())
        entries.append({rows.read(QStringLiteral("name")), rows.read(QStringLiteral("id")).toLongLong()});
    return entries;
}

Sql categoryGroupsQuery()
{
    // The group rows are the ones whose sid equals the text '0'. Here it is written in the SQL,
    // not bound.
    return Sql(QStringLiteral("select id,name from 类型 where sid='0'"));
}

Sql categoryEntriesQuery(RecordId groupId)
{
    return Sql(QStringLiteral("select id,name,备注 from 类型 where sid=?"), {groupId});
}

namespace {

// Insert and update both take their columns from here, so they always write sid, name and 备注
// together.
ColumnValues categoryColumns(const CategoryFields& entry)
{
    return {{QStringLiteral("sid"), entry.groupId}, {QStringLiteral("name"), entry.name}, {QStringLiteral("备注"), entry.remark}};
}

} // namespace

Sql categoryInsert(const CategoryFields& entry)
{
    return insertRow(QStringLiteral("类型"), categoryColumns(entry));
}

Sql categoryUpdate(RecordId id, const CategoryFields& entry)
{
    return updateRow(QStringLiteral("类型"), categoryColumns(entry), id);
}

Sql categoryDelete(RecordId id)
{
    return deleteRow(QStringLiteral("类型"), id);
}

} // namespace data
