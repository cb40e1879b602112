#include "data/supplier_queries.h"

#include "data/contains_text.h"

namespace data {

PageLayout supplierPageLayout()
{
    return PageLayout{11};
}

Sql supplierStartQuery()
{
    return Sql(QStringLiteral("select * from 供应商"));
}

Sql supplierSearchQuery(const QString& name, const QString& account)
{
    const Sql byName = containsText(QStringLiteral("name"), name);
    const Sql byAccount = containsText(QStringLiteral("银行账户"), account);
    Sql query = supplierStartQuery();
    if (!name.isEmpty() && account.isEmpty()) {
        query.append(QStringLiteral(" where ") + byName.text, byName.values);
    } else if (name.isEmpty() && !account.isEmpty()) {
        query.append(QStringLiteral(" where ") + byAccount.text, byAccount.values);
    } else if (!name.isEmpty()) {
        query.append(QStringLiteral(" where ") + byName.text, byName.values);
        query.append(QStringLiteral(" and ") + byAccount.text, byAccount.values);
    }
    return query;
}

Sql supplierInsert(const SupplierFields& s)
{
    return Sql(QStringLiteral("insert into 供应商(name,联系人,电话,传真,地址,银行账户,备注,时间) "
                              "values (?,?,?,?,?,?,?,datetime('now'))"),
               {s.name, s.contact, s.phone, s.fax, s.address, s.account, s.remark});
}

Sql supplierUpdate(const QString& id, const SupplierFields& s)
{
    return Sql(QStringLiteral("update 供应商 set name=?,联系人=?,电话=?,传真=?,地址=?,银行账户=?,备注=? where id=?"),
               {s.name, s.contact, s.phone, s.fax, s.address, s.account, s.remark, id});
}

Sql supplierDelete(const QString& id)
{
    return Sql(QStringLiteral("delete from 供应商  where id=?"), {id});
}

} // namespace data
