// The plant window agrees with itself, as a user with a screen reader and
// a mouse meets it on a real desktop: the test starts its own Xvfb with
// openbox, a session bus and the accessibility bus (at-spi2-core), runs the
// built program on its demo archive, clicks with the mouse where the bus
// says the controls are, and reads back over the bus the list's highlighted
// line, the Latin name on the sheet and the caption under the page button.
// Every case leaves a grab of the screen in build/desktop-session/.
#include "AccessibilityBus.h"
#include "testsupport/RunningProgram.h"
#include "testsupport/XSession.h"

#include "shell/windows/ShellLayouts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

using session::AccessibilityBus;
using session::Accessible;
using session::AtspiState;
using session::RunningProgram;
using session::XSession;

// A helper's failed check ends the test function that called it.
#define CHECKED(call)                                                                                                  \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

namespace {

// Longer than the program's double-click time (400 ms).
constexpr int kClickGapMs = 600;

const QString kMainMenu = QStringLiteral("Verbenia  ASSOCIAZIONE VERBENIA PER LO STUDIO DELLE PIANTE OFFICINALI");
const QString kPlants = QStringLiteral("Elenco Piante ");
const QString kNoPage = QStringLiteral("Pagina non disponibile");

bool waitFor(const std::function<bool()> &done, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// What the window shows of the plant, as the bus tells it.
struct Shown {
    QList<int> highlighted; // lines of the plant list
    QString latinName;      // in the sheet's box
    QString caption;        // under the page button, as a screen reader says it
};

} // namespace

class PlantWindowAgreesTest : public QObject {
    Q_OBJECT
public:
    PlantWindowAgreesTest(XSession *session, AccessibilityBus *bus, QString startError)
        : m_session(session), m_bus(bus), m_startError(std::move(startError))
    {
    }

private:
    XSession *m_session;
    AccessibilityBus *m_bus;
    QString m_startError;
    std::unique_ptr<RunningProgram> m_program;
    std::optional<Accessible> m_window;
    QList<Accessible> m_controls;
    Accessible m_list, m_latinName, m_pageCaption;
    const QString m_shots = QStringLiteral(VIRENTA_BINARY_DIR "/desktop-session");

    // The program up to its plant window, reached with the mouse from the
    // main menu, and the window's controls the test uses.
    void openPlantWindow()
    {
        m_program = std::make_unique<RunningProgram>(*m_session);
        QProcessEnvironment onTheBus;
        m_bus->addTo(onTheBus);
        QString error;
        QVERIFY2(m_program->start(QStringLiteral(VIRENTA_PROGRAM), &error, onTheBus), qPrintable(error));
        const QString menu = m_program->waitForWindow(kMainMenu, 30000);
        QVERIFY2(!menu.isEmpty(), qPrintable(m_program->captions().join(QLatin1String(" | "))));
        m_session->clickAt(menu, shell::layout::mainMenu().entries[1].rect.center());
        m_session->moveMouseAway();
        QVERIFY2(waitFor([&] { return (m_window = m_bus->shownWindow(QStringLiteral("Virenta"), kPlants)).has_value(); },
                         30000),
                 qPrintable("no plant window on the accessibility bus; on it:\n" + m_bus->whatIsShown()));
        // The controls are the window's children; their objects stay the
        // same while the window lives.
        m_controls = m_bus->children(*m_window);
        m_list = control(QStringLiteral("list"), QStringLiteral("Elenco Piante"));
        m_latinName = control(QStringLiteral("text"), QStringLiteral("Nome latino"));
        const QRect button = m_bus->extents(control(QStringLiteral("push button"), QStringLiteral("Pagina della pianta")));
        for (const Accessible &object : m_controls) {
            const QRect place = m_bus->extents(object);
            if (object.role == QLatin1String("label") && place.top() >= button.bottom()
                && place.top() <= button.bottom() + 12 && place.left() < button.center().x()
                && place.right() > button.center().x())
                m_pageCaption = object; // the label just under the page button
        }
        QVERIFY2(!m_list.path.isEmpty() && !m_latinName.path.isEmpty() && !m_pageCaption.path.isEmpty(),
                 "the plant window shows no list, Latin name or page caption");
    }

    // The window's control of this role and name.
    Accessible control(const QString &role, const QString &name) const
    {
        for (const Accessible &object : m_controls)
            if (object.role == role && object.name == name)
                return object;
        return {};
    }
    QList<Accessible> lines() const { return m_bus->children(m_list); }

    Shown shown() const
    {
        Shown now;
        now.highlighted = m_bus->selectedChildren(m_list);
        now.latinName = m_bus->text(m_latinName);
        now.caption = m_bus->name(m_pageCaption);
        return now;
    }

    // Waits for the sheet to show latinName, then checks that the list and
    // the caption name the same plant.
    void expectPlant(int line, const QString &latinName, const QString &caption)
    {
        Shown now;
        const bool agreed = waitFor([&] {
            now = shown();
            return now.latinName == latinName && now.highlighted == QList<int>{line} && now.caption == caption;
        });
        QCOMPARE(now.latinName, latinName);
        QCOMPARE(now.highlighted, QList<int>{line});
        QCOMPARE(lines().at(line).name, latinName);
        QCOMPARE(now.caption, caption);
        QVERIFY(agreed);
    }

    void clickOn(const Accessible &object)
    {
        const QRect place = m_bus->extents(object);
        QVERIFY2(place.isValid(), qPrintable(object.name));
        // Two clicks on one button closer than the double-click time are a
        // double click, which steps once: the user's clicks are apart.
        QTest::qWait(kClickGapMs);
        m_session->clickOnScreen(place.center());
        m_session->moveMouseAway();
    }

    // Turns the mouse wheel over the list until a line is in view.
    void scrollToLine(int line)
    {
        const QRect list = m_bus->extents(m_list);
        QVERIFY(list.isValid());
        const Accessible target = lines().at(line);
        const bool inView = waitFor([&] {
            const QRect place = m_bus->extents(target);
            if (list.contains(place))
                return true;
            // Wheel up (4) or down (5), fewer notches as the line comes near.
            const QString button = place.top() < list.top() ? QStringLiteral("4") : QStringLiteral("5");
            const int notches = qBound(1, qAbs(place.center().y() - list.center().y()) / 57, 20);
            m_session->run(QStringLiteral("xdotool"),
                           {QStringLiteral("mousemove"), QString::number(list.center().x()),
                            QString::number(list.center().y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                            QString::number(notches), QStringLiteral("--delay"), QStringLiteral("30"), button});
            return false;
        }, 30000);
        QVERIFY2(inView, qPrintable(QStringLiteral("line %1 not scrolled into view").arg(line)));
        m_session->moveMouseAway();
    }

    void shoot(const QString &name) const
    {
        QDir().mkpath(m_shots);
        QString file = name;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        QGuiApplication::primaryScreen()->grabWindow(0).save(m_shots + QLatin1Char('/') + file + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        const QStringList missing = XSession::missingTools() + AccessibilityBus::missingTools();
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("not installed: ") + missing.join(QLatin1String(", "))));
        QVERIFY2(m_startError.isEmpty(), qPrintable(m_startError));
    }

    void cleanup()
    {
        shoot(QStringLiteral("plant-window-agrees-") + QString::fromLatin1(QTest::currentTestFunction()));
        m_program.reset();
        m_window.reset();
        m_controls.clear();
    }

    // A plant without a page chosen in the list, then the next plant and
    // back, then the plant before it: after each, the highlighted line,
    // the sheet and the caption name the same plant.
    void listClickThenNextAndPrevious()
    {
        CHECKED(openPlantWindow());
        const QList<Accessible> all = lines();
        int zea = -1;
        for (int i = 0; i < all.size(); ++i)
            if (all[i].name == QLatin1String("Zea mays"))
                zea = i;
        QVERIFY2(zea > 0 && zea + 1 < all.size(), "the demo archive has no Zea mays between two plants");
        const QString after = all[zea + 1].name, before = all[zea - 1].name;

        CHECKED(scrollToLine(zea));
        CHECKED(clickOn(lines().at(zea)));
        CHECKED(expectPlant(zea, QStringLiteral("Zea mays"), kNoPage));
        CHECKED(clickOn(control(QStringLiteral("push button"), QStringLiteral("Successivo"))));
        CHECKED(expectPlant(zea + 1, after, after));
        CHECKED(clickOn(control(QStringLiteral("push button"), QStringLiteral("Precedente"))));
        CHECKED(expectPlant(zea, QStringLiteral("Zea mays"), kNoPage));
        CHECKED(clickOn(control(QStringLiteral("push button"), QStringLiteral("Precedente"))));
        CHECKED(expectPlant(zea - 1, before, before));
    }

    // The list scrolled to its end and its last plant chosen, a search for
    // all plants: the first plant is on the sheet, highlighted and in view.
    void searchFromTheEndOfTheList()
    {
        CHECKED(openPlantWindow());
        const QList<Accessible> all = lines();
        QVERIFY(all.size() > 20);
        const int last = int(all.size()) - 1;
        CHECKED(scrollToLine(last));
        CHECKED(clickOn(lines().at(last)));
        CHECKED(expectPlant(last, all[last].name, all[last].name));
        const QRect list = m_bus->extents(m_list);
        QVERIFY(!list.contains(m_bus->extents(lines().at(0))));

        CHECKED(clickOn(control(QStringLiteral("push button"), QStringLiteral("Ricerca")))); // the painted button
        Accessible panel;
        for (const Accessible &object : m_controls)
            if (object.name == QLatin1String("Ricerca delle piante"))
                panel = object;
        QVERIFY(waitFor([&] { return m_bus->read(panel.service, panel.path).has(AtspiState::Showing); }));
        Accessible run;
        for (const Accessible &object : m_bus->children(panel))
            if (object.role == QLatin1String("push button") && object.name == QLatin1String("Ricerca"))
                run = object;
        QVERIFY2(!run.path.isEmpty(), "the search panel has no Ricerca button");
        CHECKED(clickOn(run));

        CHECKED(expectPlant(0, all[0].name, all[0].name));
        QVERIFY2(list.contains(m_bus->extents(lines().at(0))), "the first plant is out of view");
    }
};

int main(int argc, char **argv)
{
    // The desktop first: the test's own connection (for grabbing the
    // screen) goes to its display. The buses need the application.
    XSession session;
    QString error;
    const bool ready = XSession::missingTools().isEmpty() && AccessibilityBus::missingTools().isEmpty()
                       && session.start(&error);
    if (ready) {
        qputenv("DISPLAY", session.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    AccessibilityBus bus;
    if (ready)
        bus.start(session, &error);
    PlantWindowAgreesTest test(&session, &bus, error);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plant_window_agrees.moc"
