#pragma once
// Filters on the news Qt sends to screen readers (the accessibility events): each sees every
// event before the readers do, and passes it on, changed or as it is, or holds it back. Filters
// installed later see an event first; the last passes it on to whatever Qt had installed before
// them, or to the platform's bridge.

#include <QAccessible>

class QAbstractItemView;

namespace ui {

using AccessibleEventFilter = void (*)(QAccessibleEvent* event);

// Installs `filter` once, in front of every filter installed before it.
void installAccessibleEventFilter(AccessibleEventFilter filter);
// Called by `filter` to send an event on towards the readers.
void passAccessibleEventOn(AccessibleEventFilter filter, QAccessibleEvent* event);

// Qt tells a reader of a view's current item before the view's own focus, and a reader that
// follows the latest news (Orca) then drops the item: the view is heard by its name and size
// alone. Tells the current item once more; called once the focus has settled on the view.
void tellCurrentItem(QAbstractItemView* view);

} // namespace ui
