// The accessibility-bus tests run their windows on a real X display with the accessibility bridge
// on (run_on_bus.sh sets both up), where Qt sends its accessibility events; on the offscreen
// platform it sends none.

#include "support/accessibility_events.h"
#include "ui/look_and_feel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // The bridge turns on once it has found the accessibility bus, a moment after start.
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!QAccessible::isActive()) {
        std::printf("[  SKIPPED ] no accessibility bridge on this display\n");
        return 0;
    }
    testing_support::installAccessibleEventRecorder();
    ui::setUpLookAndFeel(application);
    application.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
