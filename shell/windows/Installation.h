#pragma once
// The first-run installation: when the content directory lacks the water
// element's document, the distribution medium's installer is started.
// The media and the start of the installer come from the program's
// services.
#include <QString>

namespace shell {

class Services;

enum class InstallOutcome { ContentPresent, InstallerStarted, InstallerDeclined, NoMedium };

// Looks for html/acqua.rtf in contentDir; without it, searches the media
// for the first one that holds it and, once the user has said yes to the
// question naming its folder, starts its installer. Media that are not
// there or cannot be read are passed over without a word.
InstallOutcome searchAndInstall(const QString &contentDir, Services &services);

// The question asked before a medium's installer runs, naming its folder.
QString installerQuestion(const QString &medium);

// The two lines shown when no medium is found.
QString noMediumMessage();

} // namespace shell
