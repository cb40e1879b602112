// The sale road on the generated shop: the goods picker's searches and the commit of a
// 20-line sale with stock decrement, each beside bare SQLite.

#include "listing.h"

#include "data/database.h"
#include "data/goods_stock.h"
#include "data/picker_queries.h"
#include "data/sale.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <sqlite3.h>

#include <chrono>

namespace {

data::Sql goodsSearch(const char* field, const char* text, bool fuzzy)
{
    return data::pickerSearchQuery(data::PickerKind::Goods, QString::fromUtf8(field), QString::fromUtf8(text), fuzzy);
}

const bool pickers =
    bench::registerQuery("Picker/goods exact barcode", [] { return goodsSearch("条形码", "6900000042424", false); })
    && bench::registerQuery("Picker/goods fuzzy barcode", [] { return goodsSearch("条形码", "0004242", true); })
    && bench::registerQuery("Picker/goods exact name", [] { return goodsSearch("名称", "饼干42421", false); })
    && bench::registerQuery("Picker/goods fuzzy name", [] { return goodsSearch("名称", "饼干4242", true); })
    && bench::registerQuery("Picker/members fuzzy name", [] {
           return data::pickerSearchQuery(data::PickerKind::Member, QStringLiteral("名称"), QStringLiteral("会员1999"), true);
       });

// Twenty lines of goods that hold plenty of stock, stored with stock decrement.
data::Sale twentyLineSale()
{
    data::Sale sale;
    sale.memberId = 1;
    sale.saleDate = QStringLiteral("2026-12-13");
    sale.warehouseId = 23;
    sale.authorId = 1;
    sale.stockDecrement = true;
    data::RecordSet stocked = bench::shop().query(data::Sql(QStringLiteral(
        "select 商品id from 商品库存 where 数量 > 1000 order by 商品id limit 20")));
    while (stocked.next())
        sale.lines.append({stocked.read(QStringLiteral("商品id")).toLongLong(), QStringLiteral("goods"), 2,
                           *text::Decimal::parse(QStringLiteral("9.9")), 100,
                           *text::Decimal::parse(QStringLiteral("9.9")), *text::Decimal::parse(QStringLiteral("19.8")),
                           QString(), QString(), QString(), QString()});
    return sale;
}

// The rows the benchmarks stored, taken out again.
void removeBenchSales()
{
    bench::shop().begin();
    bench::shop().execute(data::Sql(QStringLiteral("delete from 库存 where 单据编号 like 'BENCH-%'")));
    bench::shop().execute(data::Sql(QStringLiteral("delete from 销售明细 where 单号 like 'BENCH-%'")));
    bench::shop().execute(data::Sql(QStringLiteral("delete from 销售单 where 单号 like 'BENCH-%'")));
    bench::shop().commit();
}

void Sale_Commit20Lines(benchmark::State& state)
{
    data::Sale sale = twentyLineSale();
    int stored = 0;
    for (auto _ : state) {
        sale.billNumber = QStringLiteral("BENCH-%1").arg(++stored);
        const data::SaleOutcome outcome = data::storeSale(bench::shop(), sale);
        if (outcome.result != data::SaleOutcome::Result::Stored) {
            const std::string why = "the sale was not stored: result " + std::to_string(int(outcome.result))
                                    + ", code " + std::to_string(outcome.errorCode) + ", line "
                                    + std::to_string(outcome.shortLine);
            state.SkipWithError(why.c_str());
            break;
        }
    }
    removeBenchSales();
}

// The same rows through bare SQLite: the same statements prepared, bound and stepped in one
// transaction, the stock sums read, then the commit, whose own time (the journal's and the
// file's syncs) is the counter commit_ms.
void Sale_Commit20Lines_sqlite(benchmark::State& state)
{
    data::Sale sale = twentyLineSale();
    sqlite3* db = bench::shop().handle();
    int stored = 0;
    double commitSeconds = 0;
    for (auto _ : state) {
        sale.billNumber = QStringLiteral("BENCH-S-%1").arg(++stored);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        bench::stepAll(db, data::saleBillInsert(sale));
        const qint64 billId = sqlite3_last_insert_rowid(db);
        for (const data::Sql& lines : data::saleLineInserts(sale, billId))
            bench::stepAll(db, lines);
        for (const data::Sql& stockOuts : data::stockOutInserts(sale))
            bench::stepAll(db, stockOuts);
        for (const data::SaleLine& line : sale.lines)
            bench::stepAll(db, data::goodsStockQuery(line.goodsId));
        const auto committing = std::chrono::steady_clock::now();
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        commitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - committing).count();
    }
    state.counters["commit_ms"] = benchmark::Counter(commitSeconds * 1000, benchmark::Counter::kAvgIterations);
    removeBenchSales();
}

// The next bill number of a busy day: the count of the day's bills.
void Sale_NextBillNumber(benchmark::State& state)
{
    const QString prefix = data::billNumberPrefix(QDate(2024, 6, 15));
    for (auto _ : state)
        benchmark::DoNotOptimize(data::nextBillNumber(bench::shop(), prefix));
}

} // namespace

BENCHMARK(Sale_Commit20Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(Sale_Commit20Lines_sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(Sale_NextBillNumber)->Unit(benchmark::kMillisecond);
