#pragma once
// Every window of the program, made the way the program makes it, for the checks that must
// see them all: the screen-reader walk and the screenshots. A new window is added here once.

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
