#include "config/Settings.h"

#include "files/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <memory>
#include <vector>

#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcSettings, "virenta.settings")

namespace config {

namespace {

// A settings file is a few lines; anything much larger is not one.
constexpr qint64 kMaxFileBytes = 1 << 20;

QString &contentDirOverride()
{
    static QString dir;
    return dir;
}

// What the file at path is now: its device, inode and change time, so
// that a file put in place anew counts as another file. Empty when there
// is nothing there.
QByteArray fileIdentity(const QString &path)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0 && ::lstat(native.constData(), &st) != 0)
        return {};
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) + ':'
        + QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.' + QByteArray::number(qint64(st.st_ctim.tv_nsec));
}

// The settings are read by every window that shows them: a refused file
// is reported once, and again only when another file takes its place.
void logOnce(const QString &path, const QString &message)
{
    static QMutex mutex;
    static QSet<QString> said;
    const QString key = message + QLatin1Char('\n') + QString::fromLatin1(fileIdentity(path));
    const QMutexLocker lock(&mutex);
    if (!said.contains(key)) {
        said.insert(key);
        qCWarning(lcSettings, "%s", qUtf8Printable(message));
    }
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

QStringList Settings::filePaths()
{
    // Where QSettings (IniFormat, user scope) looks for organisation
    // Verbenia, application Virenta: the user's configuration folder, then
    // the system's, the application's file before the organisation's.
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString system = QLibraryInfo::path(QLibraryInfo::SettingsPath);
    QStringList paths;
    for (const QString &folder : {user, system}) {
        if (folder.isEmpty())
            continue;
        paths << folder + QStringLiteral("/Verbenia/Virenta.ini") << folder + QStringLiteral("/Verbenia.ini");
    }
    return paths;
}

Settings Settings::load()
{
    Settings s = defaults();
    // Every file is opened by the regular-file opener and read through its
    // open handle: a FIFO, a device or a folder where a settings file
    // should be is refused at once (QSettings would wait on a FIFO for
    // ever, and the program with it), and so is a file that changes into
    // one between the check and the reading. A refused file gives nothing;
    // the defaults stand where no other file gives a value.
    std::vector<files::RegularFile> opened;
    std::vector<std::unique_ptr<QSettings>> inis;
    for (const QString &path : filePaths()) {
        files::RegularFile file = files::RegularFile::open(path, kMaxFileBytes);
        if (!file.isOpen()) {
            if (!(file.problem() == files::FileProblem::Missing && file.errorNumber() == ENOENT))
                logOnce(path, files::describeProblem(file.problem(), path, file.detail())
                        + QStringLiteral(" Si usano le impostazioni predefinite."));
            continue;
        }
        const QString handlePath = QStringLiteral("/proc/self/fd/%1").arg(file.handle());
        // Without /proc, the file just found regular is read by its name.
        inis.push_back(std::make_unique<QSettings>(QFileInfo::exists(handlePath) ? handlePath : path,
                                                QSettings::IniFormat));
        opened.push_back(std::move(file));
    }
    auto read = [&inis](const char *key, QString &value) {
        for (const auto &ini : std::as_const(inis)) {
            const QVariant v = ini->value(QLatin1String(key));
            if (v.isValid()) {
                value = v.toString();
                return;
            }
        }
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
