#pragma once
// What identifies a version of a file: the file itself (device and inode)
// and what any write changes (size, modification and change times, to
// the nanosecond). A file copied over in place keeps its inode but not
// its times; a file renamed over another is another inode, and the one
// it replaced has its change time moved by the unlinking.
#include <QString>
#include <optional>
#include <sys/types.h>

namespace jet {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0; // ns
    long long changed = 0;  // ns

    static std::optional<FileStamp> ofHandle(int fd);
    // nullopt when the name leads to nothing (for now: a file being
    // replaced may be missing for a moment).
    static std::optional<FileStamp> ofPath(const QString &path);

    bool sameFile(const FileStamp &o) const { return device == o.device && inode == o.inode; }
    bool operator==(const FileStamp &o) const = default;
};

} // namespace jet
