// Attributes, system folders, opening with the desktop and the disk
// utility: the services that change no file.
#include "FileServices.h"

#include "FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <sys/stat.h>

namespace scartino::files {

using namespace detail;

std::uint32_t attributes(const QString &path)
{
    const QByteArray p = native(path);
    struct stat st;
    if (p.isEmpty() || ::stat(p.constData(), &st) != 0)
        return InvalidAttributes;
    std::uint32_t word = 0;
    if (S_ISDIR(st.st_mode))
        word |= AttrDirectory;
    else if (S_ISREG(st.st_mode))
        word |= AttrArchive;
    if (isReadOnly(st))
        word |= AttrReadOnly;
    QString folder, name;
    splitPath(path, &folder, &name);
    if (name.startsWith(QLatin1Char('.')) && name != QLatin1String(".") && name != QLatin1String(".."))
        word |= AttrHidden;
    return word == 0 ? AttrNormal : word;
}

QString systemDirectory()
{
    return QStringLiteral("/usr/lib");
}

QString windowsDirectory()
{
    return QStringLiteral("/usr");
}

QString tempDirectory()
{
    const QByteArray tmp = qgetenv("TMPDIR");
    return tmp.isEmpty() ? QStringLiteral("/tmp") : QFile::decodeName(tmp);
}

bool openWithDefaultApplication(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    // Absolute, so the path can never be taken for an option of the opener.
    opener.setArguments({info.absoluteFilePath()});
    opener.setWorkingDirectory(QDir::homePath());
    opener.setStandardInputFile(QProcess::nullDevice());
    return opener.startDetached();
}

int driveNumber(const QString &drive)
{
    static const char *const drives[] = {"a:", "b:", "c:", "d:", "e:"};
    for (int i = 0; i < 5; ++i)
        if (drive == QLatin1String(drives[i]))
            return i;
    return 0;
}

bool openDiskUtility(int driveNumber)
{
    for (const char *tool : {"gnome-disks", "partitionmanager"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (program.isEmpty())
            continue;
        QProcess utility;
        utility.setProgram(program);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SCARTINO_DRIVE_NUMBER"), QString::number(driveNumber));
        utility.setProcessEnvironment(env);
        utility.setWorkingDirectory(QDir::homePath());
        utility.setStandardInputFile(QProcess::nullDevice());
        return utility.startDetached();
    }
    return false;
}

} // namespace scartino::files
