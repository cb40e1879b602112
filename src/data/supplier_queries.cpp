/*
 * Builds the supplier table's SQL statements: a listing of every row, a search narrowed by company
 * name and bank account, and insert, update and delete through the shared row helpers. Insert and
 * update take their columns from one mapping, so both write the same seven fields.
 */
#include "data/supplier_queries.h"

#include "data/column_values.h"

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
    // Either field alone adds one condition, and both together add two joined by "and". With both
    // empty no where clause is added, so the start query lists every supplier.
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

namespace {

ColumnValues supplierColumns(const SupplierFields& s)
{
    return {{QStringLiteral("name"), s.name}, {QStringLiteral("联系人"), s.contact}, {QStringLiteral("电话"), s.phone}, {QStringLiteral("传真"), s.fax}, {QStringLiteral("地址"), s.address}, {QStringLiteral("银行账户"), s.account}, {QStringLiteral("备注"), s.remark}};
}

} // namespace

Sql supplierInsert(const SupplierFields& s)
{
    // Besides the seven fields, the insert sets 时间 from datetime('now').
    return insertRow(QStringLiteral("供应商"), supplierColumns(s), {{QStringLiteral("时间"), QStringLiteral("datetime('now')")}});
}

Sql supplierUpdate(RecordId id, const SupplierFields& s)
{
    return updateRow(QStringLiteral("供应商"), supplierColumns(s), id);
}

Sql supplierDelete(RecordId id)
{
    return deleteRow(QStringLiteral("供应商"), id);
}

} // namespace data
