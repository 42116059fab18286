#include "DesktopOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace os {

namespace {

using Answer = std::function<void(bool)>;

// The scheme of an address in lower case; empty for a file path.
QString schemeOf(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QString();
    return QUrl(target).scheme().toLower();
}

bool isPageOrFile(const QString &scheme)
{
    return scheme.isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("file");
}

// Helpers live as children of the application when asked from its thread,
// so that nothing is left behind when it ends first.
QObject *owner()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() ? app : nullptr;
}

// Calls done(ended) once the child pid has ended (ended: it exited with 0)
// through the event loop: a descriptor that becomes readable when the child
// ends where the kernel has one, else a look every 200 ms.
void watchChild(pid_t pid, Answer done)
{
    // True once the child is gone, with *ok telling how it ended.
    auto ended = [pid](bool *ok) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == 0)
            return false;
        // Reaped by someone else (r == -1): nothing is known against it.
        *ok = r != pid || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return true;
    };
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, fd, ended, done] {
            bool ok = true;
            if (!ended(&ok))
                return;
            notifier->setEnabled(false);
            notifier->deleteLater();
            ::close(fd);
            done(ok);
        });
        return;
    }
    auto *timer = new QTimer(owner());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ended, done] {
        bool ok = true;
        if (!ended(&ok))
            return;
        timer->stop();
        timer->deleteLater();
        done(ok);
    });
    timer->start(200);
}

// Starts program with one argument, in a session of its own, in the home
// folder, reading and writing nothing; 0 when it could not start.
pid_t spawnDetached(const QString &program, const QString &argument)
{
    const QByteArray path = QFile::encodeName(program);
    const QByteArray arg = argument.toLocal8Bit();
    QByteArray home = QFile::encodeName(QDir::homePath());
    if (!QDir(QDir::homePath()).exists())
        home = "/";
    char *argv[] = {const_cast<char *>(path.constData()), const_cast<char *>(arg.constData()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, home.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: the terminal the program was started from, and its
    // end, do not take the opened application with them. Signals the
    // program ignores or blocks are the opener's again.
    sigset_t none, reset;
    sigemptyset(&none);
    sigemptyset(&reset);
    for (int s : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGUSR1, SIGUSR2})
        sigaddset(&reset, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    if (::posix_spawn(&pid, path.constData(), &actions, &attributes, argv, environ) != 0)
        pid = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void startOpener(const QString &opener, const QString &target, Answer answered)
{
    const pid_t pid = spawnDetached(opener, target);
    if (pid == 0) {
        answered(false);
        return;
    }
    watchChild(pid, std::move(answered));
}

// Asks the desktop which program opens addresses of this scheme (as
// xdg-open does itself), then calls known(named). Without xdg-mime nothing
// can be said, and the opener is left to try.
void askForHandler(const QString &scheme, std::function<void(bool)> known)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty()) {
        known(true);
        return;
    }
    auto *process = new QProcess(owner());
    process->setProgram(query);
    process->setArguments({QStringLiteral("query"), QStringLiteral("default"),
                           QStringLiteral("x-scheme-handler/") + scheme});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, known](int code, QProcess::ExitStatus how) {
        const bool named = how == QProcess::NormalExit && code == 0
                           && !process->readAllStandardOutput().trimmed().isEmpty();
        process->deleteLater();
        known(named);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, known](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return; // the end is reported by finished
        process->deleteLater();
        known(true);
    });
    process->start();
}

} // namespace

void openWithDesktop(const QString &target, Answer answered)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // A target that begins with "-" would be read as an option.
    if (target.isEmpty() || target.startsWith(QLatin1Char('-')) || opener.isEmpty()) {
        answered(false);
        return;
    }
    const QString scheme = schemeOf(target);
    if (isPageOrFile(scheme)) {
        startOpener(opener, target, std::move(answered));
        return;
    }
    askForHandler(scheme, [opener, target, answered](bool named) {
        if (named)
            startOpener(opener, target, answered);
        else
            answered(false);
    });
}

QString describeOpenFailure(const QString &target)
{
    const QString scheme = schemeOf(target);
    if (scheme == QLatin1String("mailto")) {
        const QString address = QUrl(target).path();
        return QStringLiteral("Attenzione non \u00e8 stato possibile scrivere a %1: "
                              "nessun programma di posta elettronica ha potuto aprire il messaggio.")
            .arg(address);
    }
    if (isPageOrFile(scheme) && scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        const QString file = scheme.isEmpty() ? target : QUrl(target).toLocalFile();
        return QStringLiteral("Attenzione non \u00e8 stato possibile aprire il file \"%1\": "
                              "nessun programma ha potuto aprirlo.")
            .arg(file);
    }
    return QStringLiteral("Attenzione non \u00e8 stato possibile aprire l'indirizzo %1: "
                          "nessun programma ha potuto aprirlo.")
        .arg(target);
}

} // namespace os
