// The goods and stock-in lists on the generated shop: opening, the last page and every search
// case, through the windows' own statements.

#include "listing.h"

#include "data/goods_queries.h"
#include "data/stock_queries.h"

namespace {

using bench::registerBothPages;

const QString Nothing;

const bool goods =
    registerBothPages("Goods/open", [] { return data::goodsStartQuery(); }, data::goodsPageLayout())
    && registerBothPages("Goods/search name", [] { return data::goodsSearchQuery(QStringLiteral("饼干99"), Nothing, Nothing); },
                         data::goodsPageLayout())
    && registerBothPages("Goods/search barcode", [] { return data::goodsSearchQuery(Nothing, QStringLiteral("00000123"), Nothing); },
                         data::goodsPageLayout())
    && registerBothPages("Goods/search category", [] { return data::goodsSearchQuery(Nothing, Nothing, QStringLiteral("饮料")); },
                         data::goodsPageLayout())
    && registerBothPages("Goods/search all empty", [] { return data::goodsSearchQuery(Nothing, Nothing, Nothing); },
                         data::goodsPageLayout())
    && registerBothPages("Goods/search name and barcode",
                         [] { return data::goodsSearchQuery(QStringLiteral("牛奶"), QStringLiteral("6900000"), Nothing); },
                         data::goodsPageLayout())
    && registerBothPages("Goods/search all three",
                         [] { return data::goodsSearchQuery(QStringLiteral("水"), QStringLiteral("6900000"), QStringLiteral("食品")); },
                         data::goodsPageLayout());

// The stock-in window lists the movements of the goods it was opened for.
const bool stock = registerBothPages("StockIn/open", [] { return data::stockStartQuery(4242); },
                                     data::stockPageLayout());

} // namespace
