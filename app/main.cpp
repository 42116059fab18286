// Virenta: the splash first, then the program's windows as the user
// opens them.
#include "archive/Registration.h"
#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!shell::prepareApplication(app))
        return 2;
    archive::registerWindows();
    if (!shell::startProgram())
        return 0; // ended while loading the splash (no medium)
    return app.exec();
}
