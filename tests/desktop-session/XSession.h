#pragma once
// A desktop of its own for a test: an Xvfb display on a free number with
// the openbox window manager, and the standard X tools (xdotool, wmctrl,
// xprop, xwininfo) run on it, as a user's desktop would be driven. The
// display and the window manager end with the session.
#include <QMargins>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace session {

// A window that the window manager manages (it is on screen or iconified).
struct XWindow {
    QString id;   // as the tools print it, e.g. 0x00400010
    qint64 pid = 0;
};

class XSession {
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // The tools a session needs that are not installed (empty: none).
    static QStringList missingTools();

    // Starts the display (a screen of that size) and the window manager;
    // false and *error when either does not come up.
    bool start(QString *error, QSize screen = QSize(1280, 1024));
    QString display() const { return m_display; }
    // The environment of a program on this display, its own settings and
    // data folders under folder.
    QProcessEnvironment programEnvironment(const QString &folder) const;

    // ---- the standard X tools ----
    // Runs tool on the display; its standard output (empty on failure).
    QString run(const QString &tool, const QStringList &arguments, bool *ok = nullptr) const;

    QList<XWindow> managedWindows() const;                 // wmctrl -lp
    QString caption(const QString &window) const;          // _NET_WM_NAME, exactly
    QRect clientGeometry(const QString &window) const;     // on the screen, frame not included
    QMargins frameExtents(const QString &window) const;    // _NET_FRAME_EXTENTS
    QString activeWindow() const;                          // _NET_ACTIVE_WINDOW, as an id
    QSize screenSize() const;

    void activate(const QString &window) const;            // as the task bar or Alt+Tab do
    void clickAt(const QString &window, const QPoint &at, int clicks = 1) const; // left button
    void clickOnScreen(const QPoint &at) const;            // e.g. a button of a window's frame
    void key(const QString &keys) const;                   // to the active window, e.g. "alt+F4"
    void requestClose(const QString &window) const;        // _NET_CLOSE_WINDOW, as a task bar does
    void moveMouseAway() const;                            // off every window

private:
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    QString m_display;
    QSize m_screen;
};

// Window ids as the tools print them, compared by value.
bool sameWindow(const QString &a, const QString &b);

} // namespace session
