// `make bench`: every benchmark of this folder, on the offscreen platform (or, with
// YANHE_BENCH_ON_BUS, on the display and accessibility bus it is started on).

#include "bench_end.h"
#include "program_exit.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    // On the accessibility bus (YANHE_BENCH_ON_BUS, see README.md) the display and runtime
    // folder are the bus's.
    const bool onBus = !qEnvironmentVariableIsEmpty("YANHE_BENCH_ON_BUS");
    if (!onBus)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (!onBus)
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication application(argc, argv);
    // The bridge turns on once it has found the bus, a moment after start.
    if (onBus) {
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (bench::isDrivenProgram())
        return bench::runDrivenProgram(application);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::runBenchEnd();
    return 0;
}
