/*
 * Makes FIFOs, sockets, folders and symbolic links through POSIX calls, reports what lies at a
 * path without following links, and runs FifoWatchdog. The watchdog's thread sleeps on a condition
 * variable for the grace time. finish() is called by the test or the destructor. It sets
 * m_finished under the mutex, wakes and joins the thread, and reports whether the FIFO had to be
 * opened.
 */
#include "testsupport/NonRegularFiles.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace nonregular {

int makeSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    // A path that does not fit sun_path with a terminating zero is refused rather than cut.
    // Because address starts zeroed, the copied name stays terminated.
    if (native.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    // bind creates the socket file at path, and listen keeps it accepting; on either failure the
    // descriptor is closed.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool makeNonRegular(const QString &kind, const QString &path, int *socketFd)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(native.constData(), 0644) == 0;
    if (kind == QLatin1String("socket"))
        return socketFd && (*socketFd = makeSocket(path)) >= 0;
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (kind.startsWith(QLatin1String("link to ")))
        return ::symlink(QFile::encodeName(kind.mid(8)).constData(), native.constData()) == 0;
    return false;
}

char kindOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return '-';
    // lstat describes a link itself, not its target, so a link to a device gives 'l'.
    return S_ISREG(st.st_mode) ? 'f' : S_ISDIR(st.st_mode) ? 'd' : S_ISFIFO(st.st_mode) ? 'p'
         : S_ISSOCK(st.st_mode) ? 's' : S_ISLNK(st.st_mode) ? 'l' : '?';
}

FifoWatchdog::FifoWatchdog(const QString &fifo, std::chrono::seconds grace) : m_fifo(QFile::encodeName(fifo))
{
    m_thread = std::thread([this, grace] {
        std::unique_lock lock(m_mutex);
        // The predicate makes this true when finish() came within the grace time, and the thread
        // then ends without touching the FIFO.
        if (m_done.wait_for(lock, grace, [this] { return m_finished; }))
            return;
        m_fired = true;
        while (!m_finished) {
            // With O_NONBLOCK, the open fails at once when no reader waits instead of blocking
            // this thread. The loop repeats every 100 ms until finish(), in case the guarded call
            // waits again.
            const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            m_done.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_finished; });
        }
    });
}

bool FifoWatchdog::finish()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_all();
    // Keeps a second call harmless, such as an explicit finish() followed by the destructor's.
    if (m_thread.joinable())
        m_thread.join();
    return m_fired;
}

} // namespace nonregular
