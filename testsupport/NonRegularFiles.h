#pragma once
// Files that are no regular files, for the tests of everything that opens
// a file named from outside (a database, a photo, a document, a control's
// source or target): FIFOs, sockets, folders and links to devices, and a
// guard that frees a call left waiting on a FIFO.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace nonregular {

// A listening Unix socket at path; -1 on failure. The caller closes it.
int makeSocket(const QString &path);

// Makes a file that is no regular file (or a folder) of the given kind at path: "fifo",
// "socket", "folder", or "link to /dev/..." for a link to a device. A
// socket stays bound while *socketFd is open (a socket needs socketFd).
bool makeNonRegular(const QString &kind, const QString &path, int *socketFd = nullptr);

// The kind of what lies at path, without following a link: f regular,
// d folder, p FIFO, s socket, l link, - nothing.
char kindOf(const QString &path);

// Bounds a call that might wait on a FIFO: if the call is still running
// after the grace time, the FIFO is opened for writing and closed again,
// which ends any read or open waiting on it. A regression then fails its
// checks instead of hanging the test run.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString &fifo, std::chrono::seconds grace = std::chrono::seconds(10));
    ~FifoWatchdog() { finish(); }
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // Call when the guarded call has returned; true if it had to be freed.
    bool finish();

private:
    QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

} // namespace nonregular
