// A backup and a restore of a large shop from the backup window, while a second thread asks
// the window thread a question every 5 ms (a call queued into its event loop, as the
// accessibility bus's calls are; run on the bus, also a question over the bus itself) and times
// each answer: the longest answer is the figure, with the step's speed beside the speed of the
// bare copy on the window thread, the way the backup ran before it had a thread of its own. The
// shop is 256 MiB; YANHE_BENCH_LONG_STEP_1G=1 makes it 1 GiB (made once into the bench folder,
// and 3 GiB of disk while it runs).

#include "bench_end.h"

#include "app/backup_window.h"
#include "data/app_context.h"
#include "data/backup.h"
#include "ui/file_dialogs.h"
#include "ui/message_service.h"
#include "ui/program_service.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

qint64 shopBytes()
{
    return qEnvironmentVariableIsEmpty("YANHE_BENCH_LONG_STEP_1G") ? qint64(256) << 20 : qint64(1) << 30;
}

QString programFolder()
{
    return QStringLiteral(BENCH_DIR "/long-step");
}

// The delivered database with random blobs in the remarks of suppliers (random, so that no disk
// or file system makes the copy cheaper by compressing it; in a table of the shop's own, which no
// trigger indexes, so that a restore takes the file as the program's).
QString largeShop()
{
    const QString path = programFolder() + QStringLiteral("/data/kq-yhdate.db");
    const qint64 bytes = shopBytes();
    if (QFileInfo(path).size() >= bytes && QFileInfo(path).size() < bytes + (bytes >> 4))
        return path;
    QDir(programFolder()).removeRecursively();
    QDir().mkpath(programFolder() + QStringLiteral("/data"));
    data::Database db;
    if (!QFile::copy(QStringLiteral(PRISTINE_DB), path)
        || !QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner) || !db.open(path)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
        std::exit(1);
    }
    const qint64 rows = bytes / 4096;
    db.execute(data::Sql(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                                        "insert into 供应商(name, 备注) select 'bench', randomblob(4000) from n")
                             .arg(rows)));
    return path;
}

class Quiet : public ui::MessageService, public ui::FileDialogService, public ui::ProgramService {
public:
    int kitBox(QWidget*, const QString&, const QString& text, const QStringList&, const QString&) override
    {
        said = text;
        return 1;
    }
    ui::PlainAnswer plainBox(QWidget*, const QString&, const QString& text, ui::Icon, ui::PlainButtons) override
    {
        said = text;
        return ui::PlainAnswer::Ok;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return chosen; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    void end() override {}
    void restart() override {}

    QString said;
    QString chosen;
};

// A question over the accessibility bus to this program, as a screen reader asks it: the
// number of the program's windows. None unless Qt's bridge to the bus is on (the bench run on
// the bus, see bench/README.md).
std::function<void()> busQuestion()
{
    const QDBusConnection bridge(QStringLiteral("a11y")); // Qt's own connection to the bus
    if (!QAccessible::isActive() || !bridge.isConnected())
        return {};
    const QDBusMessage address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        return {};
    const QDBusConnection client =
        QDBusConnection::connectToBus(address.arguments().first().toString(), QStringLiteral("yanhe-bench-reader"));
    const QString program = bridge.baseService();
    return [client, program] {
        QDBusMessage ask = QDBusMessage::createMethodCall(program, QStringLiteral("/org/a11y/atspi/accessible/root"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        ask << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("ChildCount");
        const QDBusMessage answer = QDBusConnection(client).call(ask, QDBus::Block, 30000);
        if (answer.type() != QDBusMessage::ReplyMessage)
            std::fprintf(stderr, "no answer over the bus: %s\n", qPrintable(answer.errorMessage()));
    };
}

// Asks `window`'s thread an empty question every 5 ms (and, with the bridge on, the program a
// question over the accessibility bus) from a thread of its own while alive, and times each
// answer.
class Prober {
public:
    explicit Prober(QObject* window, const std::function<void()>& overTheBus)
        : thread_([this, window, overTheBus] {
              since_.start();
              while (!stop_) {
                  QElapsedTimer answer;
                  answer.start();
                  QMetaObject::invokeMethod(window, [] {}, Qt::BlockingQueuedConnection);
                  if (answer.nsecsElapsed() > longest_) {
                      longest_ = answer.nsecsElapsed();
                      longestAt_ = since_.elapsed() - longest_ / 1'000'000;
                  }
                  ++asked_;
                  late_ += answer.nsecsElapsed() > 100'000'000 ? 1 : 0;
                  if (overTheBus) {
                      answer.start();
                      overTheBus();
                      longestOnBus_ = std::max<qint64>(longestOnBus_, answer.nsecsElapsed());
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
              finished_ = true;
          })
    {
    }
    ~Prober() { stopped(); }
    void stopped()
    {
        stop_ = true;
        // The last question is answered once this thread runs its loop again.
        while (thread_.joinable() && !done())
            QCoreApplication::processEvents();
        if (thread_.joinable())
            thread_.join();
    }
    double longestMs() const { return longest_ / 1e6; }
    double longestOnBusMs() const { return longestOnBus_ / 1e6; }
    // When the longest wait began, in ms from the prober's start.
    qint64 longestAt() const { return longestAt_; }
    qint64 asked() const { return asked_; }
    qint64 late() const { return late_; }

private:
    bool done() const { return finished_; }

    std::atomic<bool> stop_ = false;
    std::atomic<bool> finished_ = false;
    std::atomic<qint64> longest_ = 0;
    std::atomic<qint64> longestOnBus_ = 0;
    std::atomic<qint64> longestAt_ = 0;
    QElapsedTimer since_;
    std::atomic<qint64> asked_ = 0;
    std::atomic<qint64> late_ = 0; // answered after more than 100 ms
    std::thread thread_;
};

// The shop's size and how fast a step took it.
void reportSpeed(benchmark::State& state, const QString& databasePath, qint64 nanoseconds)
{
    const double mebibytes = double(QFileInfo(databasePath).size()) / (1 << 20);
    state.counters["MiB/s"] = mebibytes / (double(nanoseconds) / 1e9);
    state.counters["MiB"] = mebibytes;
}

struct World {
    Quiet quiet;
    std::unique_ptr<data::AppContext> context;
    std::unique_ptr<app::BackupWindow> window;
    std::function<void()> overTheBus = busQuestion();

    World()
    {
        ui::setMessageService(&quiet);
        ui::setFileDialogService(&quiet);
        ui::setProgramService(&quiet);
        const QString shop = largeShop();
        context = std::make_unique<data::AppContext>(programFolder());
        if (!context->db.open(shop)) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(shop));
            std::exit(1);
        }
        window = std::make_unique<app::BackupWindow>(*context, nullptr);
        window->show();
        QCoreApplication::processEvents();
    }
    ~World()
    {
        window.reset();
        ui::setMessageService(nullptr);
        ui::setFileDialogService(nullptr);
        ui::setProgramService(nullptr);
    }
    QString backupFolder() const { return context->defaultBackupFolder(); }
    // Runs a step from the window with the prober asking, and reports the longest answers and
    // the step's speed; a step that does not end in `success` is an error.
    // Without `ask`, no prober runs: the step's speed alone, with nothing else taking the
    // processors.
    void timeAnswers(benchmark::State& state, const std::function<void()>& step, const QString& success,
                     bool ask = true)
    {
        quiet.said.clear();
        QElapsedTimer took;
        took.start();
        std::optional<Prober> prober;
        if (ask)
            prober.emplace(window.get(), overTheBus);
        step();
        const qint64 nanoseconds = took.nsecsElapsed();
        if (quiet.said != success)
            state.SkipWithError(qPrintable(quiet.said));
        reportSpeed(state, context->databasePath(), nanoseconds);
        if (!prober)
            return;
        prober->stopped();
        state.counters["answer_max_ms"] = prober->longestMs();
        state.counters["answers"] = double(prober->asked());
        state.counters["over_100ms"] = double(prober->late());
        state.counters["longest_at_ms"] = double(prober->longestAt());
        if (overTheBus)
            state.counters["bus_max_ms"] = prober->longestOnBusMs();
    }
    void clearBackups() const { QDir(backupFolder()).removeRecursively(); }
};

World& world()
{
    return bench::madeOnce<World>();
}

// The copy and its check called on the window thread, nothing else running: the speed the
// windows' backup is held to.
void LongStep_BareBackup(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        w.clearBackups();
        QDir().mkpath(w.backupFolder());
        QElapsedTimer took;
        took.start();
        if (!data::backUpDatabase(w.context->db, w.backupFolder() + QStringLiteral("/bare.yh")))
            state.SkipWithError("the bare backup failed");
        reportSpeed(state, w.context->databasePath(), took.nsecsElapsed());
    }
    w.clearBackups();
}

void windowBackup(benchmark::State& state, bool ask)
{
    World& w = world();
    for (auto _ : state) {
        w.clearBackups();
        w.timeAnswers(state, [&] { w.window->backUpDatabase(); }, QStringLiteral("数据库备份成功！"), ask);
    }
}

// The backup from the window, its speed alone.
void LongStep_WindowBackupUnasked(benchmark::State& state) { windowBackup(state, false); }
// The same with the window thread asked every 5 ms.
void LongStep_WindowBackup(benchmark::State& state) { windowBackup(state, true); }

// Restores the copy the backup above made (the same rows), then opens the database again.
void LongStep_WindowRestore(benchmark::State& state)
{
    World& w = world();
    const QStringList copies = QDir(w.backupFolder()).entryList({QStringLiteral("*.yh")}, QDir::Files);
    if (copies.isEmpty()) {
        state.SkipWithError("no backup to restore");
        for (auto _ : state) {
        }
        return;
    }
    w.quiet.chosen = w.backupFolder() + QLatin1Char('/') + copies.first();
    for (auto _ : state) {
        w.timeAnswers(state, [&] { w.window->restoreDatabase(); }, QStringLiteral("数据库还原成功！"));
        // The replaced database, kept aside, goes; the program opens the restored one again.
        for (const QString& aside : QDir(programFolder()).entryList({QStringLiteral("*.yh")}, QDir::Files))
            QFile::remove(programFolder() + QLatin1Char('/') + aside);
        w.context->db.open(w.context->databasePath());
        ui::resetProgramEnding();
    }
    w.clearBackups();
}

// The window thread with nothing to do for 5 s, asked the same way: what the machine alone
// makes an answer wait.
void LongStep_Idle(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        w.timeAnswers(state, [] {
            QEventLoop idle;
            QTimer::singleShot(5000, &idle, &QEventLoop::quit);
            idle.exec();
        }, QString());
    }
    state.counters.erase("MiB/s");
}

// Two rounds; the bare and the windowed copy swap places in the second, so that neither gains
// from coming first (the file fresh in the disk cache, no earlier copy still being written out).
void add(const std::string& name, void (*run)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}

const bool registered = [] {
    add("LongStep_Idle/1", LongStep_Idle);
    add("LongStep_BareBackup/1", LongStep_BareBackup);
    add("LongStep_WindowBackupUnasked/1", LongStep_WindowBackupUnasked);
    add("LongStep_WindowBackup/1", LongStep_WindowBackup);
    add("LongStep_WindowRestore/1", LongStep_WindowRestore);
    add("LongStep_WindowBackupUnasked/2", LongStep_WindowBackupUnasked);
    add("LongStep_BareBackup/2", LongStep_BareBackup);
    add("LongStep_WindowBackup/2", LongStep_WindowBackup);
    add("LongStep_WindowRestore/2", LongStep_WindowRestore);
    add("LongStep_Idle/2", LongStep_Idle);
    return true;
}();

} // namespace
