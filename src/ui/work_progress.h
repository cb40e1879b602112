#pragma once
// A bar showing how far a long step has come (building the search indexes, a backup, a
// restore), over its owner window with the wait cursor, for the object's lifetime. The step runs
// on the window's own thread and reports as it goes: each report moves the bar and lets the
// windows repaint and the accessibility bus be answered (at most every 50 ms), but takes no key
// or click, and the bar cannot be closed or cancelled: the step ends whole or not at all.

#include "ui/wait_cursor.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

class WorkProgress {
public:
    WorkProgress(QWidget* owner, const QString& text);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // What the step is doing now.
    void setText(const QString& text);
    // How far it has come; done == total fills the bar. A total of 0 shows a moving bar that
    // knows no end.
    void report(qint64 done, qint64 total);
    // Lets the windows repaint while the step waits, without moving the bar.
    void keepAlive();

    QProgressDialog* dialog() const { return dialog_.get(); }

private:
    void letEventsRun(bool now);

    std::unique_ptr<QProgressDialog> dialog_;
    std::unique_ptr<WaitCursor> wait_;
    QElapsedTimer sinceEvents_;
};

} // namespace ui
