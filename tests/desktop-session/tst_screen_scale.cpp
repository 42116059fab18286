// The real program on desktops of other sizes and scales (Xvfb and
// openbox, started for each run on a screen of the size the command line
// gives, the desktop's scale given to the program as QT_SCALE_FACTOR):
// the main menu, the plant window and the element viewer lie wholly on the
// screen, frame included, and their painted buttons answer where they are
// drawn; on a large screen Ctrl and + makes the plant window larger and
// Ctrl and 0 gives it back its size; the hand pointer's hot spot lies on
// its fingertip. Clicks are given in pixels of a window's design and taken
// to the screen through the scale the window is shown at. Each run leaves
// grabs of the screen in build/desktop-session/.
//
//   tst_screen_scale --screen 1366x768 --scale 1.25 [test functions]
#include "RunningProgram.h"
#include "XSession.h"

#include "archive/plantwindow/PlantWindowLayout.h"
#include "shell/windows/ShellLayouts.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <memory>

using session::RunningProgram;
using session::XSession;

namespace {

const QString kMainMenu = QStringLiteral("Verbenia  ASSOCIAZIONE VERBENIA PER LO STUDIO DELLE PIANTE OFFICINALI");
const QString kPlants = QStringLiteral("Elenco Piante ");
const QString kElementViewer = QStringLiteral("Form1");
const QSize kDesign(800, 600);

struct Desktop {
    QSize screen;
    QString scale; // as QT_SCALE_FACTOR takes it
};

// The pointer the X server shows now: its picture (ARGB) and hot spot.
struct ShownPointer {
    QImage picture;
    QPoint hotSpot;
};

ShownPointer shownPointer(const QString &display)
{
    ShownPointer shown;
    Display *x = XOpenDisplay(display.toLocal8Bit().constData());
    if (!x)
        return shown;
    int event = 0, error = 0;
    if (XFixesQueryExtension(x, &event, &error)) {
        if (XFixesCursorImage *image = XFixesGetCursorImage(x)) {
            shown.picture = QImage(image->width, image->height, QImage::Format_ARGB32);
            for (int y = 0; y < image->height; ++y)
                for (int px = 0; px < image->width; ++px)
                    shown.picture.setPixel(px, y, QRgb(image->pixels[y * image->width + px]));
            shown.hotSpot = QPoint(image->xhot, image->yhot);
            XFree(image);
        }
    }
    XCloseDisplay(x);
    return shown;
}

} // namespace

class ScreenScaleTest : public QObject {
    Q_OBJECT
public:
    ScreenScaleTest(XSession *session, Desktop desktop, QString startError)
        : m_session(session), m_desktop(std::move(desktop)), m_startError(std::move(startError))
    {
    }

private:
    XSession *m_session;
    Desktop m_desktop;
    QString m_startError;
    std::unique_ptr<RunningProgram> m_program;
    const QString m_shots = QStringLiteral(VIRENTA_BINARY_DIR "/desktop-session");

    void startProgram()
    {
        m_program.reset();
        m_program = std::make_unique<RunningProgram>(*m_session);
        QProcessEnvironment scale;
        scale.insert(QStringLiteral("QT_SCALE_FACTOR"), m_desktop.scale);
        QString error;
        QVERIFY2(m_program->start(QStringLiteral(VIRENTA_PROGRAM), &error, scale), qPrintable(error));
        QVERIFY2(m_program->waitForCaptions({kMainMenu}, 30000),
                 qPrintable(m_program->captions().join(QLatin1String(" | "))));
    }

    QString windowId(const QString &caption) const
    {
        const QString id = m_program->waitForWindow(caption);
        if (id.isEmpty())
            qWarning("no window \"%s\" among: %s", qPrintable(caption),
                     qPrintable(m_program->captions().join(QLatin1String(" | "))));
        return id;
    }

    // A point of a window's design, on the window as the screen shows it
    // now: the middle of the design pixel, times the window's scale.
    QPoint onScreen(const QString &id, QPoint design) const
    {
        const QRect client = m_session->clientGeometry(id);
        const qreal factor = qreal(client.width()) / kDesign.width();
        return QPoint(int((design.x() + 0.5) * factor), int((design.y() + 0.5) * factor));
    }

    void clickDesign(const QString &id, QPoint design) const
    {
        m_session->clickAt(id, onScreen(id, design));
        m_session->moveMouseAway();
    }

    // The whole window, frame included, on the screen, at the design's
    // proportions and no larger than the screen.
    void verifyOnScreen(const QString &id, const char *what) const
    {
        const QRect client = m_session->clientGeometry(id);
        const QMargins frame = m_session->frameExtents(id);
        QVERIFY2(frame.left() >= 0, "no _NET_FRAME_EXTENTS");
        const QRect whole = client.marginsAdded(frame);
        const QRect screen(QPoint(0, 0), m_session->screenSize());
        QVERIFY2(screen.contains(whole),
                 qPrintable(QStringLiteral("%1: %2x%3 at (%4, %5) with its frame, on a %6x%7 screen")
                                .arg(QLatin1String(what)).arg(whole.width()).arg(whole.height())
                                .arg(whole.x()).arg(whole.y()).arg(screen.width()).arg(screen.height())));
        // 800 x 600 in design pixels, whatever the scale.
        QVERIFY2(qAbs(client.width() * kDesign.height() - client.height() * kDesign.width()) <= kDesign.width(),
                 qPrintable(QStringLiteral("%1: %2x%3").arg(QLatin1String(what)).arg(client.width()).arg(client.height())));
    }

    void shoot(const QString &name) const
    {
        QDir().mkpath(m_shots);
        QString file = QStringLiteral("scale-%1-%2-%3").arg(m_desktop.screen.width()).arg(m_desktop.screen.height())
                           .arg(m_desktop.scale) + QLatin1Char('-') + name;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        QThread::msleep(300); // the last repaint is on screen
        QGuiApplication::primaryScreen()->grabWindow(0).save(m_shots + QLatin1Char('/') + file + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        const QStringList missing = XSession::missingTools();
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("not installed: ") + missing.join(QLatin1String(", "))));
        QVERIFY2(m_startError.isEmpty(), qPrintable(m_startError));
        QCOMPARE(m_session->screenSize(), m_desktop.screen);
    }

    void cleanup()
    {
        shoot(QString::fromLatin1(QTest::currentTestFunction()));
        m_program.reset();
    }

    // The windows of the usual way in, one after the other, each wholly on
    // the screen; the element viewer's Uscita, at the bottom, answers.
    void windowsOnScreen()
    {
        startProgram();
        const QString menu = windowId(kMainMenu);
        QVERIFY(!menu.isEmpty());
        verifyOnScreen(menu, "main menu");
        shoot(QStringLiteral("main-menu"));

        clickDesign(menu, shell::layout::mainMenu().entries[1].rect.center());
        const QString plants = windowId(kPlants);
        QVERIFY(!plants.isEmpty());
        verifyOnScreen(plants, "plant window");
        shoot(QStringLiteral("plant-window"));

        clickDesign(plants, archive::plantWindowLayout().elementButtons[0].rect.center());
        const QString viewer = windowId(kElementViewer);
        QVERIFY(!viewer.isEmpty());
        verifyOnScreen(viewer, "element viewer");
        shoot(QStringLiteral("element-viewer"));

        clickDesign(viewer, shell::layout::elementViewer().exitButton.rect.center());
        QVERIFY2(m_program->waitForCaptions({kPlants}), qPrintable(m_program->captions().join(QLatin1String(" | "))));
    }

    // Ctrl and + makes the plant window larger, step by step, Ctrl and -
    // smaller, Ctrl and 0 gives it back the desktop's scale; always on the
    // screen and never resizable by dragging.
    void zoomGrowsAndRestores()
    {
        startProgram();
        clickDesign(windowId(kMainMenu), shell::layout::mainMenu().entries[1].rect.center());
        const QString plants = windowId(kPlants);
        QVERIFY(!plants.isEmpty());
        m_session->activate(plants);
        const QSize start = m_session->clientGeometry(plants).size();
        auto widthAfter = [&](const QString &keys, int expected) {
            m_session->activate(plants);
            m_session->key(keys);
            (void)QTest::qWaitFor([&] { return m_session->clientGeometry(plants).width() == expected; }, 10000);
            return m_session->clientGeometry(plants).width();
        };
        const int step = start.width() / 10; // a tenth of the desktop's scale
        QCOMPARE(widthAfter(QStringLiteral("ctrl+plus"), start.width() + step), start.width() + step);
        verifyOnScreen(plants, "plant window, one step larger");
        QCOMPARE(widthAfter(QStringLiteral("ctrl+plus"), start.width() + 2 * step), start.width() + 2 * step);
        shoot(QStringLiteral("zoomed"));
        QCOMPARE(widthAfter(QStringLiteral("ctrl+minus"), start.width() + step), start.width() + step);
        QCOMPARE(widthAfter(QStringLiteral("ctrl+0"), start.width()), start.width());
        QCOMPARE(m_session->clientGeometry(plants).size(), start);
        verifyOnScreen(plants, "plant window, back");
        // The hints a window manager reads: not resizable.
        const QString hints = m_session->run(QStringLiteral("xprop"), {QStringLiteral("-id"), plants,
                                                                       QStringLiteral("WM_NORMAL_HINTS")});
        QVERIFY2(hints.contains(QStringLiteral("program specified minimum size: %1 by %2").arg(start.width()).arg(start.height()))
                     && hints.contains(QStringLiteral("program specified maximum size: %1 by %2").arg(start.width()).arg(start.height())),
                 qPrintable(hints));
    }

    // Over a painted button the pointer is the hand, drawn at the window's
    // scale, and it clicks with its fingertip.
    void pointerOnFingertip()
    {
        startProgram();
        const QString menu = windowId(kMainMenu);
        QVERIFY(!menu.isEmpty());
        const QPoint over = onScreen(menu, shell::layout::mainMenu().entries[1].rect.center());
        m_session->run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), menu,
                                                   QString::number(over.x()), QString::number(over.y())});
        const qreal factor = qreal(m_session->clientGeometry(menu).width()) / kDesign.width();
        const int side = qRound(32 * factor);
        ShownPointer shown;
        QVERIFY2(QTest::qWaitFor([&] {
                     shown = shownPointer(m_session->display());
                     return shown.picture.width() == side;
                 }, 10000),
                 qPrintable(QStringLiteral("a pointer %1 wide, not %2").arg(shown.picture.width()).arg(side)));
        shown.picture.save(m_shots + QStringLiteral("/scale-pointer.png"));
        // The fingertip: the topmost drawn row, and the middle of what is
        // drawn there.
        int tipRow = -1, tipLeft = -1, tipRight = -1;
        for (int y = 0; y < shown.picture.height() && tipRow < 0; ++y)
            for (int x = 0; x < shown.picture.width(); ++x)
                if (qAlpha(shown.picture.pixel(x, y)) > 128) {
                    tipRow = y;
                    if (tipLeft < 0)
                        tipLeft = x;
                    tipRight = x;
                }
        QVERIFY(tipRow >= 0);
        const QPoint tip((tipLeft + tipRight) / 2, tipRow);
        const int slack = qCeil(factor);
        QVERIFY2(qAbs(shown.hotSpot.x() - tip.x()) <= slack && shown.hotSpot.y() >= tip.y()
                     && shown.hotSpot.y() - tip.y() <= 2 * slack,
                 qPrintable(QStringLiteral("hot spot (%1, %2), fingertip (%3, %4)")
                                .arg(shown.hotSpot.x()).arg(shown.hotSpot.y()).arg(tip.x()).arg(tip.y())));
    }
};

int main(int argc, char **argv)
{
    // --screen WxH and --scale S choose the desktop; the rest is QtTest's.
    Desktop desktop{QSize(1280, 1024), QStringLiteral("1")};
    QList<char *> rest;
    for (int i = 0; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--screen" && i + 1 < argc) {
            const QList<QByteArray> wh = QByteArray(argv[++i]).split('x');
            if (wh.size() == 2)
                desktop.screen = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (arg == "--scale" && i + 1 < argc) {
            desktop.scale = QString::fromLatin1(argv[++i]);
        } else {
            rest << argv[i];
        }
    }
    int restCount = int(rest.size());
    XSession session;
    QString error;
    const bool ready = XSession::missingTools().isEmpty() && session.start(&error, desktop.screen);
    if (ready) {
        qputenv("DISPLAY", session.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(restCount, rest.data());
    ScreenScaleTest test(&session, desktop, error);
    return QTest::qExec(&test, restCount, rest.data());
}

#include "tst_screen_scale.moc"
