#include "data/member_queries.h"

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

Sql memberInsert(const MemberFields& m)
{
    return Sql(QStringLiteral("insert into 会员(name,性别,会员卡号,身份证,手机,地址,注册时间) "
                              "values (?,?,?,?,?,?,datetime('now'))"),
               {m.name, m.sex, m.card, m.idCard, m.phone, m.address});
}

Sql memberUpdate(const QString& id, const MemberFields& m)
{
    return Sql(QStringLiteral("update 会员 set name=?,性别=?,会员卡号=?,身份证=?,手机=?,地址=? where id=?"),
               {m.name, m.sex, m.card, m.idCard, m.phone, m.address, id});
}

Sql memberDelete(const QString& id)
{
    return Sql(QStringLiteral("delete from 会员  where id=?"), {id});
}

} // namespace data
