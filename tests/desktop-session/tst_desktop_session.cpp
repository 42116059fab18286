// The real program on a desktop with a window manager (Xvfb and openbox,
// started by the test on a free display and ended with it), used as a user
// uses it through the X tools: the windows' captions, frames and places,
// the window manager's close requests, the plant kept across a switch to
// another application, one click per window in the information chain.
// Every case leaves a grab of the screen in build/desktop-session/.
#include "RunningProgram.h"
#include "XSession.h"

#include "archive/plantwindow/PlantWindowLayout.h"
#include "shell/windows/ShellLayouts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <memory>

using session::RunningProgram;
using session::XSession;

namespace {

const QString kMainMenu = QStringLiteral("Verbenia  ASSOCIAZIONE VERBENIA PER LO STUDIO DELLE PIANTE OFFICINALI");
const QString kPlants = QStringLiteral("Elenco Piante ");
// A window without a caption: the window system names it after the program.
const QString kNoCaption = QStringLiteral("Virenta");

// A click of the user's: on the window with this caption, at this point of
// its client area.
struct Click {
    QString window;
    QPoint at;
};
using Way = QList<Click>;

QPoint centreOf(const shell::HotSpotPlace &place) { return place.rect.center(); }

// The ways from the main menu to the windows, over the painted buttons.
Way toForm2() { return {{kMainMenu, centreOf(shell::layout::mainMenu().entries[4])}}; }
Way toPlants() { return {{kMainMenu, centreOf(shell::layout::mainMenu().entries[1])}}; }
Way toPresentation() { return toForm2() << Click{QStringLiteral("Form2"), centreOf(shell::layout::associationMenu().entries[0])}; }
Way toCurriculum() { return toForm2() << Click{QStringLiteral("Form2"), centreOf(shell::layout::associationMenu().entries[1])}; }
Way toElementViewer() { return toPlants() << Click{kPlants, centreOf(archive::plantWindowLayout().elementButtons[0])}; }

// A point of an information window's bare surface (outside its text).
const QPoint kInformationSurface(20, 580);

} // namespace

Q_DECLARE_METATYPE(Click)
Q_DECLARE_METATYPE(Way)

class DesktopSessionTest : public QObject {
    Q_OBJECT
public:
    explicit DesktopSessionTest(XSession *session, QString startError)
        : m_session(session), m_startError(std::move(startError))
    {
    }

private:
    XSession *m_session;
    QString m_startError;
    std::unique_ptr<RunningProgram> m_program;
    const QString m_shots = QStringLiteral(VIRENTA_BINARY_DIR "/desktop-session");

    // Starts the program and waits for the main menu after the splash.
    void startProgram(bool waitForMainMenu = true)
    {
        m_program.reset();
        m_program = std::make_unique<RunningProgram>(*m_session);
        QString error;
        QVERIFY2(m_program->start(QStringLiteral(VIRENTA_PROGRAM), &error), qPrintable(error));
        if (waitForMainMenu)
            QVERIFY2(m_program->waitForCaptions({kMainMenu}, 30000),
                     qPrintable(m_program->captions().join(QLatin1String(" | "))));
    }

    QString windowId(const QString &caption)
    {
        const QString id = m_program->waitForWindow(caption);
        if (id.isEmpty())
            qWarning("no window \"%s\" among: %s", qPrintable(caption),
                     qPrintable(m_program->captions().join(QLatin1String(" | "))));
        return id;
    }

    void follow(const Way &way)
    {
        for (const Click &click : way) {
            const QString id = windowId(click.window);
            QVERIFY2(!id.isEmpty(), qPrintable(click.window));
            m_session->clickAt(id, click.at);
        }
        m_session->moveMouseAway();
    }

    // The client area of a window as the screen shows it.
    QImage grabClient(const QString &id) const
    {
        const QRect client = m_session->clientGeometry(id);
        QThread::msleep(300); // the last repaint is on screen
        return QGuiApplication::primaryScreen()->grabWindow(0, client.x(), client.y(), client.width(),
                                                            client.height()).toImage();
    }

    void shoot(const QString &name) const
    {
        QDir().mkpath(m_shots);
        QString file = name;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        QGuiApplication::primaryScreen()->grabWindow(0).save(m_shots + QLatin1Char('/') + file + QStringLiteral(".png"));
    }

    // The close box at the right end of the window's title bar.
    QPoint closeBox(const QString &id) const
    {
        const QRect client = m_session->clientGeometry(id);
        const QMargins frame = m_session->frameExtents(id);
        return QPoint(client.right() + frame.right() - 9, client.top() - frame.top() / 2);
    }

private slots:
    void initTestCase()
    {
        const QStringList missing = XSession::missingTools();
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("not installed: ") + missing.join(QLatin1String(", "))));
        QVERIFY2(m_startError.isEmpty(), qPrintable(m_startError));
    }

    void cleanup()
    {
        shoot(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-')
              + QString::fromLatin1(QTest::currentDataTag()));
        m_program.reset();
    }

    void splashCentredAndUndecorated()
    {
        startProgram(false);
        const QString splash = windowId(kNoCaption);
        QVERIFY(!splash.isEmpty());
        const QRect client = m_session->clientGeometry(splash);
        const QSize screen = m_session->screenSize();
        QCOMPARE(client.size(), QSize(800, 600));
        QCOMPARE(m_session->frameExtents(splash), QMargins(0, 0, 0, 0));
        QVERIFY(qAbs(client.center().x() - (screen.width() - 1) / 2) <= 1);
        QVERIFY(qAbs(client.center().y() - (screen.height() - 1) / 2) <= 1);
        QVERIFY(m_program->waitForCaptions({kMainMenu}, 30000));
    }

    void windowsAsShown_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<bool>("centred");
        const auto &menu = shell::layout::mainMenu();
        QTest::newRow("main menu") << Way{} << kMainMenu << false << true;
        QTest::newRow("association's menu") << toForm2() << "Form2" << false << true;
        QTest::newRow("plant window") << toPlants() << kPlants << true << true;
        QTest::newRow("hardware requirements")
            << Way{{kMainMenu, centreOf(menu.entries[3])}} << "Requisiti Hardware" << true << true;
        QTest::newRow("thanks") << Way{{kMainMenu, centreOf(menu.entries[0])}} << kNoCaption << false << true;
        QTest::newRow("credits") << Way{{kMainMenu, centreOf(menu.creditsLogo)}} << "Form Sviluppo" << false << true;
        QTest::newRow("bibliography") << Way{{kMainMenu, centreOf(menu.entries[2])}} << "Bibbliografia" << false << true;
        QTest::newRow("presentation") << toPresentation() << kNoCaption << false << false;
        QTest::newRow("curriculum") << toCurriculum() << "Form1" << false << false;
        QTest::newRow("element viewer") << toElementViewer() << "Form1" << false << false;
    }
    void windowsAsShown()
    {
        QFETCH(Way, way);
        QFETCH(QString, caption);
        QFETCH(bool, framed);
        QFETCH(bool, centred);
        startProgram();
        follow(way);
        const QString id = windowId(caption);
        QVERIFY2(!id.isEmpty(), qPrintable(caption));
        QCOMPARE(m_session->caption(id), caption); // exactly, nothing appended
        const QMargins frame = m_session->frameExtents(id);
        if (framed) {
            QVERIFY2(frame.top() > 0, "no title bar");
        } else {
            QCOMPARE(frame, QMargins(0, 0, 0, 0)); // borderless: no frame at all
        }
        const QRect client = m_session->clientGeometry(id);
        QVERIFY(client.top() - frame.top() >= 0); // the title bar on the screen
        if (centred) {
            const QSize screen = m_session->screenSize();
            const QPoint off = client.center() - QPoint((screen.width() - 1) / 2, (screen.height() - 1) / 2);
            QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                     qPrintable(QStringLiteral("%1 px, %2 px off the centre").arg(off.x()).arg(off.y())));
        }
    }

    void closeRequests_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::addColumn<bool>("programEnds");
        const QString box = QStringLiteral("close box"), altF4 = QStringLiteral("Alt+F4"),
                      taskBar = QStringLiteral("_NET_CLOSE_WINDOW");
        QTest::newRow("plant window, close box") << toPlants() << kPlants << box << QStringList{kMainMenu} << false;
        QTest::newRow("plant window, Alt+F4") << toPlants() << kPlants << altF4 << QStringList{kMainMenu} << false;
        QTest::newRow("association's menu, Alt+F4") << toForm2() << "Form2" << altF4 << QStringList{kMainMenu} << false;
        QTest::newRow("association's menu, task bar")
            << toForm2() << "Form2" << taskBar << QStringList{kMainMenu} << false;
        QTest::newRow("information window, Alt+F4")
            << toPresentation() << kNoCaption << altF4 << QStringList{kMainMenu, "Form2"} << false;
        QTest::newRow("information window, task bar")
            << toCurriculum() << "Form1" << taskBar << QStringList{kMainMenu, "Form2"} << false;
        QTest::newRow("element viewer, Alt+F4") << toElementViewer() << "Form1" << altF4 << QStringList{kPlants} << false;
        QTest::newRow("hardware requirements, close box")
            << Way{{kMainMenu, centreOf(shell::layout::mainMenu().entries[3])}} << "Requisiti Hardware" << box
            << QStringList{kMainMenu} << false;
        QTest::newRow("main menu, Alt+F4") << Way{} << kMainMenu << altF4 << QStringList{} << true;
        QTest::newRow("main menu, task bar") << Way{} << kMainMenu << taskBar << QStringList{} << true;
    }
    void closeRequests()
    {
        QFETCH(Way, way);
        QFETCH(QString, closed);
        QFETCH(QString, how);
        QFETCH(QStringList, shownAfter);
        QFETCH(bool, programEnds);
        startProgram();
        follow(way);
        const QString id = windowId(closed);
        QVERIFY2(!id.isEmpty(), qPrintable(closed));
        if (how == QLatin1String("close box")) {
            m_session->clickOnScreen(closeBox(id));
        } else if (how == QLatin1String("Alt+F4")) {
            m_session->activate(id);
            m_session->key(QStringLiteral("alt+F4"));
        } else {
            m_session->requestClose(id);
        }
        if (programEnds) {
            QCOMPARE(m_program->waitForEnd(15000), 0);
            return;
        }
        // Never a running program without a window: what the window's
        // own way out shows is on screen.
        QVERIFY2(m_program->waitForCaptions(shownAfter),
                 qPrintable(m_program->captions().join(QLatin1String(" | "))));
        QVERIFY(m_program->isRunning());
    }

    void plantKeptAcrossApplicationSwitch_data()
    {
        QTest::addColumn<bool>("byPageButton");
        QTest::newRow("another application") << false;
        QTest::newRow("the browser the page button opens") << true;
    }
    void plantKeptAcrossApplicationSwitch()
    {
        QFETCH(bool, byPageButton);
        startProgram();
        follow(toPlants());
        const QString plants = windowId(kPlants);
        QVERIFY(!plants.isEmpty());
        m_session->activate(plants);
        const QImage firstPlant = grabClient(plants);
        // A click on the fifth plant of the list (its lines are 19 pixels
        // high in the list's 12-point font).
        const QRect list = archive::plantWindowLayout().plantList;
        m_session->clickAt(plants, QPoint(list.left() + 60, list.top() + 2 + 4 * 19 + 9));
        m_session->moveMouseAway();
        const QImage fifthPlant = grabClient(plants);
        QVERIFY2(fifthPlant != firstPlant, "the fifth plant was not chosen");

        // Away to another program, which takes the focus.
        QProcess other;
        if (byPageButton) {
            m_session->clickAt(plants, archive::plantWindowLayout().pageButton.center());
            m_session->moveMouseAway();
            QVERIFY(QTest::qWaitFor([&] { return m_program->pagesOpened().size() == 1; }, 15000));
        } else {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), m_session->display());
            other.setProcessEnvironment(env);
            other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("+10+10"),
                                                     QStringLiteral("Un altro programma")});
        }
        QVERIFY2(QTest::qWaitFor([&] {
                     const QString active = m_session->activeWindow();
                     return !active.isEmpty() && !session::sameWindow(active, plants);
                 }, 15000),
                 "the other program did not take the focus");
        QTest::qWait(500);
        // And back, as the task bar or Alt+Tab bring a window back.
        m_session->activate(plants);
        QVERIFY(QTest::qWaitFor([&] { return session::sameWindow(m_session->activeWindow(), plants); }, 15000));
        const QImage back = grabClient(plants);
        back.save(m_shots + QStringLiteral("/plant-back.png"));
        QVERIFY2(back == fifthPlant, "the sheet changed on the way back");
        other.kill();
        other.waitForFinished(5000);
    }

    void oneClickPerInformationWindow()
    {
        startProgram();
        follow(toPresentation());
        QString current = windowId(kNoCaption);
        QVERIFY(!current.isEmpty());
        // The window of the chain that takes the place of the one before.
        auto next = [&] {
            QString found;
            (void)QTest::qWaitFor([&] {
                const QList<session::ShownWindow> shown = m_program->windows();
                for (const session::ShownWindow &w : shown)
                    if (shown.size() == 2 && w.caption != kMainMenu && !session::sameWindow(w.id, current))
                        found = w.id;
                return !found.isEmpty();
            }, 15000);
            return found;
        };
        // A double click on the presentation goes one window on, to the
        // curriculum; then one click per window: the activities, the
        // membership and the association's menu again.
        m_session->clickAt(current, kInformationSurface, 2);
        m_session->moveMouseAway();
        const QStringList captions{QStringLiteral("Form1"), QStringLiteral("Form1"), QStringLiteral("Form1"),
                                   QStringLiteral("Form2")};
        for (int i = 0; i < captions.size(); ++i) {
            current = next();
            QVERIFY2(!current.isEmpty(), qPrintable(m_program->captions().join(QLatin1String(" | "))));
            QCOMPARE(m_session->caption(current), captions[i]);
            if (i + 1 < captions.size())
                m_session->clickAt(current, kInformationSurface);
        }
        m_session->moveMouseAway();
        QVERIFY(m_program->waitForCaptions({kMainMenu, QStringLiteral("Form2")}));
    }
};

int main(int argc, char **argv)
{
    // The desktop first: the test's own connection (for grabbing the
    // screen) goes to it.
    XSession session;
    QString error;
    const bool ready = XSession::missingTools().isEmpty() && session.start(&error);
    if (ready) {
        qputenv("DISPLAY", session.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    DesktopSessionTest test(&session, error);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_session.moc"
