#pragma once
// The program's settings: one INI file (organisation Verbenia, application
// Virenta) that the program reads and never writes. Every value has a
// default, so a missing file changes nothing.
#include <QString>

namespace config {

struct Settings {
    QString databasePassword;   // Jet database password
    QString contentDir;         // empty: found as contentDirectory() says
    QString associationShortName;
    QString associationFullName;
    QString associationAddress; // one line, shown along the main menu's bottom edge
    QString webAddress;
    QString emailShown;         // e-mail address shown on the membership window
    QString emailWrittenTo;     // e-mail address the mail link writes to
    QString developerEmail;

    // Reads the INI file (QSettings, IniFormat, user scope), falling back
    // to the defaults for every key it lacks.
    static Settings load();
    static Settings defaults();

    // The content directory in force, the first that applies:
    // --content-dir; the setting; the executable's folder when it holds
    // the archive (a build tree); the installed content folder beside it
    // (../share/virenta) when that holds the archive. When none does, the
    // executable's folder, where the first run then looks for the archive
    // and, failing that, for the distribution medium. Never ends with a
    // separator.
    static QString contentDirectory();
    // The same choice for a given override, setting and program folder.
    static QString chooseContentDirectory(const QString &override, const QString &setting,
                                          const QString &programFolder);
    // Set once by main() from --content-dir; wins over the setting.
    static void setContentDirOverride(const QString &dir);
};

} // namespace config
