// The program as a screen reader meets it on the accessibility bus: the
// test starts its own X server (Xvfb), session bus and accessibility bus
// (at-spi2-core), runs the built program there, and talks AT-SPI over
// D-Bus as a screen reader does. It finds the main menu's painted buttons,
// presses "Consultazione delle piante" through its action, and reads the
// plant names from the plant window's list. Skipped only when Xvfb,
// dbus-daemon or at-spi2-core are not installed.
#include "testsupport/VirtualDisplay.h"
#include "platform/jet/DataSource.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

// One accessible object on the bus: the connection that serves it and its path.
struct AtspiRef {
    // The bus name of the connection that serves the object.
    QString service;
    QDBusObjectPath path;
};
// Declared, and registered in initTestCase, so that QDBusReply can unpack references; the
// operators below give the wire form as a struct of a string and an object path.
Q_DECLARE_METATYPE(AtspiRef)
Q_DECLARE_METATYPE(QList<AtspiRef>)

QDBusArgument &operator<<(QDBusArgument &arg, const AtspiRef &ref)
{
    // The fields must be streamed in the order AT-SPI sends them: bus name first, then path.
    arg.beginStructure();
    arg << ref.service << ref.path;
    arg.endStructure();
    return arg;
}
const QDBusArgument &operator>>(const QDBusArgument &arg, AtspiRef &ref)
{
    arg.beginStructure();
    arg >> ref.service >> ref.path;
    arg.endStructure();
    return arg;
}

// An action as AT-SPI lists it: name, description, key binding.
struct AtspiAction {
    // Streamed below as a struct of three strings, in this order.
    QString name, description, keyBinding;
};
Q_DECLARE_METATYPE(AtspiAction)
Q_DECLARE_METATYPE(QList<AtspiAction>)

QDBusArgument &operator<<(QDBusArgument &arg, const AtspiAction &a)
{
    arg.beginStructure();
    arg << a.name << a.description << a.keyBinding;
    arg.endStructure();
    return arg;
}
const QDBusArgument &operator>>(const QDBusArgument &arg, AtspiAction &a)
{
    arg.beginStructure();
    arg >> a.name >> a.description >> a.keyBinding;
    arg.endStructure();
    return arg;
}

namespace {

// The AT-SPI interface names that the calls below address.
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");

// AT-SPI state bits (AtspiStateType).
enum AtspiState { Enabled = 8, Focusable = 11, Sensitive = 24, Showing = 25 };

// A node of the accessible tree as the test read it.
struct Node {
    AtspiRef ref;
    QString name;
    QString role;
    // The 64-bit state set: bit n is set when state n holds.
    quint64 states = 0;
    // For example, has(Showing) tests bit 25, which lies in the low 32-bit word of the set.
    bool has(AtspiState s) const { return states & (quint64(1) << s); }
};

QString findTool(const QString &name)
{
    // PATH is searched first; the launcher is often installed outside PATH, so the listed library
    // directories are tried next.
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/libexec"),
                                                      QStringLiteral("/usr/lib/at-spi2-core"),
                                                      QStringLiteral("/usr/libexec/at-spi2-core")});
    return found;
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    // done is polled every 100 ms; qWait keeps events flowing meanwhile, so D-Bus replies and
    // child output are handled. The result is false once ms has passed.
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(100);
    }
    return true;
}

// Reads one line a starting tool prints (a display number, a bus address).
QString firstLine(QProcess &p, int ms)
{
    QElapsedTimer t;
    t.start();
    // Waits until a whole line is ready or ms has passed; on timeout, readLine yields an empty
    // string, which callers check for.
    while (!p.canReadLine() && t.elapsed() < ms)
        p.waitForReadyRead(100);
    return QString::fromLocal8Bit(p.readLine()).trimmed();
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    // Started in initTestCase and stopped in the reverse order in cleanupTestCase.
    QProcess m_xvfb, m_sessionBus, m_a11yLauncher, m_program;
    QString m_display, m_sessionAddress;
    // Held by pointer because the connection can only be made once the accessibility bus address
    // is known; it is reset before the named connection is dropped.
    std::unique_ptr<QDBusConnection> m_a11y;

    // Every child gets the virtual display and the private session bus, with its config, data and
    // runtime directories under the temporary home, so the host's settings and buses are not used.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        // QT_QPA_PLATFORM is dropped so that the test's own platform is not inherited, and
        // AT_SPI_BUS_ADDRESS is dropped so that the accessibility bus is found through the private
        // session bus.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        return env;
    }

    QDBusInterface object(const AtspiRef &ref, const QString &interface) const
    {
        return QDBusInterface(ref.service, ref.path.path(), interface, *m_a11y);
    }

    QVariant property(const AtspiRef &ref, const QString &interface, const QString &name) const
    {
        QDBusInterface props(ref.service, ref.path.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                             *m_a11y);
        // Properties.Get wraps the value in a QDBusVariant; a failed call gives a null QVariant,
        // so the name then reads as empty.
        QDBusReply<QDBusVariant> reply = props.call(QStringLiteral("Get"), interface, name);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }

    Node read(const AtspiRef &ref) const
    {
        Node node;
        node.ref = ref;
        node.name = property(ref, kAccessible, QStringLiteral("Name")).toString();
        QDBusInterface acc = object(ref, kAccessible);
        node.role = QDBusReply<QString>(acc.call(QStringLiteral("GetRoleName"))).value();
        // GetState returns the state set as two 32-bit words, low word first.
        const QDBusReply<QList<uint>> states = acc.call(QStringLiteral("GetState"));
        if (states.isValid() && states.value().size() >= 2)
            node.states = quint64(states.value()[0]) | (quint64(states.value()[1]) << 32);
        return node;
    }

    QList<AtspiRef> children(const AtspiRef &ref) const
    {
        QDBusInterface acc = object(ref, kAccessible);
        const QDBusReply<QList<AtspiRef>> reply = acc.call(QStringLiteral("GetChildren"));
        return reply.isValid() ? reply.value() : QList<AtspiRef>();
    }

    // Every node under ref, depth first, as far as depth levels.
    QList<Node> descendants(const AtspiRef &ref, int depth) const
    {
        QList<Node> all;
        // depth counts the levels below ref: 1 gives the children only, and 3 reaches the
        // great-grandchildren.
        if (depth == 0)
            return all;
        for (const AtspiRef &child : children(ref)) {
            // Each node is followed at once by its own descendants, giving depth-first pre-order.
            all << read(child);
            all << descendants(child, depth - 1);
        }
        return all;
    }

    // The program's application object under the registry's desktop.
    std::optional<AtspiRef> application() const
    {
        // The registry's root object is the desktop, whose children are the registered
        // applications.
        const AtspiRef desktop{QStringLiteral("org.a11y.atspi.Registry"),
                               QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
        for (const AtspiRef &app : children(desktop))
            if (read(app).name == QLatin1String("Virenta"))
                return app;
        return std::nullopt;
    }

    // The shown window (frame) of the program named name.
    std::optional<Node> shownWindow(const QString &name) const
    {
        const auto app = application();
        if (!app)
            return std::nullopt;
        // Only the application's direct children, its top-level windows, are searched; a window
        // that is registered but not showing is skipped.
        for (const AtspiRef &ref : children(*app)) {
            const Node window = read(ref);
            if (window.name == name && window.has(Showing))
                return window;
        }
        return std::nullopt;
    }

    // For a failure's message: the applications and their windows.
    QString whatIsShown() const
    {
        const AtspiRef desktop{QStringLiteral("org.a11y.atspi.Registry"),
                               QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
        QStringList seen;
        for (const AtspiRef &app : children(desktop)) {
            seen << read(app).name + " (" + app.service + ")";
            for (const AtspiRef &w : children(app)) {
                const Node n = read(w);
                seen << "  " + n.role + " '" + n.name + "'" + (n.has(Showing) ? " showing" : "");
            }
        }
        // When the program has already ended, its exit code joins the failure message, so a crash
        // shows there.
        if (m_program.state() == QProcess::NotRunning)
            seen << QStringLiteral("(the program has ended, exit code %1)").arg(m_program.exitCode());
        return seen.isEmpty() ? QStringLiteral("nothing") : seen.join(QLatin1Char('\n'));
    }

    void stop(QProcess &p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        // terminate asks the process to end; when it has not ended after 3 s, it is killed and
        // waited for once more.
        p.terminate();
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished(3000);
        }
    }

private slots:
    void initTestCase()
    {
        // The types must be registered before any call whose reply carries them, or the replies
        // cannot be unpacked.
        qDBusRegisterMetaType<AtspiRef>();
        qDBusRegisterMetaType<QList<AtspiRef>>();
        qDBusRegisterMetaType<AtspiAction>();
        qDBusRegisterMetaType<QList<AtspiAction>>();

        const QString xvfb = findTool(QStringLiteral("Xvfb"));
        const QString dbus = findTool(QStringLiteral("dbus-daemon"));
        const QString launcher = findTool(QStringLiteral("at-spi-bus-launcher"));
        // QSKIP in initTestCase skips every test in the class.
        if (xvfb.isEmpty() || dbus.isEmpty() || launcher.isEmpty())
            QSKIP("Xvfb, dbus-daemon and at-spi-bus-launcher (at-spi2-core) are needed");
        QVERIFY(m_home.isValid());

        QString error;
        // An empty display name means the virtual display did not start, and error then carries
        // the reason.
        m_display = testing::startVirtualDisplay(m_xvfb, QSize(1024, 768), &error);
        QVERIFY2(!m_display.isEmpty(), qPrintable(error));

        // With --nofork the bus stays this child process, so stop can end it; --print-address=1
        // writes its address to standard output, which firstLine reads.
        m_sessionBus.start(dbus, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                  QStringLiteral("--print-address=1")});
        QVERIFY2(m_sessionBus.waitForStarted(), "dbus-daemon did not start");
        m_sessionAddress = firstLine(m_sessionBus, 15000);
        QVERIFY2(!m_sessionAddress.isEmpty(), "the session bus told no address");

        m_a11yLauncher.setProcessEnvironment(environment());
        // The launcher gets the same environment, so it registers on the private session bus;
        // --launch-immediately starts the accessibility bus at once.
        m_a11yLauncher.start(launcher, {QStringLiteral("--launch-immediately")});
        QVERIFY2(m_a11yLauncher.waitForStarted(), "at-spi-bus-launcher did not start");

        QDBusConnection session = QDBusConnection::connectToBus(m_sessionAddress, QStringLiteral("session"));
        QVERIFY2(session.isConnected(), qPrintable(session.lastError().message()));
        QString a11yAddress;
        // The launcher may not have claimed its name yet, so GetAddress is retried for up to 15 s
        // until it returns an address.
        QVERIFY2(waitFor([&] {
                     QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                        QStringLiteral("org.a11y.Bus"), session);
                     const QDBusReply<QString> reply = bus.call(QStringLiteral("GetAddress"));
                     a11yAddress = reply.isValid() ? reply.value() : QString();
                     return !a11yAddress.isEmpty();
                 }, 15000),
                 "the accessibility bus did not come up");
        // The connection is named a11y, and cleanupTestCase disconnects it by that name.
        m_a11y = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(a11yAddress, QStringLiteral("a11y")));
        QVERIFY2(m_a11y->isConnected(), qPrintable(m_a11y->lastError().message()));

        // The program as built, on its demo content, as a screen reader's
        // user starts it.
        QProcessEnvironment env = environment();
        // The program runs on xcb against the virtual display. QT_LINUX_ACCESSIBILITY_ALWAYS_ON
        // makes Qt publish its accessible tree without any desktop setting asking for it.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        m_program.setProcessEnvironment(env);
        // The program's stderr is forwarded into the test's output, so its warnings show next to a
        // failure.
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The program directory and content directory are macros given by the build.
        m_program.start(QStringLiteral(VIRENTA_PROGRAM_DIR) + QStringLiteral("/virenta"),
                        {QStringLiteral("--content-dir"), QStringLiteral(VIRENTA_CONTENT_DIR)});
        QVERIFY2(m_program.waitForStarted(), "the program did not start");
    }

    void cleanupTestCase()
    {
        // Teardown runs in the reverse order of start: the program, then the D-Bus connections,
        // the launcher, the session bus and the display.
        stop(m_program);
        m_a11y.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("a11y"));
        QDBusConnection::disconnectFromBus(QStringLiteral("session"));
        stop(m_a11yLauncher);
        stop(m_sessionBus);
        stop(m_xvfb);
    }

    void mainMenuButtonsAndConsultation()
    {
        // The splash hands over to the main menu after 4.5 s.
        std::optional<Node> menu;
        // Polled for up to 30 s, which covers startup and the 4.5 s handover; if several showing
        // windows match the prefix, the last one read wins.
        QVERIFY2(waitFor([&] {
                     const auto app = application();
                     if (!app)
                         return false;
                     for (const AtspiRef &ref : children(*app)) {
                         const Node w = read(ref);
                         if (w.has(Showing) && w.name.startsWith(QLatin1String("Verbenia")))
                             menu = w;
                     }
                     return menu.has_value();
                 }, 30000),
                 qPrintable("no main menu on the accessibility bus; on it: " + whatIsShown()));
        QCOMPARE(menu->role, QStringLiteral("frame"));

        QMap<QString, Node> buttons;
        // Three levels below the frame are searched. Buttons are keyed by name, so a repeated name
        // keeps the last button read.
        for (const Node &n : descendants(menu->ref, 3))
            if (n.role == QLatin1String("push button"))
                buttons.insert(n.name, n);
        for (const char *name : {"Consultazione delle piante", "Ringraziamenti", "Bibliografia",
                                 "Requisiti hardware", "L'associazione", "Uscita", "Autori del programma"}) {
            QVERIFY2(buttons.contains(QString::fromUtf8(name)),
                     qPrintable(QStringLiteral("no button ") + name + ": " + buttons.keys().join(", ")));
            const Node &b = buttons[QString::fromUtf8(name)];
            // A screen reader offers only buttons that are focusable, enabled and sensitive.
            QVERIFY2(b.has(Focusable) && b.has(Enabled) && b.has(Sensitive), name);
        }

        // Press "Consultazione" through its action, as a screen reader does.
        const Node consult = buttons[QStringLiteral("Consultazione delle piante")];
        QDBusInterface actions = object(consult.ref, kAction);
        const QDBusReply<QList<AtspiAction>> list = actions.call(QStringLiteral("GetActions"));
        QVERIFY2(list.isValid(), qPrintable(list.error().message()));
        int press = -1;
        // The press action is matched by name, ignoring case; when several actions match, the last
        // index is used.
        for (int i = 0; i < list.value().size(); ++i)
            if (list.value()[i].name.compare(QLatin1String("press"), Qt::CaseInsensitive) == 0)
                press = i;
        QVERIFY2(press >= 0, "the button offers no press action");
        // DoAction takes the index found above and answers true when the action ran.
        const QDBusReply<bool> done = actions.call(QStringLiteral("DoAction"), press);
        QVERIFY2(done.isValid() && done.value(), "the press action failed");

        // The plant window, its list exposing the plant names.
        std::optional<Node> plants;
        // The window name is compared exactly, including its trailing blank.
        QVERIFY2(waitFor([&] { return (plants = shownWindow(QStringLiteral("Elenco Piante "))).has_value(); }, 30000),
                 "the plant window did not show on the accessibility bus");
        // Opening the plant window must have hidden the main menu.
        QVERIFY(!shownWindow(menu->name).has_value());
        std::optional<Node> list1;
        // The list is searched two levels down, by its role and accessible name.
        for (const Node &n : descendants(plants->ref, 2))
            if (n.role == QLatin1String("list") && n.name == QLatin1String("Elenco Piante"))
                list1 = n;
        QVERIFY2(list1.has_value(), "the plant window shows no plant list");
        QStringList shown;
        for (const AtspiRef &item : children(list1->ref))
            shown << read(item).name;

        // The names the demo archive holds, in its order.
        jet::DataSource source;
        // The expected names are read straight from the demo archive, ordered as the query orders
        // them, and the window's list must match them item for item.
        source.DatabaseName = QStringLiteral(VIRENTA_CONTENT_DIR) + QStringLiteral("/Fogliopriprova.mdb");
        source.Connect = QStringLiteral(";PWD=tulipero");
        source.RecordSource = QStringLiteral("select * from foglioprincipale order by NomeLatino");
        QVERIFY2(source.open(), qPrintable(source.lastError()));
        QStringList expected;
        const jet::Recordset &rs = source.recordset();
        for (int row = 0; row < rs.RecordCount(); ++row)
            expected << rs.value(row, QStringLiteral("Nomelatino")).value_or(QString());
        // An empty archive would make an empty list pass, so at least one name is required.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(ScreenReaderTest)
#include "tst_screen_reader.moc"
