// The plant window driven as a user drives it: the list, the sheet, the
// header line, previous and next, the view states and the windows it leads to.
#include "PlantWindowHarness.h"

#include "DamagedDatabases.h"

#include "archive/plantwindow/PlantWindowLayout.h"
#include "platform/os/FontSubstitutes.h"
#include "platform/jet/DataSource.h"
#include "platform/richtext/RichTextView.h"
#include "shell/kit/HotSpot.h"

#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using harness::Plant;
using harness::PlantWindow;
using shell::WindowId;

class PlantWindowTest : public QObject {
    Q_OBJECT
private slots:
    void layoutMatchesTheDesign();
    void tabAndStackingOrder();
    void activationShowsFirstPlantAndCount();
    void listClickShowsThePlant();
    void plantWithoutPage();
    void pageCaptionFitsTheWindow_data();
    void pageCaptionFitsTheWindow();
    void switchedOffFieldsStayReadable_data();
    void switchedOffFieldsStayReadable();
    void duplicateLatinNamesShowTheFirst();
    void previousAndNextAtTheEnds();
    void plantWithOnlyAnId();
    void longTextsAndReturnToTheList();
    void leavingAndComingBack();
    void applicationSwitchKeepsThePlant();
    void closeBoxLeavesAsUscitaDoes();
    void associationAndCreditsWindows();
    void missingDatabaseIsReported();
    void wrongPasswordIsReported();
    void damagedDatabaseIsReported_data();
    void damagedDatabaseIsReported();
};

void PlantWindowTest::layoutMatchesTheDesign()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(w->windowTitle(), QStringLiteral("Elenco Piante "));
    QCOMPARE(w->size(), QSize(800, 600));

    // Every control at its place in the window's layout table: the table
    // is what the window is built from and what the picture checks read.
    const shell::WindowLayout design = archive::plantWindowLayout().places();
    QCOMPARE(design.picture, QStringLiteral("frm_foglioprincipale.svg"));
    QCOMPARE(w->background(), QStringLiteral(":/pictures/frm_foglioprincipale.svg"));
    for (const shell::Place &place : design.places) {
        auto *control = w->findChild<QWidget *>(place.control);
        QVERIFY2(control, qPrintable(place.control));
        QCOMPARE(control->parentWidget()->objectName(), place.parent.isEmpty() ? w->objectName() : place.parent);
        QVERIFY2(control->geometry() == place.rect, qPrintable(place.control));
        QCOMPARE(place.hotSpot, qobject_cast<shell::HotSpot *>(control) != nullptr);
    }
    QCOMPARE(c->Picture1->pos(), archive::plantWindowLayout().Picture1);

    // What shows when the window opens.
    const struct { QWidget *control; bool visible; } start[] = {
        {c->txtfields[1], true},   {c->txtfields[2], true},   {c->txtfields[3], true},
        {c->txtfields[4], true},   {c->txtfields[5], true},   {c->txtfields[6], true},
        {c->txtfields[8], true},   {c->txtfields[9], true},   {c->txtfields[7], false},
        {c->txtfields[10], false}, {c->txtfields[13], false}, {c->txtfields[0], false},
        {c->txtfields[14], false}, {c->Lbllabels.header, true}, {c->Lbllabels[1], true},
        {c->Lbllabels[9], true},   {c->Lbllabels[7], true},   {c->Lbllabels[11], true},
        {c->Lbllabels[10], true},  {c->Lbllabels[13], true},  {c->Lbllabels[14], true},
        {c->DBList1, true},        {c->Frame1, false},        {c->Picture2, false},
        {c->Command1, true},       {c->Label2, true},         {c->RichTextBox1, false},
        {c->Label3[0], true},      {c->Label3[4], true},      {c->Precedente[0], true},
        {c->Precedente[1], true},  {c->Label4, true},         {c->Label7, true},
        {c->Label1, true},         {c->Label8, true},         {c->Text1, false},
        {c->Text3, false},         {c->opt[0], false},        {c->opt[4], false},
        {c->Check1[1], false},     {c->CmdReset, false},      {c->Label5, false},
    };
    for (const auto &s : start)
        QVERIFY2(s.control->isVisible() == s.visible, qPrintable(s.control->objectName()));
    for (QWidget *panel : c->elementPanels())
        QVERIFY(panel->isHidden());
    QVERIFY(c->Picture1->isHidden());

    // Texts, fonts and colours the user sees.
    QCOMPARE(c->txtfields[1]->font().family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(c->txtfields[1]->font().pointSizeF(), 12.0);
    QCOMPARE(c->txtfields[7]->font().pointSizeF(), 9.75);
    QCOMPARE(c->txtfields[1]->palette().color(QPalette::Text), QColor(0x80, 0, 0));
    QCOMPARE(c->txtfields[3]->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    QVERIFY(c->txtfields[3]->isReadOnly());
    QCOMPARE(c->Lbllabels.header->font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(c->Lbllabels.header->font().bold());
    QCOMPARE(c->DBList1->toolTip(), QStringLiteral("doppio click per visualizzare la foto"));
    QCOMPARE(c->Label4->toolTip(), QStringLiteral("clicca qui per ricercare una pianta "));
    QCOMPARE(c->txtfields[8]->toolTip(), QStringLiteral("Cliccare qui per visionare la legenda "));
    QCOMPARE(c->Lbllabels[8]->toolTip(), QStringLiteral("Cliccare qui per visionare la legenda "));
    QCOMPARE(c->Frame1->toolTip().size(), 114);
    QCOMPARE(c->Label5->text(), QStringLiteral("Inserire le parole da ricercare anche pi\u00f9 parole alla volta"));
    const QStringList captions{"Elenca tutte le Piante", "Piante", "Indicazioni", "Propriet\u00e0", "Principi Attivi"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(c->opt[i]->text(), captions[i]);
        QCOMPARE(c->opt[i]->isEnabled(), i == 0);
    }
    QVERIFY(c->opt[0]->isChecked());
    QVERIFY(c->Check1[0]->isChecked());
    QVERIFY(!c->Check1[1]->isChecked());
    QCOMPARE(c->Check1[1]->toolTip(), QStringLiteral("Selezionando questo bottone si ricercheranno tutti i record che avranno tutti i campi di testo inseriti "));
    QCOMPARE(c->CmdRicerca->text(), QStringLiteral("Ricerca"));
    QCOMPARE(c->Commandchiudi->text(), QStringLiteral("Chiudi"));
    QCOMPARE(c->CmdReset->font().family(), QStringLiteral("Courier New"));
    QVERIFY(c->CmdReset->font().bold());
    // Pointers: the captions of plain fields keep the arrow, the others the hand.
    QVERIFY(!c->Lbllabels[3]->testAttribute(Qt::WA_SetCursor));
    QVERIFY(c->Lbllabels[10]->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(c->txtfields[6]->viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(c->Data1->Connect, QStringLiteral(";PWD=tulipero"));
    QCOMPARE(c->Data1->DatabaseName, h.root() + QStringLiteral("/Fogliopriprova.mdb"));
}

void PlantWindowTest::tabAndStackingOrder()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c->DBList1));
    // The keyboard chain, within the search panel and over the sheet.
    QList<QWidget *> expected{c->Text1, c->Text2, c->Text3, c->opt[1], c->opt[2], c->opt[3], c->opt[4],
                              c->CmdRicerca, c->Commandchiudi, c->CmdReset};
    for (int i = 1; i <= 13; ++i)
        expected << c->txtfields[i];
    QWidget *at = c->Text1;
    for (int i = 1; i < expected.size(); ++i) {
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus)
            at = at->nextInFocusChain();
        QCOMPARE(at->objectName(), expected[i]->objectName());
    }
    // Topmost first, by their place among the window's children.
    auto place = [w](QWidget *c) { return w->children().indexOf(c); };
    const QList<QWidget *> top{c->Picture2, c->Command1, c->RichTextBox1, c->Frame1, c->Picture1,
                               c->TextAcquaYang, c->ListAcquaYin, c->txtfields[7], c->txtfields[13],
                               c->txtfields[12], c->txtfields[11], c->txtfields[10], c->DBList1,
                               c->Lbllabels.header};
    for (int i = 1; i < top.size(); ++i)
        QVERIFY2(place(top[i - 1]) > place(top[i]), qPrintable(top[i]->objectName()));
    for (QWidget *label : {static_cast<QWidget *>(c->Label4), static_cast<QWidget *>(c->Lbllabels[14])})
        QVERIFY(place(label) < place(c->DBList1));
}

void PlantWindowTest::activationShowsFirstPlantAndCount()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    QCOMPARE(h.lines(), QStringList({"Achillea millefolium", "Malva sylvestris", "Rosmarinus officinalis",
                                               "Thymus vulgaris", "Thymus vulgaris", "Zea mays"}));
    QCOMPARE(h.field(1), QStringLiteral("MILLEFOGLIO"));
    QCOMPARE(h.field(2), QStringLiteral("Achillea millefolium"));
    QCOMPARE(h.field(13), QStringLiteral("tonifica la Milza"));
    QCOMPARE(h.field(14), QStringLiteral("achillea"));
    QCOMPARE(c->NomePagina, QStringLiteral("Achillea millefolium"));
    QCOMPARE(c->Label2->text(), QString());
    QVERIFY(h.messages.isEmpty());
}

void PlantWindowTest::listClickShowsThePlant()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    h.clickLine(1);
    QCOMPARE(h.header(), QStringLiteral("Malva sylvestris"));
    // Accented letters in capitals; the stored value keeps its case.
    QCOMPARE(h.field(1), QStringLiteral("MALVA \u00c8 SELVATICA \u00c0"));
    QCOMPARE(c->Data1->recordset().text(QStringLiteral("Nomevolgare")), QStringLiteral("malva \u00e8 selvatica \u00e0"));
    QCOMPARE(h.field(3), QStringLiteral("Malvaceae"));
    QCOMPARE(h.field(11), QStringLiteral("l'olio di malva per la tosse"));
    QCOMPARE(h.field(4), QString()); // Null shows as empty text
    QCOMPARE(c->Label2->text(), QStringLiteral("Malva sylvestris"));
    QVERIFY(c->Command1->isVisible());
    QVERIFY(c->DBList1->isVisible()); // the view stays the list
    QVERIFY(c->txtfields[7]->isHidden());
    // A click below the last line keeps the plant that is current.
    QTest::mouseClick(c->DBList1->viewport(), Qt::LeftButton, {}, QPoint(20, c->DBList1->viewport()->height() - 3));
    QCOMPARE(h.header(), QStringLiteral("Malva sylvestris"));
    // The arrow keys move along the list as clicks do.
    QTest::keyClick(c->DBList1, Qt::Key_Down);
    QCOMPARE(h.header(), QStringLiteral("Rosmarinus officinalis"));
    QVERIFY(c->Picture1->isHidden());
}

void PlantWindowTest::plantWithoutPage()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    h.clickLine(5); // Zea mays
    QCOMPARE(c->NomePagina, QStringLiteral("Pagina non disponibile"));
    QCOMPARE(c->Label2->text(), QStringLiteral("Pagina non disponibile"));
    QVERIFY(c->Command1->isVisible());
    // Previous: Thymus; the caption under the button stays, the button too.
    PlantWindow::click(c->Precedente[0]);
    QCOMPARE(h.header(), QStringLiteral("Thymus vulgaris"));
    QCOMPARE(c->NomePagina, QStringLiteral("Thymus vulgaris"));
    QCOMPARE(c->Label2->text(), QStringLiteral("Pagina non disponibile"));
    QVERIFY(c->Command1->isVisible());
    // Next onto Zea mays hides the button; stepping away leaves it hidden.
    PlantWindow::click(c->Precedente[1]);
    QCOMPARE(h.header(), QStringLiteral("Zea mays"));
    QVERIFY(c->Command1->isHidden());
    PlantWindow::click(c->Precedente[0]);
    QCOMPARE(c->NomePagina, QStringLiteral("Thymus vulgaris"));
    QVERIFY(c->Command1->isHidden());
    QCOMPARE(c->Label2->text(), QStringLiteral("Pagina non disponibile"));
    // A list selection brings it back.
    h.clickLine(0);
    QVERIFY(c->Command1->isVisible());
    QCOMPARE(c->Label2->text(), QStringLiteral("Achillea millefolium"));
}

// The caption under the page button reaches past the window's left edge;
// a long page name is fitted into the part inside the window, whole while a
// smaller size allows, else shortened with the whole name as tool tip.
void PlantWindowTest::pageCaptionFitsTheWindow_data()
{
    QTest::addColumn<QString>("latinName");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<bool>("whole"); // else whole or shortened, with the tool tip
    QTest::newRow("short") << "Thymus vulgaris" << "Thymus vulgaris" << true;
    QTest::newRow("no page of its own") << "Zea mays" << "Pagina non disponibile" << true;
    QTest::newRow("long Latin name") << "Eleutherococcus senticosus" << "Eleutherococcus senticosus" << false;
    QTest::newRow("longer than any size fits")
        << "Chrysanthemum parthenium subspecies montanum var. alpinum"
        << "Chrysanthemum parthenium subspecies montanum var. alpinum" << false;
}

void PlantWindowTest::pageCaptionFitsTheWindow()
{
    QFETCH(QString, latinName);
    QFETCH(QString, pageName);
    QFETCH(bool, whole);
    PlantWindow h({{.ID = "1", .Nomelatino = latinName}});
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    h.clickLine(0);
    QCOMPARE(c->NomePagina, pageName);
    // Where the text is drawn: centred in the label, all of it in the window.
    const int advance = QFontMetrics(c->Label2->font()).horizontalAdvance(c->Label2->text());
    const QRect label = c->Label2->geometry();
    const int left = label.left() + (label.width() - advance) / 2;
    QVERIFY2(left >= 0 && left + advance <= w->width(),
             qPrintable(QStringLiteral("drawn from x %1 to %2").arg(left).arg(left + advance)));
    if (whole || c->Label2->text() == pageName) {
        QCOMPARE(c->Label2->text(), pageName);
        QVERIFY(c->Label2->toolTip().isEmpty());
    } else {
        QVERIFY(c->Label2->text().contains(QChar(0x2026)));
        QCOMPARE(c->Label2->toolTip(), pageName);
    }
}

// A click in the sheet switches its boxes off; their text stays readable
// (contrast of at least 4.5 to 1 with the box) and still looks switched off.
void PlantWindowTest::switchedOffFieldsStayReadable_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("dark red name") << 1;
    QTest::newRow("plain field") << 3;
}

void PlantWindowTest::switchedOffFieldsStayReadable()
{
    QFETCH(int, field);
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QVERIFY(!h.field(field).isEmpty());
    const QImage on = c->txtfields[field]->grab().toImage();
    PlantWindow::click(c->txtfields[3]->viewport());
    QVERIFY(!c->txtfields[field]->isEnabled());
    const QImage off = c->txtfields[field]->grab().toImage();
    QVERIFY2(off != on, "the switched-off box looks the same");
    // The box's colour is the one at its middle left, inside the frame; the
    // text's is its darkest pixel.
    auto luminance = [](QRgb rgb) {
        auto linear = [](int v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
    };
    const double box = luminance(off.pixel(off.width() - 4, off.height() / 2));
    double text = 1.0;
    for (int y = 2; y < off.height() - 2; ++y)
        for (int x = 2; x < off.width() - 2; ++x)
            text = std::min(text, luminance(off.pixel(x, y)));
    const double contrast = (box + 0.05) / (text + 0.05);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(contrast, 0, 'f', 2)));
}

void PlantWindowTest::duplicateLatinNamesShowTheFirst()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    h.clickLine(4); // the second Thymus vulgaris line
    QCOMPARE(h.field(1), QStringLiteral("TIMO"));
    h.clickLine(3);
    QCOMPARE(h.field(1), QStringLiteral("TIMO"));
}

void PlantWindowTest::previousAndNextAtTheEnds()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    PlantWindow::click(c->Precedente[0]); // before the first
    QCOMPARE(h.header(), QString());
    QCOMPARE(h.field(2), QString());
    QCOMPARE(h.field(0), QString());
    QCOMPARE(c->NomePagina, QString());
    PlantWindow::click(c->Precedente[0]); // again: nothing moves
    QCOMPARE(h.header(), QString());
    PlantWindow::click(c->Precedente[1]);
    QCOMPARE(h.header(), QStringLiteral("Achillea millefolium"));
    QCOMPARE(h.field(1), QStringLiteral("MILLEFOGLIO"));
    h.clickLine(5);
    PlantWindow::click(c->Precedente[1]); // after the last
    QCOMPARE(h.header(), QString());
    PlantWindow::click(c->Precedente[1]);
    QCOMPARE(h.field(2), QString());
    PlantWindow::click(c->Precedente[0]);
    QCOMPARE(h.header(), QStringLiteral("Zea mays"));
    QVERIFY(h.messages.isEmpty());
}

void PlantWindowTest::plantWithOnlyAnId()
{
    PlantWindow h({{.ID = "7"}, {.ID = "8", .Nomevolgare = "ortica", .Nomelatino = "Urtica dioica"}});
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(h.lineCount(), 2);
    PlantWindow::click(c->Precedente[1]);
    PlantWindow::click(c->Precedente[0]);
    for (int i = 1; i <= 13; ++i)
        QCOMPARE(h.field(i), QString());
    QCOMPARE(h.header(), QString());
    QCOMPARE(h.field(0), QStringLiteral("7"));
}

void PlantWindowTest::longTextsAndReturnToTheList()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    for (int i : {7, 10, 11, 12, 13}) {
        PlantWindow::click(c->Lbllabels[i]);
        QVERIFY(c->txtfields[i]->isVisible());
        QVERIFY(c->DBList1->isHidden());
        for (int other : {7, 10, 11, 12, 13})
            if (other != i)
                QVERIFY(c->txtfields[other]->isHidden());
        QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    }
    QCOMPARE(c->txtfields[11]->text(), QStringLiteral("tosse e febbre"));
    // Captions of plain fields do nothing.
    PlantWindow::click(c->Lbllabels[3]);
    QVERIFY(c->txtfields[13]->isVisible());
    h.clickSurface();
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
    QVERIFY(c->DBList1->isVisible());
    for (int i : {7, 10, 11, 12, 13})
        QVERIFY(c->txtfields[i]->isHidden());
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9})
        QVERIFY(c->txtfields[i]->isVisible() && c->txtfields[i]->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c->DBList1));
    // A click on the header line is not a click on the window.
    PlantWindow::click(c->Lbllabels[11]);
    PlantWindow::click(c->Lbllabels.header);
    QVERIFY(c->txtfields[11]->isVisible());
}

void PlantWindowTest::leavingAndComingBack()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    h.clickLine(2);
    PlantWindow::click(c->Label7);
    QVERIFY(w->isHidden());
    QVERIFY(h.shown.contains(QStringLiteral("Frm_Main")));
    QVERIFY(QTest::qWaitForWindowActive(shell::Windows::instance().get(WindowId::MainMenu)));
    h.open();
    QCOMPARE(h.w, w); // the same instance, hidden and shown again
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    QCOMPARE(h.field(2), QStringLiteral("Achillea millefolium"));
    QCOMPARE(h.field(1), QStringLiteral("MILLEFOGLIO"));
}

void PlantWindowTest::applicationSwitchKeepsThePlant()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    h.clickLine(4);
    QCOMPARE(h.header(), QStringLiteral("Thymus vulgaris"));
    // Another application takes the focus (as the browser does after the
    // page button) and gives it back: the chosen plant stays on the sheet.
    QApplication::setActiveWindow(nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), nullptr);
    QApplication::setActiveWindow(w);
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QTest::qWait(20);
    QCOMPARE(h.header(), QStringLiteral("Thymus vulgaris"));
    QCOMPARE(h.field(1), QStringLiteral("TIMO"));
    QCOMPARE(h.c->NomePagina, QStringLiteral("Thymus vulgaris"));
}

void PlantWindowTest::closeBoxLeavesAsUscitaDoes()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    h.clickLine(2);
    w->close(); // the window manager's close box, or Alt+F4
    QVERIFY(w->isHidden());
    QCOMPARE(h.shown, QStringList{"Frm_Main"});
    QCOMPARE(shell::Windows::instance().get(WindowId::PlantWindow), w); // hidden, not closed
    QVERIFY(QTest::qWaitForWindowActive(shell::Windows::instance().get(WindowId::MainMenu)));
    h.open();
    QCOMPARE(h.w, w);
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
}

void PlantWindowTest::associationAndCreditsWindows()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    PlantWindow::click(c->Label8);
    QVERIFY(shell::Windows::instance().get(WindowId::CreditsWindow)->isVisible());
    // AssociationMenu visible: the logo hides it.
    shell::Windows::instance().show(WindowId::AssociationMenu);
    PlantWindow::click(c->Label1);
    QVERIFY(shell::Windows::instance().get(WindowId::AssociationMenu)->isHidden());
    QVERIFY(w->isVisible());
    // AssociationMenu hidden: the window is closed and AssociationMenu shown.
    PlantWindow::click(c->Label1);
    QVERIFY(!shell::Windows::instance().exists(WindowId::PlantWindow));
    QVERIFY(shell::Windows::instance().get(WindowId::AssociationMenu)->isVisible());
}

void PlantWindowTest::missingDatabaseIsReported()
{
    PlantWindow h(harness::samplePlants());
    QVERIFY(QFile::remove(h.root() + QStringLiteral("/Fogliopriprova.mdb")));
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(!h.messages[0].text.isEmpty());
    QCOMPARE(h.lineCount(), 0);
    QCOMPARE(h.header(), QStringLiteral("Nessuna pianta trovata per la selezione !!"));
    PlantWindow::click(c->Precedente[1]);
    QTest::mouseDClick(c->DBList1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(c->Picture1->isHidden());
}

void PlantWindowTest::wrongPasswordIsReported()
{
    PlantWindow h(harness::samplePlants());
    // The same plants behind another password than the one in the settings.
    QVERIFY(fixtures::writePlantDb(h.root() + QStringLiteral("/Fogliopriprova.mdb"), harness::samplePlants(),
                                   QStringLiteral("altra")));
    auto *w = h.open();
    QVERIFY(w);
    QCOMPARE(h.messages.size(), 1);
    QCOMPARE(h.messages[0].icon, QMessageBox::Warning);
    QVERIFY(!h.messages[0].text.contains(QStringLiteral("altra"))); // no secret on screen
    QCOMPARE(h.lineCount(), 0);
    QCOMPARE(h.field(2), QString());
}

void PlantWindowTest::damagedDatabaseIsReported_data()
{
    QTest::addColumn<int>("damage");
    for (damaged::Damage d : damaged::all())
        QTest::newRow(damaged::name(d)) << int(d);
}

// A damaged file is never shown as fewer plants or shorter texts: a cut
// file is refused when the window opens; a damaged long text is reported
// by the time its plant is shown, and the next plant still shows whole.
void PlantWindowTest::damagedDatabaseIsReported()
{
    QFETCH(int, damage);
    const auto d = damaged::Damage(damage);
    PlantWindow h(harness::samplePlants());
    const QByteArray file = damaged::apply(damaged::plantDatabase(), d);
    QVERIFY(!file.isEmpty());
    h.writeFile(QStringLiteral("Fogliopriprova.mdb"), file);
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    const int indicazioni = 11;
    auto allSayDamaged = [&h] {
        for (const auto &m : h.messages)
            if (m.icon != QMessageBox::Warning || !m.text.contains(QStringLiteral("danneggiato")))
                return false;
        return true;
    };
    if (damaged::foundAtOpen(d)) {
        QCOMPARE(h.messages.size(), 1);
        QVERIFY2(allSayDamaged(), qPrintable(h.messageTexts().join(u'|')));
        QCOMPARE(h.lineCount(), 0);
        QCOMPARE(h.field(2), QString());
        return;
    }
    QCOMPARE(h.lineCount(), 40);
    QCOMPARE(h.field(2), QStringLiteral("Pianta 01"));
    QVERIFY(!h.field(indicazioni).isEmpty());

    // Next, six times: Pianta 07, whose indications lie on the damaged page.
    const qsizetype before = h.messages.size();
    for (int i = 0; i < 6; ++i)
        PlantWindow::click(c->Precedente[1]);
    QCOMPARE(h.field(2), QStringLiteral("Pianta 07"));
    QCOMPARE(h.messages.size(), before + 1);
    QVERIFY2(allSayDamaged(), qPrintable(h.messageTexts().join(u'|')));
    QCOMPARE(h.field(indicazioni), QString());

    PlantWindow::click(c->Precedente[1]);
    QCOMPARE(h.field(2), QStringLiteral("Pianta 08"));
    QVERIFY(!h.field(indicazioni).isEmpty());
    QCOMPARE(h.messages.size(), before + 1);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    os::installFontSubstitutes();
    PlantWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plant_window.moc"
