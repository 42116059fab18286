#pragma once
// Shared by the Scartino tests: reach the control only as the program
// does, through the component layer and its dispatch interface.
#include "component/ComponentHost.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace fixture {

// The library and its container as the build made them, wherever the
// test itself runs from.
inline QString builtLibrary()
{
    return QStringLiteral(SCARTINO_LIBRARY);
}

inline QString builtCall()
{
    return QStringLiteral(SCARTINO_CALL);
}

// Points the registration file at home and registers the built library
// there, so that hosts in this test find it as an installed host would.
inline bool useBuiltLibrary(const QString &home)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    QString error;
    const bool ok = component::registerServer(builtLibrary(), &error) == component::hr::Ok;
    if (!ok)
        qWarning("%s", qPrintable(error));
    return ok;
}

inline const component::Guid ScartinoClass =
    *component::Guid::parse(u"{E94E33D2-4865-11D4-9E89-99E09B06C83E}");

// The dispatch identifiers the program and other hosts bind to.
namespace id {
inline constexpr component::DispId TempDirectory = 0x68030000;
inline constexpr component::DispId WinDirectory = 0x68030001;
inline constexpr component::DispId SysDirectory = 0x68030002;
inline constexpr component::DispId Attributes = 0x68030003;
inline constexpr component::DispId Outfile = 0x68030004;
inline constexpr component::DispId Infile = 0x68030005;
inline constexpr component::DispId Movebyprop = 0x60030006;
inline constexpr component::DispId Movebyfile = 0x60030007;
inline constexpr component::DispId Killfile = 0x60030008;
inline constexpr component::DispId Copybyprop = 0x60030009;
inline constexpr component::DispId Copybyfile = 0x6003000A;
inline constexpr component::DispId Execute = 0x6003000D;
inline constexpr component::DispId FormatDrive = 0x6003000E;
} // namespace id

// A fresh control; the test fails when it cannot be created.
inline component::Object createScartino()
{
    QString error;
    component::Object object = component::createObject(ScartinoClass, &error);
    if (!object)
        qWarning("%s", qPrintable(error));
    return object;
}

inline component::CallResult get(component::Object &o, component::DispId id)
{
    return o.invoke(id, {}, component::InvokeKind::PropertyGet);
}

inline component::CallResult put(component::Object &o, component::DispId id, const QString &value)
{
    return o.invoke(id, {component::Variant(value)}, component::InvokeKind::PropertyPut);
}

// The error number of a failed call, 0 for success, -1 for a failure
// without error information.
inline int errorNumber(const component::CallResult &r)
{
    if (r.ok())
        return 0;
    return r.hr == component::hr::Exception ? r.error.number : -1;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names of the entries of a folder, sorted, hidden ones included.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Writes an executable script that appends its arguments (one per line)
// and the given environment variable to log.
inline bool writeRecorder(const QString &path, const QString &log, const char *envVar = nullptr)
{
    QByteArray script = "#!/bin/sh\n";
    if (envVar)
        script += "printf '%s\\n' \"$" + QByteArray(envVar) + "\" >> '" + QFile::encodeName(log) + "'\n";
    script += "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + QFile::encodeName(log) + "'; done\n";
    if (!writeFile(path, script))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A listening Unix socket at path, for the "special file" cases; -1 on
// failure. The caller closes it.
inline int makeSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    if (native.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes a special file (or a folder) of the given kind at path: "fifo",
// "socket", "folder", or "link to /dev/..." for a link to a device. A
// socket stays bound while *socketFd is open.
inline bool makeSpecial(const QString &kind, const QString &path, int *socketFd)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == "fifo")
        return ::mkfifo(native.constData(), 0644) == 0;
    if (kind == "socket")
        return (*socketFd = makeSocket(path)) >= 0;
    if (kind == "folder")
        return QDir().mkdir(path);
    if (kind.startsWith("link to "))
        return ::symlink(QFile::encodeName(kind.mid(8)).constData(), native.constData()) == 0;
    return false;
}

// The kind of what lies at path, without following a link: f regular,
// d folder, p FIFO, s socket, l link, - nothing.
inline char kindOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return '-';
    return S_ISREG(st.st_mode) ? 'f' : S_ISDIR(st.st_mode) ? 'd' : S_ISFIFO(st.st_mode) ? 'p'
         : S_ISSOCK(st.st_mode) ? 's' : S_ISLNK(st.st_mode) ? 'l' : '?';
}

// Bounds a call that might wait on a FIFO: if the call is still running
// after the grace time, the FIFO is opened for writing and closed again,
// which ends any read or open waiting on it. A regression then fails its
// checks instead of hanging the test run.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString &fifo, std::chrono::seconds grace = std::chrono::seconds(10))
        : m_fifo(QFile::encodeName(fifo))
    {
        m_thread = std::thread([this, grace] {
            std::unique_lock lock(m_mutex);
            if (m_done.wait_for(lock, grace, [this] { return m_finished; }))
                return;
            m_fired = true;
            while (!m_finished) {
                const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
                m_done.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_finished; });
            }
        });
    }
    ~FifoWatchdog() { finish(); }
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // Call when the guarded call has returned; true if it had to be freed.
    bool finish()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

} // namespace fixture
