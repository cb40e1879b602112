#pragma once
// The goods catalogue's statements, shared by its window and the benchmarks. Goods are read
// through the view 商品列表1, which gives each goods' stock (the sum of its movements) as 数量.

#include "data/database.h"
#include "data/paging.h"
#include "data/record_id.h"
#include "text/decimal.h"

#include <optional>

namespace data {

// Eleven a page, largest stock first; goods of equal stock newest first, so that no row
// repeats or goes missing between pages.
PageLayout goodsPageLayout();

// Every goods; searches add their condition to it.
Sql goodsStartQuery();

// The goods matching the filled search fields, the first fitting case winning: the name
// alone, the barcode alone, the category (also when all three are empty: every goods with a
// category name), name and barcode, or all three. A name and a category without a barcode
// search by the name alone.
Sql goodsSearchQuery(const QString& name, const QString& code, const QString& category);

// A goods as the operator enters it; the category dictionary's ids are 0 for none chosen.
struct GoodsFields {
    QString name;
    RecordId categoryId = 0; // 分类
    RecordId sizeId = 0;     // 规格
    QString code;            // 条形码
    RecordId unitId = 0;     // 单位
    QString remark;
};
Sql goodsInsertStatement(const GoodsFields& goods);
Sql goodsUpdateStatement(RecordId id, const GoodsFields& goods);
Sql goodsDeleteStatement(RecordId id);

// The goods' stock as the database keeps it now (`goodsStockQuery`); nothing when it cannot be
// read (a busy or damaged file) or is beyond the exact range.
std::optional<text::Decimal> goodsStock(Database& db, RecordId id);

} // namespace data
