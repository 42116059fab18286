// Virenta: the splash first, then the program's windows as the user
// opens them.
#include "app/ProgramWindows.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    app::answerWithoutDisplay(argc, argv);
    QApplication application(argc, argv);
    app::prepareApplication(application);
    app::registerProgramWindows();
    if (!app::startProgram())
        return 0; // ended while loading the splash (no medium)
    return application.exec();
}
