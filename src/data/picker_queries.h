#pragma once
// The record picker's searches: members in the table 会员, goods in the view 商品列表1 (the
// entries' names and the current stock). The searched column always comes from the picker's
// own field list; a caption outside it finds nothing.

#include "data/search_columns.h"
#include "data/settings.h"
#include "data/sql.h"

namespace data {

// The fields of the picker's combo, in item order: members id, 名称, 会员卡号; goods id, 名称,
// 规格, 条形码. 名称 searches the column name.
const SearchColumns& pickerSearchColumns(PickerKind picker);

// The rows whose field holds the text (fuzzy) or equals it (exact).
Sql pickerSearchQuery(PickerKind picker, const QString& fieldCaption, const QString& text,
                      bool fuzzy);

} // namespace data
