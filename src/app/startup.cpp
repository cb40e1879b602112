#include "app/startup.h"

#include "app/main_window.h"
#include "data/program_folder.h"
#include "ui/look_and_feel.h"
#include "ui/program_service.h"

#include <QApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>

namespace app {

void destroyGlobals(data::AppContext& context)
{
    context.db.close();
    context.user = {};
}

void setUpProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

int programEntry(QApplication& application)
{
    ui::setUpLookAndFeel(application);
    // The shared objects, on the program folder: beside the program, or the user's own for a
    // system install.
    data::AppContext context(data::programFolderFor(
        QCoreApplication::applicationDirPath(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    ui::setEndRoutine([&context] { destroyGlobals(context); });

    QPointer<MainWindow> mainWindow = new MainWindow(context);
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    // The window's first step runs inside the message loop, so that ending the program from the
    // sign-in window leaves every loop at once.
    QTimer::singleShot(0, mainWindow, &MainWindow::onCreated);
    application.exec();
    ui::runEndRoutine(); // the last window closed, or the program ended: clean up once
    delete mainWindow;   // its windows go with it, before the context they use
    return 0;
}

} // namespace app
