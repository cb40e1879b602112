/*
 * Routes endProgram and restartProgram to the current ProgramService, which is the Qt one unless
 * setProgramService chose another, after marking the program as ending. The end routine is taken
 * out on its first run, so a second end runs nothing.
 */
#include "ui/program_service.h"

#include <QApplication>
#include <QProcess>

namespace ui {
namespace {

std::function<void()> endRoutine;
bool ending = false;

class QtProgramService : public ProgramService {
public:
    void end() override
    {
        runEndRoutine();
        // Leaves every event loop of the thread, the nested loops of modal windows included.
        QCoreApplication::exit(0);
    }

    void restart() override
    {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {},
                                QCoreApplication::applicationDirPath());
        end();
    }
};

QtProgramService qtService;
ProgramService* current = &qtService;

} // namespace

void setProgramService(ProgramService* service)
{
    // A null service restores the Qt one.
    current = service ? service : &qtService;
}

void setEndRoutine(std::function<void()> routine)
{
    endRoutine = std::move(routine);
}

void runEndRoutine()
{
    if (auto routine = std::exchange(endRoutine, nullptr))
        routine();
}

void endProgram()
{
    // Set before the service acts, so programEnding is true even when a replaced service does not
    // exit.
    ending = true;
    current->end();
}

void restartProgram()
{
    ending = true;
    current->restart();
}

bool programEnding()
{
    return ending;
}

void resetProgramEnding()
{
    ending = false;
}

} // namespace ui
