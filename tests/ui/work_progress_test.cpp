// The bar of a long step: the step runs on a thread of its own while the window thread stays
// free, its reports reach the bar, and nothing stops it or gets past it half done.

#include "support/fixtures.h"

#include "ui/work_progress.h"

#include <QDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace testing_support;

namespace {

// Waits on the step's thread until `answered` holds, at most five seconds: a window thread held
// by the step would never make it hold.
bool waitFor(const std::atomic<bool>& answered)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answered && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return answered;
}

TEST(WorkProgress, TheStepRunsOnItsOwnThreadWhileTheWindowThreadAnswersAndShowsItsReports)
{
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("数据库备份还原"));
    owner.show();
    ui::WorkProgress progress(&owner, QStringLiteral("正在备份数据库……"));
    QProgressDialog* bar = progress.dialog();
    EXPECT_EQ(bar->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), bar);

    std::atomic<bool> answered = false;
    std::atomic<bool> halfShown = false;
    std::atomic<bool> textShown = false;
    QThread* stepThread = nullptr;
    bool answeredInTime = false, halfInTime = false, textInTime = false;
    QTimer watcher; // on the window thread, as the windows' own timers and the bus are
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        answered = true;
        halfShown = halfShown || bar->value() == bar->maximum() / 2;
        textShown = textShown || bar->labelText() == QStringLiteral("正在检查备份文件……");
    });
    watcher.start();
    progress.run([&] {
        stepThread = QThread::currentThread();
        answeredInTime = waitFor(answered);
        progress.report(5, 10);
        halfInTime = waitFor(halfShown);
        // Many reports at once: the bar shows the latest.
        for (int done = 1; done <= 100000; ++done)
            progress.report(done, 100000);
        progress.setText(QStringLiteral("正在检查备份文件……"));
        textInTime = waitFor(textShown);
    });
    EXPECT_NE(stepThread, QThread::currentThread());
    EXPECT_TRUE(answeredInTime);
    EXPECT_TRUE(halfInTime);
    EXPECT_TRUE(textInTime);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(bar->labelText(), QStringLiteral("正在检查备份文件……"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// Escape, the close button and a click on the window under the bar do nothing while the step
// works; the bar goes, and the cursor comes back, only when the step is over.
TEST(WorkProgress, NothingStopsTheStepOrGetsPastTheBar)
{
    QWidget owner;
    owner.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("备份"), &owner);
    button->setGeometry(10, 10, 100, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    {
        ui::WorkProgress progress(&owner, QStringLiteral("正在还原数据库……"));
        QProgressDialog* bar = progress.dialog();
        std::atomic<bool> tried = false;
        bool stillShown = false;
        QTimer::singleShot(0, bar, [&] {
            QTest::keyClick(bar, Qt::Key_Escape);
            EXPECT_FALSE(bar->close());
            clickThroughWindow(button, {5, 5});
            stillShown = bar->isVisible();
            tried = true;
        });
        bool stepEnded = false;
        progress.run([&] {
            waitFor(tried);
            stepEnded = true;
        });
        EXPECT_TRUE(stepEnded);
        EXPECT_TRUE(stillShown);
        EXPECT_TRUE(bar->isVisible());
    }
    settle();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    clickThroughWindow(button, {5, 5});
    EXPECT_EQ(clicks, 1) << "the window takes clicks again once the bar is gone";
}

} // namespace
