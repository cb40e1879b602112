#pragma once
// The stock movements' statements, shared by the stock-in window and the benchmarks. Movements
// are read through the view 库存统计, one row per 库存 row with the names in place of the ids.

#include "data/paging.h"
#include "data/record_id.h"
#include "text/decimal.h"

namespace data {

// Eleven a page, largest quantity first; movements of equal quantity newest first, so that no
// row repeats or goes missing between pages.
PageLayout stockPageLayout();

// The movements of one goods (stock-ins and the stock-outs of sales).
Sql stockStartQuery(RecordId goodsId);
// Every movement, when the window is opened without a goods.
Sql stockStartQuery();

// The goods whose name holds `fragment`, as name and id, for the goods combo.
Sql goodsChoiceQuery(const QString& fragment);
// Every supplier, as name and id, for the supplier combo.
Sql supplierChoiceQuery();

// What the operator edits of a movement; an id of 0 for none chosen.
struct StockMovement {
    RecordId goodsId = 0;
    RecordId supplierId = 0;
    RecordId sizeId = 0;
    RecordId unitId = 0;
    text::Decimal quantity;
    text::Decimal price;
    QString expiry; // 过期时间, yyyy-MM-dd
};

// A stock-in stamped with the database's UTC time.
Sql stockInsertStatement(const StockMovement& movement);
// Changes what the operator edits; the stamp, the kind and the bill number stay.
Sql stockUpdateStatement(RecordId id, const StockMovement& movement);
Sql stockDeleteStatement(RecordId id);

} // namespace data
