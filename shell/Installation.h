#pragma once
// The first-run installation: when the content directory lacks the water
// element's document, the distribution medium's installer is started.
// Every operation on the system goes through FirstRunSystem, so that the
// search can be run against folders and a launcher of one's choosing.
#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

enum class MarkerState { Present, Absent, Failed };

struct FirstRunSystem {
    std::function<QString()> programFolder;       // the content directory
    std::function<QStringList()> mediaCandidates; // in search order
    // Tests folder + "/html/acqua.rtf"; Failed when the folder cannot be
    // read at all (a medium that is not there or not ready).
    std::function<MarkerState(const QString &folder, bool isMedium)> probeMarker;
    std::function<QString()> currentDirectory;
    std::function<bool(const QString &dir)> setCurrentDirectory;
    std::function<bool(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory)> startHidden;

    static FirstRunSystem standard();
};

// The system the splash uses; tests change its members.
FirstRunSystem &firstRunSystem();

enum class InstallOutcome { ContentPresent, InstallerStarted, NoMedium };

// Searches the media and starts the first one's installer. Failures are
// absorbed one statement at a time through the failure flag, as the
// installation always did.
InstallOutcome searchAndInstall(const FirstRunSystem &system);

// The two lines shown when no medium is found.
QString noMediumMessage();

} // namespace shell
