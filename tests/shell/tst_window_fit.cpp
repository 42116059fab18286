// The program's windows on the screen the test runs on (the suite runs it
// on a large screen, and on 1920x1080 at twice the desktop's scale): each
// opens at the largest scale that fits the screen's work area, frame
// included, and never larger than the desktop's scale unless zoomed; Ctrl
// and + / - / 0 zoom every window, in steps, never beyond what fits; the
// controls and the clicks follow the scale, and no window can be made
// larger by dragging.
#include "ShellFixture.h"
#include "shell/kit/PictureWindow.h"
#include "shell/windows/ShellLayouts.h"
#include "shell/kit/DisplayScale.h"
#include "shell/kit/Zoom.h"

#include <QScreen>

using namespace shell;
using namespace shelltest;

namespace {

PictureWindow *shown(WindowId id)
{
    Windows::instance().show(id);
    auto *w = qobject_cast<PictureWindow *>(Windows::instance().get(id));
    if (w && !QTest::qWaitForWindowActive(w))
        qWarning("%s did not become active", qPrintable(windowName(id)));
    return w;
}

// Where the window lies with its frame, and the room its screen offers.
QRect withFrame(const QWidget *w) { return w->frameGeometry(); }
QRect room(const QWidget *w) { return w->screen()->availableGeometry(); }

// The largest factor at which the window, frame included, lies in the
// work area, written out: the smaller of the two ratios.
qreal roomFor(const PictureWindow *w)
{
    const QRect area = room(w);
    const QMargins frame(w->geometry().left() - w->frameGeometry().left(),
                         w->geometry().top() - w->frameGeometry().top(),
                         w->frameGeometry().right() - w->geometry().right(),
                         w->frameGeometry().bottom() - w->geometry().bottom());
    const QSize design = w->designSize();
    return qMin(qreal(area.width() - frame.left() - frame.right()) / design.width(),
                qreal(area.height() - frame.top() - frame.bottom()) / design.height());
}

void press(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(w, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT
    ShellFixture f;

private slots:
    void init() { f.setUp(); }
    void cleanup()
    {
        Zoom::instance().setLevel(1.0);
        f.tearDown();
    }

    void opensAtTheScaleThatFits_data()
    {
        QTest::addColumn<WindowId>("window");
        for (WindowId w : {WindowId::MainMenu, WindowId::AssociationMenu, WindowId::ThanksWindow, WindowId::CreditsWindow,
                           WindowId::RequirementsWindow, WindowId::PresentationWindow, WindowId::BibliographyWindow,
                           WindowId::ElementViewer})
            QTest::newRow(qPrintable(windowName(w))) << w;
    }
    void opensAtTheScaleThatFits()
    {
        QFETCH(WindowId, window);
        PictureWindow *w = shown(window);
        QVERIFY(w);
        const qreal expected = qMin(1.0, roomFor(w));
        QVERIFY2(qAbs(w->displayScale() - expected) < 1e-9,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(w->displayScale()).arg(expected)));
        QCOMPARE(w->size(), scale::toScreen(w->designSize(), expected));
        QVERIFY2(room(w).contains(withFrame(w)), qPrintable(QStringLiteral("%1 with its frame is %2x%3 at (%4, %5)")
                                                              .arg(windowName(window)).arg(withFrame(w).width())
                                                              .arg(withFrame(w).height()).arg(withFrame(w).x())
                                                              .arg(withFrame(w).y())));
        // Not resizable: as small and as large as it is.
        QCOMPARE(w->minimumSize(), w->size());
        QCOMPARE(w->maximumSize(), w->size());
    }

    // Every step of the zoom, in every window, and back; a window opened
    // while zoomed opens zoomed.
    void zoomKeys()
    {
        PictureWindow *menu = shown(WindowId::MainMenu);
        QVERIFY(menu);
        const qreal room = roomFor(menu);
        QVERIFY2(room >= 1.25, "the test's screen has no room for a larger window");
        const QSize start = menu->size();
        press(menu, Qt::Key_Plus);
        QCOMPARE(menu->displayScale(), 1.1);
        QCOMPARE(menu->size(), scale::toScreen(menu->designSize(), 1.1));
        press(menu, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier); // the keypad's +
        QCOMPARE(menu->displayScale(), 1.2);
        PictureWindow *form2 = shown(WindowId::AssociationMenu);
        QCOMPARE(form2->displayScale(), 1.2);
        press(form2, Qt::Key_Minus);
        QCOMPARE(form2->displayScale(), 1.1);
        QCOMPARE(menu->displayScale(), 1.1);
        press(menu, Qt::Key_Equal); // + without Shift
        QCOMPARE(menu->displayScale(), 1.2);
        press(menu, Qt::Key_0);
        QCOMPARE(menu->displayScale(), 1.0);
        QCOMPARE(menu->size(), start);
        QCOMPARE(form2->size(), start);

        // As far as the screen allows, and no further.
        for (int i = 0; i < 20; ++i)
            press(menu, Qt::Key_Plus);
        QVERIFY(qAbs(menu->displayScale() - qMin(scale::kLargestZoom, room)) < 1e-9);
        QVERIFY(::room(menu).contains(withFrame(menu)));
        // The first step down from where the screen held it is a step.
        press(menu, Qt::Key_Minus);
        QCOMPARE(menu->displayScale(), scale::zoomedOut(qMin(scale::kLargestZoom, room)));
        for (int i = 0; i < 20; ++i)
            press(menu, Qt::Key_Minus);
        QCOMPARE(menu->displayScale(), scale::kSmallestZoom);
        QCOMPARE(menu->size(), QSize(400, 300));
    }

    // At another scale the painted buttons answer where they are drawn: a
    // click at a design point, taken through the scale, presses the hot
    // spot there; the hot spot covers its design rectangle times the scale.
    void clicksFollowTheScale_data()
    {
        QTest::addColumn<qreal>("zoom");
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("70 %") << 0.7;
    }
    void clicksFollowTheScale()
    {
        QFETCH(qreal, zoom);
        Zoom::instance().setLevel(zoom);
        PictureWindow *menu = shown(WindowId::MainMenu);
        QVERIFY(menu);
        const qreal factor = menu->displayScale();
        QVERIFY(factor <= zoom);
        const HotSpotPlace &emblem = layout::mainMenu().entries[4];
        auto *spot = menu->findChild<QWidget *>(QStringLiteral("Label1(4)"));
        QVERIFY(spot);
        QCOMPARE(spot->geometry(), scale::toScreen(emblem.rect, factor));
        // Near its design corner, not only in the middle.
        const QPoint corner = emblem.rect.topLeft() + QPoint(3, 3);
        clickAt(menu, scale::toScreen(corner, factor));
        QTRY_VERIFY(window(WindowId::AssociationMenu) && window(WindowId::AssociationMenu)->isVisible());
    }
};

QTEST_MAIN(WindowFitTest)
#include "tst_window_fit.moc"
