// Copies and moves: only regular files are read, only regular files (or
// nothing) are replaced, and a copy appears whole or not at all.
#include "FileServices.h"

#include "FileError.h"
#include "FilePaths.h"

#include "files/RegularFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace scartino::files {

using namespace detail;

namespace {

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

// The mode, and owner, a copy gets.
struct CopyMode {
    mode_t permissions = 0600;
    // Given when the file is created, so that the umask (or the folder's
    // default ACL) takes its share, as for any new file.
    bool asNewFile = false;
    // Owner and group to keep, where the system allows; -1 leaves ours.
    uid_t owner = uid_t(-1);
    gid_t group = gid_t(-1);
};

// A new file gets the source's permissions less the umask, and never a
// set-user-id or set-group-id bit: the copy is not the program the source
// was.
CopyMode newFileMode(const struct stat &source)
{
    CopyMode mode;
    mode.permissions = source.st_mode & 0777;
    mode.asNewFile = true;
    return mode;
}

// A replaced file keeps its permissions, owner and group, but not a
// set-id bit (as writing into it would clear that too).
CopyMode replacedFileMode(const struct stat &destination)
{
    CopyMode mode;
    mode.permissions = destination.st_mode & 01777;
    mode.owner = destination.st_uid;
    mode.group = destination.st_gid;
    return mode;
}

// Copies the open file in to a new hidden file in folder, named after
// name, with the given mode. On success *temp names it; on failure
// nothing is left behind. The contents are written into an unnamed file
// (O_TMPFILE) that gets its name only once complete, so even a copy cut
// short by a crash leaves nothing in the folder; file systems without
// unnamed files get a named one, removed on every failure.
// Returns 0 or a file error number.
int copyToTemp(int in, const QString &folder, const QString &name, const CopyMode &mode, QByteArray *temp)
{
    temp->clear();
    const QByteArray nativeFolder = native(folder);
    const QByteArray prefix = nativeFolder + "/.~" + native(name).left(200) + '.';
    auto freshName = [&prefix] {
        return prefix + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    };
    // Private while written, unless the creation itself gives the mode.
    const mode_t createMode = mode.asNewFile ? mode.permissions : 0600;
    int out = ::open(nativeFolder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
    const bool unnamed = out >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fileErrorFromErrno(errno, PathNotFound);
        do {
            *temp = freshName();
            out = ::open(temp->constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, createMode);
        } while (out < 0 && errno == EEXIST);
        if (out < 0) {
            const int err = errno;
            temp->clear();
            return fileErrorFromErrno(err, PathNotFound);
        }
    }

    int result = copyContents(in, out);
    if (result == NoError && !mode.asNewFile) {
        if (mode.owner != uid_t(-1) && ::fchown(out, mode.owner, mode.group) != 0)
            (void)::fchown(out, uid_t(-1), mode.group); // at least the group, if ours to give
        if (::fchmod(out, mode.permissions) != 0)
            result = fileErrorFromErrno(errno, PathNotFound);
    }
    if (result == NoError && unnamed) {
        // Give the finished file a fresh name beside the destination.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(out);
        for (;;) {
            *temp = freshName();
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
    // A move keeps the file as it was, mode and all.
    CopyMode same;
    same.permissions = in.status().st_mode & 07777;
    const int copied = copyToTemp(in.handle(), folder, name, same, &temp);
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
    CopyMode mode = newFileMode(in.status());
    struct stat dstStat;
    if (::stat(dst.constData(), &dstStat) == 0) {
        if (!S_ISREG(dstStat.st_mode))
            return PathFileAccessError;
        // A destination the user may not write stays as it is.
        if (::access(dst.constData(), W_OK) != 0)
            return fileErrorFromErrno(errno, PathNotFound);
        mode = replacedFileMode(dstStat);
    }

    QString folder, name;
    splitPath(to, &folder, &name);
    QByteArray temp;
    const int result = copyToTemp(in.handle(), folder, name, mode, &temp);
    if (result != NoError)
        return result;
    if (::rename(temp.constData(), dst.constData()) != 0) {
        const int err = fileErrorFromErrno(errno, PathNotFound);
        ::unlink(temp.constData());
        return err;
    }
    return NoError;
}

} // namespace scartino::files
