#pragma once

#include <QApplication>

namespace ui {

// Shows the wait cursor for its lifetime; end its scope before any message box.
class WaitCursor {
public:
    // RepaintFirst paints every window anew before the cursor changes and sends both to the
    // screen at once: a box or dialog that has just closed would otherwise stay painted over
    // the window while the long step that follows holds the event loop.
    enum Start { Plain, RepaintFirst };

    explicit WaitCursor(Start start = Plain)
    {
        if (start == RepaintFirst)
            repaintWindows();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (start == RepaintFirst)
            QGuiApplication::sync();
    }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (active_) {
            QApplication::restoreOverrideCursor();
            active_ = false;
        }
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    static void repaintWindows();

    bool active_ = true;
};

} // namespace ui
