#include "data/admin_queries.h"

#include "data/column_values.h"

namespace data {

Sql adminListQuery()
{
    return Sql(QStringLiteral("select id,帐号,password,quanxian,姓名,类型,备注 from admin"));
}

Sql adminInsert(const QString& account, const QString& hash, const QString& permission,
                const QString& name, const QString& role, const QString& remark)
{
    return insertRow(QStringLiteral("admin"), {{QStringLiteral("帐号"), account}, {QStringLiteral("password"), hash}, {QStringLiteral("quanxian"), permission}, {QStringLiteral("姓名"), name}, {QStringLiteral("类型"), role}, {QStringLiteral("备注"), remark}});
}

Sql adminUpdate(const QString& id, const QString& permission, const QString& name, const QString& role,
                const QString& remark)
{
    return Sql(QStringLiteral("update admin set quanxian=?,姓名=?,类型=?,备注=? where id=?"),
               {permission, name, role, remark, id});
}

Sql adminUpdateWithPassword(const QString& id, const QString& hash, const QString& permission,
                            const QString& name, const QString& role, const QString& remark)
{
    return updateRow(QStringLiteral("admin"), {{QStringLiteral("password"), hash}, {QStringLiteral("quanxian"), permission}, {QStringLiteral("姓名"), name}, {QStringLiteral("类型"), role}, {QStringLiteral("备注"), remark}},
                     Sql(QStringLiteral("id=?"), {id}));
}

Sql adminDelete(const QString& id)
{
    return Sql(QStringLiteral("delete from admin where id=?"), {id});
}

Sql accountQuery(const QString& account)
{
    return Sql(QStringLiteral("select * from admin where 帐号=?"), {account});
}

Sql signedInAccountQuery(const QString& id, const QString& account)
{
    return Sql(QStringLiteral("select id,帐号,password from admin where id=? and 帐号=?"), {id, account});
}

Sql passwordUpdate(const QString& id, const QString& hash)
{
    return Sql(QStringLiteral("update admin set password=? where id=?"), {hash, id});
}

} // namespace data
