/*
 * Launches an external opener program on a file in its own session and reports through answered
 * whether it ended with exit status 0. spawn starts the child with its standard streams on
 * /dev/null, the home directory (or "/") as working directory and default signal handling.
 * startOpener then waits for the end through a pidfd watched by a socket notifier, or by polling
 * every 200 ms when no pidfd can be had. The waiting needs the calling thread's event loop.
 */
#include "DesktopOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace scartino::files {

namespace {

pid_t spawn(const QString &program, const QString &argument)
{
    const QByteArray path = QFile::encodeName(program);
    const QByteArray arg = QFile::encodeName(argument);
    // Uses "/" when the home directory does not exist, so the child is never given a missing
    // working directory.
    const QByteArray home = QDir(QDir::homePath()).exists() ? QFile::encodeName(QDir::homePath()) : QByteArray("/");
    char *argv[] = {const_cast<char *>(path.constData()), const_cast<char *>(arg.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, home.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own outlives the host; signals the host ignores or
    // blocks are the opener's again.
    sigset_t none, reset;
    sigemptyset(&none);
    sigemptyset(&reset);
    for (int s : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGUSR1, SIGUSR2})
        sigaddset(&reset, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // Every spawn error becomes pid 0, which startOpener reports as answered(false) at once.
    if (::posix_spawn(&pid, path.constData(), &actions, &attributes, argv, environ) != 0)
        pid = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

void startOpener(const QString &opener, const QString &file, std::function<void(bool opened)> answered)
{
    const pid_t pid = spawn(opener, file);
    if (pid == 0) {
        answered(false);
        return;
    }
    // True once the opener is gone, with *ok telling whether it ended well
    // (reaped by someone else: nothing is known against it).
    auto ended = [pid](bool *ok) {
        int status = 0;
        // r == 0: still running. r == -1 (for example, already reaped elsewhere) differs from pid,
        // so it counts as ended and ok.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == 0)
            return false;
        *ok = r != pid || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return true;
    };
    QCoreApplication *app = QCoreApplication::instance();
    // The application parents the watcher only on its own thread. Elsewhere it has no parent and
    // is freed only by deleteLater once the child ends.
    QObject *owner = app && QThread::currentThread() == app->thread() ? app : nullptr;
    // A pidfd turns readable when the process exits. On failure (-1), the timer below is used.
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, fd, ended, answered] {
            bool ok = true;
            if (!ended(&ok))
                return;
            notifier->setEnabled(false);
            notifier->deleteLater();
            ::close(fd);
            answered(ok);
        });
        return;
    }
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ended, answered] {
        bool ok = true;
        if (!ended(&ok))
            return;
        timer->stop();
        timer->deleteLater();
        answered(ok);
    });
    timer->start(200);
}

} // namespace scartino::files
