#pragma once
// A goods' stock, worked out in one place: the database keeps it beside the goods (商品库存,
// db/schema.sql), the sum of the goods' movements kept by triggers in the transaction of every
// change, a residue within 0.0000001 of zero being zero. The lists show it, and every check of
// a stock reads it through `goodsStockQuery` and compares with `stockHolds`.

#include "data/record_id.h"
#include "data/sql.h"
#include "text/decimal.h"

namespace data {

// The stock of one goods as the database keeps it now, in the column 数量 (no row for a goods
// that is not there).
Sql goodsStockQuery(RecordId goodsId);

// The give of every comparison of a stock: a stock summed in binary floating point may sit a
// hair below the decimal sum of its movements.
const text::Decimal& stockTolerance();

// Whether a stock of `stock` covers `quantity`, within the tolerance.
bool stockHolds(const text::Decimal& stock, const text::Decimal& quantity);

} // namespace data
