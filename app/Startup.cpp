#include "app/Startup.h"

#include "pictures/Pictures.h"
#include "platform/os/FontSubstitutes.h"
#include "platform/config/Settings.h"
#include "shell/kit/WindowRegistry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

namespace app {

namespace {

void describeProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Verbenia"));
    QCoreApplication::setApplicationName(QStringLiteral("Virenta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRENTA_VERSION));
}

// Prints and exits on --help, --version and a bad command line.
void readCommandLine(QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Virenta, le piante officinali"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption contentDir(QStringLiteral("content-dir"),
                                  QStringLiteral("Cartella dei contenuti (database, html, jpg)."),
                                  QStringLiteral("DIR"));
    parser.addOption(contentDir);
    parser.process(application);
    if (parser.isSet(contentDir))
        config::Settings::setContentDirOverride(parser.value(contentDir));
}

} // namespace

void answerWithoutDisplay(int argc, char **argv)
{
    bool asked = false;
    for (int i = 1; i < argc && !asked; ++i) {
        const QByteArrayView arg(argv[i]);
        asked = arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version";
    }
    if (!asked)
        return;
    describeProgram();
    QCoreApplication console(argc, argv);
    readCommandLine(console); // ends the program
}

void prepareApplication(QApplication &application)
{
    describeProgram();
    // No display name: the window system would append it to every caption,
    // and the captions are the windows' own. The desktop entry's name lets
    // the task bar find the program's icon and menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.verbenia.Virenta"));
    // Closing every visible window does not end the program: the splash
    // stays in existence, hidden, and only the exit button ends it.
    application.setQuitOnLastWindowClosed(false);
    os::installFontSubstitutes();
    readCommandLine(application);

    const QPixmap icon = pictures::render(QStringLiteral("icona.svg"), QSize(64, 64));
    if (!icon.isNull())
        QApplication::setWindowIcon(QIcon(icon));
}

bool startProgram()
{
    shell::Windows::instance().show(shell::WindowId::Splash);
    return !shell::Windows::instance().ended();
}

} // namespace app
