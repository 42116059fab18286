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

} // namespace

InstallOutcome searchAndInstall(const QString &contentDir, Services &services)
{
    if (probeMarker(contentDir, false) == MarkerState::Present)
        return InstallOutcome::ContentPresent;

    // The first medium that holds the content is the one: a content folder
    // that could not be read, or media before it that are not ready, do
    // not pass it over.
    const QStringList candidates = services.removableMedia().mid(0, 23);
    for (const QString &medium : candidates) {
        if (probeMarker(medium, true) != MarkerState::Present)
            continue;
        // The medium's script runs as the user: only when the user says so.
        if (!services.ask(nullptr, installerQuestion(medium)))
            return InstallOutcome::InstallerDeclined;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(medium);
        // A medium whose installer does not start still counts as found.
        services.startDetached(QStringLiteral("/bin/sh"), {medium + QLatin1String(kInstaller)}, medium);
        QDir::setCurrent(previous);
        return InstallOutcome::InstallerStarted;
    }
    return InstallOutcome::NoMedium;
}

QString installerQuestion(const QString &medium)
{
    return QStringLiteral("Il contenuto di Virenta non \u00e8 installato.\n"
                          "Nella cartella \"%1\" c'\u00e8 il programma di installazione lancio.sh.\n"
                          "Avviarlo ora?")
        .arg(QDir::toNativeSeparators(medium));
}

QString noMediumMessage()
{
    return QStringLiteral(" Attenzione CD ROM non trovato") + QChar(10)
           + QStringLiteral(" La prima volta che si utilizza questo software è necessario tenere inserito il CD ROM");
}

} // namespace shell
