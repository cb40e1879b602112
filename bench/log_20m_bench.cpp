// The operation log window at 20,000,000 rows: its opening, page presses (no count), the last
// page and its content search over every day. Skipped unless YANHE_BENCH_LOG_20M is set (`YANHE_BENCH_LOG_20M=1 make bench`): the
// database, made once into the bench folder, takes minutes and about 1.5 GB.

#include "bench_end.h"
#include "listing.h"
#include "log_rows.h"

#include "app/log_window.h"
#include "data/app_context.h"
#include "data/schema_upgrade.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int LogRows = 20'000'000;
// Kept in the file's application_id: a file made for other rows is made again.
constexpr int FileVersion = 1;

QString logDatabase()
{
    const QString path = QStringLiteral(BENCH_DIR "/log-20m.db");
    {
        data::Database db;
        if (QFile::exists(path) && db.open(path)) {
            data::RecordSet version = db.query(data::Sql(QStringLiteral("pragma application_id")));
            // A file of an earlier shape is brought up to date as the program does at start.
            if (version.read(1, QStringLiteral("application_id")).toInt() == FileVersion
                && data::upgradeSchema(db) == 0)
                return path;
        }
    }
    QFile::remove(path);
    QDir().mkpath(QStringLiteral(BENCH_DIR));
    data::Database db;
    if (!QFile::copy(QStringLiteral(PRISTINE_DB), path)
        || !QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner) || !db.open(path)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
        std::exit(1);
    }
    db.execute(data::Sql(QStringLiteral("pragma cache_size=-2000000")));
    bench::fillLog(db, LogRows, 3);
    db.execute(data::Sql(QStringLiteral("pragma application_id=%1").arg(FileVersion)));
    return path;
}

struct World {
    std::unique_ptr<data::AppContext> context;
    std::unique_ptr<app::LogWindow> window;

    World()
    {
        context = bench::signedIn(logDatabase());
        window = std::make_unique<app::LogWindow>(*context, nullptr);
    }

    void press(const char* name)
    {
        window->findChild<QAbstractButton*>(QString::fromUtf8(name))->click();
    }
    std::string label() const
    {
        return window->findChild<QLabel*>(QStringLiteral("标签_当前"))->text().toStdString();
    }
    data::ListPageState& state() { return context->pageState(app::LogWindow::staticMetaObject); }
};

World& world()
{
    return bench::madeOnce<World>();
}

// Opening the window: the operator names, the count and the first page.
void Log20M_Open(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        w.state().pageNumber = 1;
        app::LogWindow window(*w.context, nullptr);
        benchmark::DoNotOptimize(&window);
    }
}

// A page press from page `from` (1, or the last page with 0).
void press(benchmark::State& state, int from, const char* button)
{
    World& w = world();
    w.state().pageNumber = from ? from : 999999999;
    w.window = std::make_unique<app::LogWindow>(*w.context, nullptr); // every row listed there, counted
    const data::ListPageState before = w.state();
    for (auto _ : state) {
        w.state() = before;
        w.press(button);
    }
    state.SetLabel(w.label());
}

void Log20M_PressNext(benchmark::State& state) { press(state, 1, "按钮_下"); }
void Log20M_PressLast(benchmark::State& state) { press(state, 1, "按钮_尾"); }
void Log20M_PressPreviousFromLast(benchmark::State& state) { press(state, 0, "按钮_上"); }
void Log20M_PressNextFromMiddle(benchmark::State& state)
{
    press(state, (LogRows / 28 + 1) / 2, "按钮_下");
}

// The search over every day for a text in one row of five (three, two and one characters) and
// in one row of a thousand.
void search(benchmark::State& state, const char* text)
{
    World& w = world();
    w.window->findChild<QDateTimeEdit*>(QStringLiteral("日期框1"))->setDate(QDate(2023, 1, 1));
    w.window->findChild<QDateTimeEdit*>(QStringLiteral("日期框2"))->setDate(QDate(2024, 12, 31));
    w.window->findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QString::fromUtf8(text));
    for (auto _ : state) {
        w.state().pageNumber = 1;
        w.press("按钮_搜索");
    }
    state.SetLabel(w.label());
}

void Log20M_SearchIndexedCommon(benchmark::State& state) { search(state, "添加了会员"); }
void Log20M_SearchContentCommon(benchmark::State& state) { search(state, "会员"); }
void Log20M_SearchContentOneCharacter(benchmark::State& state) { search(state, "员"); }
void Log20M_SearchContentRare(benchmark::State& state) { search(state, "盘点"); }

const bool registered = [] {
    if (qEnvironmentVariableIsEmpty("YANHE_BENCH_LOG_20M"))
        return false;
    benchmark::RegisterBenchmark("Log20M_Open", Log20M_Open)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Log20M_PressNext", Log20M_PressNext)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Log20M_PressLast", Log20M_PressLast)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Log20M_PressPreviousFromLast", Log20M_PressPreviousFromLast)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Log20M_PressNextFromMiddle", Log20M_PressNextFromMiddle)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Log20M_SearchIndexedCommon", Log20M_SearchIndexedCommon)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Log20M_SearchContentCommon", Log20M_SearchContentCommon)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Log20M_SearchContentOneCharacter", Log20M_SearchContentOneCharacter)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Log20M_SearchContentRare", Log20M_SearchContentRare)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

QString bench::log20MDatabase()
{
    return logDatabase();
}
