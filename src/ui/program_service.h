#pragma once
// Ending and restarting the program. Every end goes through here; tests replace the service.

#include <functional>

namespace ui {

class ProgramService {
public:
    virtual ~ProgramService() = default;
    // Runs the end routine and leaves every event loop with exit code 0.
    virtual void end() = 0;
    // Starts a new copy of the program's own executable, detached, then ends.
    virtual void restart() = 0;
};

void setProgramService(ProgramService* service);
// The clean-up that every end runs once (the program's DestroyGlobals).
void setEndRoutine(std::function<void()> routine);
void runEndRoutine();

void endProgram();
void restartProgram();
// True once the program has begun to end: code after a modal window checks it.
bool programEnding();
// For tests: a new run.
void resetProgramEnding();

} // namespace ui
