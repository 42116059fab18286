// The plant window driven as a user drives it: the list, the sheet, the
// header line, previous and next, the view states and the windows it leads to.
#include "PlantWindowHarness.h"

#include "platform/desktop/Fonts.h"
#include "platform/jet/DataSource.h"
#include "platform/richtext/RichTextView.h"
#include "shell/HotSpot.h"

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
    void duplicateLatinNamesShowTheFirst();
    void previousAndNextAtTheEnds();
    void plantWithOnlyAnId();
    void longTextsAndReturnToTheList();
    void leavingAndComingBack();
    void associationAndCreditsWindows();
    void missingDatabaseIsReported();
    void wrongPasswordIsReported();
};

void PlantWindowTest::layoutMatchesTheDesign()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Elenco Piante "));
    QCOMPARE(w->size(), QSize(800, 600));

    const struct { QWidget *control; QRect rect; bool visible; } controls[] = {
        {w->txtfields[1], {128, 8, 265, 27}, true},   {w->txtfields[2], {520, 8, 265, 27}, true},
        {w->txtfields[3], {128, 40, 265, 27}, true},  {w->txtfields[4], {520, 40, 265, 27}, true},
        {w->txtfields[5], {128, 72, 265, 27}, true},  {w->txtfields[6], {520, 72, 265, 27}, true},
        {w->txtfields[8], {128, 104, 265, 27}, true}, {w->txtfields[9], {520, 104, 265, 27}, true},
        {w->txtfields[7], {128, 200, 505, 230}, false}, {w->txtfields[10], {128, 200, 505, 230}, false},
        {w->txtfields[13], {128, 200, 505, 230}, false}, {w->txtfields[0], {544, 464, 17, 33}, false},
        {w->txtfields[14], {32, 440, 41, 19}, false},  {w->Lbllabels[0], {128, 184, 529, 17}, true},
        {w->Lbllabels[1], {8, 19, 97, 17}, true},      {w->Lbllabels[9], {400, 112, 89, 17}, true},
        {w->Lbllabels[7], {128, 152, 121, 25}, true},  {w->Lbllabels[11], {288, 152, 97, 25}, true},
        {w->Lbllabels[10], {520, 152, 89, 25}, true},  {w->Lbllabels[13], {624, 152, 57, 25}, true},
        {w->Lbllabels[14], {8, 200, 113, 33}, true},   {w->DBList1, {128, 200, 505, 211}, true},
        {w->Frame1, {128, 200, 577, 233}, false},      {w->Picture2, {8, 0, 41, 41}, false},
        {w->Command1, {32, 296, 57, 49}, true},        {w->Label2, {-16, 352, 153, 17}, true},
        {w->RichTextBox1, {520, 104, 265, 129}, false}, {w->Label3[0], {176, 504, 57, 73}, true},
        {w->Label3[4], {584, 504, 57, 73}, true},      {w->Precedente[0], {16, 480, 81, 73}, true},
        {w->Precedente[1], {720, 488, 73, 65}, true},  {w->Label4, {336, 448, 153, 33}, true},
        {w->Label7, {24, 368, 57, 73}, true},          {w->Label1, {680, 264, 81, 97}, true},
        {w->Label8, {616, 384, 177, 57}, true},        {w->Text1, {24, 96, 161, 25}, false},
        {w->Text3, {376, 96, 161, 25}, false},         {w->opt[0], {8, 136, 177, 17}, false},
        {w->opt[4], {440, 136, 129, 17}, false},       {w->Check1[1], {24, 72, 105, 17}, false},
        {w->CmdReset, {352, 184, 113, 25}, false},     {w->Label5, {72, 16, 425, 17}, false},
    };
    for (const auto &c : controls) {
        QCOMPARE(c.control->geometry(), c.rect);
        QVERIFY2(c.control->isVisible() == c.visible, qPrintable(c.control->objectName()));
    }
    for (QWidget *panel : w->elementPanels())
        QVERIFY(panel->isHidden());
    QVERIFY(w->Picture1->isHidden());

    // Texts, fonts and colours the user sees.
    QCOMPARE(w->txtfields[1]->font().family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(w->txtfields[1]->font().pointSizeF(), 12.0);
    QCOMPARE(w->txtfields[7]->font().pointSizeF(), 9.75);
    QCOMPARE(w->txtfields[1]->palette().color(QPalette::Text), QColor(0x80, 0, 0));
    QCOMPARE(w->txtfields[3]->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    QVERIFY(w->txtfields[3]->isReadOnly());
    QCOMPARE(w->Lbllabels[0]->font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(w->Lbllabels[0]->font().bold());
    QCOMPARE(w->DBList1->toolTip(), QStringLiteral("doppio click per visualizzare la foto"));
    QCOMPARE(w->Label4->toolTip(), QStringLiteral("clicca qui per ricercare una pianta "));
    QCOMPARE(w->txtfields[8]->toolTip(), QStringLiteral("Cliccare qui per visionare la legenda "));
    QCOMPARE(w->Lbllabels[8]->toolTip(), QStringLiteral("Cliccare qui per visionare la legenda "));
    QCOMPARE(w->Frame1->toolTip().size(), 114);
    QCOMPARE(w->Label5->text(), QStringLiteral("Inserire le parole da ricercare anche pi\u00f9 parole alla volta"));
    const QStringList captions{"Elenca tutte le Piante", "Piante", "Indicazioni", "Propriet\u00e0", "Principi Attivi"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(w->opt[i]->text(), captions[i]);
        QCOMPARE(w->opt[i]->isEnabled(), i == 0);
    }
    QVERIFY(w->opt[0]->isChecked());
    QVERIFY(w->Check1[0]->isChecked());
    QVERIFY(!w->Check1[1]->isChecked());
    QCOMPARE(w->Check1[1]->toolTip(), QStringLiteral("Selezionando questo bottone si ricercheranno tutti i record che avranno tutti i campi di testo inseriti "));
    QCOMPARE(w->CmdRicerca->text(), QStringLiteral("Ricerca"));
    QCOMPARE(w->Commandchiudi->text(), QStringLiteral("Chiudi"));
    QCOMPARE(w->CmdReset->font().family(), QStringLiteral("Courier New"));
    QVERIFY(w->CmdReset->font().bold());
    // Pointers: the captions of plain fields keep the arrow, the others the hand.
    QVERIFY(!w->Lbllabels[3]->testAttribute(Qt::WA_SetCursor));
    QVERIFY(w->Lbllabels[10]->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(w->txtfields[6]->viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(w->Data1->Connect, QStringLiteral(";PWD=tulipero"));
    QCOMPARE(w->Data1->DatabaseName, h.root() + QStringLiteral("/Fogliopriprova.mdb"));
}

void PlantWindowTest::tabAndStackingOrder()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->DBList1));
    // The keyboard chain, within the search panel and over the sheet.
    QList<QWidget *> expected{w->Text1, w->Text2, w->Text3, w->opt[1], w->opt[2], w->opt[3], w->opt[4],
                              w->CmdRicerca, w->Commandchiudi, w->CmdReset};
    for (int i = 1; i <= 13; ++i)
        expected << w->txtfields[i];
    QWidget *at = w->Text1;
    for (int i = 1; i < expected.size(); ++i) {
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus)
            at = at->nextInFocusChain();
        QCOMPARE(at->objectName(), expected[i]->objectName());
    }
    // Topmost first, by their place among the window's children.
    auto place = [w](QWidget *c) { return w->children().indexOf(c); };
    const QList<QWidget *> top{w->Picture2, w->Command1, w->RichTextBox1, w->Frame1, w->Picture1,
                               w->TextAcquaYang, w->ListAcquaYin, w->txtfields[7], w->txtfields[13],
                               w->txtfields[12], w->txtfields[11], w->txtfields[10], w->DBList1,
                               w->Lbllabels[0]};
    for (int i = 1; i < top.size(); ++i)
        QVERIFY2(place(top[i - 1]) > place(top[i]), qPrintable(top[i]->objectName()));
    for (QWidget *label : {static_cast<QWidget *>(w->Label4), static_cast<QWidget *>(w->Lbllabels[14])})
        QVERIFY(place(label) < place(w->DBList1));
}

void PlantWindowTest::activationShowsFirstPlantAndCount()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    QCOMPARE(w->DBList1->lines(), QStringList({"Achillea millefolium", "Malva sylvestris", "Rosmarinus officinalis",
                                               "Thymus vulgaris", "Thymus vulgaris", "Zea mays"}));
    QCOMPARE(h.field(1), QStringLiteral("MILLEFOGLIO"));
    QCOMPARE(h.field(2), QStringLiteral("Achillea millefolium"));
    QCOMPARE(h.field(13), QStringLiteral("tonifica la Milza"));
    QCOMPARE(h.field(14), QStringLiteral("achillea"));
    QCOMPARE(w->NomePagina, QStringLiteral("Achillea millefolium"));
    QCOMPARE(w->Label2->text(), QString());
    QVERIFY(h.messages.isEmpty());
}

void PlantWindowTest::listClickShowsThePlant()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    h.clickLine(1);
    QCOMPARE(h.header(), QStringLiteral("Malva sylvestris"));
    // Accented letters in capitals; the stored value keeps its case.
    QCOMPARE(h.field(1), QStringLiteral("MALVA \u00c8 SELVATICA \u00c0"));
    QCOMPARE(w->Data1->recordset().text(QStringLiteral("Nomevolgare")), QStringLiteral("malva \u00e8 selvatica \u00e0"));
    QCOMPARE(h.field(3), QStringLiteral("Malvaceae"));
    QCOMPARE(h.field(11), QStringLiteral("l'olio di malva per la tosse"));
    QCOMPARE(h.field(4), QString()); // Null shows as empty text
    QCOMPARE(w->Label2->text(), QStringLiteral("Malva sylvestris"));
    QVERIFY(w->Command1->isVisible());
    QVERIFY(w->DBList1->isVisible()); // the view stays the list
    QVERIFY(w->txtfields[7]->isHidden());
    // A click below the last line keeps the plant that is current.
    QTest::mouseClick(w->DBList1->viewport(), Qt::LeftButton, {}, QPoint(20, w->DBList1->viewport()->height() - 3));
    QCOMPARE(h.header(), QStringLiteral("Malva sylvestris"));
    // The arrow keys move along the list as clicks do.
    QTest::keyClick(w->DBList1, Qt::Key_Down);
    QCOMPARE(h.header(), QStringLiteral("Rosmarinus officinalis"));
    QVERIFY(w->Picture1->isHidden());
}

void PlantWindowTest::plantWithoutPage()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    h.clickLine(5); // Zea mays
    QCOMPARE(w->NomePagina, QStringLiteral("Pagina non disponibile"));
    QCOMPARE(w->Label2->text(), QStringLiteral("Pagina non disponibile"));
    QVERIFY(w->Command1->isVisible());
    // Previous: Thymus; the caption under the button stays, the button too.
    PlantWindow::click(w->Precedente[0]);
    QCOMPARE(h.header(), QStringLiteral("Thymus vulgaris"));
    QCOMPARE(w->NomePagina, QStringLiteral("Thymus vulgaris"));
    QCOMPARE(w->Label2->text(), QStringLiteral("Pagina non disponibile"));
    QVERIFY(w->Command1->isVisible());
    // Next onto Zea mays hides the button; stepping away leaves it hidden.
    PlantWindow::click(w->Precedente[1]);
    QCOMPARE(h.header(), QStringLiteral("Zea mays"));
    QVERIFY(w->Command1->isHidden());
    PlantWindow::click(w->Precedente[0]);
    QCOMPARE(w->NomePagina, QStringLiteral("Thymus vulgaris"));
    QVERIFY(w->Command1->isHidden());
    QCOMPARE(w->Label2->text(), QStringLiteral("Pagina non disponibile"));
    // A list selection brings it back.
    h.clickLine(0);
    QVERIFY(w->Command1->isVisible());
    QCOMPARE(w->Label2->text(), QStringLiteral("Achillea millefolium"));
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
    PlantWindow::click(w->Precedente[0]); // before the first
    QCOMPARE(h.header(), QString());
    QCOMPARE(h.field(2), QString());
    QCOMPARE(h.field(0), QString());
    QCOMPARE(w->NomePagina, QString());
    PlantWindow::click(w->Precedente[0]); // again: nothing moves
    QCOMPARE(h.header(), QString());
    PlantWindow::click(w->Precedente[1]);
    QCOMPARE(h.header(), QStringLiteral("Achillea millefolium"));
    QCOMPARE(h.field(1), QStringLiteral("MILLEFOGLIO"));
    h.clickLine(5);
    PlantWindow::click(w->Precedente[1]); // after the last
    QCOMPARE(h.header(), QString());
    PlantWindow::click(w->Precedente[1]);
    QCOMPARE(h.field(2), QString());
    PlantWindow::click(w->Precedente[0]);
    QCOMPARE(h.header(), QStringLiteral("Zea mays"));
    QVERIFY(h.messages.isEmpty());
}

void PlantWindowTest::plantWithOnlyAnId()
{
    PlantWindow h({{.ID = "7"}, {.ID = "8", .Nomevolgare = "ortica", .Nomelatino = "Urtica dioica"}});
    auto *w = h.open();
    QVERIFY(w);
    QCOMPARE(w->DBList1->count(), 2);
    PlantWindow::click(w->Precedente[1]);
    PlantWindow::click(w->Precedente[0]);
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
    for (int i : {7, 10, 11, 12, 13}) {
        PlantWindow::click(w->Lbllabels[i]);
        QVERIFY(w->txtfields[i]->isVisible());
        QVERIFY(w->DBList1->isHidden());
        for (int other : {7, 10, 11, 12, 13})
            if (other != i)
                QVERIFY(w->txtfields[other]->isHidden());
        QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    }
    QCOMPARE(w->txtfields[11]->text(), QStringLiteral("tosse e febbre"));
    // Captions of plain fields do nothing.
    PlantWindow::click(w->Lbllabels[3]);
    QVERIFY(w->txtfields[13]->isVisible());
    h.clickSurface();
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
    QVERIFY(w->DBList1->isVisible());
    for (int i : {7, 10, 11, 12, 13})
        QVERIFY(w->txtfields[i]->isHidden());
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9})
        QVERIFY(w->txtfields[i]->isVisible() && w->txtfields[i]->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->DBList1));
    // A click on the header line is not a click on the window.
    PlantWindow::click(w->Lbllabels[11]);
    PlantWindow::click(w->Lbllabels[0]);
    QVERIFY(w->txtfields[11]->isVisible());
}

void PlantWindowTest::leavingAndComingBack()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    h.clickLine(2);
    PlantWindow::click(w->Label7);
    QVERIFY(w->isHidden());
    QVERIFY(h.shown.contains(QStringLiteral("Frm_Main")));
    QVERIFY(QTest::qWaitForWindowActive(shell::Windows::instance().get(WindowId::Frm_Main)));
    h.open();
    QCOMPARE(h.w, w); // the same instance, hidden and shown again
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    QCOMPARE(h.field(2), QStringLiteral("Achillea millefolium"));
    QCOMPARE(h.field(1), QStringLiteral("MILLEFOGLIO"));
}

void PlantWindowTest::associationAndCreditsWindows()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    PlantWindow::click(w->Label8);
    QVERIFY(shell::Windows::instance().get(WindowId::FormSviluppo)->isVisible());
    // Form2 visible: the logo hides it.
    shell::Windows::instance().show(WindowId::Form2);
    PlantWindow::click(w->Label1);
    QVERIFY(shell::Windows::instance().get(WindowId::Form2)->isHidden());
    QVERIFY(w->isVisible());
    // Form2 hidden: the window is closed and Form2 shown.
    PlantWindow::click(w->Label1);
    QVERIFY(!shell::Windows::instance().exists(WindowId::frm_foglioprincipale));
    QVERIFY(shell::Windows::instance().get(WindowId::Form2)->isVisible());
}

void PlantWindowTest::missingDatabaseIsReported()
{
    PlantWindow h(harness::samplePlants());
    QVERIFY(QFile::remove(h.root() + QStringLiteral("/Fogliopriprova.mdb")));
    auto *w = h.open();
    QVERIFY(w);
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(!h.messages[0].text.isEmpty());
    QCOMPARE(w->DBList1->count(), 0);
    QCOMPARE(h.header(), QStringLiteral("Nessuna pianta trovata per la selezione !!"));
    PlantWindow::click(w->Precedente[1]);
    QTest::mouseDClick(w->DBList1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(w->Picture1->isHidden());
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
    QCOMPARE(w->DBList1->count(), 0);
    QCOMPARE(h.field(2), QString());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    desktop::installFontSubstitutes();
    PlantWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plant_window.moc"
