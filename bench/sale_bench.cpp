// The sale road on the generated shop: the goods picker's searches and the commit of a
// 20-line sale with stock decrement, beside bare SQLite.

#include "listing.h"

#include "data/database.h"
#include "data/picker_queries.h"
#include "data/sale.h"

#include <benchmark/benchmark.h>

#include <QDate>

namespace {

void pickerSearch(benchmark::State& state, const QString& field, const QString& text, bool fuzzy)
{
    const data::Sql query = data::pickerSearchQuery(data::PickerKind::Goods, field, text, fuzzy);
    qint64 found = 0;
    for (auto _ : state) {
        data::RecordSet rows = bench::shop().query(query);
        found = rows.count();
    }
    state.SetLabel(std::to_string(found) + " rows");
}

void Picker_GoodsExactBarcode(benchmark::State& state)
{
    pickerSearch(state, QStringLiteral("条形码"), QStringLiteral("6900000042424"), false);
}
void Picker_GoodsFuzzyBarcode(benchmark::State& state)
{
    pickerSearch(state, QStringLiteral("条形码"), QStringLiteral("0004242"), true);
}
void Picker_GoodsExactName(benchmark::State& state)
{
    pickerSearch(state, QStringLiteral("名称"), QStringLiteral("饼干42421"), false);
}
void Picker_GoodsFuzzyName(benchmark::State& state)
{
    pickerSearch(state, QStringLiteral("名称"), QStringLiteral("饼干4242"), true);
}
void Picker_MembersFuzzyName(benchmark::State& state)
{
    const data::Sql query = data::pickerSearchQuery(data::PickerKind::Member, QStringLiteral("名称"),
                                                    QStringLiteral("会员1999"), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::shop().query(query).count());
}

// Twenty lines of goods that hold plenty of stock, stored with stock decrement; the rows the
// benchmark stores are taken out again afterwards.
void Sale_Commit20Lines(benchmark::State& state)
{
    data::Sale sale;
    sale.memberId = QStringLiteral("1");
    sale.saleDate = QStringLiteral("2026-12-13");
    sale.warehouseId = QStringLiteral("23");
    sale.authorId = QStringLiteral("1");
    sale.stockDecrement = true;
    data::RecordSet stocked = bench::shop().query(data::Sql(QStringLiteral(
        "select 商品id from 商品库存 where 数量 > 1000 order by 商品id limit 20")));
    while (stocked.next())
        sale.lines.append({stocked.read(QStringLiteral("商品id")), QStringLiteral("goods"), QStringLiteral("2"),
                           QStringLiteral("9.9"), QStringLiteral("100"), QStringLiteral("9.9"),
                           QStringLiteral("19.8"), QString()});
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
    bench::shop().begin();
    bench::shop().execute(data::Sql(QStringLiteral("delete from 库存 where 单据编号 like 'BENCH-%'")));
    bench::shop().execute(data::Sql(QStringLiteral("delete from 销售明细 where 单号 like 'BENCH-%'")));
    bench::shop().execute(data::Sql(QStringLiteral("delete from 销售单 where 单号 like 'BENCH-%'")));
    bench::shop().commit();
}

// The next bill number of a busy day: the count of the day's bills.
void Sale_NextBillNumber(benchmark::State& state)
{
    const QString prefix = data::billNumberPrefix(QDate(2024, 6, 15));
    for (auto _ : state)
        benchmark::DoNotOptimize(data::nextBillNumber(bench::shop(), prefix));
}

} // namespace

BENCHMARK(Picker_GoodsExactBarcode)->Unit(benchmark::kMillisecond);
BENCHMARK(Picker_GoodsFuzzyBarcode)->Unit(benchmark::kMillisecond);
BENCHMARK(Picker_GoodsExactName)->Unit(benchmark::kMillisecond);
BENCHMARK(Picker_GoodsFuzzyName)->Unit(benchmark::kMillisecond);
BENCHMARK(Picker_MembersFuzzyName)->Unit(benchmark::kMillisecond);
BENCHMARK(Sale_Commit20Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(Sale_NextBillNumber)->Unit(benchmark::kMillisecond);
