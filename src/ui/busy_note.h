#pragma once
// A note saying what a long step is doing, shown over its owner window with the wait cursor for
// the note's lifetime: a step that holds the event loop for a minute must not look frozen.

#include "ui/wait_cursor.h"

#include <QString>
#include <memory>

class QLabel;
class QWidget;

namespace ui {

class BusyNote {
public:
    BusyNote(QWidget* owner, const QString& text);
    ~BusyNote();
    BusyNote(const BusyNote&) = delete;
    BusyNote& operator=(const BusyNote&) = delete;

private:
    std::unique_ptr<QLabel> note_;
    std::unique_ptr<WaitCursor> wait_;
};

} // namespace ui
