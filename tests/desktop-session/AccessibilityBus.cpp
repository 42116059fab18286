/*
 * Starts a private D-Bus session daemon and then, against it, at-spi-bus-launcher, asks the
 * launcher's org.a11y.Bus object for the accessibility bus address, and keeps a named connection
 * to that bus in m_bus. Each query builds a QDBusInterface on m_bus for its call, so results are
 * read fresh every time. read gathers name, role and states with three calls, and children,
 * descendants, shownWindow and whatIsShown build on it, the last two starting from the registry's
 * root object. start must succeed before any query, and the destructor closes the connections and
 * then ends the launcher before the session daemon.
 */
#include "AccessibilityBus.h"

#include "testsupport/XSession.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace {

// One object on the bus as AT-SPI passes it: (so).
struct ObjectRef {
    // Unique bus name of the connection that serves the object, the s of (so).
    QString service;
    QDBusObjectPath path;
};

// Marshalled as a D-Bus structure so the signature is (so); without the structure bounds a list of
// these would not match the a(so) that AT-SPI replies carry.
QDBusArgument &operator<<(QDBusArgument &arg, const ObjectRef &ref)
{
    arg.beginStructure();
    arg << ref.service << ref.path;
    arg.endStructure();
    return arg;
}

// The reverse of the operator above, used when GetChildren replies are demarshalled into
// QList<ObjectRef>.
const QDBusArgument &operator>>(const QDBusArgument &arg, ObjectRef &ref)
{
    arg.beginStructure();
    arg >> ref.service >> ref.path;
    arg.endStructure();
    return arg;
}

} // namespace

// Declared so QDBusReply can hold ObjectRef and lists of it; start also registers both with D-Bus
// before the first call.
Q_DECLARE_METATYPE(ObjectRef)
Q_DECLARE_METATYPE(QList<ObjectRef>)

namespace session {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// The registry's root object is where shownWindow and whatIsShown begin: its children are the
// applications on the bus.
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
// One budget shared by reading the daemon's address and polling for the accessibility bus, not a
// fresh limit per step.
constexpr int kStartTimeoutMs = 15000;

// PATH first, then fixed folders outside PATH where at-spi-bus-launcher is commonly installed;
// empty when neither has it, which start then meets as a process that does not start.
QString findTool(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/libexec"),
                                                      QStringLiteral("/usr/lib/at-spi2-core"),
                                                      QStringLiteral("/usr/libexec/at-spi2-core")});
    return found;
}

// Asks the process to end, waits up to 3 s, then kills it and waits up to 3 s more; a process that
// is not running is left alone.
void end(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

AccessibilityBus::~AccessibilityBus()
{
    // The connection object goes first so nothing holds the named connections when they are
    // closed; both names exist only once start has set m_connectionName.
    m_bus.reset();
    if (!m_connectionName.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_connectionName);
        QDBusConnection::disconnectFromBus(m_connectionName + QStringLiteral("-session"));
    }
    // The launcher, started against the session daemon, is ended before it.
    end(m_launcher);
    end(m_sessionBus);
}

QStringList AccessibilityBus::missingTools()
{
    QStringList missing;
    // Same lookup as start uses, so a tool listed here is one start could not run.
    for (const char *tool : {"dbus-daemon", "at-spi-bus-launcher"})
        if (findTool(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    return missing;
}

bool AccessibilityBus::start(const XSession &session, QString *error)
{
    // Needed before any reply carrying a(so) can be demarshalled into ObjectRef lists.
    qDBusRegisterMetaType<ObjectRef>();
    qDBusRegisterMetaType<QList<ObjectRef>>();
    if (!m_runtimeDir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    QDeadlineTimer deadline(kStartTimeoutMs);

    // --nofork keeps the daemon as this QProcess so it can be ended, and --print-address=1 writes
    // the bus address as one line on standard output.
    m_sessionBus.start(findTool(QStringLiteral("dbus-daemon")),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_sessionBus.waitForStarted()) {
        *error = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    // Polls in 100 ms steps for a whole line; if the deadline passes first, readLine returns what
    // there is, possibly nothing, and the empty check below reports it.
    while (!m_sessionBus.canReadLine() && !deadline.hasExpired())
        m_sessionBus.waitForReadyRead(100);
    m_sessionAddress = QString::fromLocal8Bit(m_sessionBus.readLine()).trimmed();
    if (m_sessionAddress.isEmpty()) {
        *error = QStringLiteral("the session bus told no address");
        return false;
    }

    // The launcher sees only the private session bus and the session's display; XDG_RUNTIME_DIR
    // points into the temporary folder, and any AT_SPI_BUS_ADDRESS from the test's own environment
    // is removed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), session.display());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    m_launcher.setProcessEnvironment(env);
    // Output goes nowhere rather than into a pipe nobody reads.
    m_launcher.setStandardOutputFile(QProcess::nullDevice());
    m_launcher.setStandardErrorFile(QProcess::nullDevice());
    m_launcher.start(findTool(QStringLiteral("at-spi-bus-launcher")), {QStringLiteral("--launch-immediately")});
    if (!m_launcher.waitForStarted()) {
        *error = QStringLiteral("at-spi-bus-launcher did not start");
        return false;
    }

    // The daemon's pid makes the name distinct per AccessibilityBus; the session connection takes
    // the same name with -session appended.
    m_connectionName = QStringLiteral("a11y-") + QString::number(m_sessionBus.processId());
    QDBusConnection sessionBus =
        QDBusConnection::connectToBus(m_sessionAddress, m_connectionName + QStringLiteral("-session"));
    if (!sessionBus.isConnected()) {
        *error = sessionBus.lastError().message();
        return false;
    }
    QString address;
    // The launcher's org.a11y.Bus object may answer only some time after the process starts; until
    // then GetAddress fails and is retried every 100 ms within the same deadline.
    while (address.isEmpty() && !deadline.hasExpired()) {
        QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
                           sessionBus);
        const QDBusReply<QString> reply = bus.call(QStringLiteral("GetAddress"));
        if (reply.isValid())
            address = reply.value();
        else
            QThread::msleep(100);
    }
    if (address.isEmpty()) {
        *error = QStringLiteral("the accessibility bus did not come up");
        return false;
    }
    // A named connection, so the destructor can close it by name.
    m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, m_connectionName));
    if (!m_bus->isConnected()) {
        *error = m_bus->lastError().message();
        return false;
    }
    return true;
}

void AccessibilityBus::addTo(QProcessEnvironment &environment) const
{
    // Only the session bus address is handed on, since the accessibility bus is reached through
    // the session bus's org.a11y.Bus, as start does; QT_LINUX_ACCESSIBILITY_ALWAYS_ON makes a Qt
    // program expose itself there.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
}

Accessible AccessibilityBus::read(const QString &service, const QString &path) const
{
    Accessible object;
    object.service = service;
    object.path = path;
    // Three calls per object: Name through the Properties interface, then GetRoleName and
    // GetState; a failed role call leaves role empty.
    object.name = name(object);
    QDBusInterface accessible(service, path, kAccessible, *m_bus);
    object.role = QDBusReply<QString>(accessible.call(QStringLiteral("GetRoleName"))).value();
    const QDBusReply<QList<uint>> states = accessible.call(QStringLiteral("GetState"));
    // GetState returns the state bits as two 32-bit words, low word first: [0x02000000, 0] sets
    // bit 25, Showing; fewer than two words leaves states at 0.
    if (states.isValid() && states.value().size() >= 2)
        object.states = quint64(states.value()[0]) | (quint64(states.value()[1]) << 32);
    return object;
}

QString AccessibilityBus::name(const Accessible &object) const
{
    // Reads the Name property of the Accessible interface; empty when the call fails.
    QDBusInterface properties(object.service, object.path, QStringLiteral("org.freedesktop.DBus.Properties"), *m_bus);
    const QDBusReply<QDBusVariant> name = properties.call(QStringLiteral("Get"), kAccessible, QStringLiteral("Name"));
    return name.isValid() ? name.value().variant().toString() : QString();
}

QList<Accessible> AccessibilityBus::children(const Accessible &parent) const
{
    QList<Accessible> found;
    QDBusInterface accessible(parent.service, parent.path, kAccessible, *m_bus);
    // Each child is read again in full, so n children cost one call plus three per child; a failed
    // call gives an empty list.
    const QDBusReply<QList<ObjectRef>> reply = accessible.call(QStringLiteral("GetChildren"));
    if (reply.isValid())
        for (const ObjectRef &ref : reply.value())
            found << read(ref.service, ref.path.path());
    return found;
}

QList<Accessible> AccessibilityBus::descendants(const Accessible &parent, int depth) const
{
    QList<Accessible> all;
    // Depth counts levels below parent: 1 gives its children, 2 adds grandchildren, each child
    // followed at once by its own subtree; a negative depth never reaches 0 and so walks the whole
    // tree.
    if (depth == 0)
        return all;
    for (const Accessible &child : children(parent)) {
        all << child;
        all << descendants(child, depth - 1);
    }
    return all;
}

std::optional<Accessible> AccessibilityBus::shownWindow(const QString &app, const QString &name) const
{
    // Without a started bus there is nothing to ask.
    if (!m_bus)
        return std::nullopt;
    // Several applications may share a name; the first showing window with that name, in bus order
    // across all of them, is returned.
    for (const Accessible &application : children(read(kRegistry, kRoot))) {
        if (application.name != app)
            continue;
        for (const Accessible &window : children(application))
            if (window.name == name && window.has(AtspiState::Showing))
                return window;
    }
    return std::nullopt;
}

QRect AccessibilityBus::extents(const Accessible &object) const
{
    QDBusInterface component(object.service, object.path, QStringLiteral("org.a11y.atspi.Component"), *m_bus);
    const QDBusReply<QRect> reply = component.call(QStringLiteral("GetExtents"), uint(0)); // screen coordinates
    // An empty QRect when the call fails.
    return reply.isValid() ? reply.value() : QRect();
}

QString AccessibilityBus::text(const Accessible &object) const
{
    QDBusInterface text(object.service, object.path, QStringLiteral("org.a11y.atspi.Text"), *m_bus);
    // Offsets 0 to -1 ask for the text from its start to its end.
    const QDBusReply<QString> reply = text.call(QStringLiteral("GetText"), 0, -1);
    return reply.isValid() ? reply.value() : QString();
}

QList<int> AccessibilityBus::selectedChildren(const Accessible &parent) const
{
    // By each child's state: one call a child, where reading the children
    // whole costs three.
    QList<int> selected;
    QDBusInterface accessible(parent.service, parent.path, kAccessible, *m_bus);
    const QDBusReply<QList<ObjectRef>> children = accessible.call(QStringLiteral("GetChildren"));
    if (!children.isValid())
        return selected;
    const QList<ObjectRef> refs = children.value();
    // Indices follow GetChildren's order; only the low state word is read, since Selected is bit
    // 23 and lies in it.
    for (int i = 0; i < refs.size(); ++i) {
        const ObjectRef &ref = refs[i];
        QDBusInterface child(ref.service, ref.path.path(), kAccessible, *m_bus);
        const QDBusReply<QList<uint>> states = child.call(QStringLiteral("GetState"));
        if (states.isValid() && !states.value().isEmpty() && (states.value()[0] & (1u << int(AtspiState::Selected))))
            selected << i;
    }
    return selected;
}

QString AccessibilityBus::whatIsShown() const
{
    if (!m_bus)
        return QStringLiteral("no accessibility bus");
    QStringList seen;
    // One line per application name, then one per window indented by two spaces, e.g. "  frame
    // 'Form2' showing"; "nothing" when the registry lists no application.
    for (const Accessible &application : children(read(kRegistry, kRoot))) {
        seen << application.name;
        for (const Accessible &window : children(application))
            seen << QStringLiteral("  %1 '%2'%3").arg(window.role, window.name,
                                                      window.has(AtspiState::Showing) ? QStringLiteral(" showing") : QString());
    }
    return seen.isEmpty() ? QStringLiteral("nothing") : seen.join(QLatin1Char('\n'));
}

} // namespace session
