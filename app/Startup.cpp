#include "app/Startup.h"

#include "pictures/Pictures.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/Settings.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

namespace app {

void prepareApplication(QApplication &application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Verbenia"));
    QCoreApplication::setApplicationName(QStringLiteral("Virenta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRENTA_VERSION));
    // No display name: the window system would append it to every caption,
    // and the captions are the windows' own.
    // Closing every visible window does not end the program: the splash
    // stays in existence, hidden, and only the exit button ends it.
    application.setQuitOnLastWindowClosed(false);
    desktop::installFontSubstitutes();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Virenta, le piante officinali"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption contentDir(QStringLiteral("content-dir"),
                                  QStringLiteral("Cartella dei contenuti (database, html, jpg)."),
                                  QStringLiteral("DIR"));
    parser.addOption(contentDir);
    parser.process(application); // prints and exits on --help, --version and errors
    if (parser.isSet(contentDir))
        desktop::Settings::setContentDirOverride(parser.value(contentDir));

    const QPixmap icon = pictures::render(QStringLiteral("icona.svg"), QSize(64, 64));
    if (!icon.isNull())
        QApplication::setWindowIcon(QIcon(icon));
}

bool startProgram()
{
    shell::Windows::instance().show(shell::WindowId::Form3);
    return !shell::Windows::instance().ended();
}

} // namespace app
