#pragma once
// The first-run installation: when the content directory lacks the water
// element's document, the distribution medium's installer is started.
// The media and the start of the installer come from the program's
// services.
#include <QString>

namespace shell {

class Services;

enum class InstallOutcome { ContentPresent, InstallerStarted, NoMedium };

// Looks for html/acqua.rtf in contentDir; without it, searches the media
// and starts the first one's installer. Failures are absorbed one
// statement at a time through the failure flag, as the installation
// always did.
InstallOutcome searchAndInstall(const QString &contentDir, Services &services);

// The two lines shown when no medium is found.
QString noMediumMessage();

} // namespace shell
