// A new archive put in place of the open one while the plant window shows
// it: copied over in place (as cp does) or renamed over. No sheet shows one
// plant's long text under another's name, the window picks up the new
// version when it is read or activated, keeps the plant on the sheet, and
// tells the user once.
#include "tests/jet/ArchiveEditions.h"
#include "testsupport/PlantWindowHarness.h"

#include "shell/kit/HotSpot.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using archive::Field;
using harness::PlantWindow;

namespace {

const Field kLongTextFields[] = {Field::ActivePrinciples, Field::Properties, Field::Indications, Field::Dosage,
                                 Field::Tcm};

// What a long-text box shows that is not the plant's on the sheet.
QString mixedText(const PlantWindow &h)
{
    const QString latin = h.field(Field::LatinName);
    for (Field f : kLongTextFields)
        if (!editions::textOfPlant(h.field(f), latin))
            return QStringLiteral("under %1: «%2»").arg(latin, h.field(f).left(60));
    return {};
}

QStringList noticesWith(const PlantWindow &h, const QString &part)
{
    return h.messageTexts().filter(part);
}

// The focus goes to another application's window and comes back, as when
// the user copies the new archive in a file manager or a terminal.
void comeBackFromAnotherApplication(PlantWindow &h)
{
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    h.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.w));
    QCoreApplication::processEvents(); // the notice comes after the activation
}

} // namespace

class PlantArchiveUpdateTest : public QObject {
    Q_OBJECT

    QByteArray m_second; // 133 plants: five new ones (201 to 205), then 1 to 128

private slots:
    void initTestCase()
    {
        QVector<fixtures::Plant> second = editions::edition(5, QStringLiteral("seconda"), 201);
        second += editions::edition(128, QStringLiteral("seconda"));
        m_second = editions::databaseBytes(second);
        QVERIFY(!m_second.isEmpty());
    }

    // The association's case: the new archive copied over the old one
    // while the user steps through the plants with "Successivo"; then a
    // search counts the new archive.
    void copiedOverWhileStepping()
    {
        PlantWindow h(editions::edition(128, QStringLiteral("prima")));
        QVERIFY(h.open());
        h.clickLine(39);
        QCOMPARE(h.field(Field::LatinName), editions::latinName(40));
        QVERIFY(h.field(Field::Dosage).contains(QStringLiteral("[prima]")));

        QVERIFY(editions::copyInPlace(h.root() + QStringLiteral("/Fogliopriprova.mdb"), m_second));
        for (int step = 0; step < 30; ++step) {
            PlantWindow::click(h.c->nextButton);
            const QString mixed = mixedText(h);
            QVERIFY2(mixed.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(mixed)));
            QCoreApplication::processEvents();
        }
        QCOMPARE(h.lineCount(), 133);
        for (Field f : kLongTextFields)
            QVERIFY2(h.field(f).contains(QStringLiteral("[seconda]")), qPrintable(h.field(f).left(60)));
        QCOMPARE(noticesWith(h, QStringLiteral("aggiornato")).size(), 1);
        QCOMPARE(h.messages.size(), 1);
        QCOMPARE(h.messages.first().icon, QMessageBox::Information);

        // Every plant's indications hold the word "Indicazioni".
        PlantWindow::click(h.c->searchPanelButton);
        PlantWindow::click(h.c->searchWords[0]);
        QTest::keyClicks(h.c->searchWords[0], QStringLiteral("indicazioni"));
        if (!h.c->orBox->isChecked())
            PlantWindow::click(h.c->orBox, QPoint(6, 8));
        PlantWindow::click(h.c->fieldOptions[archive::ByIndications], QPoint(6, 8));
        PlantWindow::click(h.c->runSearchButton);
        QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 133"));
        QCOMPARE(h.lineCount(), 133);
        QCOMPARE(h.messages.size(), 1);
    }

    // Coming back to the window is enough to see the new version: the
    // plant on the sheet stays when the new version has it, else the first
    // plant is shown; a count on show counts the new archive.
    void pickedUpOnActivation_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<int>("line");       // clicked before the change; -1: none, the count on show
        QTest::addColumn<int>("newPlants");  // plants 1 to newPlants in the new version
        QTest::addColumn<QString>("after");  // the plant on the sheet afterwards
        QTest::addColumn<QString>("header");
        QTest::newRow("copied over, plant kept") << true << 76 << 128 << editions::latinName(77)
                                                 << editions::latinName(77);
        QTest::newRow("renamed over, plant kept") << false << 76 << 128 << editions::latinName(77)
                                                  << editions::latinName(77);
        QTest::newRow("copied over, plant gone") << true << 76 << 60 << editions::latinName(1)
                                                 << editions::latinName(1);
        QTest::newRow("copied over, count on show") << true << -1 << 128 << editions::latinName(1)
                                                    << QStringLiteral("Piante Trovate: 133");
    }

    void pickedUpOnActivation()
    {
        QFETCH(bool, inPlace);
        QFETCH(int, line);
        QFETCH(int, newPlants);
        QFETCH(QString, after);
        QFETCH(QString, header);
        PlantWindow h(editions::edition(128, QStringLiteral("prima")));
        QVERIFY(h.open());
        if (line >= 0)
            h.clickLine(line);
        else
            QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 128"));

        QVector<fixtures::Plant> next = editions::edition(5, QStringLiteral("seconda"), 201);
        next += editions::edition(newPlants, QStringLiteral("seconda"));
        const QByteArray bytes = newPlants == 128 ? m_second : editions::databaseBytes(next);
        const QString file = h.root() + QStringLiteral("/Fogliopriprova.mdb");
        QVERIFY(inPlace ? editions::copyInPlace(file, bytes) : editions::renameOver(file, bytes));
        comeBackFromAnotherApplication(h);

        QCOMPARE(h.lineCount(), newPlants + 5);
        QCOMPARE(h.field(Field::LatinName), after);
        QCOMPARE(h.field(Field::CommonName), QStringLiteral("PIANTA %1").arg(after.mid(7).toInt()));
        QCOMPARE(h.header(), header);
        for (Field f : kLongTextFields)
            QVERIFY2(h.field(f).contains(QStringLiteral(" di %1 [seconda]").arg(after)), qPrintable(h.field(f).left(60)));
        QCOMPARE(noticesWith(h, QStringLiteral("aggiornato")).size(), 1);

        comeBackFromAnotherApplication(h); // nothing new: nothing said
        QCOMPARE(h.messages.size(), 1);
    }

    // A new version that cannot be read is said once, as a warning naming
    // what is wrong with it; once a readable one is in place it is shown.
    void unreadableVersionSaidOnce()
    {
        PlantWindow h(editions::edition(128, QStringLiteral("prima")));
        QVERIFY(h.open());
        const QString file = h.root() + QStringLiteral("/Fogliopriprova.mdb");
        QVERIFY(editions::copyInPlace(file, QByteArray(4096, 'z')));
        comeBackFromAnotherApplication(h);
        comeBackFromAnotherApplication(h);
        QCOMPARE(h.messages.size(), 1);
        QCOMPARE(h.messages.first().icon, QMessageBox::Warning);
        QVERIFY2(h.messages.first().text.contains(QStringLiteral("non si pu\u00f2 leggere"))
                     && h.messages.first().text.contains(QStringLiteral("non \u00e8 un database Access valido")),
                 qPrintable(h.messages.first().text));
        QCOMPARE(h.lineCount(), 128);

        QVERIFY(editions::copyInPlace(file, m_second));
        comeBackFromAnotherApplication(h);
        QCOMPARE(h.lineCount(), 133);
        QCOMPARE(noticesWith(h, QStringLiteral("aggiornato")).size(), 1);
    }
};

QTEST_MAIN(PlantArchiveUpdateTest)
#include "tst_plant_archive_update.moc"
