/*
 * Builds the admin table's statements with bound values. adminColumns holds the four columns that
 * the insert and both updates write, so the account column is written only by adminInsert. The
 * password is written only by the insert, adminUpdateWithPassword and passwordUpdate.
 */
#include "data/admin_queries.h"

#include "data/column_values.h"

namespace data {

namespace {

ColumnValues adminColumns(const AdminFields& fields)
{
    return {{QStringLiteral("quanxian"), fields.permission}, {QStringLiteral("姓名"), fields.name},
            {QStringLiteral("类型"), fields.role}, {QStringLiteral("备注"), fields.remark}};
}

} // namespace

Sql adminListQuery()
{
    return Sql(QStringLiteral("select id,帐号,password,quanxian,姓名,类型,备注 from admin"));
}

Sql adminInsert(const QString& account, const QString& hash, const AdminFields& fields)
{
    // The account and hash lead, and the shared four columns are appended with +, giving six
    // columns in all.
    return insertRow(QStringLiteral("admin"),
                     ColumnValues{{QStringLiteral("帐号"), account}, {QStringLiteral("password"), hash}}
                         + adminColumns(fields));
}

Sql adminUpdate(RecordId id, const AdminFields& fields)
{
    return updateRow(QStringLiteral("admin"), adminColumns(fields), id);
}

Sql adminUpdateWithPassword(RecordId id, const QString& hash, const AdminFields& fields)
{
    // The password hash is joined ahead of the same four columns adminUpdate writes.
    return updateRow(QStringLiteral("admin"), ColumnValues{{QStringLiteral("password"), hash}} + adminColumns(fields),
                     id);
}

Sql adminDelete(RecordId id)
{
    return deleteRow(QStringLiteral("admin"), id);
}

Sql accountQuery(const QString& account)
{
    return Sql(QStringLiteral("select * from admin where 帐号=?"), {account});
}

Sql signedInAccountQuery(RecordId id, const QString& account)
{
    return Sql(QStringLiteral("select id,帐号,password from admin where id=? and 帐号=?"), {id, account});
}

Sql passwordUpdate(RecordId id, const QString& hash)
{
    return Sql(QStringLiteral("update admin set password=? where id=?"), {hash, id});
}

} // namespace data
