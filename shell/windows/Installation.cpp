#include "shell/windows/Installation.h"

#include "shell/kit/Services.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace shell {

namespace {

const char *const kMarker = "/html/acqua.rtf";
const char *const kInstaller = "/lancio.sh";

enum class MarkerState { Present, Absent, Failed };

MarkerState statState(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return MarkerState::Present;
    // Nothing there is an answer; anything else (no permission, I/O error,
    // a stale mount, a loop of links) means the folder cannot be read.
    return errno == ENOENT || errno == ENOTDIR ? MarkerState::Absent : MarkerState::Failed;
}

// Tests folder + "/html/acqua.rtf"; Failed when the folder cannot be read
// at all (a medium that is not there or not ready).
MarkerState probeMarker(const QString &folder, bool isMedium)
{
    if (isMedium) {
        // A candidate that is gone or is not a folder is a drive that is
        // not there.
        struct stat info {};
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return MarkerState::Failed;
    }
    return statState(folder + QLatin1String(kMarker));
}

bool isRegularFile(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

InstallResult searchAndInstall(const QString &contentDir, Services &services)
{
    if (probeMarker(contentDir, false) == MarkerState::Present)
        return {InstallOutcome::ContentPresent, QString()};

    // The first medium that holds the content is the one: a content folder
    // that could not be read, or media before it that are not ready, do
    // not pass it over.
    const QStringList candidates = services.removableMedia().mid(0, 23);
    for (const QString &medium : candidates) {
        if (probeMarker(medium, true) != MarkerState::Present)
            continue;
        if (!isRegularFile(medium + QLatin1String(kInstaller)))
            return {InstallOutcome::MediumWithoutInstaller, medium};
        // The medium's script runs as the user: only when the user says so.
        if (!services.ask(nullptr, installerQuestion(medium)))
            return {InstallOutcome::InstallerDeclined, medium};
        const QString previous = QDir::currentPath();
        QDir::setCurrent(medium);
        // A medium whose installer does not start still counts as found.
        services.startDetached(QStringLiteral("/bin/sh"), {medium + QLatin1String(kInstaller)}, medium);
        QDir::setCurrent(previous);
        return {InstallOutcome::InstallerStarted, medium};
    }
    return {InstallOutcome::NoMedium, QString()};
}

QString installerQuestion(const QString &medium)
{
    return QStringLiteral("Il contenuto di Virenta non \u00e8 installato.\n"
                          "Nella cartella \"%1\" c'\u00e8 il programma di installazione lancio.sh.\n"
                          "Avviarlo ora?")
        .arg(QDir::toNativeSeparators(medium));
}

QString noMediumMessage(const QString &contentDir)
{
    return QStringLiteral(" Attenzione CD ROM non trovato") + QChar(10)
           + QStringLiteral(" La prima volta che si utilizza questo software \u00e8 necessario tenere inserito il CD ROM")
           + QChar(10) + QChar(10) + missingContent(contentDir);
}

QString missingContent(const QString &contentDir)
{
    struct stat info {};
    const QString html = contentDir + QStringLiteral("/html");
    if (::stat(QFile::encodeName(contentDir).constData(), &info) != 0)
        return QStringLiteral(" Manca la cartella dei contenuti \"%1\".").arg(contentDir);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral(" \"%1\", indicata come cartella dei contenuti, non \u00e8 una cartella.").arg(contentDir);
    if (::stat(QFile::encodeName(html).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return QStringLiteral(" Nella cartella dei contenuti \"%1\" manca la cartella \"html\".").arg(contentDir);
    const QString marker = contentDir + QLatin1String(kMarker);
    if (statState(marker) == MarkerState::Failed)
        return QStringLiteral(" Non \u00e8 possibile leggere la cartella \"%1\".").arg(html);
    return QStringLiteral(" Manca il file \"%1\".").arg(marker);
}

QString installerDeclinedMessage(const QString &medium)
{
    return QStringLiteral("L'installazione del contenuto di Virenta non \u00e8 stata avviata.\n"
                          "Per installarlo in seguito, avviare di nuovo Virenta con il CD ROM inserito e "
                          "rispondere S\u00ec, oppure eseguire lancio.sh dalla cartella \"%1\".")
        .arg(QDir::toNativeSeparators(medium));
}

QString noInstallerMessage(const QString &medium)
{
    return QStringLiteral("Nella cartella \"%1\" c'\u00e8 il contenuto di Virenta ma non il programma di "
                          "installazione lancio.sh: l'installazione non pu\u00f2 essere avviata.")
        .arg(QDir::toNativeSeparators(medium));
}

} // namespace shell
