#include "files/ReplaceFile.h"

#include "files/RegularFile.h"
#include "files/SystemErrors.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Makes folder and those above it that are missing; the reason otherwise.
QString makeFolders(const QString &folder)
{
    const QByteArray native = QFile::encodeName(folder);
    for (qsizetype end = 1; end <= native.size(); ++end) {
        if (end < native.size() && native[end] != '/')
            continue;
        const QByteArray step = native.left(end);
        if (::mkdir(step.constData(), 0700) == 0)
            continue;
        if (errno == EEXIST) {
            struct stat st;
            if (::stat(step.constData(), &st) == 0 && S_ISDIR(st.st_mode))
                continue;
            return QStringLiteral("Impossibile creare la cartella %1: esiste già e non è una cartella.")
                .arg(QFile::decodeName(step));
        }
        return QStringLiteral("Impossibile creare la cartella %1: %2.")
            .arg(QFile::decodeName(step), errorText(errno));
    }
    return {};
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

QString replaceFile(const QString &path, const QByteArray &bytes)
{
    // Anything else in the way is said by the step that meets it.
    QString detail;
    if (checkReplaceableTarget(path, &detail) == FileProblem::NotRegular)
        return describeProblem(FileProblem::NotRegular, path, detail);
    const QString folder = folderOf(path);
    if (const QString why = makeFolders(folder); !why.isEmpty())
        return why;

    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    int fd = -1;
    do {
        temp = QFile::encodeName(folder) + "/.~" + QFile::encodeName(nameOf(path)).left(200)
            + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        fd = ::open(temp.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0)
        return QStringLiteral("Impossibile scrivere %1: %2.").arg(path, errorText(errno));
    // A file written anew keeps the permissions it had.
    struct stat old;
    if (::stat(target.constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 0777);
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int err = errno;
    if (::close(fd) != 0 || !written || ::rename(temp.constData(), target.constData()) != 0) {
        const int why = written ? errno : err;
        ::unlink(temp.constData());
        return QStringLiteral("Impossibile scrivere %1: %2.").arg(path, errorText(why));
    }
    return {};
}

QString removeFile(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return {};
    return QStringLiteral("Impossibile eliminare %1: %2.").arg(path, errorText(errno));
}

} // namespace files
