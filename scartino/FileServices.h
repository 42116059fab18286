#pragma once
// The file-system services behind the control's members, on Linux.
// Paths reach the system in the local 8-bit encoding (QFile::encodeName).
#include <QString>

#include <functional>

#include <cstdint>

namespace scartino::files {

// Windows attribute bits, mapped from Linux file modes by attributes().
inline constexpr std::uint32_t AttrReadOnly = 0x01;
inline constexpr std::uint32_t AttrHidden = 0x02;
inline constexpr std::uint32_t AttrDirectory = 0x10;
inline constexpr std::uint32_t AttrArchive = 0x20;
inline constexpr std::uint32_t AttrNormal = 0x80;
// What a missing (or unreadable) file yields.
inline constexpr std::uint32_t InvalidAttributes = 0xFFFFFFFFu;

// Renames from to to, never replacing an existing destination. A regular
// file (not a folder, link or special file) moves to another file system
// as a copy followed by the removal of the source. Returns whether it moved.
bool move(const QString &from, const QString &to);

// Copies from to to, replacing an existing destination file. Only a
// regular file is read and only a regular file (or nothing) is replaced:
// a folder, FIFO, device or socket on either side is PathFileAccessError,
// found before a byte is read. The new contents appear at once (written
// beside the destination, then renamed over it), so a failed copy leaves
// the old destination as it was and no temporary file behind.
// Returns 0 or a file error number.
int copy(const QString &from, const QString &to);

// Deletes every file in the folder part of pattern whose name matches its
// file-name part (wildcards * and ?). Returns 0, or FileNotFound when
// nothing matches, or PathFileAccessError, deleting nothing, when a match
// is read-only (as attributes() says), or the error of the first file
// that could not go.
int kill(const QString &pattern);

// The attribute word of path: directory, hidden (name starting with a
// dot), read-only (no write permission for the owner), archive (every
// other file system object written like a file), normal (an object that
// has none of these: devices, pipes, sockets). InvalidAttributes when path
// does not exist.
std::uint32_t attributes(const QString &path);

// * matches any run of characters, ? exactly one; letter case counts.
// "*.*" matches every name, with or without a dot.
bool wildcardMatch(QStringView pattern, QStringView name);

// The folders the control reports.
QString systemDirectory();  // "/usr/lib": the system's libraries
QString windowsDirectory(); // "/usr": the installed operating system
QString tempDirectory();    // $TMPDIR exactly as set, else "/tmp"

// Hands an existing file or folder, as its absolute path, to the desktop's
// opener (xdg-open), detached, without waiting. A path that does not exist
// is ignored: false, and answered is never called. Otherwise true, and
// answered(file, opened) is called once the desktop has answered (at once
// when there is no opener), through the event loop.
bool openWithDefaultApplication(const QString &path,
                                std::function<void(const QString &file, bool opened)> answered);

// "a:".."e:" (exactly, lower case) to 0..4; anything else 0.
int driveNumber(const QString &drive);

// Opens the desktop's disk utility (gnome-disks, else KDE Partition
// Manager), detached, with SCARTINO_DRIVE_NUMBER in its environment.
// Formatting is then up to the user, in that tool, with its own
// confirmation. Returns whether a tool was started.
bool openDiskUtility(int driveNumber);

} // namespace scartino::files
