#pragma once
// The goods catalogue's statements, shared by its window and the benchmarks. Goods are read
// through the view 商品列表1, which gives each goods' stock (the sum of its movements) as 数量.

#include "data/database.h"
#include "data/paging.h"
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

// The entry ids are decimal texts, "0" for none chosen.
Sql goodsInsertStatement(const QString& name, const QString& categoryId, const QString& sizeId,
                         const QString& code, const QString& unitId, const QString& remark);
Sql goodsUpdateStatement(const QString& id, const QString& name, const QString& categoryId,
                         const QString& sizeId, const QString& code, const QString& unitId,
                         const QString& remark);
Sql goodsDeleteStatement(const QString& id);

// The goods' stock as the database holds it now: its movements' quantities summed exactly;
// nothing when the movements cannot be read (a busy or damaged file).
std::optional<text::Decimal> goodsStock(Database& db, const QString& id);

} // namespace data
