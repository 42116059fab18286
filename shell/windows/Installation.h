#pragma once
// The first-run installation: when the content directory lacks the water
// element's document, the distribution medium's installer is started.
// The media and the start of the installer come from the program's
// services.
#include <QString>

namespace shell {

class Services;

enum class InstallOutcome {
    ContentPresent,
    InstallerStarted,
    InstallerDeclined,      // the user said no to the question
    MediumWithoutInstaller, // the content is on the medium, its installer is not
    NoMedium,
};

struct InstallResult {
    InstallOutcome outcome = InstallOutcome::ContentPresent;
    QString medium; // the medium's folder, when one was found
};

// Looks for html/acqua.rtf in contentDir; without it, searches the media
// for the first one that holds it and, when the medium has its installer
// and the user has said yes to the question naming its folder, starts it.
// Media that are not there or cannot be read are passed over without a
// word.
InstallResult searchAndInstall(const QString &contentDir, Services &services);

// The question asked before a medium's installer runs, naming its folder.
QString installerQuestion(const QString &medium);

// The two lines shown when no medium is found, then a line that names what
// the content directory lacks.
QString noMediumMessage(const QString &contentDir);
// What is missing of the content in contentDir: the folder itself, its
// folder html, or the water element's document in it.
QString missingContent(const QString &contentDir);

// After a no to the question: nothing was installed, and how to do it later.
QString installerDeclinedMessage(const QString &medium);
// A medium that holds the content but not its installer.
QString noInstallerMessage(const QString &medium);

} // namespace shell
