#include "testsupport/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace testing {

namespace {

constexpr int kFirstDisplay = 20;   // clear of a desktop's :0 and xvfb-run's :99 upwards
constexpr int kLastDisplay = 98;
constexpr int kLockWaitMs = 60000;
constexpr int kStartTimeoutMs = 20000;

// A number some server holds already, or held and left its files behind.
bool displayTaken(int number)
{
    return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
           QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number));
}

} // namespace

QString startVirtualDisplay(QProcess &server, QSize screen, QString *error)
{
    QLockFile choosing(QDir::tempPath() + QStringLiteral("/virenta-tests-xvfb.lock"));
    if (!choosing.tryLock(kLockWaitMs)) {
        *error = QStringLiteral("another test kept the display lock too long");
        return {};
    }
    for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
        if (displayTaken(number))
            continue;
        // -displayfd with an explicit number: Xvfb writes the number on
        // its standard output once it listens.
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral(":%1").arg(number), QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!server.waitForStarted()) {
            *error = QStringLiteral("Xvfb did not start");
            return {};
        }
        QDeadlineTimer deadline(kStartTimeoutMs);
        while (!server.canReadLine() && server.state() != QProcess::NotRunning && !deadline.hasExpired())
            server.waitForReadyRead(100);
        if (server.canReadLine() && server.readLine().trimmed().toInt() == number)
            return QStringLiteral(":%1").arg(number);
        // Taken by a server that is not ours to see (another user's, say):
        // the next number.
        server.kill();
        server.waitForFinished(3000);
    }
    *error = QStringLiteral("no free display between :%1 and :%2").arg(kFirstDisplay).arg(kLastDisplay);
    return {};
}

} // namespace testing
