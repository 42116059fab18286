#include "FileServices.h"

#include "FileError.h"

#include "files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace scartino::files {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool exists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// The read-only attribute as Attributes reports it: the owner may not write.
bool isReadOnly(const struct stat &st)
{
    return !(st.st_mode & S_IWUSR);
}

// Folder and name of a path; the folder of a bare name is ".".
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

int errorFor(int err, const QString &path)
{
    return err == ENOENT ? missingError(path) : fileErrorFromErrno(err, FileNotFound);
}

// Opens source for reading only if it is a regular file: the opener never
// waits on a FIFO without a writer and refuses anything but a regular file
// before a byte is read (a device such as /dev/zero would otherwise never
// end). On failure *error is the file error number.
::files::RegularFile openRegularSource(const QString &source, ::files::LastLink lastLink, int *error)
{
    ::files::RegularFile file = ::files::RegularFile::open(source, -1, lastLink);
    if (!file.isOpen())
        *error = file.problem() == ::files::FileProblem::NotRegular ? PathFileAccessError
                                                                   : errorFor(file.errorNumber(), source);
    return file;
}

bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Copies the open file in to out. Returns 0 or a file error number.
int copyContents(int in, int out)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fileErrorFromErrno(errno, FileNotFound);
        if (n == 0)
            return NoError;
        if (!writeAll(out, buffer.data(), n))
            return fileErrorFromErrno(errno, PathNotFound);
    }
}

// Copies the open file in (whose status is srcStat) to a new hidden file
// in folder, named after name. On success *temp names it; on failure
// nothing is left behind. The contents are written into an unnamed file
// (O_TMPFILE) that gets its name only once complete, so even a copy cut
// short by a crash leaves nothing in the folder; file systems without
// unnamed files get a named one, removed on every failure.
// Returns 0 or a file error number.
int copyToTemp(int in, const struct stat &srcStat, const QString &folder, const QString &name, QByteArray *temp)
{
    temp->clear();
    const QByteArray nativeFolder = native(folder);
    const QByteArray pattern = nativeFolder + "/.~" + native(name).left(200) + ".XXXXXX";
    int out = ::open(nativeFolder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const bool unnamed = out >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fileErrorFromErrno(errno, PathNotFound);
        *temp = pattern;
        out = ::mkostemp(temp->data(), O_CLOEXEC);
        if (out < 0)
            return fileErrorFromErrno(errno, PathNotFound);
    }

    int result = copyContents(in, out);
    if (result == NoError && ::fchmod(out, srcStat.st_mode & 07777) != 0)
        result = fileErrorFromErrno(errno, PathNotFound);
    if (result == NoError && unnamed) {
        // Give the finished file a fresh name beside the destination.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(out);
        const QByteArray prefix = pattern.chopped(6);
        for (;;) {
            *temp = prefix + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temp->constData(), AT_SYMLINK_FOLLOW) == 0)
                break;
            if (errno != EEXIST) {
                result = fileErrorFromErrno(errno, PathNotFound);
                temp->clear(); // nothing was named
                break;
            }
        }
    }
    if (::close(out) != 0 && result == NoError)
        result = fileErrorFromErrno(errno, PathNotFound);
    if (result != NoError && !temp->isEmpty())
        ::unlink(temp->constData());
    if (result != NoError)
        temp->clear();
    return result;
}

// Renames without ever replacing an existing destination.
bool renameNoReplace(const QByteArray &src, const QByteArray &dst)
{
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false; // EEXIST, ENOENT, EXDEV, EACCES, ...: nothing moved

    // The file system cannot rename without replacing: a new hard link
    // refuses an existing name just the same.
    struct stat st;
    if (::lstat(src.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        if (::link(src.constData(), dst.constData()) == 0) {
            if (::unlink(src.constData()) == 0)
                return true;
            ::unlink(dst.constData());
            return false;
        }
        if (errno == EEXIST)
            return false;
    }
    // No hard links here (or a folder): check, then rename.
    if (exists(dst))
        return false;
    return ::rename(src.constData(), dst.constData()) == 0;
}

// A file moved to another file system: copied beside the destination,
// put in place without replacing anything, then the source removed. If
// the source cannot be removed, the copy goes again: nothing has moved.
bool moveAcrossFileSystems(const QString &from, const QString &to)
{
    const QByteArray src = native(from);
    const QByteArray dst = native(to);
    // Folders, links and special files stay on their file system.
    int refused = NoError;
    const ::files::RegularFile in = openRegularSource(from, ::files::LastLink::Refuse, &refused);
    if (!in.isOpen() || exists(dst))
        return false;
    QString folder, name;
    splitPath(to, &folder, &name);
    QByteArray temp;
    const int copied = copyToTemp(in.handle(), in.status(), folder, name, &temp);
    if (copied != NoError)
        return false;
    if (!renameNoReplace(temp, dst)) {
        ::unlink(temp.constData());
        return false;
    }
    if (::unlink(src.constData()) != 0) {
        ::unlink(dst.constData());
        return false;
    }
    return true;
}

} // namespace

bool move(const QString &from, const QString &to)
{
    const QByteArray src = native(from);
    const QByteArray dst = native(to);
    if (src.isEmpty() || dst.isEmpty())
        return false;
    if (renameNoReplace(src, dst))
        return true;
    return errno == EXDEV && moveAcrossFileSystems(from, to);
}

int copy(const QString &from, const QString &to)
{
    const QByteArray src = native(from);
    const QByteArray dst = native(to);
    if (src.isEmpty())
        return FileNotFound;
    if (dst.isEmpty())
        return PathNotFound;

    // Only a regular file is copied: a folder, FIFO, device or socket is
    // refused as the run-time refuses a folder, before anything is read.
    int refused = NoError;
    const ::files::RegularFile in = openRegularSource(from, ::files::LastLink::Follow, &refused);
    if (!in.isOpen())
        return refused;

    // Only a regular file is replaced; anything else there stays as it is.
    struct stat dstStat;
    if (::stat(dst.constData(), &dstStat) == 0) {
        if (!S_ISREG(dstStat.st_mode))
            return PathFileAccessError;
        // A destination the user may not write stays as it is.
        if (::access(dst.constData(), W_OK) != 0)
            return fileErrorFromErrno(errno, PathNotFound);
    }

    QString folder, name;
    splitPath(to, &folder, &name);
    QByteArray temp;
    const int result = copyToTemp(in.handle(), in.status(), folder, name, &temp);
    if (result != NoError)
        return result;
    if (::rename(temp.constData(), dst.constData()) != 0) {
        const int err = fileErrorFromErrno(errno, PathNotFound);
        ::unlink(temp.constData());
        return err;
    }
    return NoError;
}

bool wildcardMatch(QStringView pattern, QStringView name)
{
    if (pattern == u"*.*")
        pattern = u"*";
    // Greedy match with one backtrack point for the last star.
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

int kill(const QString &pattern)
{
    QString folder, namePattern;
    splitPath(pattern, &folder, &namePattern);
    if (namePattern.isEmpty())
        return FileNotFound;
    const QByteArray nativeFolder = native(folder);

    DIR *dir = ::opendir(nativeFolder.constData());
    if (!dir)
        return fileErrorFromErrno(errno, PathNotFound);
    // Hidden (dot) files match only a pattern that itself starts with a dot.
    const bool dotFilesToo = namePattern.startsWith(QLatin1Char('.'));
    std::vector<QByteArray> matches;
    bool readOnlyFound = false;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        if (raw.startsWith('.') && !dotFilesToo)
            continue;
        if (!wildcardMatch(namePattern, QFile::decodeName(raw)))
            continue;
        struct stat st;
        const QByteArray full = nativeFolder + '/' + raw;
        if (::lstat(full.constData(), &st) != 0 || S_ISDIR(st.st_mode))
            continue; // folders are not files to delete
        // A read-only file is refused as the run-time refuses it. Linux
        // would unlink it all the same (that depends on the folder only),
        // so the check is ours; it comes before any deletion, so a pattern
        // that reaches a read-only file deletes nothing.
        if (isReadOnly(st))
            readOnlyFound = true;
        matches.push_back(full);
    }
    ::closedir(dir);
    if (matches.empty())
        return FileNotFound;
    if (readOnlyFound)
        return PathFileAccessError;
    std::sort(matches.begin(), matches.end());
    for (const QByteArray &full : matches) {
        if (::unlink(full.constData()) != 0 && errno != ENOENT)
            return fileErrorFromErrno(errno, FileNotFound);
    }
    return NoError;
}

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
