#pragma once
// Every window of the program's list, staged with sample work where a picture needs it, for the
// checks that must see them all: the screen-reader walk and the screenshots. A new window is
// registered on the program's list (app/program_windows.h) and appears here by itself.

#include "data/app_context.h"

#include <QList>
#include <functional>

class QWidget;

namespace registry {

struct RegisteredWindow {
    const char* name; // names its screenshot
    std::function<QWidget*(data::AppContext& context, QWidget* mainWindow)> make;
    // Brings the window to what an operator sees at work (a chosen group, a typed account).
    std::function<void(QWidget* window)> prepare = {};
};

const QList<RegisteredWindow>& registeredWindows();

} // namespace registry
