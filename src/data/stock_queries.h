#pragma once
// The stock movements' statements, shared by the stock-in window and the benchmarks. Movements
// are read through the view 库存统计, one row per 库存 row with the names in place of the ids.

#include "data/paging.h"

namespace data {

// Eleven a page, largest quantity first; movements of equal quantity newest first, so that no
// row repeats or goes missing between pages.
PageLayout stockPageLayout();

// The movements of one goods (stock-ins and the stock-outs of sales).
Sql stockStartQuery(const QString& goodsId);
// Every movement, when the window is opened without a goods.
Sql stockStartQuery();

// The goods whose name holds `fragment`, as name and id, for the goods combo.
Sql goodsChoiceQuery(const QString& fragment);
// Every supplier, as name and id, for the supplier combo.
Sql supplierChoiceQuery();

// A stock-in stamped with the database's UTC time; ids are decimal texts, "0" for none chosen.
Sql stockInsertStatement(const QString& goodsId, const QString& supplierId, const QString& sizeId,
                         const QString& unitId, const QString& quantity, const QString& price,
                         const QString& expiry);
// Changes what the operator edits; the stamp, the kind and the bill number stay.
Sql stockUpdateStatement(const QString& id, const QString& goodsId, const QString& supplierId,
                         const QString& sizeId, const QString& unitId, const QString& quantity,
                         const QString& price, const QString& expiry);
Sql stockDeleteStatement(const QString& id);

} // namespace data
