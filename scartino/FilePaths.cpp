#include "FilePaths.h"

#include "FileError.h"

#include <QFile>

#include <cerrno>

namespace scartino::files::detail {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool exists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

bool isReadOnly(const struct stat &st)
{
    return !(st.st_mode & S_IWUSR);
}

void splitPath(const QString &path, QString *folder, QString *name)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        *folder = QStringLiteral(".");
        *name = path;
    } else {
        *folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
        *name = path.mid(slash + 1);
    }
}

namespace {

// The error for a missing name: the file itself, or a folder on its way.
int missingError(const QString &path)
{
    QString folder, name;
    splitPath(path, &folder, &name);
    struct stat st;
    if (::stat(native(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return PathNotFound;
    return FileNotFound;
}

} // namespace

int errorFor(int err, const QString &path)
{
    return err == ENOENT ? missingError(path) : fileErrorFromErrno(err, FileNotFound);
}

} // namespace scartino::files::detail
