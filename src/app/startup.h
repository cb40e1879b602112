#pragma once
// The program's start and end.

#include "data/app_context.h"

class QApplication;

namespace app {

// What the process needs before anything else: a write past a file-size limit fails (and is told
// as a full disk) instead of ending the program by its signal.
void setUpProcess();

// Start-up: Chinese translations and style, the shared objects, the end routine, then the
// main window, which opens the database once it shows and signs the operator in. Returns the
// program's exit code.
int programEntry(QApplication& application);

// The end routine every end of the program runs: closes the connection and empties what the
// windows keep.
void destroyGlobals(data::AppContext& context);

} // namespace app
