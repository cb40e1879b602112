// The exit as the operator meets it, from 退出系统 confirmed to the process gone (its log row,
// the compaction decision, the one-second wait, the database closed and the process ended): on
// a copy of the generated shop, and with YANHE_BENCH_LOG_20M on a copy of the log of 20,000,000
// rows. The program runs in a process of its own (this executable, copied into a program
// folder beside a copy of the database), signs in through its sign-in window and ends through
// its own button and box; nothing in the program is replaced.

#include "program_exit.h"

#include "log_rows.h"
#include "shop.h"

#include "app/startup.h"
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
#include <string>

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

// A program folder under the bench folder: this executable and a copy of the database, made
// afresh for each run of the benchmark so that the shop's own file stays as it was.
QString programFolder(const QString& name, const QString& database)
{
    const QString folder = QStringLiteral(BENCH_DIR "/exit-") + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/data"));
    const QString copy = folder + QStringLiteral("/data/kq-yhdate.db");
    if (!QFile::copy(QCoreApplication::applicationFilePath(), folder + QStringLiteral("/yanhe-sales"))
        || !QFile::copy(database, copy)
        || !QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        std::fprintf(stderr, "cannot make the program folder %s\n", qPrintable(folder));
        std::exit(1);
    }
    return folder;
}

QString lastLogText(const QString& folder)
{
    data::Database db;
    if (!db.open(folder + QStringLiteral("/data/kq-yhdate.db")))
        return {};
    data::RecordSet row = db.query(data::Sql(QStringLiteral("select txt from log order by id desc limit 1")));
    return row.read(1, QStringLiteral("txt"));
}

void exitProgram(benchmark::State& state, const QString& name, const QString& database)
{
    const QString folder = programFolder(name, database);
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
    QDir(folder).removeRecursively();
}

const bool registered = [] {
    // A few runs: each starts the program on the whole file and takes over a second.
    benchmark::RegisterBenchmark("Exit/program", [](benchmark::State& state) {
        exitProgram(state, QStringLiteral("shop"), shopDatabase());
    })->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    if (!qEnvironmentVariableIsEmpty("YANHE_BENCH_LOG_20M"))
        benchmark::RegisterBenchmark("Log20M_Exit", [](benchmark::State& state) {
            exitProgram(state, QStringLiteral("log-20m"), log20MDatabase());
        })->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace bench
