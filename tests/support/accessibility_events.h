#pragma once
// What goes over the accessibility bus, recorded in the process: the events Qt sends after the
// program's own filters (the password boxes' among them), with every text each carries or lets
// a reader fetch at that moment. Qt sends events only while a reader's bridge is on, so these
// tests run on a display with the accessibility bus (tests/a11y/); their main installs the
// recorder before the program's own set-up, so that every filter the program installs passes
// its events on to it.

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace testing_support {

struct RecordedAccessibleEvent {
    QAccessible::Event type;
    QPointer<QObject> object;
    int child; // the child the event is about, -1 for the object itself
    QStringList texts; // inserted and removed text, and the interface's name, value and text
};

// Installs the recorder; called once by main before the program's own set-up.
void installAccessibleEventRecorder();

// Records every event sent while it lives.
class RecordedAccessibleEvents {
public:
    RecordedAccessibleEvents();
    ~RecordedAccessibleEvents();
    RecordedAccessibleEvents(const RecordedAccessibleEvents&) = delete;
    RecordedAccessibleEvents& operator=(const RecordedAccessibleEvents&) = delete;

    const QList<RecordedAccessibleEvent>& events() const;
    void clear();
};

} // namespace testing_support
