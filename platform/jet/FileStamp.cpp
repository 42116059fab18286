/*
 * Takes a file's device, inode, size and modification and change times, from fstat on an open
 * handle or stat on a path, and gives nullopt when that call fails.
 */
#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace jet {

namespace {

FileStamp stampOf(const struct stat &st)
{
    FileStamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    // Seconds are widened to long long before scaling, then joined with nanoseconds into one
    // count.
    s.modified = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    s.changed = (long long)st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    return s;
}

} // namespace

std::optional<FileStamp> FileStamp::ofHandle(int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

std::optional<FileStamp> FileStamp::ofPath(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

} // namespace jet
