// The sale-line list's 不分页 on the generated shop: every line a search finds, listed at once
// (hundreds of thousands of rows), through the window's own button, timed from the press to the
// first screen drawn; then every row read (every_row_ms), beside bare SQLite stepping through
// every row in one statement. The memory the program holds more with every row read is
// rss_growth_MB. Every line of the shop (nothing typed, no bill) is only opened: its
// rss_growth_MB is what the ids of five million lines take.

#include "bench_end.h"
#include "listing.h"
#include "shop.h"

#include "data/app_context.h"
#include "data/search/sale_line_search.h"
#include "sales/sale_line_window.h"
#include "sales/selected_bill.h"
#include "ui/multi_column_list.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

#include <malloc.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

struct World {
    std::unique_ptr<data::AppContext> context;

    World()
    {
        context = bench::signedIn(bench::shopDatabase());
    }
};

World& world()
{
    return bench::madeOnce<World>();
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One 不分页 in a window shown afresh; gives the rows listed. `shown` is the time from the press
// until the list has drawn its first screen (read its rows), `everyRow` the time reading every
// row then takes (what an export, or a scroll through them all, reads), when `everyRow` is
// given; `growth` the memory held more at the end.
int listUnpaged(data::AppContext& context, const QString& column, const QString& text, double* shown,
                double* everyRow, double* growth)
{
    sales::SaleLineWindow window(context, sales::SelectedBill(), nullptr);
    auto* field = window.findChild<QComboBox*>(QStringLiteral("组合框_分类"));
    field->setCurrentIndex(field->findText(column));
    window.findChild<QLineEdit*>(QStringLiteral("编辑框_内容"))->setText(text);
    auto* list = window.findChild<ui::MultiColumnList*>(QStringLiteral("超级列表框EX1"));
    window.show();
    QCoreApplication::processEvents();
    malloc_trim(0);
    const double before = residentMegabytes();
    QElapsedTimer pressed;
    pressed.start();
    window.findChild<QAbstractButton*>(QStringLiteral("按钮_不分页"))->click();
    list->repaint();
    // The rows a screen shows, as the drawing read them.
    for (int row = 1; row <= std::min(list->rowCount(), 20); ++row)
        benchmark::DoNotOptimize(list->cell(row, 1));
    *shown = double(pressed.nsecsElapsed()) / 1e9;
    if (everyRow) {
        QElapsedTimer reading;
        reading.start();
        list->readEveryRow();
        *everyRow = double(reading.nsecsElapsed()) / 1e9;
    }
    *growth = residentMegabytes() - before;
    return list->rowCount();
}

void registerUnpaged(const char* name, const QString& column, const QString& text)
{
    benchmark::RegisterBenchmark((std::string("Unpaged/SaleLines/") + name + "/program").c_str(),
                                 [=](benchmark::State& state) {
        World& w = world();
        double shown = 0, everyRow = 0, growth = 0;
        listUnpaged(*w.context, column, text, &shown, &everyRow, &growth); // the page cache warmed, as after a search
        malloc_trim(0);
        int rows = 0;
        double everyRowSum = 0;
        for (auto _ : state) {
            rows = listUnpaged(*w.context, column, text, &shown, &everyRow, &growth);
            state.SetIterationTime(shown);
            everyRowSum += everyRow;
        }
        state.counters["every_row_ms"] = everyRowSum * 1000 / double(state.iterations());
        state.counters["rss_growth_MB"] = growth;
        state.SetLabel(std::to_string(rows) + " rows");
    })->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

    // Every row through one statement: the keys' statement in place of the block's keys.
    benchmark::RegisterBenchmark((std::string("Unpaged/SaleLines/") + name + "/sqlite").c_str(),
                                 [=](benchmark::State& state) {
        World& w = world();
        const data::Listing listing = data::saleLineUnpaged(column, text);
        const QString sql = QString(listing.keyedRows.text)
                                .replace(QStringLiteral("select value from json_each(?)"), listing.keys.text);
        sqlite3* db = w.context->db.handle();
        qint64 rows = 0;
        for (auto _ : state) {
            const QByteArray utf8 = sql.toUtf8();
            sqlite3_stmt* prepared = nullptr;
            sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &prepared, nullptr);
            for (int i = 0; i < listing.keys.values.size(); ++i) {
                const QByteArray value = listing.keys.values[i].toString().toUtf8();
                sqlite3_bind_text(prepared, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            }
            rows = 0;
            while (sqlite3_step(prepared) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(prepared); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(prepared, c));
                ++rows;
            }
            sqlite3_finalize(prepared);
        }
        state.SetLabel(std::to_string(rows) + " rows");
    })->Unit(benchmark::kMillisecond)->Iterations(2);
}

const bool registered = [] {
    registerUnpaged("BillNumber YH-20242", QStringLiteral("单号"), QStringLiteral("YH-20242"));
    registerUnpaged("Member 会员12", QStringLiteral("会员名称"), QStringLiteral("会员12"));
    // Nothing typed, in a window opened without a bill: every line of the shop, opened only.
    benchmark::RegisterBenchmark("Unpaged/SaleLines/every line/program", [](benchmark::State& state) {
        World& w = world();
        double shown = 0, growth = 0;
        listUnpaged(*w.context, QString(), QString(), &shown, nullptr, &growth); // the page cache warmed
        malloc_trim(0);
        int rows = 0;
        for (auto _ : state) {
            rows = listUnpaged(*w.context, QString(), QString(), &shown, nullptr, &growth);
            state.SetIterationTime(shown);
        }
        state.counters["rss_growth_MB"] = growth;
        state.SetLabel(std::to_string(rows) + " rows");
    })->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
    return true;
}();

} // namespace
