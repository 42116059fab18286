// virenta-sheet: writes plant sheets to PDF, as the plant window prints
// them: one or more plants named by their Latin names, or the whole archive
// as a booklet with a title page and contents.
//
//   virenta-sheet --out FILE.pdf [--content-dir DIR] [--db FILE]
//                 [--password-file FILE|-] (--all | "Nome latino"...)
//
// The PDF is written beside its target and takes its place only when
// complete; a folder, FIFO, device or socket of that name is never written
// over. Exit code 0 written, 1 failure (message on stderr), 2 wrong usage.
#include "ArchivePlants.h"
#include "tools/companion/PasswordOption.h"
#include "TerminalProgress.h"

#include "archive/ContentPaths.h"
#include "archive/printing/Booklet.h"
#include "archive/printing/PrintedPlant.h"
#include "archive/printing/SheetWriter.h"
#include "platform/files/RegularFile.h"
#include "platform/config/Settings.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>

namespace {

int fail(const QString &message, int code = 1)
{
    std::fputs(qPrintable(QStringLiteral("virenta-sheet: ") + message + u'\n'), stderr);
    return code;
}

// Qt's own notes (a missing runtime folder, a font substituted) are no
// business of someone printing sheets; the tool's messages are its own.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(qPrintable(message + u'\n'), stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    // Pages are drawn, never shown: no display is needed, or opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepQtNotesQuiet);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("virenta-sheet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRENTA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Scrive in PDF le schede delle piante, come le stampa la finestra delle piante:\n"
                       "le piante indicate per nome latino, oppure con --all l'intero archivio come\n"
                       "fascicolo, con frontespizio e indice."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Il file PDF da scrivere."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption all(QStringLiteral("all"),
                                 QStringLiteral("Tutte le piante in ordine di nome latino, con frontespizio e indice."));
    const QCommandLineOption contentDir(
        QStringLiteral("content-dir"),
        QStringLiteral("La cartella dell'archivio (Fogliopriprova.mdb, jpg/); predefinita come per virenta."),
        QStringLiteral("DIR"));
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("Il database da leggere (predefinito: DIR/Fogliopriprova.mdb)."),
                                QStringLiteral("FILE"));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        QStringLiteral("Legge la password del database dalla prima riga di FILE (\"-\": dallo standard input); "
                       "predefinita quella delle impostazioni."),
        QStringLiteral("FILE"));
    parser.addOptions({out, all, contentDir, db, passwordFile});
    parser.addPositionalArgument(QStringLiteral("NOME_LATINO"),
                                 QStringLiteral("Il nome latino di una pianta (anche più d'uno)."),
                                 QStringLiteral("[NOME_LATINO...]"));
    parser.process(app);

    const QStringList names = parser.positionalArguments();
    if (!parser.isSet(out) || parser.value(out).isEmpty())
        return fail(QStringLiteral("manca --out FILE.\n") + parser.helpText(), 2);
    if (parser.isSet(all) == !names.isEmpty())
        return fail(QStringLiteral("indicare il nome latino di una pianta oppure --all.\n") + parser.helpText(), 2);

    if (parser.isSet(contentDir))
        config::Settings::setContentDirOverride(parser.value(contentDir));
    const QString content = config::Settings::contentDirectory();
    const QString database = parser.isSet(db) ? parser.value(db) : archive::databasePath(content);
    QString password = config::Settings::load().databasePassword;
    QString error;
    if (parser.isSet(passwordFile) && !companion::readPasswordFile(parser.value(passwordFile), &password, &error))
        return fail(error);

    // Before reading anything: the output replaces only a regular file.
    const QString target = parser.value(out);
    if (const files::FileProblem problem = files::checkReplaceableTarget(target, &error);
        problem != files::FileProblem::None)
        return fail(files::describeProblem(problem, target, error));

    std::unique_ptr<ArchivePlants> plants = ArchivePlants::open(database, password, &error);
    if (!plants)
        return fail(error);
    if (parser.isSet(all))
        plants->chooseAll();
    else if (!plants->chooseNamed(names, &error))
        return fail(error);
    if (plants->count() == 0)
        return fail(QStringLiteral("l'archivio \u00ab%1\u00bb non contiene piante.").arg(database));

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("impossibile creare il file \u00ab%1\u00bb: %2").arg(target, file.errorString()));
    bool written = false;
    {
        QPdfWriter pdf(&file);
        const QString title = parser.isSet(all) ? QStringLiteral("Schede delle piante") : names.join(u", ");
        printing::preparePdfWriter(&pdf, title, QStringLiteral("Virenta " VIRENTA_VERSION));
        printing::SheetWriter writer(&pdf, printing::SheetSettings::fromProgramSettings(content));
        if (parser.isSet(all)) {
            TerminalProgress progress;
            written = printing::writeBooklet(writer, *plants, std::ref(progress), &error);
        } else {
            written = printing::writeSheets(writer, *plants, &error);
        }
    }
    if (!written) {
        file.cancelWriting();
        return fail(error);
    }
    if (!file.commit())
        return fail(QStringLiteral("impossibile scrivere il file \u00ab%1\u00bb: %2").arg(target, file.errorString()));
    return 0;
}
