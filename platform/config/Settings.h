#pragma once
// The program's settings: one INI file (organisation Verbenia, application
// Virenta) that the program reads and never writes. Every value has a
// default, so a missing file changes nothing; nor does a file that is not
// a regular file (a FIFO, a device, a folder), which is refused at once
// and reported in the log (category virenta.settings).
#include <QString>
#include <QStringList>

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

    // Reads the INI files where QSettings (IniFormat, user scope) keeps
    // them, through the regular-file opener, falling back to the defaults
    // for every key they lack.
    static Settings load();
    // Those files, the first found giving a key its value: the user's
    // file of the program, the user's of the organisation, then the
    // system's two.
    static QStringList filePaths();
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
