// The control's face as a host embeds it: fixed size, its look, input
// passing through to the host, and the library staying loaded while it
// is on screen.
#include "ScartinoFixture.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace fixture;

class TestScartinoSurface : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsItsSize_data();
    void keepsItsSize();
    void look();
    void clicksReachTheHost();
    void libraryStaysWhileTheFaceLives();

private:
    QString library() const { return builtLibrary(); }
    QTemporaryDir m_home;
};

void TestScartinoSurface::initTestCase()
{
    // A registration file of our own, naming the built library.
    QVERIFY(m_home.isValid());
    QVERIFY(useBuiltLibrary(m_home.path()));
}

void TestScartinoSurface::keepsItsSize_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::newRow("larger") << QSize(800, 600);
    QTest::newRow("smaller") << QSize(5, 5);
    QTest::newRow("only wider") << QSize(120, 42);
}

void TestScartinoSurface::keepsItsSize()
{
    QFETCH(QSize, asked);
    QWidget host;
    component::Object o = createScartino();
    QWidget *face = o.createSurface(&host);
    QVERIFY(face);
    QCOMPARE(face->parentWidget(), &host);
    QCOMPARE(face->size(), QSize(38, 42));
    face->resize(asked);
    QCOMPARE(face->size(), QSize(38, 42));
    face->setGeometry(QRect(QPoint(10, 20), asked));
    QCOMPARE(face->geometry(), QRect(10, 20, 38, 42));
}

void TestScartinoSurface::look()
{
    QWidget host;
    host.resize(100, 100);
    component::Object o = createScartino();
    QWidget *face = o.createSurface(&host);
    QVERIFY(face);
    face->move(0, 0);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    const QImage image = face->grab().toImage();
    // For a look by eye: SCARTINO_GRAB_DIR=/some/folder
    if (const QString dir = qEnvironmentVariable("SCARTINO_GRAB_DIR"); !dir.isEmpty()) {
        image.save(dir + "/scartino-face.png");
        host.grab().toImage().scaled(400, 400).save(dir + "/scartino-face-x4.png");
    }
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(38, 42));
    auto isYellow = [](QRgb c) { return qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) < 100; };
    auto isBlack = [](QRgb c) { return qRed(c) < 30 && qGreen(c) < 30 && qBlue(c) < 30; };
    const qreal dpr = image.devicePixelRatio();
    QVERIFY(isBlack(image.pixel(int(37 * dpr), int(41 * dpr)))); // bottom-right corner
    QVERIFY(isBlack(image.pixel(int(37 * dpr), 0)));             // top-right corner

    // Four yellow letters, one in each 9 x 17 cell down the diagonal, and
    // no yellow outside them.
    const QList<QLabel *> letters = face->findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *l : letters)
        texts << l->text();
    QCOMPARE(texts, (QStringList{"F", "I", "L", "E"}));
    int yellowOutside = 0;
    int yellowIn[4] = {0, 0, 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!isYellow(image.pixel(x, y)))
                continue;
            const QPoint p(int(x / dpr), int(y / dpr));
            bool inside = false;
            for (int i = 0; i < 4; ++i)
                if (QRect(8 * i, 8 * i, 9, 17).contains(p)) {
                    ++yellowIn[i];
                    inside = true;
                }
            yellowOutside += inside ? 0 : 1;
        }
    for (int i = 0; i < 4; ++i)
        QVERIFY2(yellowIn[i] > 0, qPrintable(texts.value(i)));
    QCOMPARE(yellowOutside, 0);
}

void TestScartinoSurface::clicksReachTheHost()
{
    QWidget host;
    host.resize(200, 100);
    auto *button = new QPushButton(QStringLiteral("Pagina"), &host);
    button->setGeometry(0, 0, 200, 100);
    component::Object o = createScartino();
    QWidget *face = o.createSurface(&host);
    QVERIFY(face);
    face->move(50, 30);
    face->raise();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(host.childAt(60, 40), button); // the face is not a target

    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(60, 40));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(face->focusPolicy(), Qt::NoFocus);
}

void TestScartinoSurface::libraryStaysWhileTheFaceLives()
{
    auto *host = new QWidget;
    QWidget *face = nullptr;
    {
        component::Object o = createScartino();
        face = o.createSurface(host);
        QVERIFY(face);
    }
    // The object is released, but its face still runs the library's code.
    QVERIFY(component::isLibraryLoaded(library()));
    delete host;
    // Let go as soon as the face's own code has finished.
    QTRY_VERIFY(!component::isLibraryLoaded(library()));
}

QTEST_MAIN(TestScartinoSurface)
#include "tst_scartino_surface.moc"
