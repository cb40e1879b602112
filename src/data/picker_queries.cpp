/*
 * Builds the picker's search over members or goods: the caption chosen in the combo is mapped to a
 * column through a fixed table, then matched by containment or equality.
 */
#include "data/picker_queries.h"

namespace data {

const SearchColumns& pickerSearchColumns(PickerKind picker)
{
    // Caption first, then column: the caption 名称 searches the column name, and each other caption
    // searches a column of its own name.
    static const SearchColumns members({{QStringLiteral("id"), QStringLiteral("id")},
                                        {QStringLiteral("名称"), QStringLiteral("name")},
                                        {QStringLiteral("会员卡号"), QStringLiteral("会员卡号")}});
    static const SearchColumns goods({{QStringLiteral("id"), QStringLiteral("id")},
                                      {QStringLiteral("名称"), QStringLiteral("name")},
                                      {QStringLiteral("规格"), QStringLiteral("规格")},
                                      {QStringLiteral("条形码"), QStringLiteral("条形码")}});
    return picker == PickerKind::Member ? members : goods;
}

Sql pickerSearchQuery(PickerKind picker, const QString& fieldCaption, const QString& text,
                      bool fuzzy)
{
    Sql statement(picker == PickerKind::Member ? QStringLiteral("select * from 会员 where ")
                                               : QStringLiteral("select * from 商品列表1 where "));
    const std::optional<QString> column = pickerSearchColumns(picker).columnFor(fieldCaption);
    // An unknown caption gives where 0, a valid query that lists nothing instead of failing.
    if (!column)
        return statement.append(QStringLiteral("0"));
    if (fuzzy) {
        const Sql condition = pickerSearchColumns(picker).contains(fieldCaption, text);
        return statement.append(condition.text, condition.values);
    }
    // The column name comes from the fixed table, never from the caption text, and the searched
    // text itself is bound.
    return statement.append(*column + QStringLiteral("=?"), {text});
}

} // namespace data
