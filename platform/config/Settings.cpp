#include "config/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace config {

namespace {
QString &contentDirOverride()
{
    static QString dir;
    return dir;
}
} // namespace

Settings Settings::defaults()
{
    Settings s;
    s.databasePassword = QStringLiteral("tulipero");
    s.associationShortName = QStringLiteral("Verbenia");
    s.associationFullName = QStringLiteral("Associazione Verbenia per lo studio delle piante officinali");
    s.associationAddress = QStringLiteral("Via dei Tigli 12 - 00100 Borgo Esempio (RM) - Tel. 06 0000000");
    s.webAddress = QStringLiteral("https://www.verbenia.example");
    s.emailShown = QStringLiteral("info@verbenia.example");
    s.emailWrittenTo = QStringLiteral("segreteria@verbenia.example");
    s.developerEmail = QStringLiteral("sviluppo@virenta.example");
    return s;
}

Settings Settings::load()
{
    Settings s = defaults();
    QSettings ini(QSettings::IniFormat, QSettings::UserScope,
                  QStringLiteral("Verbenia"), QStringLiteral("Virenta"));
    auto read = [&ini](const char *key, QString &value) {
        value = ini.value(QLatin1String(key), value).toString();
    };
    read("database/password", s.databasePassword);
    read("content/dir", s.contentDir);
    read("association/shortName", s.associationShortName);
    read("association/fullName", s.associationFullName);
    read("association/address", s.associationAddress);
    read("association/web", s.webAddress);
    read("association/emailShown", s.emailShown);
    read("association/emailWrittenTo", s.emailWrittenTo);
    read("developer/email", s.developerEmail);
    return s;
}

void Settings::setContentDirOverride(const QString &dir)
{
    contentDirOverride() = dir;
}

namespace {
bool holdsArchive(const QString &folder)
{
    return QFileInfo(folder + QStringLiteral("/Fogliopriprova.mdb")).isFile();
}
} // namespace

QString Settings::chooseContentDirectory(const QString &override, const QString &setting,
                                         const QString &programFolder)
{
    QString dir = override;
    if (dir.isEmpty())
        dir = setting;
    if (dir.isEmpty()) {
        // The build puts the demo archive beside the program; an installed
        // program finds it in the data folder (VIRENTA_INSTALLED_CONTENT).
        const QString installed = programFolder + QLatin1Char('/') + QLatin1String(VIRENTA_INSTALLED_CONTENT);
        dir = !holdsArchive(programFolder) && holdsArchive(installed) ? installed : programFolder;
    }
    return QDir::cleanPath(QDir(dir).absolutePath());
}

QString Settings::contentDirectory()
{
    const QString override = contentDirOverride();
    return chooseContentDirectory(override, override.isEmpty() ? load().contentDir : QString(),
                                  QCoreApplication::applicationDirPath());
}

} // namespace config
