/*
 * Records Qt's accessibility update events into a list at file scope, but only while a
 * RecordedAccessibleEvents object lives. The handler record is installed once through
 * QAccessible::installUpdateHandler and appends only while the recording flag is set. The
 * constructor sets that flag and the destructor clears it, and both empty the list. Each entry
 * keeps the event's type, object and child, plus the texts textsOf gathers at that moment.
 */
#include "support/accessibility_events.h"

#include <QAccessibleInterface>

namespace testing_support {
namespace {

// Shared by every RecordedAccessibleEvents: the first one destroyed turns recording off for all of
// them.
bool recording = false;
QList<RecordedAccessibleEvent> recorded;

QStringList textsOf(QAccessibleEvent* event)
{
    QStringList texts;
    switch (event->type()) {
    case QAccessible::TextInserted:
        texts << static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        break;
    case QAccessible::TextRemoved:
        texts << static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
        break;
    case QAccessible::TextUpdated: {
        auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        texts << update->textInserted() << update->textRemoved();
        break;
    }
    case QAccessible::ValueChanged:
        texts << static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        break;
    default:
        break;
    }
    // The interface's texts are read now, while the event is sent, because the object may change
    // or be gone later.
    if (QAccessibleInterface* face = event->accessibleInterface()) {
        texts << face->text(QAccessible::Name) << face->text(QAccessible::Value)
              << face->text(QAccessible::Description);
        if (QAccessibleTextInterface* text = face->textInterface())
            texts << text->text(0, text->characterCount());
    }
    return texts;
}

void record(QAccessibleEvent* event)
{
    // A null event or one sent while no recorder lives is dropped.
    if (recording && event)
        recorded.append({event->type(), event->object(), event->child(), textsOf(event)});
}

} // namespace

void installAccessibleEventRecorder()
{
    QAccessible::installUpdateHandler(record);
}

RecordedAccessibleEvents::RecordedAccessibleEvents()
{
    recorded.clear();
    recording = true;
}

RecordedAccessibleEvents::~RecordedAccessibleEvents()
{
    recording = false;
    recorded.clear();
}

const QList<RecordedAccessibleEvent>& RecordedAccessibleEvents::events() const
{
    return recorded;
}

void RecordedAccessibleEvents::clear()
{
    recorded.clear();
}

} // namespace testing_support
