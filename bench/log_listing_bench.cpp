// How long the operation log takes to list over two million rows: the window's own path
// (count, page statement, filling the list) beside the bare SQLite time of the same statements.

#include "bench_end.h"
#include "log_rows.h"

#include "app/log_window.h"
#include "data/app_context.h"
#include "data/log_queries.h"
#include "data/search/log_search.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Two million rows at 31 seconds apart span 62,000,000 seconds, about 718 days.
constexpr int LogRows = 2'000'000;
// The bare path's offsets and lastPage use this size, so its pages hold the window's rows only
// while it equals the window's page size.
constexpr int PageSize = 28;

// The rows span 2023-01-01 to about 2024-12-18, one every 31 seconds, so time grows with id
// as it does in a real log.
const QString FirstDay = QStringLiteral("2023-01-01");
// Later than the last row, so a search from FirstDay to LastDay covers every row.
const QString LastDay = QStringLiteral("2024-12-31");
// At one row per 31 seconds, one day holds about 86,400 / 31 ≈ 2,787 rows.
const QString OneDay = QStringLiteral("2024-06-15");

// One program folder with the filled database and one open window, made once for the run.
struct World {
    QTemporaryDir folder;
    // Members are destroyed in reverse order: the window, then the context and its database, then
    // the temporary folder, which is removed last.
    std::unique_ptr<data::AppContext> context;
    std::unique_ptr<app::LogWindow> window;

    World()
    {
        // The "data" folder is made before QFile::copy, which fails when the target's folder does
        // not exist.
        QDir(folder.path()).mkpath(QStringLiteral("data"));
        context = std::make_unique<data::AppContext>(folder.path());
        // QFile::copy carries over the source's permissions, so owner read and write are set
        // before the database is opened for filling.
        if (!QFile::copy(QStringLiteral(PRISTINE_DB), context->databasePath())
            || !QFile(context->databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner)
            || !context->db.open(context->databasePath())) {
            std::fprintf(stderr, "cannot copy or open %s\n", PRISTINE_DB);
            std::exit(1);
        }
        context->user = {1, QStringLiteral("admin"), data::SuperUserCode,
                         QStringLiteral("超级管理员"), QStringLiteral("管理员")};
        // Filled and explained before the window is made, so the window's first listing already
        // sees every row.
        fill();
        explain();
        window = std::make_unique<app::LogWindow>(*context, nullptr);
    }

    void fill() { bench::fillLog(context->db, LogRows, 31); }

    // What SQLite makes of each statement, for the report.
    void explain()
    {
        // The last-page statement uses offset LogRows - PageSize = 1,999,972.
        QList<data::Sql> statements = {
            data::countStatement(all()), pageOf(all(), 0), pageOf(all(), LogRows - PageSize),
            data::countStatement(oneDaySearch()), pageOf(oneDaySearch().rows, 0),
            data::logOperatorNamesQuery(),
        };
        // Each text adds its count statement and its first page to the plans.
        for (const QString& text : {QStringLiteral("会员"), QStringLiteral("添加了会员"), QStringLiteral("1")}) {
            const data::Listing search = contentSearch(text);
            statements << data::countStatement(search) << pageOf(search.rows, 0);
        }
        for (const data::Sql& s : statements) {
            data::RecordSet plan = context->db.query(data::Sql(QStringLiteral("explain query plan ")).append(s));
            QStringList details;
            // Each plan row's "detail" is one step; the steps print joined by " | " on one stderr
            // line under the statement.
            while (plan.next())
                details << plan.read(QStringLiteral("detail"));
            std::fprintf(stderr, "%s\n    -> %s\n", qPrintable(s.text),
                         qPrintable(details.join(QStringLiteral(" | "))));
        }
    }

    // The window's own statements.
    static data::Sql all() { return data::logStartQuery(); }
    // Dates arrive as ISO text and are parsed here. The argument between the dates and the text is
    // always passed empty.
    data::Listing search(const QString& from, const QString& to, const QString& text)
    {
        return data::logSearch(context->db, QDate::fromString(from, Qt::ISODate), QDate::fromString(to, Qt::ISODate),
                               QString(), text);
    }
    data::Listing contentSearch(const QString& text) { return search(FirstDay, LastDay, text); }
    // Both ends on OneDay with no text.
    data::Listing oneDaySearch() { return search(OneDay, OneDay, QString()); }
    // q is taken by value, so the caller's statement is left unchanged. Rows come newest id first,
    // so offset 0 gives the newest 28.
    static data::Sql pageOf(data::Sql q, qint64 offset)
    {
        q.append(QStringLiteral(" order by id desc limit ?,?"), {offset, qint64(PageSize)});
        return q;
    }

    template <class T> T* find(const char* name)
    {
        // A missing control stops the run with its name, rather than the next call using a null
        // pointer.
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        if (!found) {
            std::fprintf(stderr, "no control %s\n", name);
            std::exit(1);
        }
        return found;
    }
    void press(const char* button) { find<QAbstractButton>(button)->click(); }
    void setSearch(const QString& from, const QString& to, const QString& content)
    {
        find<QDateTimeEdit>("日期框1")->setDate(QDate::fromString(from, Qt::ISODate));
        find<QDateTimeEdit>("日期框2")->setDate(QDate::fromString(to, Qt::ISODate));
        find<QLineEdit>("编辑框1")->setText(content);
    }
    // The paging state the context keeps for this window class. Writing pageNumber here sets the
    // page the next listing uses.
    data::ListPageState& state() { return context->pageState(app::LogWindow::staticMetaObject); }
    // The bare database work of one listing: the count and the page's rows.
    void listBare(const data::Sql& query, qint64 page) { listBare(data::Listing{query}, page); }
    void listBare(const data::Listing& listing, qint64 page)
    {
        // The count and the page's rows both go to DoNotOptimize, so neither query's result is
        // dropped.
        const qint64 rows = data::countListing(context->db, listing);
        data::RecordSet set = context->db.query(pageOf(listing.rows, (page - 1) * PageSize));
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(set.count());
    }
};

World& world()
{
    return bench::madeOnce<World>();
}

qint64 lastPage(qint64 rows)
{
    // 2,000,000 rows give (2,000,000 + 27) / 28 = 71,429 pages, the last holding 16 rows.
    return (rows + PageSize - 1) / PageSize;
}

void reportPage(benchmark::State& state, World& w)
{
    // Read through the "text" property, so any QWidget type found under that name works.
    state.SetLabel(w.find<QWidget>("标签_当前")->property("text").toString().toStdString());
}

// Opening the window: the operator combo fill and the first listing.
void Window_Open(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        // Reset on each pass because the new window lists from the shared page state, which an
        // earlier listing may have moved.
        w.state().pageNumber = 1;
        // Built and destroyed inside the loop, so each pass times the whole construction and
        // teardown.
        app::LogWindow window(*w.context, nullptr);
        benchmark::DoNotOptimize(&window);
    }
}

void Window_FirstPage(benchmark::State& state)
{
    World& w = world();
    // One press before timing, so that even the first timed press starts from page 1.
    w.press("按钮_首");
    for (auto _ : state)
        w.press("按钮_首");
    reportPage(state, w);
}

void Window_LastPage(benchmark::State& state)
{
    World& w = world();
    // The first timed press goes from page 1 to the last page; every later press starts from the
    // last page.
    w.press("按钮_首");
    for (auto _ : state)
        w.press("按钮_尾");
    reportPage(state, w);
}

void Window_Search(benchmark::State& state, const QString& from, const QString& to, const QString& content)
{
    World& w = world();
    // The fields are set once, and each timed press runs the same search again.
    w.setSearch(from, to, content);
    w.state().pageNumber = 1;
    for (auto _ : state)
        w.press("按钮_搜索");
    reportPage(state, w);
}

void Window_SearchContentCommon(benchmark::State& state) { Window_Search(state, FirstDay, LastDay, QStringLiteral("会员")); }
void Window_SearchContentRare(benchmark::State& state) { Window_Search(state, FirstDay, LastDay, QStringLiteral("盘点")); }
void Window_SearchOneDay(benchmark::State& state) { Window_Search(state, OneDay, OneDay, QString()); }

void Sql_OperatorNames(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        // The same statement the window runs to fill its operator list.
        data::RecordSet names = w.context->db.query(data::logOperatorNamesQuery());
        benchmark::DoNotOptimize(names.count());
    }
}

void Sql_FirstPage(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state)
        w.listBare(World::all(), 1);
}

void Sql_LastPage(benchmark::State& state)
{
    World& w = world();
    // Counted once, outside the timed loop: page 71,429 lists offset 71,428 × 28 = 1,999,984.
    const qint64 page = lastPage(w.context->db.countRows(World::all()));
    for (auto _ : state)
        w.listBare(World::all(), page);
}

// The statements the search chose, run bare.
void Sql_SearchContent(benchmark::State& state, const QString& text)
{
    World& w = world();
    // The search is chosen once, outside timing, so the loop times only its count and its first
    // page.
    const data::Listing search = w.contentSearch(text);
    for (auto _ : state)
        w.listBare(search, 1);
}

void Sql_SearchContentCommon(benchmark::State& state) { Sql_SearchContent(state, QStringLiteral("会员")); }
void Sql_SearchContentRare(benchmark::State& state) { Sql_SearchContent(state, QStringLiteral("盘点")); }

// Texts of three characters or more, which the search finds through the log's index: one in
// five rows, and one in a thousand.
const QString CommonIndexed = QStringLiteral("添加了会员");
const QString RareIndexed = QStringLiteral("盘点调整");
void Window_SearchIndexedCommon(benchmark::State& state) { Window_Search(state, FirstDay, LastDay, CommonIndexed); }
void Window_SearchIndexedRare(benchmark::State& state) { Window_Search(state, FirstDay, LastDay, RareIndexed); }
void Sql_SearchIndexedCommon(benchmark::State& state) { Sql_SearchContent(state, CommonIndexed); }
void Sql_SearchIndexedRare(benchmark::State& state) { Sql_SearchContent(state, RareIndexed); }

// One character, in one row of five (found through the index's terms), and a digit, in one
// row of three, held by so many terms that every row is read instead.
const QString OneCharacter = QStringLiteral("员");
const QString Digit = QStringLiteral("1");
void Window_SearchContentOneCharacter(benchmark::State& state) { Window_Search(state, FirstDay, LastDay, OneCharacter); }
void Window_SearchContentDigit(benchmark::State& state) { Window_Search(state, FirstDay, LastDay, Digit); }
void Sql_SearchContentOneCharacter(benchmark::State& state) { Sql_SearchContent(state, OneCharacter); }
void Sql_SearchContentDigit(benchmark::State& state) { Sql_SearchContent(state, Digit); }

// The broad text over half a year, over five weeks, and over the one day the window opens on.
const QString HalfYearFrom = QStringLiteral("2024-01-01");
const QString HalfYearTo = QStringLiteral("2024-06-30");
void Window_SearchIndexedCommonHalfYear(benchmark::State& state)
{
    Window_Search(state, HalfYearFrom, HalfYearTo, CommonIndexed);
}
void Window_SearchIndexedCommonFiveWeeks(benchmark::State& state)
{
    // 2024-05-01 to 2024-06-04 is 35 days.
    Window_Search(state, QStringLiteral("2024-05-01"), QStringLiteral("2024-06-04"), CommonIndexed);
}
void Window_SearchIndexedCommonOneDay(benchmark::State& state) { Window_Search(state, OneDay, OneDay, CommonIndexed); }

void Sql_SearchOneDay(benchmark::State& state)
{
    World& w = world();
    // The same listing Window_SearchOneDay lists, run bare.
    const data::Listing search = w.oneDaySearch();
    for (auto _ : state)
        w.listBare(search, 1);
}

} // namespace

// Each window benchmark is registered next to its bare SQLite counterpart. The four broad content
// searches run for at least 3 seconds each.
BENCHMARK(Window_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(Sql_OperatorNames)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(Sql_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_LastPage)->Unit(benchmark::kMillisecond);
BENCHMARK(Sql_LastPage)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_SearchContentCommon)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(Sql_SearchContentCommon)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(Window_SearchContentRare)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(Sql_SearchContentRare)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(Window_SearchIndexedCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(Sql_SearchIndexedCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_SearchIndexedRare)->Unit(benchmark::kMillisecond);
BENCHMARK(Sql_SearchIndexedRare)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_SearchContentOneCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(Sql_SearchContentOneCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_SearchContentDigit)->Unit(benchmark::kMillisecond);
BENCHMARK(Sql_SearchContentDigit)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_SearchIndexedCommonHalfYear)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_SearchIndexedCommonFiveWeeks)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_SearchIndexedCommonOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(Window_SearchOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(Sql_SearchOneDay)->Unit(benchmark::kMillisecond);
