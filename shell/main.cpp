/*
 * Prepares the application, registers the archive windows when built with them, starts the shell,
 * then runs the event loop; a failed preparation exits with status 2.
 */
#include "shell/Startup.h"

#ifdef VIRENTA_HAVE_ARCHIVE
#include "archive/Registration.h"
#endif

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!shell::prepareApplication(app))
        return 2;
#ifdef VIRENTA_HAVE_ARCHIVE
    archive::registerWindows();
#endif
    if (!shell::startProgram())
        return 0; // ended while loading the splash (no medium)
    return app.exec();
}
