/*
 * Prepares the process before QApplication is built, then runs the program's entry.
 */
#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    app::setUpProcess();
    QApplication application(argc, argv);
    return app::programEntry(application);
}
