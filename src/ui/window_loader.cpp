/*
 * Finds the visible top-level window of an exact class, where a subclass does not match, and
 * brings one forward by restoring it from minimized, then raising and activating it.
 */
#include "ui/window_loader.h"

#include <QApplication>

namespace ui {

QWidget* findLoaded(const QMetaObject& type)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->metaObject() == &type && w->isVisible())
            return w;
    }
    return nullptr;
}

void bringForward(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace ui
