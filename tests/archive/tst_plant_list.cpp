// The plant list DBList1 as the user meets it: a double click that opens
// the photo, which line is highlighted when, a long list scrolled with the
// mouse and the keys, and its font and colours.
#include "PlantWindowHarness.h"

#include "platform/os/FontSubstitutes.h"
#include "shell/kit/HotSpot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using harness::Plant;
using archive::Field;
using harness::PlantWindow;

class PlantListTest : public QObject {
    Q_OBJECT
private slots:
    void doubleClickKeepsThePageButtonOffThePhoto_data();
    void doubleClickKeepsThePageButtonOffThePhoto();
    void highlightFollowsClicksUntilANewResult();
    void longListScrollsWithMouseAndKeys();
    void fontAndColours();
};

void PlantListTest::doubleClickKeepsThePageButtonOffThePhoto_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption"); // under the page button
    QTest::newRow("plant with a page") << 0 << QStringLiteral("Achillea millefolium");
    QTest::newRow("plant without a page") << 5 << QStringLiteral("Pagina non disponibile");
}

void PlantListTest::doubleClickKeepsThePageButtonOffThePhoto()
{
    QFETCH(int, row);
    QFETCH(QString, caption);
    PlantWindow h(harness::samplePlants());
    h.writePhoto(QStringLiteral("achillea"), QSize(320, 200));
    h.writePhoto(QStringLiteral("zea"), QSize(200, 320));
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;

    // The first click of the double click selects the plant, the second
    // press opens its photo; the release that ends it is no click of its own.
    h.doubleClickLine(row);
    QVERIFY(c->photo->isVisible());
    QVERIFY(c->plantList->isHidden());
    QVERIFY2(c->pageButton->isHidden(), "the page button shows over the photo");
    QCOMPARE(c->pageCaption->text(), caption);
    QCOMPARE(h.header(), h.lines().at(row));

    // Back from the photo: the page button returns, and the next single
    // click on the list is a click again.
    PlantWindow::click(c->photo, QPoint(5, 5));
    QVERIFY(c->pageButton->isVisible());
    h.clickLine(1);
    QCOMPARE(h.header(), QStringLiteral("Malva sylvestris"));
    QCOMPARE(c->pageCaption->text(), QStringLiteral("Malva sylvestris"));
}

void PlantListTest::highlightFollowsClicksUntilANewResult()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(h.highlightedLine(), -1); // the first result starts without one

    h.clickLine(3);
    QCOMPARE(h.highlightedLine(), 3);
    // Redrawing the same result keeps it: a window click, an option chosen
    // in the search panel, previous and next.
    h.clickSurface();
    QCOMPARE(h.highlightedLine(), 3);
    PlantWindow::click(c->nextButton);
    QCOMPARE(h.header(), QStringLiteral("Thymus vulgaris"));
    QCOMPARE(h.highlightedLine(), 3);
    PlantWindow::click(c->searchPanelButton);
    PlantWindow::click(c->searchWords[0]);
    QTest::keyClicks(c->searchWords[0], QStringLiteral("tosse"));
    PlantWindow::click(c->fieldOptions[2], QPoint(6, 8));
    QCOMPARE(h.highlightedLine(), 3);

    // A new result: new lines, nothing highlighted, the first plant shown.
    PlantWindow::click(c->runSearchButton);
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 4"));
    QCOMPARE(h.lineCount(), 4);
    QCOMPARE(h.highlightedLine(), -1);
    QCOMPARE(h.field(Field::LatinName), h.lines().first());
    h.clickLine(2);
    QCOMPARE(h.highlightedLine(), 2);
    QCOMPARE(h.header(), h.lines().at(2));
}

void PlantListTest::longListScrollsWithMouseAndKeys()
{
    QVector<Plant> plants;
    for (int i = 0; i < 600; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        plants.append({.ID = n, .Nomevolgare = QStringLiteral("pianta ") + n,
                       .Nomelatino = QStringLiteral("Planta numero ") + n,
                       .Indicazioni = QStringLiteral("indicazioni della pianta ") + n});
    }
    PlantWindow h(plants);
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 600"));
    QCOMPARE(h.lineCount(), 600);
    QScrollBar *bar = c->plantList->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->value(), 0);

    // The last line, reached by scrolling, is a plant like any other.
    h.clickLine(599);
    QVERIFY(bar->value() > 0);
    QCOMPARE(h.header(), QStringLiteral("Planta numero 599"));
    QCOMPARE(h.field(Field::CommonName), QStringLiteral("PIANTA 599"));
    QCOMPARE(h.field(Field::Indications), QStringLiteral("indicazioni della pianta 599"));
    QCOMPARE(h.highlightedLine(), 599);

    // The wheel scrolls without choosing; the keys choose as they move.
    const int before = bar->value();
    QWheelEvent wheel(QPointF(50, 50), c->plantList->viewport()->mapToGlobal(QPointF(50, 50)), {}, {0, 240},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c->plantList->viewport(), &wheel);
    QVERIFY(bar->value() < before);
    QCOMPARE(h.header(), QStringLiteral("Planta numero 599"));
    QTest::keyClick(c->plantList, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(h.header(), QStringLiteral("Planta numero 000"));
    QTest::keyClick(c->plantList, Qt::Key_PageDown);
    const int paged = h.highlightedLine();
    QVERIFY(paged > 1);
    QCOMPARE(h.header(), QStringLiteral("Planta numero ") + QStringLiteral("%1").arg(paged, 3, 10, QLatin1Char('0')));
    QTest::keyClick(c->plantList, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(h.header(), QStringLiteral("Planta numero 599"));
    QVERIFY(h.messages.isEmpty());
}

void PlantListTest::fontAndColours()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(c->plantList->font().family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(c->plantList->font().pointSizeF(), 12.0);
    QCOMPARE(c->plantList->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    // What is drawn: the list's grey behind the lines, the names in dark ink.
    h.clickLine(0);
    const QImage shot = c->plantList->grab().toImage();
    const QRect second = c->plantList->visualRect(c->plantList->model()->index(1, 0));
    const QPoint origin = c->plantList->viewport()->mapTo(c->plantList, QPoint(0, 0));
    QCOMPARE(QColor(shot.pixel(origin + QPoint(second.right() - 4, second.center().y()))), QColor(0xE0, 0xE0, 0xE0));
    int ink = 0;
    for (int x = second.left(); x < second.left() + 120; ++x)
        for (int y = second.top(); y <= second.bottom(); ++y)
            ink += qGray(shot.pixel(origin + QPoint(x, y))) < 0x60;
    QVERIFY2(ink > 20, "the second line's name is not drawn");
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    os::installFontSubstitutes();
    PlantListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plant_list.moc"
