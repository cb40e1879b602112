/*
 * Builds the member table's statements: a search whose where clause depends on which of name and
 * ID card are filled, and insert, update and delete built from one shared mapping of the fields to
 * columns.
 */
#include "data/member_queries.h"

#include "data/column_values.h"

#include "data/contains_text.h"

namespace data {

PageLayout memberPageLayout()
{
    return PageLayout{11};
}

Sql memberStartQuery()
{
    return Sql(QStringLiteral("select * from 会员"));
}

Sql memberSearchQuery(const QString& name, const QString& idCard, const QString& card)
{
    const Sql byName = containsText(QStringLiteral("name"), name);
    const Sql byIdCard = containsText(QStringLiteral("身份证"), idCard);
    Sql query = memberStartQuery();
    // Four cases: name only, ID card only, neither (then the card decides), or both joined with
    // and; name Li with an empty ID card matches on the name alone.
    if (!name.isEmpty() && idCard.isEmpty())
        query.append(QStringLiteral(" where ") + byName.text, byName.values);
    else if (name.isEmpty() && !idCard.isEmpty())
        query.append(QStringLiteral(" where ") + byIdCard.text, byIdCard.values);
    else if (name.isEmpty()) {
        const Sql byCard = containsText(QStringLiteral("会员卡号"), card);
        query.append(QStringLiteral(" where ") + byCard.text, byCard.values);
    } else {
        query.append(QStringLiteral(" where ") + byName.text, byName.values);
        query.append(QStringLiteral(" and ") + byIdCard.text, byIdCard.values);
    }
    return query;
}

namespace {

ColumnValues memberColumns(const MemberFields& m)
{
    // The one mapping of fields to columns that insert and update share, so both write the same
    // six columns.
    return {{QStringLiteral("name"), m.name}, {QStringLiteral("性别"), m.sex}, {QStringLiteral("会员卡号"), m.card}, {QStringLiteral("身份证"), m.idCard}, {QStringLiteral("手机"), m.phone}, {QStringLiteral("地址"), m.address}};
}

} // namespace

Sql memberInsert(const MemberFields& m)
{
    // 注册时间 is set by the database's datetime('now') at insert; update writes only the mapped
    // columns and leaves it as it was.
    return insertRow(QStringLiteral("会员"), memberColumns(m), {{QStringLiteral("注册时间"), QStringLiteral("datetime('now')")}});
}

Sql memberUpdate(RecordId id, const MemberFields& m)
{
    return updateRow(QStringLiteral("会员"), memberColumns(m), id);
}

Sql memberDelete(RecordId id)
{
    return deleteRow(QStringLiteral("会员"), id);
}

} // namespace data
