// Page presses on the generated shop: a page button pages through the rows the listing counted
// (no count), and reads the last page and the pages near it from the other end of the order,
// the page beside the one shown from its first or last key. Per list: the opening (count and
// first page), 尾, < from the last page, > from the middle page (reached by a listing there).

#include "listing.h"

#include "data/goods_queries.h"
#include "data/ledger_queries.h"
#include "data/member_queries.h"
#include "data/sale_line_queries.h"
#include "data/sales_list_queries.h"
#include "data/stock_queries.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

namespace {

struct Press {
    const char* name;
    // The page the state holds before the press, listed afresh; then the move.
    enum Start { Opening, LastPage, MiddlePage } start;
    std::optional<data::PageMove> move;
};

void registerPresses(const std::string& list, std::function<data::Sql()> query, data::PageLayout layout)
{
    const Press presses[] = {
        {"open", Press::Opening, std::nullopt},
        {"press last", Press::Opening, data::PageMove::Last},
        {"press previous from last", Press::LastPage, data::PageMove::Previous},
        {"press next from middle", Press::MiddlePage, data::PageMove::Next},
    };
    for (const Press& press : presses) {
        benchmark::RegisterBenchmark(("Pages/" + list + "/" + press.name).c_str(), [=](benchmark::State& state) {
            const data::Sql listed = query();
            data::ListPageState pages;
            pages.pageNumber = 1;
            data::Page shown = data::listPage(bench::shop(), pages, listed, layout);
            if (press.start == Press::LastPage)
                pages.pageNumber = int(shown.pageCount);
            else if (press.start == Press::MiddlePage)
                pages.pageNumber = int((shown.pageCount + 1) / 2);
            shown = data::listPage(bench::shop(), pages, listed, layout);
            const data::ListPageState before = pages;
            for (auto _ : state) {
                pages = before;
                if (press.move) {
                    data::movePage(pages, *press.move);
                    shown = data::listPage(bench::shop(), pages, pages.current, layout, data::Count::Kept);
                } else {
                    shown = data::listPage(bench::shop(), pages, listed, layout);
                }
                benchmark::DoNotOptimize(shown.rows.count());
            }
            state.SetLabel(shown.label().toStdString());
        })->Unit(benchmark::kMillisecond);
    }
}

const QString Nothing;

const bool registered = [] {
    registerPresses("Goods all empty", [] { return data::goodsSearchQuery(Nothing, Nothing, Nothing); },
                    data::goodsPageLayout());
    registerPresses("StockIn every movement", [] { return data::stockStartQuery(); }, data::stockPageLayout());
    registerPresses("Members", [] { return data::memberStartQuery(); }, data::memberPageLayout());
    registerPresses("Sales PaidAndSigned", [] { return data::salesListFilterQuery(data::SalesFilter::PaidAndSigned); },
                    data::salesListPageLayout());
    registerPresses("SaleLines every line", [] { return data::saleLineStartQuery(); }, data::saleLinePageLayout());
    registerPresses("Ledger every payment", [] { return data::ledgerStartQuery(); }, data::ledgerPageLayout());
    return true;
}();

} // namespace
