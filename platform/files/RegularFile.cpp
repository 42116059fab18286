/*
 * Opens a path as a handle, checks through that handle that it is a regular file within the
 * caller's cap, and reads it whole, reporting any refusal as a FileProblem with the system's error
 * number and text. open() builds a RegularFile whose fail() records the problem and closes the
 * handle, so isOpen() alone tells success. readAll() reads through the same handle and may still
 * set a problem afterwards. readRegularFile chains the two, checkReplaceableTarget judges a path
 * before it is written over, and describeProblem turns a problem into one Italian sentence.
 */
#include "files/RegularFile.h"

#include "files/Pages.h"
#include "files/SystemErrors.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

FileProblem problemForErrno(int err)
{
    // ELOOP counts as missing because O_NOFOLLOW on a final link fails with it, which the header
    // reports as Missing.
    return (err == ENOENT || err == ENOTDIR || err == ELOOP) ? FileProblem::Missing : FileProblem::Unreadable;
}

} // namespace

void RegularFile::fail(FileProblem problem, int err)
{
    m_problem = problem;
    m_errno = err;
    // Refusals found by inspection (NotRegular, TooLarge) pass 0, so they carry no error number or
    // detail text.
    m_detail = err ? errorText(err) : QString();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

RegularFile RegularFile::open(const QString &path, qint64 maxBytes, LastLink lastLink)
{
    RegularFile file;
    file.m_cap = maxBytes;
    const QByteArray native = QFile::encodeName(path);
    // An empty path is reported as ENOENT without asking the system.
    if (native.isEmpty()) {
        file.fail(FileProblem::Missing, ENOENT);
        return file;
    }
    // O_NONBLOCK: a FIFO with no writer would otherwise hold open() forever.
    const int noFollow = lastLink == LastLink::Refuse ? O_NOFOLLOW : 0;
    file.m_fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | noFollow);
    if (file.m_fd < 0) {
        const int err = errno;
        // A socket or a device without a driver refuses open() itself.
        struct stat st;
        // The open failed, so the name is examined: something present but not regular is
        // NotRegular, except a link under Refuse, which keeps its ELOOP and becomes Missing.
        const int found = noFollow ? ::lstat(native.constData(), &st) : ::stat(native.constData(), &st);
        if (found == 0 && !S_ISREG(st.st_mode) && !(noFollow && S_ISLNK(st.st_mode)))
            file.fail(FileProblem::NotRegular, 0);
        else
            file.fail(problemForErrno(err), err);
        return file;
    }
    // From here on the handle, not the name, is checked, so a file swapped after open() cannot
    // slip past.
    if (::fstat(file.m_fd, &file.m_status) != 0) {
        file.fail(FileProblem::Unreadable, errno);
        return file;
    }
    if (!S_ISREG(file.m_status.st_mode)) {
        file.fail(FileProblem::NotRegular, 0);
        return file;
    }
    if (maxBytes >= 0 && file.m_status.st_size > maxBytes) {
        file.fail(FileProblem::TooLarge, 0);
        return file;
    }
    // A regular file never blocks; plain reads from here on.
    const int flags = ::fcntl(file.m_fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(file.m_fd, F_SETFL, flags & ~O_NONBLOCK);
    file.m_size = file.m_status.st_size;
    return file;
}

RegularFile::RegularFile(RegularFile &&other) noexcept
    : m_fd(other.m_fd), m_size(other.m_size), m_cap(other.m_cap), m_problem(other.m_problem),
      m_detail(std::move(other.m_detail)), m_errno(other.m_errno), m_status(other.m_status)
{
    // The source gives up its handle so its destructor does not close the one now owned here.
    other.m_fd = -1;
}

RegularFile &RegularFile::operator=(RegularFile &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_size = other.m_size;
        m_cap = other.m_cap;
        m_problem = other.m_problem;
        m_detail = std::move(other.m_detail);
        m_errno = other.m_errno;
        m_status = other.m_status;
        other.m_fd = -1;
    }
    return *this;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray RegularFile::readAll()
{
    if (m_fd < 0)
        return {};
    // The size seen at open is a hint, not a promise: read to the end, but
    // never more than one byte past the cap.
    const qint64 limit = m_cap >= 0 ? m_cap + 1 : -1;
    QByteArray data;
    // The spare byte lets the final read, which returns 0 at end of file, run without growing the
    // buffer.
    data.reserve(qsizetype(m_size) + 1);
    // Read straight into the buffer, its pages mapped beforehand.
    preparePages(data.data(), std::size_t(data.capacity()));
    qsizetype used = 0;
    for (;;) {
        // The room left, or more room once the file outgrows its size.
        qint64 want = data.capacity() > used ? qint64(data.capacity() - used) : qint64(64 * 1024);
        if (limit >= 0)
            want = qMin(want, limit - qint64(used));
        if (want <= 0)
            break;
        // The read goes into the array's own bytes, so it is sized up before each read and cut
        // back to what was read at the end.
        data.resize(used + qsizetype(want));
        const ssize_t got = ::read(m_fd, data.data() + used, size_t(want));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            m_problem = FileProblem::Unreadable;
            m_errno = err;
            m_detail = errorText(err);
            // The handle stays open after a read error; only the result is discarded.
            return {};
        }
        if (got == 0)
            break;
        used += qsizetype(got);
    }
    data.resize(used);
    if (m_cap >= 0 && data.size() > m_cap) {
        m_problem = FileProblem::TooLarge;
        return {};
    }
    return data;
}

FileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    RegularFile file = RegularFile::open(path, maxBytes);
    FileRead result;
    if (file.isOpen())
        result.data = file.readAll();
    // Copied after readAll, so a problem found while reading is reported too.
    result.problem = file.problem();
    result.detail = file.detail();
    result.errorNumber = file.errorNumber();
    return result;
}

FileProblem checkReplaceableTarget(const QString &path, QString *detail)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return FileProblem::Missing;
    struct stat st;
    // stat follows links, so what is judged is the file a link leads to.
    if (::stat(native.constData(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT)
            return FileProblem::None; // absent: a new file goes there
        if (detail)
            *detail = errorText(err);
        return problemForErrno(err);
    }
    return S_ISREG(st.st_mode) ? FileProblem::None : FileProblem::NotRegular;
}

QString describeProblem(FileProblem problem, const QString &path, const QString &detail)
{
    switch (problem) {
    case FileProblem::None:
        return {};
    case FileProblem::Missing:
        return QStringLiteral("Il file \"%1\" non esiste.").arg(path);
    case FileProblem::NotRegular:
        return QStringLiteral("\"%1\" non è un file ordinario (cartella, dispositivo, FIFO o socket) "
                              "e non viene usato.").arg(path);
    case FileProblem::TooLarge:
        return QStringLiteral("Il file \"%1\" è troppo grande.").arg(path);
    case FileProblem::Unreadable:
        return detail.isEmpty() ? QStringLiteral("Il file \"%1\" non può essere letto.").arg(path)
                                : QStringLiteral("Il file \"%1\" non può essere letto: %2.").arg(path, detail);
    }
    return {};
}

} // namespace files
