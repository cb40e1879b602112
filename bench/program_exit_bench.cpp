// The exit as the operator meets it, from 退出系统 confirmed to the process gone (its log row,
// the compaction decision, the one-second wait, the database closed and the process ended): on
// a copy of the generated shop, on the shop in incremental mode with free pages to give back
// (the exit's compaction step), and with YANHE_BENCH_LOG_20M on a copy of the log of 20,000,000
// rows. The program runs in a process of its own (this executable, copied into a program
// folder beside a copy of the database), signs in through its sign-in window and ends through
// its own button and box; nothing in the program is replaced.

#include "program_exit.h"

#include "log_rows.h"
#include "shop.h"

#include "app/startup.h"
#include "data/compaction.h"
#include "data/database.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <unistd.h>

namespace bench {
namespace {

const char* const DrivenVariable = "YANHE_BENCH_DRIVEN_PROGRAM";

qint64 steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void giveUp(const char* why)
{
    std::fprintf(stderr, "driven exit: %s\n", why);
    std::fflush(stderr);
    std::_Exit(3);
}

// The main window's exit button once the operator is signed in (the menu is built then).
QAbstractButton* exitButtonWhenSignedIn()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* button = top->findChild<QAbstractButton*>(QStringLiteral("按钮EX1_退出系统"));
        auto* menu = top->findChild<QListWidget*>(QStringLiteral("列表框EX1"));
        if (button && menu && top->isVisible() && menu->count() > 0)
            return button;
    }
    return nullptr;
}

} // namespace

bool isDrivenProgram()
{
    return qEnvironmentVariableIsSet(DrivenVariable);
}

int runDrivenProgram(QApplication& application)
{
    // A step that never comes ends the process instead of holding the benchmark.
    QTimer::singleShot(180'000, &application, [] { giveUp("the program did not end"); });
    auto* operatorSteps = new QTimer(&application);
    QObject::connect(operatorSteps, &QTimer::timeout, &application, [operatorSteps] {
        static int step = 0;
        QWidget* modal = QApplication::activeModalWidget();
        if (step == 0) {
            if (!modal || modal->objectName() != QStringLiteral("LoginWindow"))
                return;
            modal->findChild<QLineEdit*>(QStringLiteral("编辑框_帐号"))->setText(QStringLiteral("admin"));
            modal->findChild<QLineEdit*>(QStringLiteral("编辑框_密码"))->setText(QStringLiteral("admin"));
            // Pressed from the loop, not from this timer: the steps go on while it runs.
            QTimer::singleShot(0, modal->findChild<QAbstractButton*>(QStringLiteral("按钮_登录")),
                               &QAbstractButton::click);
            step = 1;
        } else if (step == 1) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                giveUp(qPrintable(QStringLiteral("a box instead of the signed-in window: ") + box->text()));
            QAbstractButton* exit = modal ? nullptr : exitButtonWhenSignedIn();
            if (!exit)
                return;
            QTimer::singleShot(0, exit, &QAbstractButton::click);
            step = 2;
        } else {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("确认")) {
                    operatorSteps->stop();
                    std::printf("confirmed %lld\n", static_cast<long long>(steadyNanoseconds()));
                    std::fflush(stdout);
                    button->click();
                    return;
                }
            }
            giveUp(qPrintable(QStringLiteral("a box without 确认: ") + box->text()));
        }
    });
    operatorSteps->start(5);
    return app::programEntry(application);
}

namespace {

[[noreturn]] void cannot(const char* what, const QString& path)
{
    std::fprintf(stderr, "cannot %s %s\n", what, qPrintable(path));
    std::exit(1);
}

// A program folder under the bench folder, made afresh for each run of a benchmark: this
// executable, and the database `placeDatabase` puts at the path it is given.
QString programFolder(const QString& name, const std::function<void(const QString&)>& placeDatabase)
{
    const QString folder = QStringLiteral(BENCH_DIR "/exit-") + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/data"));
    if (!QFile::copy(QCoreApplication::applicationFilePath(), folder + QStringLiteral("/yanhe-sales")))
        cannot("make the program folder", folder);
    const QString database = folder + QStringLiteral("/data/kq-yhdate.db");
    placeDatabase(database);
    // On the disk before the program starts: the first commit's sync would otherwise write out
    // the whole new file, which a shop's own file never asks of it.
    QFile written(database);
    if (!written.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || !written.open(QIODevice::ReadWrite)
        || ::fsync(written.handle()) != 0)
        cannot("write out", database);
    return folder;
}

// A copy of the database, so that its own file stays as it was.
std::function<void(const QString&)> copyOf(const QString& database)
{
    return [database](const QString& path) {
        if (!QFile::copy(database, path))
            cannot("copy the database to", path);
    };
}

// The shop rewritten in incremental mode, as the first compaction leaves a file, with more free
// pages than the runs give back (an index of millions of rows dropped): each exit gives back
// one whole step.
void incrementalShopWithFreePages(const QString& path)
{
    data::Database shop;
    if (!shop.open(shopDatabase()) || !shop.execute(data::Sql(QStringLiteral("pragma auto_vacuum=incremental")))
        || !shop.execute(data::Sql(QStringLiteral("vacuum into ?"), {path})))
        cannot("rewrite the shop in incremental mode into", path);
    data::Database copy;
    if (!copy.open(path) || !copy.execute(data::Sql(QStringLiteral("drop index 库存_数量"))))
        cannot("free pages in", path);
}

QString lastLogText(const QString& folder)
{
    data::Database db;
    if (!db.open(folder + QStringLiteral("/data/kq-yhdate.db")))
        return {};
    data::RecordSet row = db.query(data::Sql(QStringLiteral("select txt from log order by id desc limit 1")));
    return row.read(1, QStringLiteral("txt"));
}

data::FileSpace fileSpaceOf(const QString& folder)
{
    data::Database db;
    return db.open(folder + QStringLiteral("/data/kq-yhdate.db")) ? data::fileSpace(db) : data::FileSpace{};
}

void exitProgram(benchmark::State& state, const QString& name,
                 const std::function<void(const QString&)>& placeDatabase)
{
    const QString folder = programFolder(name, placeDatabase);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(DrivenVariable), QStringLiteral("1"));
    double longest = 0;
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(folder + QStringLiteral("/yanhe-sales"), {});
        const bool ended = program.waitForFinished(300'000);
        const qint64 gone = steadyNanoseconds();
        const QByteArray said = program.readAllStandardOutput();
        const qsizetype at = said.indexOf("confirmed ");
        if (!ended || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0 || at < 0) {
            state.SkipWithError("the program did not start, sign in and end by its exit");
            break;
        }
        const qint64 confirmed = said.mid(at + 10).trimmed().toLongLong();
        if (!lastLogText(folder).endsWith(QStringLiteral("退出了系统！"))) {
            state.SkipWithError("the exit wrote no log row");
            break;
        }
        const double seconds = double(gone - confirmed) / 1e9;
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["longest_ms"] = longest * 1000;
    const data::FileSpace space = fileSpaceOf(folder);
    state.SetLabel(std::to_string(space.freePages) + " of " + std::to_string(space.pages) + " pages free"
                   + (space.incremental ? ", incremental" : ""));
    QDir(folder).removeRecursively();
}

const bool registered = [] {
    // A few runs: each starts the program on the whole file and takes over a second.
    benchmark::RegisterBenchmark("Exit/program", [](benchmark::State& state) {
        exitProgram(state, QStringLiteral("shop"), copyOf(shopDatabase()));
    })->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Exit/program/compaction step", [](benchmark::State& state) {
        exitProgram(state, QStringLiteral("shop-step"), incrementalShopWithFreePages);
    })->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    if (!qEnvironmentVariableIsEmpty("YANHE_BENCH_LOG_20M"))
        benchmark::RegisterBenchmark("Log20M_Exit", [](benchmark::State& state) {
            exitProgram(state, QStringLiteral("log-20m"), copyOf(log20MDatabase()));
        })->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace bench
