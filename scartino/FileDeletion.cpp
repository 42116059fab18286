// Deleting the files a pattern names: through the handle of the folder
// listed, and only once every match is known to be deletable.
#include "FileServices.h"

#include "FileError.h"
#include "FilePaths.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace scartino::files {

using namespace detail;

namespace {

// A descriptor that closes itself.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The names in the open folder dirFd, "." and ".." left out.
std::vector<QByteArray> listNames(int dirFd)
{
    std::vector<QByteArray> names;
    // fdopendir takes the descriptor it is given: a copy, so dirFd stays.
    const int copy = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    DIR *dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0)
            ::close(copy);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Whether this process may override a sticky folder's owner rule
// (CAP_FOWNER: root, unless the capability was dropped).
bool overridesFileOwner()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return ::geteuid() == 0;
    return (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

// Whether the sticky rule lets this process delete file from folder (the
// folder's own permissions are the system's to check, at the deletion).
bool mayUnlinkIn(const struct stat &folder, const struct stat &file)
{
    if (!(folder.st_mode & S_ISVTX))
        return true;
    const uid_t me = ::geteuid();
    return file.st_uid == me || folder.st_uid == me || overridesFileOwner();
}

} // namespace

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

    // Everything below goes through this one handle: what is deleted is
    // what was listed, even if a folder on the way is renamed or a link
    // on the way repointed meanwhile.
    const FileHandle dir(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isOpen())
        return fileErrorFromErrno(errno, PathNotFound);
    struct stat dirStat;
    if (::fstat(dir.fd(), &dirStat) != 0)
        return fileErrorFromErrno(errno, PathNotFound);
    const std::vector<QByteArray> names = listNames(dir.fd());

    // Hidden (dot) files match only a pattern that itself starts with a dot.
    const bool dotFilesToo = namePattern.startsWith(QLatin1Char('.'));
    std::vector<QByteArray> matches;
    bool readOnlyFound = false;
    bool notAllowed = false;
    for (const QByteArray &name : names) {
        if (name.startsWith('.') && !dotFilesToo)
            continue;
        if (!wildcardMatch(namePattern, QFile::decodeName(name)))
            continue;
        struct stat st;
        if (::fstatat(dir.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue; // folders are not files to delete
        // A read-only file is refused as the run-time refuses it. Linux
        // would unlink it all the same (that depends on the folder only),
        // so the check is ours.
        if (isReadOnly(st))
            readOnlyFound = true;
        // In a sticky folder only the file's owner, the folder's owner or
        // an administrator may delete it.
        if (!mayUnlinkIn(dirStat, st))
            notAllowed = true;
        matches.push_back(name);
    }
    if (matches.empty())
        return FileNotFound;
    // Every match is checked before the first goes: a pattern that reaches
    // a file that may not be deleted deletes nothing.
    if (readOnlyFound)
        return PathFileAccessError;
    if (notAllowed)
        return PermissionDenied;
    std::sort(matches.begin(), matches.end());
    for (const QByteArray &name : matches) {
        if (::unlinkat(dir.fd(), name.constData(), 0) != 0 && errno != ENOENT)
            return fileErrorFromErrno(errno, FileNotFound);
    }
    return NoError;
}

} // namespace scartino::files
