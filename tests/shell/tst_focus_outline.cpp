// The focus outline over a painted button as the screen shows it: it
// appears when Tab brings the focus, never after a click or when a window
// opens, and its two rings are whole device pixels thick, sharp at the
// device pixel ratio the test runs at (the suite runs it at 1, 1.5 and 2).
// The grabs go to <build>/screenshots/access/.
#include "ShellFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cmath>

using namespace shell;
using namespace shelltest;

namespace {
const QRgb kOuter = qRgb(255, 214, 0);
const QRgb kInner = qRgb(0, 0, 0);
} // namespace

class FocusOutlineTest : public QObject {
    Q_OBJECT
    ShellFixture f;

    QString m_dir;

    QImage grabAndSave(QWidget *w, const QString &name)
    {
        const QImage image = w->grab().toImage();
        const QString scale = QString::number(w->devicePixelRatioF()).replace('.', '_');
        image.save(m_dir + "/" + name + "-x" + scale + ".png");
        return image;
    }

private slots:
    void initTestCase()
    {
        m_dir = QStringLiteral(VIRENTA_BINARY_DIR) + "/screenshots/access";
        QDir().mkpath(m_dir);
    }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void outline_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<int>("tabs");
        QTest::newRow("Frm_Main-consultazione") << WindowId::MainMenu << "Label1(1)" << 3;
        QTest::newRow("Frm_Main-uscita") << WindowId::MainMenu << "Label2" << 7;
        QTest::newRow("Form2-attivita") << WindowId::AssociationMenu << "Label(2)" << 3;
        QTest::newRow("Frm_Bibbliografia-uscita") << WindowId::BibliographyWindow << "Label1" << 4; // from the document
    }
    void outline()
    {
        QFETCH(WindowId, window);
        QFETCH(QString, hotSpot);
        QFETCH(int, tabs);
        Windows::instance().show(window);
        QWidget *w = Windows::instance().get(window);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *spot = w->findChild<QWidget *>(hotSpot);
        QVERIFY(spot);
        const qreal dpr = w->devicePixelRatioF();
        const int ring = std::max(1, int(std::lround(2.0 * dpr)));
        // Device pixels of the middle row of the hot spot and of its edges.
        const int y = int(std::floor((spot->y() + spot->height() / 2.0) * dpr));
        const int left = int(std::lround(spot->x() * dpr));
        const int right = int(std::lround((spot->x() + spot->width()) * dpr)) - 1;

        const QImage opened = grabAndSave(w, QString::fromLatin1(QTest::currentDataTag()) + "-aperta");
        QVERIFY(opened.pixel(left, y) != kOuter);

        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), spot);
        const QImage focused = grabAndSave(w, QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(focused.width(), int(std::lround(w->width() * dpr)));
        for (int i = 0; i < ring; ++i) {
            QCOMPARE(focused.pixel(left + i, y), kOuter);
            QCOMPARE(focused.pixel(left + ring + i, y), kInner);
            QCOMPARE(focused.pixel(right - i, y), kOuter);
            QCOMPARE(focused.pixel(right - ring - i, y), kInner);
        }
        // Sharp: no blend of the ring and the picture on either side.
        QCOMPARE(focused.pixel(left + 2 * ring, y), opened.pixel(left + 2 * ring, y));
        if (left > 0)
            QCOMPARE(focused.pixel(left - 1, y), opened.pixel(left - 1, y));
    }

    void clickShowsNoOutline()
    {
        Windows::instance().show(WindowId::MainMenu);
        QWidget *menu = Windows::instance().get(WindowId::MainMenu);
        QVERIFY(QTest::qWaitForWindowActive(menu));
        const QImage before = menu->grab().toImage();
        // The requirements open in a window of their own; the menu stays
        // as it was, its focus on itself.
        clickControl(WindowId::MainMenu, "Label1(3)");
        QVERIFY(Windows::instance().get(WindowId::RequirementsWindow)->isVisible());
        QCOMPARE(menu->focusWidget(), menu);
        QCOMPARE(menu->grab().toImage(), before);
    }
};

QTEST_MAIN(FocusOutlineTest)
#include "tst_focus_outline.moc"
