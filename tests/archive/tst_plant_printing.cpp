// Printing from the plant window: Ctrl+P, and "Stampa scheda…" in the
// sheet's right-click menu, open the print dialog (faked: it prints to a
// PDF file, or is cancelled) for the plant on the sheet; with no plant on
// the sheet the window says there is nothing to print. The PDF is read
// back with poppler.
#include "tests/printing/PdfReadBack.h"
#include "testsupport/PlantWindowHarness.h"

#include "archive/printing/SheetSettings.h"
#include "platform/config/Settings.h"
#include "shell/kit/HotSpot.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using harness::PlantWindow;

namespace {

const QString kNothingToPrint =
    QStringLiteral("Non c'\u00e8 nessuna pianta da stampare: scegliere prima una pianta dall'elenco.");

// The menu a right-click opens over widget, as the window system delivers it.
QMenu *rightClick(PlantWindow &pw, QWidget *widget)
{
    QTest::mouseClick(pw.w->windowHandle(), Qt::RightButton, {}, widget->mapTo(pw.w, widget->rect().center()));
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void chooseInMenu(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no \"%1\" in the menu").arg(text)));
}

void pressCtrlP()
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
}

QString printedText(const QString &file)
{
    return pdf::collapsed(pdf::pageTexts(file).join(u' '));
}

} // namespace

class PlantPrintingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QStringList missing = pdf::missingTools(); !missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("poppler-utils missing: ") + missing.join(u' ')));
    }

    // Ctrl+P from the list and from a field box: the plant on the sheet,
    // its plate, the settings' association; the key guard stays silent.
    void ctrlPPrintsThePlantOnTheSheet_data()
    {
        QTest::addColumn<int>("focusedBox"); // 0: the list keeps the focus
        QTest::newRow("focus in the list") << 0;
        QTest::newRow("focus in a field box") << 3;
    }

    void ctrlPPrintsThePlantOnTheSheet()
    {
        QFETCH(int, focusedBox);
        PlantWindow pw(harness::samplePlants());
        pw.writePhoto(QStringLiteral("achillea"), QSize(300, 200));
        QVERIFY(pw.open());
        pw.clickLine(0);
        QCOMPARE(pw.field(archive::Field::LatinName), QStringLiteral("Achillea millefolium"));
        if (focusedBox)
            pw.c->fieldBoxes[archive::Field(focusedBox)]->setFocus();
        pw.services.printToPdf = pw.root() + QStringLiteral("/scheda.pdf");
        pressCtrlP();

        QCOMPARE(pw.services.printDialogs, 1);
        QCOMPARE(pw.messageTexts(), QStringList());
        const QString text = printedText(pw.services.printToPdf);
        QVERIFY2(text.startsWith(QStringLiteral("Achillea millefolium MILLEFOGLIO Famiglia Asteraceae")), qPrintable(text));
        for (const char *value : {"azulene, achilleina", "tonico amaro, antinfiammatorio", "tosse e febbre",
                                  "infuso 2 volte al giorno", "tonifica la Milza", "Legenda dell'elemento principale"})
            QVERIFY2(text.contains(QString::fromUtf8(value)), value);
        const config::Settings settings = config::Settings::load();
        QVERIFY(text.contains(settings.associationFullName));
        QVERIFY(text.contains(QStringLiteral("Pagina 1 di 1")));
        QCOMPARE(pdf::images(pw.services.printToPdf).size(), 1);
        // Still the sheet the user left.
        QVERIFY(pw.c->fieldBoxes[archive::Field::Family]->isEnabled());
    }

    // The menu of any part of the sheet prints the plant it shows, also
    // one reached with Successivo rather than from the list.
    void sheetMenuPrintsThePlantShown()
    {
        PlantWindow pw(harness::samplePlants());
        QVERIFY(pw.open());
        pw.clickLine(1); // Malva sylvestris
        PlantWindow::click(pw.c->nextButton);
        QCOMPARE(pw.field(archive::Field::LatinName), QStringLiteral("Rosmarinus officinalis"));
        pw.services.printToPdf = pw.root() + QStringLiteral("/rosmarino.pdf");
        QMenu *menu = rightClick(pw, pw.c->fieldBoxes[archive::Field::Indications]);
        QVERIFY(menu);
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("Stampa scheda\u2026"));
        QCOMPARE(menu->actions().last()->shortcut(), QKeySequence(QKeySequence::Print));
        chooseInMenu(menu, QStringLiteral("Stampa scheda\u2026"));

        QCOMPARE(pw.services.printDialogs, 1);
        const QString text = printedText(pw.services.printToPdf);
        QVERIFY2(text.startsWith(QStringLiteral("Rosmarinus officinalis ROSMARINO")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("catarro e tosse")));
        QVERIFY(!text.contains(QStringLiteral("Malva")));
        QCOMPARE(pdf::images(pw.services.printToPdf).size(), 0); // no photo for this one
        QCOMPARE(pw.messageTexts(), QStringList());
    }

    // With no plant on the sheet (a step before the first) there is
    // nothing to print: said so, no dialog, no blank page.
    void nothingToPrintWithoutAPlant()
    {
        PlantWindow pw(harness::samplePlants());
        QVERIFY(pw.open());
        PlantWindow::click(pw.c->previousButton);
        QCOMPARE(pw.field(archive::Field::LatinName), QString());
        pw.services.printToPdf = pw.root() + QStringLiteral("/vuota.pdf");
        pressCtrlP();
        QCOMPARE(pw.messageTexts(), QStringList{kNothingToPrint});
        QMenu *menu = rightClick(pw, pw.c->fieldBoxes[archive::Field::CommonName]);
        QVERIFY(menu);
        chooseInMenu(menu, QStringLiteral("Stampa scheda\u2026"));
        QCOMPARE(pw.messageTexts(), (QStringList{kNothingToPrint, kNothingToPrint}));
        QCOMPARE(pw.services.printDialogs, 0);
        QVERIFY(!QFile::exists(pw.services.printToPdf));
    }

    // Annulla in the dialog prints nothing and says nothing; a PDF named
    // over a folder is refused with a message, the folder left as it was.
    void cancelledOrRefusedPrint()
    {
        PlantWindow pw(harness::samplePlants());
        QVERIFY(pw.open());
        pw.clickLine(0);
        pressCtrlP();
        QCOMPARE(pw.services.printDialogs, 1);
        QCOMPARE(pw.messageTexts(), QStringList());

        QVERIFY(QDir(pw.root()).mkdir(QStringLiteral("cartella.pdf")));
        pw.services.printToPdf = pw.root() + QStringLiteral("/cartella.pdf");
        pressCtrlP();
        QCOMPARE(pw.services.printDialogs, 2);
        QCOMPARE(pw.messages.size(), 1);
        QVERIFY2(pw.messages[0].text.startsWith(QStringLiteral("La scheda non \u00e8 stata stampata."))
                     && pw.messages[0].text.contains(QStringLiteral("non \u00e8 un file ordinario")),
                 qPrintable(pw.messages[0].text));
        QVERIFY(QFileInfo(pw.services.printToPdf).isDir());
        QCOMPARE(QDir(pw.root()).entryList({"*.pdf*"}, QDir::AllEntries), QStringList{"cartella.pdf"});
    }
};

QTEST_MAIN(PlantPrintingTest)
#include "tst_plant_printing.moc"
