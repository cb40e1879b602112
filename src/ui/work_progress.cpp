#include "ui/work_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>

namespace ui {
namespace {

constexpr int Steps = 1000;
constexpr qint64 EventsEveryMillis = 50;

// Neither Escape nor the window's close button stops a step half done.
class UnstoppableProgress : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

WorkProgress::WorkProgress(QWidget* owner, const QString& text)
{
    dialog_ = std::make_unique<UnstoppableProgress>(text, QString(), 0, Steps, owner,
                                                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog_->setObjectName(QStringLiteral("WorkProgress"));
    dialog_->setWindowTitle(owner ? owner->windowTitle() : QString());
    dialog_->setCancelButton(nullptr);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setMinimumWidth(420);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setValue(0);
    dialog_->show();
    // Let the bar be mapped before the step takes the event loop; the cursor then repaints
    // every window so it shows at once.
    letEventsRun(true);
    wait_ = std::make_unique<WaitCursor>(WaitCursor::RepaintFirst);
}

WorkProgress::~WorkProgress()
{
    dialog_->hide();
    wait_.reset();
}

void WorkProgress::setText(const QString& text)
{
    dialog_->setLabelText(text);
    letEventsRun(true);
}

void WorkProgress::report(qint64 done, qint64 total)
{
    if (total <= 0) {
        dialog_->setRange(0, 0);
    } else {
        dialog_->setRange(0, Steps);
        dialog_->setValue(int(qBound<qint64>(0, done, total) * Steps / total));
    }
    letEventsRun(total > 0 && done >= total);
}

void WorkProgress::keepAlive()
{
    letEventsRun(false);
}

void WorkProgress::letEventsRun(bool now)
{
    if (!now && sinceEvents_.isValid() && sinceEvents_.elapsed() < EventsEveryMillis)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.start();
}

} // namespace ui
