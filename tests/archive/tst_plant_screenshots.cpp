// Pictures of the plant window in each of its states, for people to look
// at: the list, a long text, the search panel and its result, an element
// panel, the photo, the unrolled box and a long list scrolled. Written as PNG files into
// $VIRENTA_SCREENSHOT_DIR (default: <build>/screenshots/archive).
#include "PlantWindowHarness.h"

#include "platform/os/FontSubstitutes.h"
#include "platform/richtext/RichTextView.h"
#include "shell/kit/HotSpot.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using archive::Field;
using harness::PlantWindow;
using shell::WindowId;

// Grabs the plant window, always expected at 800×600 logical pixels, into PNG files. initTestCase
// picks and creates the output folder, which every later shot writes into. states drives one
// window through a chain of clicks, typing and mouse moves, and each step starts from whatever
// state the previous shot left, so reordering the steps changes the pictures. longList builds a
// separate window with a padded list. shoot flushes pending events before grabbing, so each
// picture shows the latest step.
class PlantScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void states();
    void longList();

private:
    void shoot(QWidget *w, const QString &name);
    QString m_dir;
};

void PlantScreenshots::initTestCase()
{
    m_dir = qEnvironmentVariable("VIRENTA_SCREENSHOT_DIR",
                                 QStringLiteral(VIRENTA_BINARY_DIR "/screenshots/archive"));
    // mkpath also creates missing parents and succeeds if the folder already exists; a failure
    // here stops Qt Test from running the other slots.
    QVERIFY(QDir().mkpath(m_dir));
}

void PlantScreenshots::shoot(QWidget *w, const QString &name)
{
    // Repaints and layout changes queued by the last click or mouse move are applied here; without
    // this the grab can show the previous state.
    QApplication::processEvents();
    const QImage image = w->grab().toImage();
    // The size is scaled by the screen's pixel ratio, e.g. at ratio 2 the image is 1600×1200; a
    // window of any other size fails before a file is written.
    QCOMPARE(image.size(), QSize(800, 600) * w->devicePixelRatioF());
    QVERIFY(image.save(m_dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void PlantScreenshots::states()
{
    auto plants = harness::samplePlants();
    // A long common name and a three-line text with CRLF breaks give the long-text and
    // unrolled-box shots something to show.
    plants[0].Nomevolgare = QStringLiteral("millefoglio, erba dei tagli, sanguinella");
    plants[0].Indicazioni = QStringLiteral(
        "Tosse e febbre da raffreddamento; digestione lenta, mancanza di appetito, meteorismo.\r\n"
        "Mestruazioni dolorose o scarse; emorroidi e varici (uso esterno).\r\n"
        "Piccole ferite ed escoriazioni: impacchi con l'infuso tiepido.");
    PlantWindow h(plants);
    // Painted inside its own block so the QPainter ends before the image is saved.
    QImage photo(360, 260, QImage::Format_RGB32);
    {
        QPainter p(&photo);
        QLinearGradient g(0, 0, 360, 260);
        g.setColorAt(0, QColor(0x4a, 0x7a, 0x3a));
        g.setColorAt(1, QColor(0xe8, 0xe0, 0xa0));
        p.fillRect(photo.rect(), g);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
        p.drawText(photo.rect(), Qt::AlignCenter, QStringLiteral("Achillea millefolium"));
    }
    QVERIFY(photo.save(h.root() + QStringLiteral("/jpg/achillea.jpg"), "JPG"));
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;

    h.clickLine(0);
    shoot(w, QStringLiteral("01-list"));

    PlantWindow::click(c->fieldCaptions[Field::Indications]);
    shoot(w, QStringLiteral("02-long-text"));

    h.clickSurface();
    PlantWindow::click(c->searchPanelButton);
    PlantWindow::click(c->searchWords[0]);
    QTest::keyClicks(c->searchWords[0], QStringLiteral("tosse"));
    QTest::keyClicks(c->searchWords[1], QStringLiteral("febbre"));
    PlantWindow::click(c->fieldOptions[2], QPoint(6, 8));
    shoot(w, QStringLiteral("03-search-panel"));

    PlantWindow::click(c->runSearchButton);
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 5"));
    shoot(w, QStringLiteral("04-search-result"));

    PlantWindow::click(c->fieldBoxes[Field::MainElement]->viewport());
    QVERIFY(c->earthYinList->isVisible());
    shoot(w, QStringLiteral("05-element-panel"));

    h.clickSurface();
    h.doubleClickLine(0);
    QVERIFY(c->photo->isVisible());
    shoot(w, QStringLiteral("06-photo"));

    PlantWindow::click(c->photo, QPoint(5, 5));
    h.moveOverSurface();
    QTest::mouseMove(c->fieldBoxes[Field::CommonName]->viewport(), QPoint(40, 12));
    // The box unrolls on hover; the pointer then moves on to another caption before the shot is
    // taken.
    QVERIFY(c->unrollingBox->isVisible());
    QTest::mouseMove(c->fieldCaptions[Field::ActivePrinciples], QPoint(20, 10));
    shoot(w, QStringLiteral("07-unrolled-box"));

    h.moveOverSurface();
    h.clickLine(1);
    PlantWindow::click(c->fieldBoxes[Field::MainElement]->viewport());
    QVERIFY(c->metalYinList->isVisible());
    shoot(w, QStringLiteral("08-element-panel-metallo"));
}

// A list longer than its box, scrolled to the middle with a line chosen.
void PlantScreenshots::longList()
{
    auto plants = harness::samplePlants();
    // Adds 300 plants with IDs 100 to 399 and zero-padded Latin names, e.g. i = 7 gives "var.
    // 007".
    for (int i = 0; i < 300; ++i)
        plants.append({.ID = QString::number(100 + i), .Nomevolgare = QStringLiteral("pianta"),
                       .Nomelatino = QStringLiteral("Salvia officinalis var. %1").arg(i, 3, 10, QLatin1Char('0'))});
    PlantWindow h(plants);
    auto *w = h.open();
    QVERIFY(w);
    h.clickLine(150);
    QCOMPARE(h.header(), QStringLiteral("Salvia officinalis var. 147"));
    shoot(w, QStringLiteral("09-long-list"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    os::installFontSubstitutes();
    PlantScreenshots test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plant_screenshots.moc"
