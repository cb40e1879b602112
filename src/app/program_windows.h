#pragma once
// Every window of the program, listed once: how each is made, whether it is a paged list, and
// where it stands on the function menu and how the menu opens it. The menu, the tools that
// picture every window and the tests over all windows read this one list, so a new window is
// registered here and nowhere else.

#include "data/app_context.h"

#include <QList>
#include <functional>

class QWidget;

namespace app {

// How the function menu opens a window. Loaded windows are brought forward instead.
enum class Opening {
    BesideMain,    // beside the main window, its child
    Alone,         // beside, parented to no window: it takes input while a modal sales list is open
    Modal,         // blocks every other window
    ModalOverMain, // blocks the main window and what it opened, not the windows standing alone
};

struct MenuPlace {
    int position = 0;             // 1 to 10 from the top; 0: not on the menu
    const char* title = nullptr;  // begins with a blank
    int iconSlot = 0;
    Opening opening = Opening::BesideMain;
};

struct ProgramWindow {
    const char* name; // names the window in screenshots and test traces
    // Makes the window as its plainest opener does (no bill chosen, a new sale) with that
    // opener as parent; not shown.
    std::function<QWidget*(data::AppContext& context, QWidget* opener)> make;
    bool pagedList = false;
    MenuPlace menu = {};
    // Loads the window as the menu does; set for the windows on the menu.
    std::function<void(data::AppContext& context, QWidget* mainWindow)> openFromMenu = {};
};

const QList<ProgramWindow>& programWindows();

// The windows on the function menu, from the top.
QList<const ProgramWindow*> menuWindows();

} // namespace app
