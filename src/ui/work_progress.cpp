#include "ui/work_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>

namespace ui {
namespace {

constexpr int Steps = 1000;

// Neither Escape nor the window's close button stops a step half done.
class UnstoppableProgress : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

// The latest text and report, handed from the step's thread to the window thread; at most one
// call to show them waits in the window thread's queue at a time.
struct WorkProgress::Told {
    QMutex mutex;
    QString text;
    bool textChanged = false;
    qint64 done = 0;
    qint64 total = -1; // nothing reported yet
    bool queued = false;
};

WorkProgress::WorkProgress(QWidget* owner, const QString& text) : told_(std::make_unique<Told>())
{
    dialog_ = std::make_unique<UnstoppableProgress>(text, QString(), 0, Steps, owner,
                                                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The bar is moved directly: the dialog's own setValue runs the event loop of a modal
    // dialog from inside each report.
    bar_ = new QProgressBar;
    dialog_->setBar(bar_);
    dialog_->setObjectName(QStringLiteral("WorkProgress"));
    dialog_->setWindowTitle(owner ? owner->windowTitle() : QString());
    dialog_->setCancelButton(nullptr);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setMinimumWidth(420);
    // Over every window of the program: nothing may start a change while the step works.
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setRange(0, Steps);
    bar_->setValue(0);
    dialog_->show();
    // Let the bar be mapped before the step starts; the cursor then repaints every window so
    // it shows at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wait_ = std::make_unique<WaitCursor>(WaitCursor::RepaintFirst);
}

WorkProgress::~WorkProgress()
{
    dialog_->hide();
    wait_.reset();
}

void WorkProgress::setText(const QString& text)
{
    {
        QMutexLocker lock(&told_->mutex);
        told_->text = text;
        told_->textChanged = true;
    }
    tellWindowThread();
}

void WorkProgress::report(qint64 done, qint64 total)
{
    {
        QMutexLocker lock(&told_->mutex);
        told_->done = done;
        told_->total = total;
    }
    tellWindowThread();
}

void WorkProgress::tellWindowThread()
{
    if (QThread::currentThread() == dialog_->thread()) {
        showTold();
        return;
    }
    {
        QMutexLocker lock(&told_->mutex);
        if (told_->queued)
            return;
        told_->queued = true;
    }
    // Dropped with the dialog should the bar be gone first.
    QMetaObject::invokeMethod(dialog_.get(), [this] { showTold(); }, Qt::QueuedConnection);
}

void WorkProgress::showTold()
{
    QMutexLocker lock(&told_->mutex);
    told_->queued = false;
    const qint64 done = told_->done;
    const qint64 total = told_->total;
    const bool textChanged = std::exchange(told_->textChanged, false);
    const QString text = told_->text;
    lock.unlock();
    if (textChanged)
        dialog_->setLabelText(text);
    if (total == 0) {
        bar_->setRange(0, 0);
    } else if (total > 0) {
        bar_->setRange(0, Steps);
        bar_->setValue(int(qBound<qint64>(0, done, total) * Steps / total));
    }
}

void WorkProgress::run(const std::function<void()>& step)
{
    QEventLoop loop;
    bool ended = false;
    std::unique_ptr<QThread> worker(QThread::create(step));
    QObject::connect(worker.get(), &QThread::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    worker->start();
    while (!ended) {
        // The program is ending (no loop runs any more): the step is still never left half done.
        if (loop.exec() < 0)
            break;
    }
    worker->wait();
    showTold();
}

} // namespace ui
