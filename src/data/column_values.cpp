/*
 * Builds insert, update and delete statements from column and value pairs. Each placeholder is
 * named after its column (":name") and its value is bound under that name, so Database's binder
 * matches values to columns by name, not by position.
 */
#include "data/column_values.h"

#include <QStringList>

namespace data {
namespace {

QString parameter(const QString& column)
{
    return u':' + column;
}

Sql& bindEach(Sql& statement, const ColumnValues& values)
{
    for (const ColumnValue& v : values)
        statement.bind(parameter(v.column), v.value);
    return statement;
}

} // namespace

Sql insertRow(const QString& table, const ColumnValues& values, const QList<std::pair<QString, QString>>& set)
{
    QStringList columns;
    QStringList placed;
    for (const ColumnValue& v : values) {
        columns << v.column;
        placed << parameter(v.column);
    }
    // Columns from `set` get their SQL placed as is, with no bound value. For example, ("time",
    // "datetime('now')") gives "...,time) values (...,datetime('now'))".
    for (const auto& [column, sql] : set) {
        columns << column;
        placed << sql;
    }
    // With columns name and price on table goods, this gives "insert into goods(name,price) values
    // (:name,:price)".
    Sql statement(QStringLiteral("insert into ") + table + u'(' + columns.join(u',') + QStringLiteral(") values (")
                  + placed.join(u',') + u')');
    return bindEach(statement, values);
}

Sql updateRow(const QString& table, const ColumnValues& values, const Sql& where)
{
    QStringList assignments;
    for (const ColumnValue& v : values)
        assignments << v.column + u'=' + parameter(v.column);
    Sql statement(QStringLiteral("update ") + table + QStringLiteral(" set ") + assignments.join(u',') + QStringLiteral(" where "));
    // The where part keeps its own placeholders. With "id=?", that is a positional `?`, while the
    // set values are named, so the binder keeps the two apart.
    statement.append(where);
    return bindEach(statement, values);
}

Sql updateRow(const QString& table, const ColumnValues& values, RecordId id)
{
    return updateRow(table, values, Sql(QStringLiteral("id=?"), {id}));
}

Sql deleteRow(const QString& table, RecordId id)
{
    return Sql(QStringLiteral("delete from ") + table + QStringLiteral(" where id=?"), {id});
}

} // namespace data
