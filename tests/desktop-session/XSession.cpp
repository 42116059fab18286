/*
 * Starts an Xvfb server through testing::startVirtualDisplay, then openbox on its display, and
 * counts the session as started once wmctrl names Openbox as the running window manager. Every
 * later query and action runs one external X tool through run, which sets DISPLAY and a fixed
 * C.UTF-8 locale and returns standard output; the other methods parse that text from wmctrl,
 * xprop, xwininfo and xdotool. start must succeed before any tool is run, since run uses
 * m_display. The destructor ends the window manager before the server.
 */
#include "XSession.h"

#include "VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace session {

namespace {

constexpr int kToolTimeoutMs = 15000;
// Counts from when the display is up and covers only the window manager's start; 555 bounds each
// single tool run.
constexpr int kStartTimeoutMs = 20000;

// Does nothing on a null pointer; otherwise terminate, up to 5 s, then kill, and the QProcess is
// deleted.
void end(std::unique_ptr<QProcess> &process)
{
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    process.reset();
}

// "Key:   value" lines, as xwininfo prints them.
int numberAfter(const QString &text, const QString &key)
{
    // The key is matched literally and case-sensitively, then the first integer after its colon:
    // "Width: 800" gives 800 for key Width; -1 when the key is missing.
    const QRegularExpression line(QRegularExpression::escape(key) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch m = line.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

XSession::~XSession()
{
    end(m_windowManager);
    end(m_server);
}

QStringList XSession::missingTools()
{
    QStringList missing;
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "wmctrl", "xprop", "xwininfo", "xmessage"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    return missing;
}

bool XSession::start(QString *error, QSize screen)
{
    // Kept for moveMouseAway, which uses it rather than asking the server.
    m_screen = screen;
    m_server = std::make_unique<QProcess>();
    m_display = testing::startVirtualDisplay(*m_server, screen, error);
    // An empty display name is taken as failure.
    if (m_display.isEmpty())
        return false;
    QDeadlineTimer deadline(kStartTimeoutMs);

    // The window manager with its stock configuration (closing with
    // Alt+F4, the close box at the right of the title bar).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    // Config and cache folders inside this session's temporary folder, so the user's own openbox
    // settings are not picked up.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/wm-config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path() + QStringLiteral("/wm-cache"));
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->setProcessEnvironment(env);
    m_windowManager->setStandardOutputFile(QProcess::nullDevice());
    m_windowManager->setStandardErrorFile(QProcess::nullDevice());
    // --sm-disable keeps openbox from connecting to a session manager.
    m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    while (!deadline.hasExpired()) {
        bool ok = false;
        // wmctrl -m prints the running window manager's name; both the name and a clean exit are
        // needed, and the loop stops early if openbox has already exited.
        if (run(QStringLiteral("wmctrl"), {QStringLiteral("-m")}, &ok).contains(QLatin1String("Openbox")) && ok)
            return true;
        if (m_windowManager->state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    *error = QStringLiteral("openbox did not start on ") + m_display;
    return false;
}

QProcessEnvironment XSession::programEnvironment(const QString &folder) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    // The program uses the session's display through xcb and a fixed locale, with its XDG config,
    // data and cache folders under folder.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
    const QString runtime = folder + QStringLiteral("/run");
    // Created and restricted to its owner, as the XDG base directory rules ask of XDG_RUNTIME_DIR.
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Removed so the surrounding desktop's session manager is not handed to the program.
    env.remove(QStringLiteral("SESSION_MANAGER"));
    return env;
}

QString XSession::run(const QString &tool, const QStringList &arguments, bool *ok) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool, arguments);
    // On timeout the tool is killed; ok is true only when it finished on its own with exit code 0,
    // while the output read is returned either way.
    const bool finished = process.waitForFinished(kToolTimeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(2000);
    }
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<XWindow> XSession::managedWindows() const
{
    QList<XWindow> windows;
    // wmctrl -lp prints id, desktop, pid, host and title; simplified collapses the column spacing,
    // so "0x00400010  0 1234 host Form2" gives id 0x00400010 and pid 1234. Lines not starting with
    // 0x, such as an empty last line, are skipped.
    const QStringList lines = run(QStringLiteral("wmctrl"), {QStringLiteral("-lp")}).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() >= 3 && fields[0].startsWith(QLatin1String("0x")))
            windows.append({fields[0], fields[2].toLongLong()});
    }
    return windows;
}

QString XSession::caption(const QString &window) const
{
    const QString out = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("-notype"),
                                                      QStringLiteral("_NET_WM_NAME")}).trimmed();
    // xprop prints the name in double quotes after an equals sign; the text runs from the first
    // quote to the closing quote at the end, and without both the result is empty.
    const qsizetype open = out.indexOf(QLatin1Char('"'));
    if (open < 0 || !out.endsWith(QLatin1Char('"')))
        return QString();
    QString quoted = out.mid(open + 1, out.size() - open - 2);
    QString text;
    // A backslash is dropped and the character after it kept as it is, so backslash-quote becomes
    // a plain quote; a lone backslash at the end is kept.
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == QLatin1Char('\\') && i + 1 < quoted.size())
            ++i;
        text += quoted[i];
    }
    return text;
}

QRect XSession::clientGeometry(const QString &window) const
{
    const QString out = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    // Each field is -1 when xwininfo did not print it, for instance for an unknown id.
    return QRect(numberAfter(out, QStringLiteral("Absolute upper-left X")),
                 numberAfter(out, QStringLiteral("Absolute upper-left Y")), numberAfter(out, QStringLiteral("Width")),
                 numberAfter(out, QStringLiteral("Height")));
}

QMargins XSession::frameExtents(const QString &window) const
{
    const QString out = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("-notype"),
                                                      QStringLiteral("_NET_FRAME_EXTENTS")});
    // xprop gives left, right, top, bottom while QMargins takes left, top, right, bottom, hence
    // captures 1, 3, 2, 4: "= 1, 1, 22, 4" gives left 1, top 22, right 1, bottom 4.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")).match(out);
    // All -1 when the output holds no four numbers.
    if (!m.hasMatch())
        return QMargins(-1, -1, -1, -1);
    // left, right, top, bottom
    return QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
}

QString XSession::activeWindow() const
{
    // xdotool prints the id in decimal, unlike the hex ids of wmctrl, so compare it with
    // sameWindow.
    return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
}

QSize XSession::screenSize() const
{
    const QString out = run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    return QSize(numberAfter(out, QStringLiteral("Width")), numberAfter(out, QStringLiteral("Height")));
}

void XSession::activate(const QString &window) const
{
    // --sync returns only once the window is active, or when run's timeout kills the tool.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
}

void XSession::clickAt(const QString &window, const QPoint &at, int clicks) const
{
    // The point is relative to the window; then the given number of left clicks, 80 ms apart.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
         QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
         QString::number(clicks), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

void XSession::clickOnScreen(const QPoint &at) const
{
    // Absolute screen coordinates, so parts of the frame outside the client area can be hit.
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                    QStringLiteral("click"), QStringLiteral("1")});
}

void XSession::key(const QString &keys) const
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

void XSession::requestClose(const QString &window) const
{
    // -i takes window as a numeric id; -c asks the window manager to close it gracefully.
    run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
}

void XSession::moveMouseAway() const
{
    // The bottom-right pixel of the size passed to start.
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(m_screen.width() - 1),
                                    QString::number(m_screen.height() - 1)});
}

bool sameWindow(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    // Base 0 reads a 0x prefix as hex and plain digits as decimal: 0x00400010 and 4194320 compare
    // equal; false when either does not parse.
    const qulonglong x = a.toULongLong(&okA, 0);
    const qulonglong y = b.toULongLong(&okB, 0);
    return okA && okB && x == y;
}

} // namespace session
