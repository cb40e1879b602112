// How long the sales list and the sale-line list take on the generated shop (1,000,000 bills,
// 5,000,000 lines): each listing through the windows' own statements (see listing.h), beside
// bare SQLite stepping through the same statements.
// First and last page of the start query, of each preset filter and of each search; the
// sale-line list's opening bill, every line (what a search without column or text lists) and
// its searches. The query plans are printed once, before the first timing.

#include "bench_end.h"
#include "listing.h"
#include "shop.h"

#include "data/app_context.h"
#include "data/sale_line_queries.h"
#include "data/search/sale_line_search.h"
#include "data/sales_list_queries.h"
#include "sales/sales_list_window.h"

#include <benchmark/benchmark.h>

#include <QLabel>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

void explain(data::Database& db);

struct World {
    std::unique_ptr<data::AppContext> context;

    World()
    {
        context = bench::signedIn(bench::shopDatabase());
        explain(context->db);
    }

    data::Database& db() { return context->db; }
};

World& world()
{
    return bench::madeOnce<World>();
}

// --- the cases ------------------------------------------------------------------------------

struct Listing {
    std::string name;
    std::function<data::Listing()> query;
    data::PageLayout layout;
};

QList<Listing> listings()
{
    QList<Listing> all;
    const data::PageLayout bills = data::salesListPageLayout();
    const struct {
        const char* name;
        data::SalesFilter filter;
    } filters[] = {{"Open", data::SalesFilter::Open},
                   {"Deleted", data::SalesFilter::Deleted},
                   {"Paid", data::SalesFilter::Paid},
                   {"PaidAndSigned", data::SalesFilter::PaidAndSigned},
                   {"Returned", data::SalesFilter::Returned}};
    for (const auto& f : filters) {
        const data::SalesFilter filter = f.filter;
        all.append({std::string("Filter/") + f.name, [filter] { return data::salesListFilterQuery(filter); }, bills});
    }
    // Each search column of the combo under the default filter, with a text a shop would type.
    const struct {
        const char* name;
        const char* column;
        const char* text;
    } searches[] = {{"Id", "id", "99"},          {"BillNumber", "单号", "YH-2024611-"},
                    {"Customer", "客户名称", "会员1234"}, {"SaleDate", "销售日期", "2024-6-1"},
                    {"Warehouse", "仓库", "总仓"},   {"Author", "制单人", "超级"},
                    {"Remark", "备注", "加急"}};
    for (const auto& s : searches) {
        const QString column = QString::fromUtf8(s.column);
        const QString text = QString::fromUtf8(s.text);
        all.append({std::string("Search/") + s.name,
                    [column, text] { return data::salesListSearchQuery(data::salesListStartQuery(), column, text); },
                    bills});
    }

    const data::PageLayout lines = data::saleLinePageLayout();
    all.append({"SaleLines/OpeningBill", [] { return data::saleLineBillQuery(QStringLiteral("YH-2024611-300")); }, lines});
    all.append({"SaleLines/All", [] { return data::saleLineStartQuery(); }, lines});
    const struct {
        const char* name;
        const char* column;
        const char* text;
    } lineSearches[] = {{"Id", "id", "4321"},
                        {"BillNumber", "单号", "YH-2024611-"},
                        {"Member", "会员名称", "会员1234"},
                        {"Goods", "商品名称", "饼干1234"}};
    for (const auto& s : lineSearches) {
        const QString column = QString::fromUtf8(s.column);
        const QString text = QString::fromUtf8(s.text);
        all.append({std::string("SaleLines/Search/") + s.name,
                    [column, text] { return data::saleLineSearch(bench::shop(), column, text); }, lines});
    }
    return all;
}

// Opening the sales list: the window's set-up and its first listing of the default filter,
// filled into the list.
void Sales_Window_Open(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        w.context->pageState(sales::SalesListWindow::staticMetaObject).pageNumber = 1;
        sales::SalesListWindow window(*w.context, nullptr);
        benchmark::DoNotOptimize(&window);
    }
    sales::SalesListWindow window(*w.context, nullptr);
    state.SetLabel(window.findChild<QLabel*>(QStringLiteral("标签_总数"))->text().toStdString());
}

// What SQLite makes of each statement, for the report.
void explain(data::Database& db)
{
    for (const Listing& listing : listings()) {
        const data::Listing listed = listing.query();
        data::Sql q = listed.rows;
        const data::Sql count = data::countStatement(listed);
        q.append(data::orderClause(listing.layout.order) + QStringLiteral(" limit ?,?"), {QVariant(qint64(0)), QVariant(qint64(11))});
        for (const data::Sql& s : {count, q}) {
            data::RecordSet plan =
                db.query(data::Sql(QStringLiteral("explain query plan ")).append(s));
            QStringList details;
            while (plan.next())
                details << plan.read(QStringLiteral("detail"));
            std::fprintf(stderr, "%s: %s\n    -> %s\n", listing.name.c_str(), qPrintable(s.text),
                         qPrintable(details.join(QStringLiteral(" | "))));
        }
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Sales_Window_Open", Sales_Window_Open)->Unit(benchmark::kMillisecond);
    for (const Listing& listing : listings())
        bench::registerBothPages("Sales_" + listing.name, listing.query, listing.layout);
    return true;
}();

} // namespace
