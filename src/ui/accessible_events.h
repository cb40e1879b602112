#pragma once
// Filters on the news Qt sends to screen readers (the accessibility events): each sees every
// event before the readers do, and passes it on, changed or as it is, or holds it back. Filters
// installed later see an event first; the last passes it on to whatever Qt had installed before
// them, or to the platform's bridge.

#include <QAccessible>

namespace ui {

using AccessibleEventFilter = void (*)(QAccessibleEvent* event);

// Installs `filter` once, in front of every filter installed before it.
void installAccessibleEventFilter(AccessibleEventFilter filter);
// Called by `filter` to send an event on towards the readers.
void passAccessibleEventOn(AccessibleEventFilter filter, QAccessibleEvent* event);

} // namespace ui
