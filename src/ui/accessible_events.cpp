#include "ui/accessible_events.h"

#include <QList>
#include <QPair>

namespace ui {
namespace {

// Each filter with the handler that was installed before it.
QList<QPair<AccessibleEventFilter, QAccessible::UpdateHandler>>& filters()
{
    static QList<QPair<AccessibleEventFilter, QAccessible::UpdateHandler>> installed;
    return installed;
}

} // namespace

void installAccessibleEventFilter(AccessibleEventFilter filter)
{
    for (const auto& f : filters())
        if (f.first == filter)
            return;
    filters().append({filter, QAccessible::installUpdateHandler(filter)});
}

void passAccessibleEventOn(AccessibleEventFilter filter, QAccessibleEvent* event)
{
    QAccessible::UpdateHandler earlier = nullptr;
    for (const auto& f : filters())
        if (f.first == filter)
            earlier = f.second;
    if (earlier) {
        earlier(event);
        return;
    }
    // Qt calls the platform's bridge only while no handler is installed.
    const QAccessible::UpdateHandler top = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(top);
}

} // namespace ui
