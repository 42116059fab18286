#pragma once
// The real program run on a test's desktop, with settings and data folders
// of its own (the defaults, the demo archive beside the executable) and a
// stand-in browser: opening a page shows it in a small window of another
// program (xmessage), which takes the focus as a browser does.
#include "XSession.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace session {

// A window of the program on screen.
struct ShownWindow {
    QString id;
    QString caption;
};

class RunningProgram {
public:
    explicit RunningProgram(const XSession &session);
    ~RunningProgram(); // ends the program if it still runs
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // extra: variables added to the program's environment.
    bool start(const QString &program, QString *error, const QProcessEnvironment &extra = {});
    bool isRunning() const;
    // Waits (bounded) for the program to end by itself; its exit code, or
    // -1 when it did not end.
    int waitForEnd(int ms);

    // The program's windows that the window manager shows, and their
    // captions, sorted.
    QList<ShownWindow> windows() const;
    QStringList captions() const;
    // Waits (bounded) until the program shows exactly these captions;
    // false when it does not.
    bool waitForCaptions(QStringList expected, int ms = 15000) const;
    // Waits (bounded) for a window with this caption; its id, or empty.
    QString waitForWindow(const QString &caption, int ms = 15000) const;

    // The pages the stand-in browser was asked to open, in order.
    QStringList pagesOpened() const;

private:
    const XSession &m_session;
    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace session
