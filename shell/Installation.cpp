#include "shell/Installation.h"

#include "shell/Services.h"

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
    enum class Flag { Unset, S, N };
    Flag failure = Flag::Unset;

    const MarkerState own = probeMarker(contentDir, false);
    if (own == MarkerState::Present)
        return InstallOutcome::ContentPresent;
    if (own == MarkerState::Failed)
        failure = Flag::S; // and the search runs with the flag still set

    bool found = false;
    const QStringList candidates = services.removableMedia().mid(0, 23);
    for (const QString &medium : candidates) {
        const MarkerState state = probeMarker(medium, true);
        if (state == MarkerState::Failed)
            failure = Flag::S; // resumes at the flag test below: no launch
        if (state != MarkerState::Absent && failure != Flag::S) {
            const QString previous = QDir::currentPath();
            if (!QDir::setCurrent(medium))
                failure = Flag::S;
            if (!services.startDetached(QStringLiteral("/bin/sh"), {medium + QLatin1String(kInstaller)}, medium))
                failure = Flag::S;
            found = true; // a medium whose installer did not start still counts
            if (!QDir::setCurrent(previous))
                failure = Flag::S;
            break;
        }
        failure = Flag::N;
    }
    return found ? InstallOutcome::InstallerStarted : InstallOutcome::NoMedium;
}

QString noMediumMessage()
{
    return QStringLiteral(" Attenzione CD ROM non trovato") + QChar(10)
           + QStringLiteral(" La prima volta che si utilizza questo software è necessario tenere inserito il CD ROM");
}

} // namespace shell
