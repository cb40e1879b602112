#include "ui/busy_note.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

namespace ui {

BusyNote::BusyNote(QWidget* owner, const QString& text)
{
    note_ = std::make_unique<QLabel>(text, owner, Qt::Tool | Qt::FramelessWindowHint);
    note_->setObjectName(QStringLiteral("BusyNote"));
    note_->setAccessibleName(text);
    note_->setAlignment(Qt::AlignCenter);
    note_->setMargin(24);
    note_->setFrameStyle(QFrame::Box | QFrame::Plain);
    note_->setStyleSheet(QStringLiteral("background: white;"));
    note_->adjustSize();
    if (owner)
        note_->move(owner->mapToGlobal(owner->rect().center()) - note_->rect().center());
    note_->show();
    // Let the note be mapped before the step takes the event loop; the cursor then repaints
    // every window so it shows at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wait_ = std::make_unique<WaitCursor>(WaitCursor::RepaintFirst);
}

BusyNote::~BusyNote()
{
    note_->hide();
    wait_.reset();
}

} // namespace ui
