#pragma once
// What a screen reader sees of a test's desktop session: a session bus and
// the accessibility bus (at-spi2-core) of the test's own, on the session's
// display, read with the AT-SPI calls a screen reader makes over D-Bus.
// The buses end with the object.
#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace session {

class XSession;

// AT-SPI state bits (AtspiStateType).
enum class AtspiState { Checked = 4, Enabled = 8, Selected = 23, Showing = 25 };

// One accessible object, as read from the bus.
struct Accessible {
    QString service; // the connection that serves it
    QString path;
    QString name;
    QString role; // as AT-SPI names it: "list", "list item", "push button", ...
    quint64 states = 0;
    bool has(AtspiState s) const { return states & (quint64(1) << int(s)); }
};

class AccessibilityBus {
public:
    AccessibilityBus() = default;
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus &) = delete;
    AccessibilityBus &operator=(const AccessibilityBus &) = delete;

    // The tools the buses need that are not installed (empty: none).
    static QStringList missingTools();

    // Starts both buses for the session's display; false and *error when
    // either does not come up.
    bool start(const XSession &session, QString *error);
    // What a program needs in its environment to show itself on the bus.
    void addTo(QProcessEnvironment &environment) const;

    // The shown top-level window named name of the application named app.
    std::optional<Accessible> shownWindow(const QString &app, const QString &name) const;
    QList<Accessible> children(const Accessible &parent) const;
    // Every object under parent, depth first, as far as depth levels.
    QList<Accessible> descendants(const Accessible &parent, int depth) const;
    // An object read again: its name, role and states now.
    Accessible read(const QString &service, const QString &path) const;
    QString name(const Accessible &object) const;
    // Where it is on the screen.
    QRect extents(const Accessible &object) const;
    // The whole text of an object with text (a text box).
    QString text(const Accessible &object) const;
    // The places among its children of those a list has selected.
    QList<int> selectedChildren(const Accessible &parent) const;
    // The applications on the bus and their windows, for a failure's message.
    QString whatIsShown() const;

private:

    QProcess m_sessionBus;
    QProcess m_launcher;
    QString m_sessionAddress;
    QTemporaryDir m_runtimeDir; // the buses' sockets
    std::unique_ptr<QDBusConnection> m_bus;
    QString m_connectionName;
};

} // namespace session
