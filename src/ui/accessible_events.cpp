/*
 * Chains plain-function filters in front of Qt's accessibility update handler. Installing a filter
 * records the handler it displaced, so each filter passes events to the one installed before it.
 * The first filter installed passes them to Qt's earlier handler or, when there was none, straight
 * to the platform bridge. tellCurrentItem resends a focus event for a view's current cell.
 */
#include "ui/accessible_events.h"

#include <QAbstractItemView>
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
    // A second install would record the filter as its own predecessor, and passing an event on
    // would then recurse endlessly, so a repeat is ignored.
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

void tellCurrentItem(QAbstractItemView* view)
{
    const QModelIndex current = view->currentIndex();
    if (!view->hasFocus() || !current.isValid() || !QAccessible::isActive())
        return;
    QAccessibleInterface* items = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* cells = items ? items->tableInterface() : nullptr;
    QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent focus(view, QAccessible::Focus);
    // The focus event names the cell by its child index within the view's interface.
    focus.setChild(items->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

} // namespace ui
