// The sale road on the generated shop: the goods picker's searches and the commit of a
// 20-line sale with stock decrement, beside bare SQLite.

#include "listing.h"

#include "data/database.h"
#include "data/picker_queries.h"
#include "data/sale.h"

#include <benchmark/benchmark.h>

#include <QDate>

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

BENCHMARK(Sale_Commit20Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(Sale_NextBillNumber)->Unit(benchmark::kMillisecond);
