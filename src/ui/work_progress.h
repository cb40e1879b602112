#pragma once
// A bar showing how far a long step has come (building the search indexes, a backup, a
// restore), modal over the whole program with the wait cursor, for the object's lifetime. The
// step runs on a thread of its own (`run`) while the window thread waits in an event loop: every
// window repaints and the accessibility bus is answered throughout, the bar takes every key and
// click and lets none through to the windows, and it cannot be closed or cancelled: the step
// ends whole or not at all.

#include "ui/wait_cursor.h"

#include <QString>
#include <functional>
#include <memory>

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace ui {

class WorkProgress {
public:
    WorkProgress(QWidget* owner, const QString& text);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // What the step is doing now. Either may be called from the step's thread: the window
    // thread shows the latest of them as soon as it is free, however often the step tells.
    void setText(const QString& text);
    // How far it has come; done == total fills the bar. A total of 0 shows a moving bar that
    // knows no end.
    void report(qint64 done, qint64 total);

    // Runs `step` on a thread of its own and returns once it has ended. The step must leave
    // alone whatever the windows use (the program's connection above all: it opens its own
    // connection to the file) and tell the windows anything only through the two calls above.
    void run(const std::function<void()>& step);

    QProgressDialog* dialog() const { return dialog_.get(); }

private:
    struct Told;
    void tellWindowThread();
    void showTold();

    std::unique_ptr<QProgressDialog> dialog_;
    QProgressBar* bar_ = nullptr; // the dialog's
    std::unique_ptr<WaitCursor> wait_;
    std::unique_ptr<Told> told_;
};

} // namespace ui
