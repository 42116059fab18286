// The window registry: single instances and the meanings of show, hide,
// close and end, with the load, activate and unload steps they run.
#include "FakeServices.h"
#include "ShellTestSupport.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/PictureWindow.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>

using namespace shell;
using namespace shelltest;

namespace {

// Three windows of the program, each served here by a probe.
constexpr WindowId A = WindowId::PresentationWindow;
// A, B and C are real window ids whose factories this test replaces with probes.
constexpr WindowId B = WindowId::CurriculumWindow;
constexpr WindowId C = WindowId::ActivitiesWindow;

// Counts each hook call and each destruction. The tests look them up by windowName(id), so each
// probe's object name must be that name.
struct Counts {
    int loads = 0, activations = 0, unloads = 0, destroyed = 0;
};
// Global so a count outlives its probe's deletion. init clears it before every test.
QHash<QString, Counts> counts;

// A picture window with an empty picture whose hooks only count their calls. All three ids are
// served by this class.
class Probe : public PictureWindow {
    Q_OBJECT
public:
    explicit Probe(WindowId id) : PictureWindow(id, QString()) {}
    // Counting in the destructor shows when the deferred deletion actually runs, which is only
    // after settle().
    ~Probe() override { ++counts[objectName()].destroyed; }
    void load() override { ++counts[objectName()].loads; }
    void activated() override { ++counts[objectName()].activations; }
    void unloaded() override { ++counts[objectName()].unloads; }
    // Runs on a surface click and is used by handlerClosingItsOwnWindowIsSafe: it shows B, then
    // closes its own window while still inside its own event handler.
    void surfaceClicked() override
    {
        // A handler that closes its own window and shows another.
        Windows::instance().show(B);
        Windows::instance().close(id());
        state = 1; // still safe to touch: destruction is deferred
    }
    int state = 0;
};

} // namespace

class RegistryTest : public QObject {
    Q_OBJECT
    fixtures::FakeServices m_services;

private slots:
    // Registration happens once for the whole test case, and every show of A, B or C then builds a
    // Probe.
    void initTestCase()
    {
        for (WindowId id : {A, B, C})
            Windows::instance().registerWindow(id, [id] { return new Probe(id); });
    }
    void init()
    {
        counts.clear();
        m_services.clear();
    }
    void cleanup()
    {
        // Every window is destroyed and deferred deletions are run before the next test, so one
        // test's destroyed counts never reach the next.
        Windows::instance().destroyAll();
        settle();
    }

    void showCreatesLoadsAndActivatesOnce()
    {
        Windows &w = Windows::instance();
        QVERIFY(!w.exists(A));
        w.show(A);
        QVERIFY(w.exists(A));
        QVERIFY(w.get(A)->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), w.get(A));
        QCOMPARE(counts[windowName(A)].loads, 1);
        QTRY_COMPARE(counts[windowName(A)].activations, 1);

        QWidget *first = w.get(A);
        // A window that is already visible and active is neither rebuilt nor loaded or activated
        // again.
        w.show(A); // already visible and active: nothing new
        QCoreApplication::processEvents();
        QCOMPARE(w.get(A), first);
        QCOMPARE(counts[windowName(A)].loads, 1);
        QCOMPARE(counts[windowName(A)].activations, 1);
    }

    void everyActivationRunsTheActivateStep()
    {
        Windows &w = Windows::instance();
        w.show(A);
        QTRY_COMPARE(counts[windowName(A)].activations, 1);
        w.show(B);
        QTRY_COMPARE(QApplication::activeWindow(), w.get(B));
        // Showing a visible but inactive window activates it again and runs the activate step
        // without a new load.
        w.show(A); // visible but not active: brought back and activated
        QTRY_COMPARE(QApplication::activeWindow(), w.get(A));
        QTRY_COMPARE(counts[windowName(A)].activations, 2);
        QCOMPARE(counts[windowName(A)].loads, 1);
        w.hide(A);
        QTest::qWait(20); // the user's next click comes later
        w.show(A);
        QTRY_COMPARE(counts[windowName(A)].activations, 3);
        QTest::qWait(50);
        QCOMPARE(counts[windowName(A)].activations, 3); // once per activation, never twice
    }

    void onlyAnotherWindowOfTheProgramLeavesAWindow()
    {
        // The focus going to another application (the browser the page
        // button starts, a switch of application) and coming back is no
        // activation; another window of the program in between is.
        Windows &w = Windows::instance();
        w.show(A);
        QTRY_COMPARE(counts[windowName(A)].activations, 1);
        // Clearing the active window stands for the focus leaving to another application.
        QApplication::setActiveWindow(nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), nullptr);
        QApplication::setActiveWindow(w.get(A));
        QTRY_COMPARE(QApplication::activeWindow(), w.get(A));
        QTest::qWait(20);
        QCOMPARE(counts[windowName(A)].activations, 1);

        w.show(B);
        QTRY_COMPARE(QApplication::activeWindow(), w.get(B));
        QApplication::setActiveWindow(nullptr); // away from B to another application,
        QTRY_COMPARE(QApplication::activeWindow(), nullptr);
        QApplication::setActiveWindow(w.get(A)); // then back, to A
        QTRY_COMPARE(counts[windowName(A)].activations, 2);
        QCOMPARE(counts[windowName(B)].activations, 1);
    }

    void hideKeepsStateAndCreatesHidden()
    {
        Windows &w = Windows::instance();
        // hide on a window that does not exist creates and loads it without showing it.
        w.hide(C);
        QVERIFY(w.exists(C));
        QVERIFY(!w.get(C)->isVisible());
        QCOMPARE(counts[windowName(C)].loads, 1);
        w.as<Probe>(C)->state = 42;
        w.show(C);
        w.hide(C);
        w.show(C);
        // The value set on the live object survives hide and show cycles, so the same instance is
        // kept and load runs only once.
        QCOMPARE(w.as<Probe>(C)->state, 42);
        QCOMPARE(counts[windowName(C)].loads, 1);
    }

    void closeDestroysAndTheNextShowBuildsAfresh()
    {
        Windows &w = Windows::instance();
        w.show(A);
        w.as<Probe>(A)->state = 7;
        QPointer<QWidget> old = w.get(A);
        // close runs the unload step at once and removes the window from the registry. The object
        // itself is deleted later, so the QPointer becomes null only after settle().
        w.close(A);
        QVERIFY(!w.exists(A));
        QCOMPARE(counts[windowName(A)].unloads, 1);
        settle();
        QVERIFY(old.isNull());
        w.show(A);
        // The rebuilt window starts with state 0 and a second load.
        QCOMPARE(w.as<Probe>(A)->state, 0);
        QCOMPARE(counts[windowName(A)].loads, 2);
        w.close(WindowId::MembershipWindow); // closing what does not exist does nothing
    }

    void handlerClosingItsOwnWindowIsSafe()
    {
        Windows &w = Windows::instance();
        w.show(A);
        // The point 400,300 lies on the probe's bare surface, so surfaceClicked runs.
        clickAt(w.get(A), QPoint(400, 300));
        QVERIFY(!w.exists(A));
        QVERIFY(w.get(B)->isVisible());
        settle();
        QCOMPARE(counts[windowName(A)].destroyed, 1);
        QCOMPARE(visible(), windowName(B));
    }

    void closeBoxClosesThroughTheRegistry()
    {
        Windows &w = Windows::instance();
        w.show(A);
        // The widget's own close() goes through the registry, with the same unload at once and the
        // same deferred deletion as Windows::close.
        QVERIFY(w.get(A)->close());
        QVERIFY(!w.exists(A));
        QCOMPARE(counts[windowName(A)].unloads, 1);
        settle();
        QCOMPARE(counts[windowName(A)].destroyed, 1);
    }

    void closingEveryWindowDoesNotEndTheProgram()
    {
        Windows &w = Windows::instance();
        // C is created hidden, so a window still exists after A, the only visible one, is closed.
        w.hide(C);
        w.show(A);
        w.close(A);
        settle();
        QCOMPARE(m_services.ends, 0);
        QVERIFY(!w.ended());
        QVERIFY(w.exists(C));
    }

    void endDestroysEverythingWithoutUnload()
    {
        Windows &w = Windows::instance();
        w.show(A);
        w.hide(B);
        // endProgram reports one end to the services and deletes every window, hidden ones
        // included, without running their unload steps.
        w.endProgram();
        QVERIFY(w.ended());
        QCOMPARE(m_services.ends, 1);
        QCOMPARE(existing(), QString());
        settle();
        QCOMPARE(counts[windowName(A)].destroyed, 1);
        QCOMPARE(counts[windowName(B)].destroyed, 1);
        QCOMPARE(counts[windowName(A)].unloads, 0);
        QCOMPARE(counts[windowName(B)].unloads, 0);
        // After the end, show is refused and builds nothing.
        w.show(A); // nothing comes back after the end
        QVERIFY(!w.exists(A));
    }

    void hotSpotClicksOnlyOnLeftPressAndReleaseInside()
    {
        Windows &w = Windows::instance();
        w.show(C);
        // The spot is 100 by 50 at 10,10, so its centre is 60,35 in window coordinates.
        auto *spot = new HotSpot(w.get(C), QRect(10, 10, 100, 50), QStringLiteral("Prova"));
        spot->show();
        QSignalSpy clicks(spot, &HotSpot::clicked);
        QWindow *handle = w.get(C)->windowHandle();
        // Only a left press and release both inside the rectangle emit clicked. The right button
        // and a release outside it, below, do not.
        QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(60, 35));
        QCOMPARE(clicks.count(), 1);
        QTest::mouseClick(handle, Qt::RightButton, {}, QPoint(60, 35));
        QCOMPARE(clicks.count(), 1);
        // Pressed on the spot, released outside it: no click.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(60, 35));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(spot->accessibleName(), QStringLiteral("Prova"));
        // The spot shows either a custom bitmap cursor or the pointing hand.
        QVERIFY(spot->cursor().shape() == Qt::BitmapCursor || spot->cursor().shape() == Qt::PointingHandCursor);
    }
};

QTEST_MAIN(RegistryTest)
#include "tst_registry.moc"
