/*
 * Registers Google Benchmark pairs that time one listing on the generated shop twice: once through
 * the program's paging code and once as bare SQLite statements. shop() opens the database on first
 * use and hands its release to atBenchEnd, so every benchmark shares one connection, which goes
 * with the other made-once objects. prepare, firstInteger and stepAll make up the bare path: each
 * prepares, binds, steps and finalizes a data::Sql, and exits the process on a prepare or bind
 * failure.
 */
#include "listing.h"

#include "bench_end.h"
#include "shop.h"

#include "data/app_context.h"
#include "data/database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace bench {
namespace {

// Null until shop() first runs; it is reset by the callback that shop() registers with atBenchEnd.
std::unique_ptr<data::Database> theShop;

sqlite3_stmt* prepare(sqlite3* db, const data::Sql& statement)
{
    const QByteArray text = statement.text.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    // The byte length is passed so SQLite does not look for a terminator. A failure stops the
    // whole run rather than timing a statement that never ran.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot prepare: %s\n", text.constData());
        std::exit(1);
    }
    if (!data::bindValues(prepared, statement)) {
        std::fprintf(stderr, "cannot bind: %s\n", text.constData());
        std::exit(1);
    }
    return prepared;
}

qint64 firstInteger(sqlite3* db, const data::Sql& statement)
{
    sqlite3_stmt* prepared = prepare(db, statement);
    // A statement that yields no row counts as 0, which registerListing turns into page 1.
    const qint64 value = sqlite3_step(prepared) == SQLITE_ROW ? sqlite3_column_int64(prepared, 0) : 0;
    sqlite3_finalize(prepared);
    return value;
}

} // namespace

qint64 stepAll(sqlite3* db, const data::Sql& statement)
{
    sqlite3_stmt* prepared = prepare(db, statement);
    qint64 rows = 0;
    while (sqlite3_step(prepared) == SQLITE_ROW) {
        // Every column of every row is fetched as text, so the bare path pays for reading values
        // and not just for stepping. DoNotOptimize keeps those reads from being dropped.
        for (int c = 0; c < sqlite3_column_count(prepared); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(prepared, c));
        ++rows;
    }
    sqlite3_finalize(prepared);
    return rows;
}

data::Database& shop()
{
    if (!theShop) {
        theShop = std::make_unique<data::Database>();
        if (!theShop->open(shopDatabase())) {
            std::fprintf(stderr, "cannot open the generated shop\n");
            std::exit(1);
        }
        atBenchEnd([] { theShop.reset(); });
    }
    return *theShop;
}

std::unique_ptr<data::AppContext> signedIn(const QString& path)
{
    auto context = std::make_unique<data::AppContext>(QStringLiteral(BENCH_DIR));
    if (!context->db.open(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    context->user = {1, QStringLiteral("admin"), data::SuperUserCode,
                     QStringLiteral("超级管理员"), QStringLiteral("管理员")};
    return context;
}

void registerListing(const std::string& name, std::function<data::Listing()> query,
                     data::PageLayout layout, Page page)
{
    // The last page is asked for as page 999999999, far past any real page, relying on the pager
    // to clamp it.
    const int target = page == Page::First ? 1 : 999999999;
    benchmark::RegisterBenchmark((name + "/program").c_str(), [=](benchmark::State& state) {
        data::ListPageState pages;
        const data::Listing listed = query();
        data::Page shown = data::listPage(shop(), pages, listed, layout); // warms the cache
        for (auto _ : state) {
            // Set again on each pass, because listPage takes the page state by reference, and
            // every timed call must start from the same target.
            pages.pageNumber = target;
            shown = data::listPage(shop(), pages, listed, layout);
            benchmark::DoNotOptimize(shown.rows.count());
        }
        // The label comes from the last timed call, or from the warming call if the loop never
        // ran.
        state.SetLabel(shown.label().toStdString());
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark((name + "/sqlite").c_str(), [=](benchmark::State& state) {
        const data::Listing listing = query();
        const data::Sql& listed = listing.rows;
        sqlite3* db = shop().handle();
        // The statement the program counts with.
        const data::Sql count = data::countStatement(listing);
        for (auto _ : state) {
            // The count, then the page the program would show.
            const qint64 rows = firstInteger(db, count);
            // Ceiling division, for example 57 rows at a page size of 28 give (57 + 27) / 28 = 3
            // pages, and 0 rows give 0 pages.
            const qint64 pages = (rows + layout.pageSize - 1) / layout.pageSize;
            const qint64 number = page == Page::First || pages == 0 ? 1 : pages;
            data::Sql statement = listed;
            // The offset is the number of rows skipped. The last of 3 pages at 28 rows gives
            // "limit 56,28", after the layout's order clause.
            statement.append(data::orderClause(layout.order) + QStringLiteral(" limit ?,?"),
                             {QVariant(qint64((number - 1) * layout.pageSize)),
                              QVariant(qint64(layout.pageSize))});
            benchmark::DoNotOptimize(stepAll(db, statement));
        }
    })->Unit(benchmark::kMillisecond);
}

bool registerQuery(const std::string& name, std::function<data::Sql()> query)
{
    benchmark::RegisterBenchmark((name + "/program").c_str(), [=](benchmark::State& state) {
        const data::Sql statement = query();
        qint64 rows = 0;
        for (auto _ : state)
            rows = shop().query(statement).count();
        state.SetLabel(std::to_string(rows) + " rows");
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/sqlite").c_str(), [=](benchmark::State& state) {
        const data::Sql statement = query();
        for (auto _ : state)
            benchmark::DoNotOptimize(stepAll(shop().handle(), statement));
    })->Unit(benchmark::kMillisecond);
    // Returns true so the call can initialise a namespace-scope constant, which registers the
    // benchmark before main.
    return true;
}

bool registerBothPages(const std::string& name, const std::function<data::Listing()>& query,
                       const data::PageLayout& layout)
{
    registerListing(name + "/first", query, layout, Page::First);
    registerListing(name + "/last", query, layout, Page::Last);
    return true;
}

} // namespace bench
