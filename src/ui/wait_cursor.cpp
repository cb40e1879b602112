/*
 * Repaints each visible top-level window at once, for WaitCursor's RepaintFirst start.
 */
#include "ui/wait_cursor.h"

#include <QWidget>

namespace ui {

void WaitCursor::repaintWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->repaint();
}

} // namespace ui
