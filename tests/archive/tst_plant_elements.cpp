// The parts of the plant window beyond the sheet: the element legend and
// documents, the photo view, the page button, the hover help and the guards.
#include "testsupport/PlantWindowHarness.h"
#include "testsupport/NonRegularFiles.h"

#include "archive/ElementPanels.h"
#include "archive/PageOpener.h"
#include "platform/os/FontSubstitutes.h"
#include "platform/files/RegularFile.h"
#include "platform/jet/DataSource.h"
#include "platform/richtext/RichTextView.h"
#include "shell/kit/HotSpot.h"
#include "shell/windows/ElementViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

using harness::Plant;
using archive::Field;
using harness::PlantWindow;
using shell::WindowId;

// Qt Test slots, each run on a fresh PlantWindow harness; a slot ending in _data fills the rows
// that QFETCH reads in the slot of the same name without the suffix, and QTest runs that slot once
// per row.
class PlantElementsTest : public QObject {
    Q_OBJECT
private slots:
    void legendOfTheMainElement_data();
    void legendOfTheMainElement();
    void panelContents();
    void legendOnAnEmptySheet();
    void clickOnOtherFieldBoxes();
    void elementDocuments();
    void photoByDoubleClick();
    void photoByKeyPress();
    void photoByHotSpotAndWindowClick();
    void photoMissingOrUnreadable();
    void photoThatIsNoRegularFile_data();
    void photoThatIsNoRegularFile();
    void pageButton();
    void pageButtonSaysWhatItCannotOpen_data();
    void pageButtonSaysWhatItCannotOpen();
    void photoFolderMissing();
    void unrollingLimits_data();
    void unrollingLimits();
    void unrollingBoxStaysWhereItWas();
    void highlightAndReset();
    void keyboardGuards();
};

// One row per element type from archive::elementType, named by its match text, so every type must
// open its own panel; the rows after the loop show that letter case is ignored, while an extra
// blank, two elements or empty text open no panel, which is why their panel column is empty.
void PlantElementsTest::legendOfTheMainElement_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("panel");
    for (int i = 0; i < archive::kElementPanelCount; ++i) {
        const archive::ElementType &t = archive::elementType(i);
        QTest::newRow(t.matchText) << QString::fromLatin1(t.matchText) << QString::fromLatin1(t.panel);
    }
    QTest::newRow("small letters") << "terra yin" << "ListTerraYin";
    QTest::newRow("initial capitals") << "Terra Yin" << "ListTerraYin";
    QTest::newRow("ACQUA YANG any case is the text box") << "aCqUa yAnG" << "TextAcquaYang";
    // A single trailing blank already misses, so the match is made on the whole text as stored,
    // not on a trimmed copy.
    QTest::newRow("blank at the end") << "TERRA YIN " << "";
    QTest::newRow("blank at the start") << " TERRA YIN" << "";
    QTest::newRow("two blanks between") << "TERRA  YIN" << "";
    QTest::newRow("two elements") << "Terra Metallo" << "";
    QTest::newRow("empty") << "" << "";
}

// Clicking the main-element box stores its text as chosenElement, puts the legend header up,
// disables fields 1 to 12 and shows only the panel whose object name equals the row's; a click on
// the window surface must undo every one of these.
void PlantElementsTest::legendOfTheMainElement()
{
    QFETCH(QString, element);
    QFETCH(QString, panel);
    // A single plant whose main element is the row's text, so the box clicked holds exactly that
    // text.
    PlantWindow h({{.ID = "1", .Nomelatino = "Achillea millefolium", .Elementoprincipale = element}});
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // The click goes to the viewport because in a scroll-area based box the viewport is the widget
    // that receives mouse events.
    PlantWindow::click(c->fieldBoxes[Field::MainElement]->viewport());
    QCOMPARE(c->chosenElement, element);
    QCOMPARE(h.header(), QStringLiteral("Elemento Principale"));
    for (int i = 1; i <= 12; ++i)
        QVERIFY(!c->fieldBoxes[Field(i)]->isEnabled());
    // Each panel is visible exactly when its object name equals the expected one, so an empty
    // expected name requires every panel hidden; a shown panel always has this one geometry.
    for (QWidget *p : c->elementPanels()) {
        QCOMPARE(p->isVisible(), p->objectName() == panel);
        if (p->isVisible())
            QCOMPARE(p->geometry(), QRect(128, 200, 505, 250));
    }
    // With no panel the list stays visible; otherwise the point (200,300) lies inside the panel's
    // rectangle (x 128 to 632, y 200 to 449), and childAt there must find a child of the panel,
    // proving it sits above the list.
    if (panel.isEmpty())
        QVERIFY(c->plantList->isVisible());
    else // the panel covers the list: a click there reaches the panel
        QCOMPARE(w->childAt(200, 300)->parentWidget()->objectName(), panel);
    // The window's background hides it and gives the sheet back.
    h.clickSurface();
    // After the surface click no panel may remain, whichever one was shown.
    for (QWidget *p : c->elementPanels())
        QVERIFY(p->isHidden());
    for (int i = 1; i <= 12; ++i)
        QVERIFY(c->fieldBoxes[Field(i)]->isEnabled());
    QVERIFY(c->plantList->isVisible());
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
}

// Checks the fixed contents of the nine element lists and of the ACQUA YANG text box: row counts,
// the first two rows verbatim, no sorting and a white base colour.
void PlantElementsTest::panelContents()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // first and second are compared character by character, so their trailing blanks are part of
    // what is expected.
    const struct { QListWidget *list; int rows; const char *first; const char *second; } lists[] = {
        {c->earthYinList, 19, "TERRA YIN", "Parasimpaticotonico - Iperpancreatico - Ipotiroideo - Ipogonadico "},
        {c->earthYangList, 28, "TERRA YANG ", "Insuff. del Parasimpatico - Ipopancreatico - Ipergonadico "},
        {c->metalYinList, 31, "METALLO YIN", "Parasimpaticotonico - Ipotiroideo - Iperparatiroideo - Ipoluteinico "},
        {c->metalYangList, 34, "METALLO YANG", "Insufficienza del Parasimpatico - Normocrino"},
        {c->fireYinList, 31, "FUOCO YIN ", "Insuff. del Simpatico - Ipofisario"},
        {c->fireYangList, 38, "FUOCO YANG ", "Simpaticotonico - Iperipofisario"},
        {c->woodYinList, 35, "LEGNO YIN", ""},
        {c->woodYangList, 30, "LEGNO YANG", ""},
        {c->waterYinList, 25, "ACQUA YIN", "Insufficienza del Simpatico - Ipossurrenalico - Ipogonadico"},
    };
    for (const auto &l : lists) {
        QCOMPARE(l.list->count(), l.rows);
        QCOMPARE(l.list->item(0)->text(), QString::fromLatin1(l.first));
        QCOMPARE(l.list->item(1)->text(), QString::fromLatin1(l.second));
        QVERIFY(!l.list->isSortingEnabled());
        QCOMPARE(l.list->palette().color(QPalette::Base), QColor(Qt::white));
    }
    QVERIFY(c->woodYinList->item(2)->text().startsWith(
        QStringLiteral("Insuff. del Simpatico - Ipoparatiroideo - Ipofolicolinico ")));
    // The last of earthYinList's 19 rows, index 18, holds one blank.
    QCOMPARE(c->earthYinList->item(18)->text(), QStringLiteral(" "));
    const QString acqua = c->waterYangText->text();
    // 1633 characters ending in CR LF; splitting on CR LF therefore gives 43 lines plus an empty
    // last piece, 44 in all.
    QCOMPARE(acqua.size(), 1633);
    QVERIFY(acqua.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = acqua.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 44); // 43 lines and the empty rest after the last CR LF
    QCOMPARE(lines[0], QStringLiteral("ACQUA YANG"));
    QCOMPARE(lines[1], QStringLiteral("Simpaticotonico - Ipersurrenalico - "));
    QCOMPARE(lines[2], QStringLiteral("Ipergonadico"));
    QVERIFY(!c->waterYangText->isReadOnly());
    QCOMPARE(c->waterYangText->font().family(), QStringLiteral("Courier New"));
}

// With no plants the header reports none found; clicking the main-element box still switches to
// the legend header and disables the other boxes, but with no chosen element every panel stays
// hidden.
void PlantElementsTest::legendOnAnEmptySheet()
{
    PlantWindow h({});
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(h.header(), QStringLiteral("Nessuna pianta trovata per la selezione !!"));
    PlantWindow::click(c->fieldBoxes[Field::MainElement]->viewport());
    QCOMPARE(h.header(), QStringLiteral("Elemento Principale"));
    QVERIFY(!c->fieldBoxes[Field::CommonName]->isEnabled());
    for (QWidget *p : c->elementPanels())
        QVERIFY(p->isHidden());
}

// The Tcm caption click comes first; the click into the Tcm box then disables fields 1 to 12 as
// any sheet click does, yet Tcm itself stays enabled, the header keeps the count of found plants
// (6 for the sample plants) and no panel opens.
void PlantElementsTest::clickOnOtherFieldBoxes()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    PlantWindow::click(c->fieldCaptions[Field::Tcm]);
    PlantWindow::click(c->fieldBoxes[Field::Tcm]->viewport());
    for (int i = 1; i <= 12; ++i)
        QVERIFY(!c->fieldBoxes[Field(i)]->isEnabled());
    QVERIFY(c->fieldBoxes[Field::Tcm]->isEnabled());
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    for (QWidget *p : c->elementPanels())
        QVERIFY(p->isHidden());
}

// Each of the five element buttons shows its own .rtf from the html folder in the element viewer,
// for example button 0 gives root/html/legno.rtf.
void PlantElementsTest::elementDocuments()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    const QStringList documents{"legno.rtf", "fuoco.rtf", "terra.rtf", "metallo.rtf", "acqua.rtf"};
    for (int i = 0; i < 5; ++i) {
        // Clearing shown and hiding the viewer before each click makes the check see exactly the
        // one opening caused by this button.
        h.shown.clear();
        shell::Windows::instance().hide(WindowId::ElementViewer);
        // One short wait lets the hide be processed, and reactivating the plant window sends the
        // next click to it rather than to the viewer.
        QTest::qWait(1);
        w->activateWindow();
        PlantWindow::click(c->elementButtons[i]);
        QCOMPARE(shell::shownElementDocument(), h.root() + QStringLiteral("/html/") + documents[i]);
        QCOMPARE(h.shown, QStringList{"VideaElementi"});
    }
    // Legno, then Acqua with the viewer still open: Acqua is the one shown.
    PlantWindow::click(c->elementButtons[0]);
    PlantWindow::click(c->elementButtons[4]);
    QCOMPARE(shell::shownElementDocument(), h.root() + QStringLiteral("/html/acqua.rtf"));
}

void PlantElementsTest::photoByDoubleClick()
{
    PlantWindow h(harness::samplePlants());
    // writePhoto creates root/jpg/achillea.jpg at 320 by 200, the size the photo widget must then
    // take.
    h.writePhoto(QStringLiteral("achillea"), QSize(320, 200));
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    h.doubleClickLine(0);
    QVERIFY(c->photo->isVisible());
    QCOMPARE(c->photo->geometry(), QRect(0, 0, 320, 200));
    QCOMPARE(c->photoFile, h.root() + QStringLiteral("/jpg/achillea.jpg"));
    QCOMPARE(h.header(), QStringLiteral("Achillea millefolium"));
    QVERIFY(c->pageButton->isHidden());
    QVERIFY(c->plantList->isHidden());
    for (int i = 1; i <= 12; ++i) {
        QVERIFY(c->fieldBoxes[Field(i)]->isHidden());
        QVERIFY(c->fieldCaptions[Field(i)]->isHidden());
    }
    // While the photo is shown, the Tcm caption alone stays visible, but disabled.
    QVERIFY(c->fieldCaptions[Field::Tcm]->isVisible() && !c->fieldCaptions[Field::Tcm]->isEnabled());
    QVERIFY(c->exitButton->isHidden() && c->searchPanelButton->isHidden() && c->associationLogo->isHidden() && c->creditsLogo->isHidden());
    QVERIFY(c->previousButton->isHidden() && c->nextButton->isHidden());
    for (auto *spot : c->elementButtons)
        QVERIFY(!spot->isEnabled());
    // A click on the photo: back to the list, page button back.
    PlantWindow::click(c->photo, QPoint(5, 5));
    QVERIFY(c->photo->isHidden());
    QVERIFY(c->pageButton->isVisible());
    QVERIFY(c->plantList->isVisible());
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
    // Only these eight boxes are checked as shown and enabled again after the photo closes.
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9})
        QVERIFY(c->fieldBoxes[Field(i)]->isVisible() && c->fieldBoxes[Field(i)]->isEnabled());
    for (auto *spot : c->elementButtons)
        QVERIFY(spot->isEnabled());
    QVERIFY(c->exitButton->isVisible() && c->nextButton->isVisible());
}

void PlantElementsTest::photoByKeyPress()
{
    PlantWindow h(harness::samplePlants());
    h.writePhoto(QStringLiteral("achillea"), QSize(400, 300));
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    h.clickLine(0);
    QTest::keyClick(c->plantList, Qt::Key_F);
    QVERIFY(c->photo->isVisible());
    QCOMPARE(c->photo->size(), QSize(400, 300));
    QVERIFY(c->pageButton->isHidden()); // hidden all the same, by the photo layout
    // The cast gives both sides of QCOMPARE the same pointer type.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c->photo));
    QTest::keyClick(c->photo, Qt::Key_Space); // any key returns
    QVERIFY(c->photo->isHidden());
    QVERIFY(c->pageButton->isVisible());
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
    QVERIFY(c->fieldBoxes[Field::CommonName]->isEnabled());
}

// The PhotoName caption acts as a button opening the photo of the current line; a click on the
// window surface then closes it, just as a click on the photo does.
void PlantElementsTest::photoByHotSpotAndWindowClick()
{
    PlantWindow h(harness::samplePlants());
    h.writePhoto(QStringLiteral("achillea"), QSize(120, 90));
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    PlantWindow::click(c->fieldCaptions[Field::PhotoName]);
    QVERIFY(c->photo->isVisible());
    QVERIFY(c->pageButton->isHidden());
    QVERIFY(c->plantList->isHidden());
    QCOMPARE(h.header(), QStringLiteral("Achillea millefolium"));
    // The photo hot spot is switched off while the photo is shown.
    QVERIFY(!c->fieldCaptions[Field::PhotoName]->isEnabled());
    h.clickSurface();
    QVERIFY(c->photo->isHidden());
    QVERIFY(c->plantList->isVisible());
    QVERIFY(c->pageButton->isVisible());
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9})
        QVERIFY(c->fieldBoxes[Field(i)]->isVisible() && c->fieldBoxes[Field(i)]->isEnabled());
}

// Rows 5 and 2 have nothing to show, so the double click must leave header and photo unchanged and
// raise no message; Malva's file exists but holds text, so loading fails with one warning and the
// list stays.
void PlantElementsTest::photoMissingOrUnreadable()
{
    PlantWindow h(harness::samplePlants());
    h.writeFile(QStringLiteral("jpg/malva.jpg"), "this is not a picture");
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    for (int row : {5, 2}) { // Zea mays: no file; Rosmarinus: empty photo name
        h.clickLine(row);
        // The header is read after the single click, so the comparison isolates what the double
        // click changes.
        const QString header = h.header();
        h.doubleClickLine(row);
        QVERIFY(c->photo->isHidden());
        QVERIFY(c->pageButton->isVisible());
        QCOMPARE(h.header(), header);
        QVERIFY(h.messages.isEmpty());
    }
    h.doubleClickLine(1); // Malva: a file that is no picture
    QVERIFY(c->photo->isHidden());
    QVERIFY(c->plantList->isVisible());
    QCOMPARE(h.messageTexts(), QStringList{"Attenzione la foto di questa pianta non \u00e8 leggibile"});
    QVERIFY(c->fieldBoxes[Field::CommonName]->isEnabled());
}

// A photo file replaced by a FIFO, a link to a device or a folder is
// refused at once with a message, never waited on or read without end.
void PlantElementsTest::photoThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero";
    QTest::newRow("folder") << "folder";
}

// makeNonRegular places the row's kind of file at Malva's photo path before the window opens; the
// double click must answer with describeProblem's NotRegular text for that path and leave the list
// in place.
void PlantElementsTest::photoThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    PlantWindow h(harness::samplePlants());
    const QString photo = h.root() + QStringLiteral("/jpg/malva.jpg");
    QVERIFY(nonregular::makeNonRegular(kind, photo));
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    h.clickLine(1); // Malva
    h.doubleClickLine(1);
    QVERIFY(c->photo->isHidden());
    QVERIFY(c->plantList->isVisible());
    QCOMPARE(h.messageTexts(), QStringList{files::describeProblem(files::FileProblem::NotRegular, photo)});
    // Also checks the phrase itself, so a change in describeProblem's wording fails here too.
    QVERIFY(h.messageTexts().value(0).contains(QStringLiteral("non \u00e8 un file ordinario")));
}

// A script named xdg-open, found first on PATH, appends its first argument to opened.log; each
// click on the page button is then judged by the path it wrote.
void PlantElementsTest::pageButton()
{
    PlantWindow h({{.ID = "1", .Nomelatino = "Achillea millefolium"},
                   {.ID = "2", .Nomelatino = "Zea mays"},
                   {.ID = "3", .Nomelatino = "../../segreto"}});
    // A stand-in for the desktop's opener records what it is asked to open.
    const QString bin = h.root() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    const QString log = h.root() + QStringLiteral("/opened.log");
    h.writeFile(QStringLiteral("bin/xdg-open"),
                "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(log) + "'\n");
    // Owner read, write and execute: without the execute bit the shell could not run it from PATH.
    QFile::setPermissions(bin + QStringLiteral("/xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Prepended, so this xdg-open is found before any other; the saved PATH is put back at the
    // end.
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    // Pages exist for Achillea, for the notice page and for segreto, but none for Zea mays.
    for (const char *page : {"Achillea millefolium", "Pagina non disponibile", "segreto"})
        h.writeFile(QStringLiteral("html/") + QString::fromLatin1(page) + QStringLiteral(".htm"), "<html></html>");

    auto *w = h.open();
    QVERIFY(w);

    auto *c = h.c;
    // The opener must be loaded before any click; loadError supplies the reason if it is not.
    QVERIFY2(c->pageOpener->isLoaded(), qPrintable(c->pageOpener->loadError()));
    const QStringList lines = h.lines();
    // Removes the log, selects the row and presses the page button, then waits up to 5000 ms for
    // the log to have content; returns the trimmed path written, or an empty string if nothing
    // came in time or the log cannot be opened.
    auto opened = [&](int row) {
        QFile::remove(log);
        h.clickLine(row);
        PlantWindow::click(c->pageButton);
        QFile f(log);
        if (!QTest::qWaitFor([&] { return f.exists() && f.size() > 0; }, 5000))
            return QString();
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLocal8Bit(f.readAll()).trimmed();
    };
    // Rows are found by name in h.lines(), not by the order the plants were given.
    QCOMPARE(opened(int(lines.indexOf("Achillea millefolium"))), h.root() + QStringLiteral("/html/Achillea millefolium.htm"));
    // Zea mays has no page of its own, so the notice page is opened instead.
    QCOMPARE(opened(int(lines.indexOf("Zea mays"))), h.root() + QStringLiteral("/html/Pagina non disponibile.htm"));
    // A name that would lead out of the folder html opens the notice page.
    const int outside = int(lines.indexOf("../../segreto"));
    // html/segreto.htm exists, so the notice page here shows the name is not cut down to its last
    // part; the caption still shows the name as stored.
    QCOMPARE(opened(outside), h.root() + QStringLiteral("/html/Pagina non disponibile.htm"));
    QCOMPARE(c->pageCaption->text(), QStringLiteral("../../segreto"));

    // A search that finds nothing leaves no plant on the sheet: the page
    // button then opens nothing, not the page of the plant shown before.
    QVERIFY(!opened(int(lines.indexOf("Achillea millefolium"))).isEmpty());
    QFile::remove(log);
    PlantWindow::click(c->searchPanelButton);
    PlantWindow::click(c->searchWords[0]);
    QTest::keyClicks(c->searchWords[0], QStringLiteral("nessuna"));
    PlantWindow::click(c->fieldOptions[1], QPoint(6, 8));
    if (!c->orBox->isChecked())
        PlantWindow::click(c->orBox, QPoint(6, 8));
    // The search for a word no plant has empties the sheet, while the page button stays visible.
    PlantWindow::click(c->runSearchButton);
    QCOMPARE(h.header(), QStringLiteral("Nessuna pianta trovata per la selezione !!"));
    QVERIFY(c->pageButton->isVisible());
    PlantWindow::click(c->pageButton);
    QTest::qWait(1500); // time for the opener to write, were it started
    QVERIFY2(!QFile::exists(log), "a page was opened with no plant on the sheet");
    qputenv("PATH", path);
}

// The page button says why a page does not open: its file or the folder
// html missing (said by the window), or no program able to open it (said
// by the control, which tells its caller nothing).
void PlantElementsTest::pageButtonSaysWhatItCannotOpen_data()
{
    QTest::addColumn<QString>("lacking"); // what is taken from the content folder
    QTest::addColumn<int>("opener");      // the stand-in xdg-open's exit code
    QTest::addColumn<QString>("said");    // %1: the content folder
    QTest::newRow("page missing") << "html/Achillea millefolium.htm" << 0
                                  << "Attenzione manca la pagina \"%1/html/Achillea millefolium.htm\"";
    QTest::newRow("folder html missing") << "html" << 0 << "Attenzione manca la cartella delle pagine \"%1/html\"";
    QTest::newRow("no program opens it") << "" << 3
        << "Attenzione non \u00e8 stato possibile aprire il file \"%1/html/Achillea millefolium.htm\": "
           "nessun programma ha potuto aprirlo.";
    QTest::newRow("opened") << "" << 0 << "";
}

// Writes an xdg-open into a temporary folder that logs its argument and exits with the row's code,
// removes what the row lacks, presses the page button, then gathers the window's messages plus the
// text of any visible QMessageBox.
void PlantElementsTest::pageButtonSaysWhatItCannotOpen()
{
    QFETCH(QString, lacking);
    QFETCH(int, opener);
    QFETCH(QString, said);
    PlantWindow h(QVector<Plant>{{.ID = "1", .Nomelatino = "Achillea millefolium"}});
    QTemporaryDir bin;
    const QString log = bin.filePath("aperti.log");
    QFile script(bin.filePath("xdg-open"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(log) + "'\nexit "
                 + QByteArray::number(opener) + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    h.writeFile(QStringLiteral("html/Achillea millefolium.htm"), "<html></html>");
    // gone is either the html folder or one page: a folder needs removeRecursively, a file
    // QFile::remove, and the removal must succeed.
    if (!lacking.isEmpty()) {
        const QString gone = h.root() + QLatin1Char('/') + lacking;
        QVERIFY(QFileInfo(gone).isDir() ? QDir(gone).removeRecursively() : QFile::remove(gone));
    }
    const QByteArray path = qgetenv("PATH");
    // PATH is replaced, not prepended, so this xdg-open is the only one that can be found; it is
    // restored before the comparisons.
    qputenv("PATH", QFile::encodeName(bin.path()));
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QVERIFY2(c->pageOpener->isLoaded(), qPrintable(c->pageOpener->loadError()));
    h.clickLine(0);
    PlantWindow::click(c->pageButton);

    // The control's own box, over the window.
    auto controlBox = [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
                return box;
        return static_cast<QMessageBox *>(nullptr);
    };
    // A nonzero exit must bring up the control's box, so QTRY_VERIFY polls for it; with exit 0 a
    // fixed wait lets any started script finish writing.
    if (opener != 0)
        QTRY_VERIFY(controlBox());
    else
        QTest::qWait(500); // an opener that was started has ended by now
    qputenv("PATH", path);
    QStringList told = h.messageTexts();
    // The box text is added after the window's messages and the box is closed so it does not
    // remain open after this row.
    if (QMessageBox *box = controlBox()) {
        told << box->text();
        QCOMPARE(box->icon(), QMessageBox::Warning);
        box->close();
    }
    // Expects exactly the row's message with %1 filled by the content root, or no message when
    // said is empty.
    QCOMPARE(told, said.isEmpty() ? QStringList() : QStringList{said.arg(h.root())});
    // The opener is asked only for a page that is there.
    QCOMPARE(QFile::exists(log), lacking.isEmpty());
}

// Without the folder of photos, Mostra Foto and the list's double click say
// which folder is missing; a plant whose photo alone is missing says nothing.
void PlantElementsTest::photoFolderMissing()
{
    // With root/jpg removed, the PhotoName caption and the double click each give the folder
    // message once, so two attempts give it twice and the photo never opens.
    PlantWindow h(harness::samplePlants());
    QVERIFY(QDir(h.root() + QStringLiteral("/jpg")).removeRecursively());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    const QString said = QStringLiteral("Attenzione manca la cartella delle foto \"%1/jpg\"").arg(h.root());
    h.clickLine(0);
    PlantWindow::click(c->fieldCaptions[Field::PhotoName]);
    QCOMPARE(h.messageTexts(), QStringList{said});
    h.doubleClickLine(1);
    QCOMPARE(h.messageTexts(), (QStringList{said, said}));
    QVERIFY(c->photo->isHidden());
    QVERIFY(c->plantList->isVisible());
}

void PlantElementsTest::unrollingLimits_data()
{
    // field is the number passed to Field; corner is where the box must appear when unrolls is
    // true.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("unrolls");
    QTest::addColumn<QPoint>("corner");
    // Common name unrolls from 25 characters, habitat, parts used and secondary elements from 37;
    // Latin name and family never do, even at 60.
    QTest::newRow("common name 24") << 1 << 24 << false << QPoint();
    QTest::newRow("common name 25") << 1 << 25 << true << QPoint(128, 8);
    QTest::newRow("habitat 36") << 4 << 36 << false << QPoint();
    QTest::newRow("habitat 37") << 4 << 37 << true << QPoint(520, 40);
    QTest::newRow("parts used 36") << 6 << 36 << false << QPoint();
    QTest::newRow("parts used 37") << 6 << 37 << true << QPoint(520, 72);
    QTest::newRow("secondary elements 36") << 9 << 36 << false << QPoint();
    QTest::newRow("secondary elements 37") << 9 << 37 << true << QPoint(520, 104);
    QTest::newRow("Latin name is never unrolled") << 2 << 60 << false << QPoint();
    QTest::newRow("family is never unrolled") << 3 << 60 << false << QPoint();
}

// Puts text of the row's length into one field of a single plant, hovers its box and checks
// whether the unrolling box appears, where, with what text, and how it grows.
void PlantElementsTest::unrollingLimits()
{
    QFETCH(int, field);
    QFETCH(int, length);
    QFETCH(bool, unrolls);
    QFETCH(QPoint, corner);
    // length-1 copies of è plus a final x, so 25 gives 24 è and x: 25 characters, the count
    // checked against the box's text size.
    const QString text = QString(length - 1, QChar(u'\u00e8')) + QLatin1Char('x');
    Plant p{.ID = "1"};
    switch (field) {
    case 1: p.Nomevolgare = text; break;
    case 2: p.Nomelatino = text; break;
    case 3: p.Famiglia = text; break;
    case 4: p.Habitat = text; break;
    case 6: p.Partiusate = text; break;
    case 9: p.Elementisecondari = text; break;
    }
    PlantWindow h({p});
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // Checked before the hover, so a row fails here if the text reached the box altered.
    QCOMPARE(c->fieldBoxes[Field(field)]->text().size(), length);

    QList<int> heights;
    // Records the height of every Resize the unrolling box receives and returns false, so the box
    // still handles each event.
    struct HeightRecorder : QObject {
        QList<int> *log;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Resize)
                log->append(static_cast<QResizeEvent *>(e)->size().height());
            return false;
        }
    } recorder;
    recorder.log = &heights;
    // The pointer starts over the surface and the filter goes in only afterwards, so heights holds
    // only the resizes caused by the hover below.
    h.moveOverSurface();
    c->unrollingBox->installEventFilter(&recorder);
    QTest::mouseMove(c->fieldBoxes[Field(field)]->viewport(), QPoint(30, 10));
    QCOMPARE(c->unrollingBox->isVisible(), unrolls);
    if (unrolls) {
        QCOMPARE(c->unrollingBox->geometry(), QRect(corner, QSize(265, 129)));
        QCOMPARE(c->unrollingBox->toPlainText(), c->fieldBoxes[Field(field)]->text());
        // It unrolls downwards one pixel at a time, from 1 to 129.
        QList<int> unrolled;
        // The last 129 recorded heights must read 1, 2, up to 129 in order; any earlier entries
        // are ignored.
        for (int height = 1; height <= 129; ++height)
            unrolled << height;
        QVERIFY(heights.size() >= 129);
        QCOMPARE(heights.mid(heights.size() - 129), unrolled);
        // A click on it hides it; nothing else changes.
        PlantWindow::click(c->unrollingBox->viewport());
        QVERIFY(c->unrollingBox->isHidden());
        QVERIFY(c->plantList->isVisible());
    } else {
        // Without unrolling, the box must not have been resized at all.
        QVERIFY(heights.isEmpty());
    }
}

// After a long common name unrolls the box, moving straight onto the short Habitat keeps it
// visible at the common name's corner (128,8) but empties its text; only the surface hides it.
void PlantElementsTest::unrollingBoxStaysWhereItWas()
{
    PlantWindow h({{.ID = "1", .Nomevolgare = QString(30, QLatin1Char('a')), .Habitat = "bosco"}});
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QTest::mouseMove(c->fieldBoxes[Field::CommonName]->viewport(), QPoint(20, 10));
    QVERIFY(c->unrollingBox->isVisible());
    // Straight onto a short field of the four: the box stays, empty.
    QTest::mouseMove(c->fieldBoxes[Field::Habitat]->viewport(), QPoint(20, 10));
    QVERIFY(c->unrollingBox->isVisible());
    QCOMPARE(c->unrollingBox->pos(), QPoint(128, 8));
    QCOMPARE(c->unrollingBox->toPlainText(), QString());
    h.moveOverSurface();
    QVERIFY(c->unrollingBox->isHidden());
}

// The active principles caption starts in the window's highlight colour; hovering captions 7 and
// 10 leaves both boxed in purple, a plain caption gets no frame, and the surface resets captions 7
// to 14 and hides the unrolling box.
void PlantElementsTest::highlightAndReset()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // 0x80 is 128: purple is (128,0,128), dark blue (0,0,128).
    const QColor purple(0x80, 0, 0x80), darkBlue(0, 0, 0x80);
    QCOMPARE(c->fieldCaptions[Field::ActivePrinciples]->palette().color(QPalette::WindowText), w->palette().color(QPalette::Highlight));
    QTest::mouseMove(c->fieldCaptions[Field::ActivePrinciples], QPoint(10, 10));
    QTest::mouseMove(c->fieldCaptions[Field::Properties], QPoint(10, 10));
    for (int i : {7, 10}) {
        QCOMPARE(c->fieldCaptions[Field(i)]->frameShape(), QFrame::Box);
        QCOMPARE(c->fieldCaptions[Field(i)]->palette().color(QPalette::WindowText), purple);
    }
    // Captions of plain fields are never highlighted.
    QTest::mouseMove(c->fieldCaptions[Field::SecondaryElements], QPoint(10, 10));
    QCOMPARE(c->fieldCaptions[Field::SecondaryElements]->frameShape(), QFrame::NoFrame);
    h.moveOverSurface();
    for (int i = 7; i <= 14; ++i) {
        QCOMPARE(c->fieldCaptions[Field(i)]->frameShape(), QFrame::NoFrame);
        QCOMPARE(c->fieldCaptions[Field(i)]->palette().color(QPalette::WindowText), darkBlue);
    }
    QVERIFY(c->unrollingBox->isHidden());
}

// A typing key in a sheet box raises two messages without icons, disables fields 1 to 12 and
// leaves the text unchanged; F2 raises only the first; the Tcm box stays enabled and answers each
// Delete.
void PlantElementsTest::keyboardGuards()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // A key that types a character: both guards answer, one after the other.
    QTest::keyClick(c->fieldBoxes[Field::Family], Qt::Key_A);
    QCOMPARE(h.messageTexts(), (QStringList{"Fermo con le mani !! ", "Attenzione alle mani !!"}));
    for (const auto &m : h.messages)
        QCOMPARE(m.icon, QMessageBox::NoIcon);
    for (int i = 1; i <= 12; ++i)
        QVERIFY(!c->fieldBoxes[Field(i)]->isEnabled());
    QCOMPARE(h.field(Field::Family), QStringLiteral("Asteraceae"));
    // The surface click enables the boxes again before the next key.
    h.clickSurface();
    QVERIFY(c->fieldBoxes[Field::Family]->isEnabled());
    // A key without a character: the key-down guard only.
    h.messages.clear();
    QTest::keyClick(c->fieldBoxes[Field::LatinName], Qt::Key_F2);
    QCOMPARE(h.messageTexts(), QStringList{"Fermo con le mani !! "});
    // Field 13 stays enabled, so it answers every key.
    h.clickSurface();
    PlantWindow::click(c->fieldCaptions[Field::Tcm]);
    // Cleared after the caption click so that only the two Delete presses are counted.
    h.messages.clear();
    QTest::keyClick(c->fieldBoxes[Field::Tcm], Qt::Key_Delete);
    QTest::keyClick(c->fieldBoxes[Field::Tcm], Qt::Key_Delete);
    QCOMPARE(h.messageTexts(), (QStringList{"Fermo con le mani !! ", "Fermo con le mani !! "}));
    QVERIFY(c->fieldBoxes[Field::Tcm]->isEnabled());
    QVERIFY(!c->fieldBoxes[Field::Dosage]->isEnabled());
    QCOMPARE(h.field(Field::Tcm), QStringLiteral("tonifica la Milza"));
}

// Builds its own QApplication, needed for widgets, and installs the font substitutes before qExec
// runs every slot.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    os::installFontSubstitutes();
    PlantElementsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plant_elements.moc"
