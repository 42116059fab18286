// The display scale: the factor a window is shown at on a given screen
// (the screen's work area, the desktop's own scale, the window manager's
// frame, the user's zoom), the zoom steps, design rectangles taken to the
// screen, and a window's controls, fonts and pointers drawn through the
// factor.
#include "pictures/Pictures.h"
#include "shell/kit/DisplayScale.h"
#include "shell/kit/WindowScale.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

using namespace shell;

namespace {
const QSize kDesign(800, 600);
const QMargins kNoFrame;
// A title bar and thin borders, in device-independent pixels.
const QMargins kTitleBar(1, 24, 1, 4);
} // namespace

class DisplayScaleTest : public QObject {
    Q_OBJECT
private slots:
    // The factor chosen on a screen: its work area in device pixels, the
    // desktop's scale (device pixels per device-independent pixel), the
    // frame, the zoom; the window then lies wholly in the work area.
    void chosenFactor_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("desktop");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("design");
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("1024x768, 100 %, borderless") << QSize(1024, 768) << 1.0 << kNoFrame << kDesign << 1.0 << 1.0;
        QTest::newRow("1024x768, 100 %, title bar") << QSize(1024, 768) << 1.0 << kTitleBar << kDesign << 1.0 << 1.0;
        // 614 high at 125 %: 586 of them for the client area.
        QTest::newRow("1366x768, 125 %, title bar")
            << QSize(1366, 768) << 1.25 << kTitleBar << kDesign << 1.0 << 586.0 / 600;
        QTest::newRow("1366x768, 125 %, borderless")
            << QSize(1366, 768) << 1.25 << kNoFrame << kDesign << 1.0 << 1.0;
        QTest::newRow("1920x1080, 200 %, borderless") << QSize(1920, 1080) << 2.0 << kNoFrame << kDesign << 1.0 << 0.9;
        QTest::newRow("1920x1080, 200 %, title bar")
            << QSize(1920, 1080) << 2.0 << kTitleBar << kDesign << 1.0 << 512.0 / 600;
        QTest::newRow("800x600, 100 %, title bar") << QSize(800, 600) << 1.0 << kTitleBar << kDesign << 1.0 << 572.0 / 600;
        QTest::newRow("2560x1440, zoom 150 %") << QSize(2560, 1440) << 1.0 << kTitleBar << kDesign << 1.5 << 1.5;
        QTest::newRow("2560x1440, zoom 200 %") << QSize(2560, 1440) << 1.0 << kTitleBar << kDesign << 2.0 << 2.0;
        QTest::newRow("1920x1080, zoom 200 %, as far as fits")
            << QSize(1920, 1080) << 1.0 << kTitleBar << kDesign << 2.0 << 1052.0 / 600;
        QTest::newRow("1920x1080, zoom 50 %") << QSize(1920, 1080) << 1.0 << kTitleBar << kDesign << 0.5 << 0.5;
        QTest::newRow("a wide, low screen, zoom 200 %") << QSize(3840, 700) << 1.0 << kNoFrame << kDesign << 2.0 << 700.0 / 600;
        QTest::newRow("a narrow, tall screen") << QSize(600, 1920) << 1.0 << kNoFrame << kDesign << 1.0 << 0.75;
        QTest::newRow("a tiny screen") << QSize(320, 240) << 1.0 << kNoFrame << kDesign << 1.0 << 0.4;
        QTest::newRow("no room at all") << QSize(20, 20) << 1.0 << kTitleBar << kDesign << 1.0 << scale::kSmallestFactor;
        QTest::newRow("a small window, zoom 200 %")
            << QSize(1366, 768) << 1.25 << kTitleBar << QSize(406, 169) << 2.0 << 2.0;
    }
    void chosenFactor()
    {
        QFETCH(QSize, screen);
        QFETCH(qreal, desktop);
        QFETCH(QMargins, frame);
        QFETCH(QSize, design);
        QFETCH(qreal, zoom);
        QFETCH(qreal, expected);
        // What Qt reports of the screen: its size in device-independent pixels.
        const QSize room(int(screen.width() / desktop), int(screen.height() / desktop));
        const qreal factor = scale::chosen(zoom, scale::fitting(design, room, frame));
        QVERIFY2(qAbs(factor - expected) < 1e-9, qPrintable(QString::number(factor)));
        if (factor > scale::kSmallestFactor) {
            const QSize client = scale::toScreen(design, factor);
            QVERIFY(client.width() + frame.left() + frame.right() <= room.width());
            QVERIFY(client.height() + frame.top() + frame.bottom() <= room.height());
            // On the screen itself, in device pixels.
            QVERIFY(qRound((client.height() + frame.top() + frame.bottom()) * desktop) <= screen.height());
        }
    }

    void zoomSteps_data()
    {
        QTest::addColumn<qreal>("shown");
        QTest::addColumn<qreal>("in");
        QTest::addColumn<qreal>("out");
        QTest::newRow("the desktop's scale") << 1.0 << 1.1 << 0.9;
        QTest::newRow("between steps, where the screen ends") << 1.37 << 1.4 << 1.3;
        QTest::newRow("a hair off a step") << 1.0999999 << 1.2 << 1.0;
        QTest::newRow("largest") << 2.0 << 2.0 << 1.9;
        QTest::newRow("smallest") << 0.5 << 0.6 << 0.5;
        QTest::newRow("below the smallest, on a tiny screen") << 0.4 << 0.5 << 0.5;
    }
    void zoomSteps()
    {
        QFETCH(qreal, shown);
        QFETCH(qreal, in);
        QFETCH(qreal, out);
        QVERIFY2(qFuzzyCompare(scale::zoomedIn(shown), in), qPrintable(QString::number(scale::zoomedIn(shown))));
        QVERIFY2(qFuzzyCompare(scale::zoomedOut(shown), out), qPrintable(QString::number(scale::zoomedOut(shown))));
    }

    void rectanglesEdgeByEdge_data()
    {
        QTest::addColumn<qreal>("factor");
        for (qreal f : {0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 1.7, 2.0})
            QTest::newRow(qPrintable(QString::number(f))) << f;
    }
    void rectanglesEdgeByEdge()
    {
        QFETCH(qreal, factor);
        // Three boxes side by side and one beneath, as a layout table has them.
        const QRect a(128, 8, 265, 27), b(393, 8, 127, 27), c(520, 8, 265, 27), below(128, 35, 657, 19);
        const QRect sa = scale::toScreen(a, factor), sb = scale::toScreen(b, factor), sc = scale::toScreen(c, factor),
                    sbelow = scale::toScreen(below, factor);
        QCOMPARE(sa.right() + 1, sb.left());
        QCOMPARE(sb.right() + 1, sc.left());
        QCOMPARE(sbelow.top(), sa.bottom() + 1);
        QCOMPARE(sbelow.left(), sa.left());
        QCOMPARE(sbelow.right(), sc.right());
        // The whole design is the window's client size.
        QCOMPARE(scale::toScreen(QRect(QPoint(0, 0), kDesign), factor).size(), scale::toScreen(kDesign, factor));
        // And back: a point of the screen lies in the design pixel it shows
        // (where a screen pixel shows less than one).
        if (factor < 1)
            return;
        for (const QPoint design : {QPoint(0, 0), QPoint(176, 504), QPoint(799, 599)}) {
            const QRect pixel = scale::toScreen(QRect(design, QSize(1, 1)), factor);
            if (!pixel.isEmpty())
                QCOMPARE(scale::toDesign(pixel.center(), factor), design);
        }
    }

    // A window built in design pixels, drawn at a factor: its controls at
    // their design places times the factor, within a frame too; the parts
    // of a scroll area left to it; fonts of design size times the factor;
    // controls moved afterwards through place() where the factor puts them.
    void controlsFollowTheFactor()
    {
        QWidget window;
        window.setFixedSize(kDesign);
        auto *label = new QLabel(QStringLiteral("Elenco Piante"), &window);
        label->setGeometry(128, 184, 529, 17);
        label->setFont(QFont(QStringLiteral("Liberation Sans"), 12));
        auto *frame = new QFrame(&window);
        frame->setGeometry(128, 200, 577, 233);
        auto *inFrame = new QLabel(frame);
        inFrame->setGeometry(72, 16, 425, 17);
        auto *list = new QListWidget(&window);
        list->setGeometry(128, 200, 505, 211);
        list->addItems({QStringLiteral("Achillea"), QStringLiteral("Salvia")});
        const QFont windowFont = window.font();

        applyScale(&window, 1.5);
        window.show();
        QCOMPARE(scaleOf(label), 1.5);
        QCOMPARE(label->geometry(), QRect(192, 276, 794, 26));
        QCOMPARE(frame->geometry(), QRect(192, 300, 866, 350));
        QCOMPARE(inFrame->geometry(), QRect(108, 24, 638, 26));
        QCOMPARE(list->geometry(), QRect(192, 300, 758, 317));
        // The list's viewport fills the list, as the list lays it out.
        QTRY_VERIFY(list->viewport()->width() > 700);
        QCOMPARE(label->font().pointSizeF(), 18.0);
        QCOMPARE(inFrame->font().pointSizeF(), windowFont.pointSizeF() * 1.5); // the window's, scaled
        QCOMPARE(designPlace(label), QRect(128, 184, 529, 17));
        QCOMPARE(designFontOf(label).pointSizeF(), 12.0);

        // Moved later in design pixels: where the factor puts it.
        place(label, QRect(0, 0, 100, 20));
        QCOMPARE(label->geometry(), QRect(0, 0, 150, 30));
        setDesignFont(label, QFont(QStringLiteral("Liberation Sans"), 10));
        QCOMPARE(label->font().pointSizeF(), 15.0);

        // Another factor starts again from the design, not from the last.
        applyScale(&window, 1.0);
        QCOMPARE(label->geometry(), QRect(0, 0, 100, 20));
        QCOMPARE(frame->geometry(), QRect(128, 200, 577, 233));
        QCOMPARE(inFrame->geometry(), QRect(72, 16, 425, 17));
        QCOMPARE(label->font().pointSizeF(), 10.0);
        QCOMPARE(window.font(), windowFont);
        applyScale(&window, 2.0);
        QCOMPARE(frame->geometry(), QRect(256, 400, 1154, 466));
        QCOMPARE(label->font().pointSizeF(), 20.0);
    }

    // A rich-text view's document is laid out at the factor, its own font
    // sizes and table widths included; the view's font stays at design size
    // (the document would take it twice otherwise).
    void textViewsLayOutAtTheFactor()
    {
        QWidget window;
        auto *view = new QTextBrowser(&window);
        view->setGeometry(20, 20, 400, 300);
        view->setHtml(QStringLiteral("<p style='font-size:12pt'>Achillea</p>"
                                     "<table width='200'><tr><td>a</td><td>b</td></tr></table>"));
        auto *plain = new QTextBrowser(&window);
        plain->setPlainText(QStringLiteral("Salvia"));
        window.show();
        const QSizeF atOne = view->document()->size();
        const qreal plainAtOne = plain->document()->size().height();
        const QFont designFont = view->font();

        applyScale(&window, 2.0);
        QTRY_VERIFY(view->document()->size().width() > 1.9 * atOne.width());
        QVERIFY(view->document()->size().height() > 1.8 * atOne.height());
        QVERIFY(plain->document()->size().height() > 1.8 * plainAtOne);
        QCOMPARE(view->font().pointSizeF(), designFont.pointSizeF());

        applyScale(&window, 1.0);
        QTRY_COMPARE(view->document()->size(), atOne);
    }

    // A control added after the window was drawn at a factor is at its
    // design place until the next factor is applied.
    void controlAddedLater()
    {
        QWidget window;
        applyScale(&window, 2.0);
        auto *late = new QLabel(&window);
        late->setGeometry(10, 20, 30, 40);
        applyScale(&window, 2.0);
        QCOMPARE(late->geometry(), QRect(20, 40, 60, 80));
        QCOMPARE(designPlace(late), QRect(10, 20, 30, 40));
    }

    // The pointer is drawn at the window's scale times the screen's ratio,
    // its picture in device pixels with the hot spot on the fingertip.
    void pointerFollowsTheFactor()
    {
        QWidget window;
        auto *spot = new QLabel(&window);
        setPointer(spot, Pointer::Hand);
        const qreal dpr = window.devicePixelRatioF();
        QCOMPARE(spot->cursor().pixmap().width(), qRound(32 * dpr));
        applyScale(&window, 2.0);
        QCOMPARE(spot->cursor().pixmap().width(), qRound(64 * dpr));
        QCOMPARE(spot->cursor().hotSpot(), QPoint(qCeil(12 * 2 * dpr), qCeil(1 * 2 * dpr)));
        // A control whose pointer was taken back keeps the window's.
        auto *caption = new QLabel(&window);
        setPointer(caption, Pointer::Hand);
        caption->unsetCursor();
        applyScale(&window, 1.5);
        QVERIFY(!caption->testAttribute(Qt::WA_SetCursor));
    }
};

QTEST_MAIN(DisplayScaleTest)
#include "tst_display_scale.moc"
