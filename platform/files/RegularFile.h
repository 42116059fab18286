#pragma once
// Files named from outside the program (a database, a document, a photo,
// the component registry, a writer's output) are read and replaced only
// when they are regular files.
//
// Invariants:
//  - opening never waits: the file is opened with O_NONBLOCK, so a FIFO
//    with no writer cannot block, and anything but a regular file
//    (folder, FIFO, device, socket) is refused before a byte is read;
//  - the size cap is checked on the open handle, and reading stops one
//    byte past the cap, so a file that grows while it is read, or lies
//    about its size, never costs more than the cap;
//  - a writer replaces its target only if the target is absent or a
//    regular file.
//
// Qt Core only: the component layer and the control library, which link
// nothing of the program, open their files through it too.
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace files {

enum class FileProblem {
    None,
    Missing,     // no such file, or a link to nothing
    NotRegular,  // folder, FIFO, device or socket
    TooLarge,    // larger than the caller's cap
    Unreadable,  // permission or I/O error (detail says which)
};

// Whether a link as the path's last name is followed to its file.
enum class LastLink { Follow, Refuse };

// An open, regular, readable file; closes itself.
class RegularFile {
public:
    // Opens path for reading; maxBytes < 0 means no cap. With
    // LastLink::Refuse a symbolic link is Missing (ELOOP), as O_NOFOLLOW
    // makes it.
    static RegularFile open(const QString &path, qint64 maxBytes = -1,
                            LastLink lastLink = LastLink::Follow);

    RegularFile(RegularFile &&other) noexcept;
    RegularFile &operator=(RegularFile &&other) noexcept;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;
    ~RegularFile();

    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }
    qint64 size() const { return m_size; }
    FileProblem problem() const { return m_problem; }
    QString detail() const { return m_detail; }
    // The system's error number behind Missing or Unreadable, else 0.
    int errorNumber() const { return m_errno; }
    // The open file's status (mode, owner, size) as seen at open.
    const struct stat &status() const { return m_status; }

    // The whole file, at most the cap given to open(). A file that turns
    // out longer than the cap, or fails while read, gives an empty array
    // and sets problem().
    QByteArray readAll();

private:
    RegularFile() = default;
    int m_fd = -1;
    qint64 m_size = 0;
    qint64 m_cap = -1;
    FileProblem m_problem = FileProblem::None;
    QString m_detail;
    int m_errno = 0;
    struct stat m_status = {};
    void fail(FileProblem problem, int err);
};

struct FileRead {
    QByteArray data;
    FileProblem problem = FileProblem::None;
    QString detail;
    int errorNumber = 0; // as RegularFile::errorNumber()
    bool ok() const { return problem == FileProblem::None; }
};

// Opens, checks and reads path in one go.
FileRead readRegularFile(const QString &path, qint64 maxBytes);

// Whether a writer may replace path: it is absent, or a regular file.
// Folders, FIFOs, devices and sockets are never written over.
FileProblem checkReplaceableTarget(const QString &path, QString *detail = nullptr);

// One sentence in Italian for a refused file, naming it.
QString describeProblem(FileProblem problem, const QString &path, const QString &detail = QString());

} // namespace files
