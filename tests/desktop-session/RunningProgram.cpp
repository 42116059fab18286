/*
 * Runs the program under test with a fresh temporary home, built from the session's program
 * environment, and with an xdg-open script first on PATH that appends each page it is given to a
 * log in that home and then runs xmessage. Window queries go to the session: windows keeps the
 * managed windows whose pid is the program's, and the waits poll that list every 100 ms until a
 * deadline.
 */
#include "RunningProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>

namespace session {

namespace {
// Appended to the home path both by the script and by pagesOpened, one page per line.
const char *const kBrowserLog = "/pages-opened.log";
} // namespace

RunningProgram::RunningProgram(const XSession &session) : m_session(session) {}

RunningProgram::~RunningProgram()
{
    // Terminate, wait up to 5 s, then kill and wait up to 5 s more.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

bool RunningProgram::start(const QString &program, QString *error, const QProcessEnvironment &extra)
{
    if (!m_home.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // The desktop's opener, as the program finds it on PATH: records the
    // page and shows it in a window of another program.
    const QString bin = m_home.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QFile opener(bin + QStringLiteral("/xdg-open"));
    if (!opener.open(QIODevice::WriteOnly)) {
        *error = opener.errorString();
        return false;
    }
    // The log path is single-quoted in the script; printf with %s writes the page exactly as
    // given, followed by a newline.
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(m_home.path()) + kBrowserLog
                 + "'\nexec xmessage -geometry +10+10 \"$1\"\n");
    opener.close();
    // Owner-executable, so the lookup on PATH can run it.
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = m_session.programEnvironment(m_home.path());
    env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    // Inserted last, so extra overrides any earlier variable, PATH included.
    env.insert(extra);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(program, {});
    if (!m_process.waitForStarted(10000)) {
        *error = m_process.errorString();
        return false;
    }
    return true;
}

bool RunningProgram::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

int RunningProgram::waitForEnd(int ms)
{
    // Also -1 when the program crashed.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(ms))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QList<ShownWindow> RunningProgram::windows() const
{
    QList<ShownWindow> shown;
    const qint64 pid = m_process.processId();
    // 0 when the program is not running, so no window is matched after it ended.
    if (pid <= 0)
        return shown;
    for (const XWindow &w : m_session.managedWindows())
        if (w.pid == pid)
            shown.append({w.id, m_session.caption(w.id)});
    return shown;
}

QStringList RunningProgram::captions() const
{
    QStringList captions;
    for (const ShownWindow &w : windows())
        captions << w.caption;
    captions.sort();
    return captions;
}

bool RunningProgram::waitForCaptions(QStringList expected, int ms) const
{
    // Both sides are sorted, so order does not matter but counts do: two Form1 windows need Form1
    // twice.
    expected.sort();
    QDeadlineTimer deadline(ms);
    while (captions() != expected) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    // Still so a moment later: nothing else is on its way.
    QThread::msleep(300);
    return captions() == expected;
}

QString RunningProgram::waitForWindow(const QString &caption, int ms) const
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        // Checked before the deadline, so even ms 0 looks once.
        for (const ShownWindow &w : windows())
            if (w.caption == caption)
                return w.id;
        if (deadline.hasExpired())
            return QString();
        QThread::msleep(100);
    }
}

QStringList RunningProgram::pagesOpened() const
{
    QFile log(m_home.path() + QLatin1String(kBrowserLog));
    // There is no file until the first page is opened: empty then.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace session
