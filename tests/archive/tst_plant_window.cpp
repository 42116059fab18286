// The plant window driven as a user drives it: the list, the sheet, the
// header line, previous and next, the view states and the windows it leads to.
#include "testsupport/PlantWindowHarness.h"

#include "testsupport/DamagedDatabases.h"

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
using archive::Field;
using harness::PlantWindow;
using shell::WindowId;

class PlantWindowTest : public QObject {
    Q_OBJECT
private slots:
    void layoutMatchesTheDesign();
    void tabAndStackingOrder();
    void activationShowsFirstPlantAndCount();
    void listClickShowsThePlant();
    void sheetListAndPageAgree_data();
    void sheetListAndPageAgree();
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
    // The title is compared exactly, trailing blank included; the window has a fixed size of 800
    // by 600.
    QCOMPARE(w->windowTitle(), QStringLiteral("Elenco Piante "));
    QCOMPARE(w->size(), QSize(800, 600));

    // Every control at its place in the window's layout table: the table
    // is what the window is built from and what the picture checks read.
    const shell::WindowLayout design = archive::plantWindowLayout().places();
    QCOMPARE(design.picture, QStringLiteral("finestra_piante.svg"));
    QCOMPARE(w->background(), QStringLiteral(":/pictures/finestra_piante.svg"));
    // For each entry of the layout table: the control must exist under that object name, its
    // parent must be the named one (an empty parent means the window itself), its geometry must
    // match exactly, and the hotSpot flag must be true exactly when the control is a
    // shell::HotSpot.
    for (const shell::Place &place : design.places) {
        auto *control = w->findChild<QWidget *>(place.control);
        QVERIFY2(control, qPrintable(place.control));
        QCOMPARE(control->parentWidget()->objectName(), place.parent.isEmpty() ? w->objectName() : place.parent);
        QVERIFY2(control->geometry() == place.rect, qPrintable(place.control));
        QCOMPARE(place.hotSpot, qobject_cast<shell::HotSpot *>(control) != nullptr);
    }
    // The photo's position comes from the layout's own photo point, not from an entry in places.
    QCOMPARE(c->photo->pos(), archive::plantWindowLayout().photo);

    // What shows when the window opens.
    const struct { QWidget *control; bool visible; } start[] = {
        {c->fieldBoxes[Field::CommonName], true},   {c->fieldBoxes[Field::LatinName], true},   {c->fieldBoxes[Field::Family], true},
        {c->fieldBoxes[Field::Habitat], true},   {c->fieldBoxes[Field::Taste], true},   {c->fieldBoxes[Field::PartsUsed], true},
        {c->fieldBoxes[Field::MainElement], true},   {c->fieldBoxes[Field::SecondaryElements], true},   {c->fieldBoxes[Field::ActivePrinciples], false},
        {c->fieldBoxes[Field::Properties], false}, {c->fieldBoxes[Field::Tcm], false}, {c->fieldBoxes[Field::Id], false},
        {c->fieldBoxes[Field::PhotoName], false}, {c->panelHeader, true}, {c->fieldCaptions[Field::CommonName], true},
        {c->fieldCaptions[Field::SecondaryElements], true},   {c->fieldCaptions[Field::ActivePrinciples], true},   {c->fieldCaptions[Field::Indications], true},
        {c->fieldCaptions[Field::Properties], true},  {c->fieldCaptions[Field::Tcm], true},  {c->fieldCaptions[Field::PhotoName], true},
        {c->plantList, true},        {c->searchPanel, false},        {c->noPhotoNotice, false},
        {c->pageButton, true},       {c->pageCaption, true},         {c->unrollingBox, false},
        {c->elementButtons[0], true},      {c->elementButtons[4], true},      {c->previousButton, true},
        {c->nextButton, true},  {c->searchPanelButton, true},         {c->exitButton, true},
        {c->associationLogo, true},         {c->creditsLogo, true},         {c->searchWords[0], false},
        {c->searchWords[2], false},         {c->fieldOptions[0], false},        {c->fieldOptions[4], false},
        {c->andBox, false},     {c->resetSearchButton, false},      {c->searchInstruction, false},
    };
    // isVisible is true only when the widget and all its ancestors are shown, so a control whose
    // parent is hidden reads false even if it was never hidden itself; the failing control's name
    // is printed.
    for (const auto &s : start)
        QVERIFY2(s.control->isVisible() == s.visible, qPrintable(s.control->objectName()));
    for (QWidget *panel : c->elementPanels())
        QVERIFY(panel->isHidden());
    QVERIFY(c->photo->isHidden());

    // Texts, fonts and colours the user sees.
    QCOMPARE(c->fieldBoxes[Field::CommonName]->font().family(), QStringLiteral("Comic Sans MS"));
    // Point sizes are compared with pointSizeF: 12 for the common name and 9.75 for the active
    // principles.
    QCOMPARE(c->fieldBoxes[Field::CommonName]->font().pointSizeF(), 12.0);
    QCOMPARE(c->fieldBoxes[Field::ActivePrinciples]->font().pointSizeF(), 9.75);
    // The common name is drawn in dark red; the Family box has a light grey base and is read-only.
    QCOMPARE(c->fieldBoxes[Field::CommonName]->palette().color(QPalette::Text), QColor(0x80, 0, 0));
    QCOMPARE(c->fieldBoxes[Field::Family]->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    QVERIFY(c->fieldBoxes[Field::Family]->isReadOnly());
    QCOMPARE(c->panelHeader->font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(c->panelHeader->font().bold());
    QCOMPARE(c->plantList->toolTip(), QStringLiteral("doppio click per visualizzare la foto"));
    QCOMPARE(c->searchPanelButton->toolTip(), QStringLiteral("clicca qui per ricercare una pianta "));
    QCOMPARE(c->fieldBoxes[Field::MainElement]->toolTip(), QStringLiteral("Cliccare qui per visionare la legenda "));
    QCOMPARE(c->fieldCaptions[Field::MainElement]->toolTip(), QStringLiteral("Cliccare qui per visionare la legenda "));
    // Only the length of the panel's tool tip is compared, not its text.
    QCOMPARE(c->searchPanel->toolTip().size(), 114);
    QCOMPARE(c->searchInstruction->text(), QStringLiteral("Inserire le parole da ricercare anche pi\u00f9 parole alla volta"));
    const QStringList captions{"Elenca tutte le Piante", "Piante", "Indicazioni", "Propriet\u00e0", "Principi Attivi"};
    // The five options carry their captions, and at opening only option 0 is enabled; the others
    // are switched on by a click in the first word box.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(c->fieldOptions[i]->text(), captions[i]);
        QCOMPARE(c->fieldOptions[i]->isEnabled(), i == 0);
    }
    QVERIFY(c->fieldOptions[0]->isChecked());
    QVERIFY(c->orBox->isChecked());
    QVERIFY(!c->andBox->isChecked());
    QCOMPARE(c->andBox->toolTip(), QStringLiteral("Selezionando questo bottone si ricercheranno tutti i record che avranno tutti i campi di testo inseriti "));
    QCOMPARE(c->runSearchButton->text(), QStringLiteral("Ricerca"));
    QCOMPARE(c->closeSearchButton->text(), QStringLiteral("Chiudi"));
    QCOMPARE(c->resetSearchButton->font().family(), QStringLiteral("Courier New"));
    QVERIFY(c->resetSearchButton->font().bold());
    // Pointers: the captions of plain fields keep the arrow, the others the hand.
    QVERIFY(!c->fieldCaptions[Field::Family]->testAttribute(Qt::WA_SetCursor));
    QVERIFY(c->fieldCaptions[Field::Properties]->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(c->fieldBoxes[Field::PartsUsed]->viewport()->cursor().shape(), Qt::ArrowCursor);
    // The data source's connect string and its database path, a file under the harness's root
    // folder.
    QCOMPARE(c->plantSource->Connect, QStringLiteral(";PWD=tulipero"));
    QCOMPARE(c->plantSource->DatabaseName, h.root() + QStringLiteral("/Fogliopriprova.mdb"));
}

void PlantWindowTest::tabAndStackingOrder()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // The list has the keyboard focus as soon as the window opens.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c->plantList));
    // The keyboard chain, within the search panel and over the sheet: the
    // panel as it reads, every control of it.
    QList<QWidget *> expected{c->orBox, c->andBox, c->searchWords[0], c->searchWords[1], c->searchWords[2]};
    for (QWidget *option : c->fieldOptions)
        expected << option;
    expected << c->runSearchButton << c->closeSearchButton << c->resetSearchButton;
    for (int i = 1; i <= 13; ++i)
        expected << c->fieldBoxes[Field(i)];
    // The walk starts at orBox and follows nextInFocusChain, skipping widgets with NoFocus; each
    // focusable widget it reaches must match the next expected one by object name. After reset,
    // the chain runs through the field boxes 1 to 13.
    QWidget *at = c->orBox;
    for (int i = 1; i < expected.size(); ++i) {
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus)
            at = at->nextInFocusChain();
        QCOMPARE(at->objectName(), expected[i]->objectName());
    }
    // Topmost first, by their place among the window's children.
    auto place = [w](QWidget *c) { return w->children().indexOf(c); };
    const QList<QWidget *> top{c->noPhotoNotice, c->pageButton, c->unrollingBox, c->searchPanel, c->photo,
                               c->waterYangText, c->waterYinList, c->fieldBoxes[Field::ActivePrinciples], c->fieldBoxes[Field::Tcm],
                               c->fieldBoxes[Field::Dosage], c->fieldBoxes[Field::Indications], c->fieldBoxes[Field::Properties], c->plantList,
                               c->panelHeader};
    for (int i = 1; i < top.size(); ++i)
        QVERIFY2(place(top[i - 1]) > place(top[i]), qPrintable(top[i]->objectName()));
    // The search panel button and the photo-name caption lie beneath the plant list.
    for (QWidget *label : {static_cast<QWidget *>(c->searchPanelButton), static_cast<QWidget *>(c->fieldCaptions[Field::PhotoName])})
        QVERIFY(place(label) < place(c->plantList));
}

void PlantWindowTest::activationShowsFirstPlantAndCount()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // On opening, the header shows the count and the list holds all six plants in Latin-name
    // order, the two Thymus vulgaris records included.
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    QCOMPARE(h.lines(), QStringList({"Achillea millefolium", "Malva sylvestris", "Rosmarinus officinalis",
                                               "Thymus vulgaris", "Thymus vulgaris", "Zea mays"}));
    // The common name is shown in capitals.
    QCOMPARE(h.field(Field::CommonName), QStringLiteral("MILLEFOGLIO"));
    QCOMPARE(h.field(Field::LatinName), QStringLiteral("Achillea millefolium"));
    QCOMPARE(h.field(Field::Tcm), QStringLiteral("tonifica la Milza"));
    QCOMPARE(h.field(Field::PhotoName), QStringLiteral("achillea"));
    // The page name and the caption both take the first plant's Latin name.
    QCOMPARE(c->pageName, QStringLiteral("Achillea millefolium"));
    QCOMPARE(c->pageCaption->text(), QStringLiteral("Achillea millefolium"));
    QVERIFY(h.messages.isEmpty());
}

void PlantWindowTest::listClickShowsThePlant()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // After a list click, the header switches from the count to the plant's Latin name.
    h.clickLine(1);
    QCOMPARE(h.header(), QStringLiteral("Malva sylvestris"));
    // Accented letters in capitals; the stored value keeps its case.
    QCOMPARE(h.field(Field::CommonName), QStringLiteral("MALVA \u00c8 SELVATICA \u00c0"));
    // The recordset still holds the lower-case text, so the capitals exist only in the display.
    QCOMPARE(c->plantSource->recordset().text(QStringLiteral("Nomevolgare")), QStringLiteral("malva \u00e8 selvatica \u00e0"));
    QCOMPARE(h.field(Field::Family), QStringLiteral("Malvaceae"));
    QCOMPARE(h.field(Field::Indications), QStringLiteral("l'olio di malva per la tosse"));
    QCOMPARE(h.field(Field::Habitat), QString()); // Null shows as empty text
    QCOMPARE(c->pageCaption->text(), QStringLiteral("Malva sylvestris"));
    QVERIFY(c->pageButton->isVisible());
    QVERIFY(c->plantList->isVisible()); // the view stays the list
    QVERIFY(c->fieldBoxes[Field::ActivePrinciples]->isHidden());
    // A click below the last line keeps the plant that is current.
    QTest::mouseClick(c->plantList->viewport(), Qt::LeftButton, {}, QPoint(20, c->plantList->viewport()->height() - 3));
    QCOMPARE(h.header(), QStringLiteral("Malva sylvestris"));
    // The arrow keys move along the list as clicks do.
    QTest::keyClick(c->plantList, Qt::Key_Down);
    QCOMPARE(h.header(), QStringLiteral("Rosmarinus officinalis"));
    QVERIFY(c->photo->isHidden());
}

// However the plant on the sheet was reached, the list highlights its line
// (in view) and the caption under the page button names its page; the
// page button is there for every plant, the eight without a page of their
// own included (it opens the page that says so). With no plant on the
// sheet no line is highlighted and the caption is empty.
void PlantWindowTest::sheetListAndPageAgree_data()
{
    QTest::addColumn<QStringList>("steps"); // "click <line>", "previous", "next", "search", "leave"
    QTest::addColumn<QString>("latinName"); // on the sheet
    QTest::addColumn<int>("line");          // highlighted
    QTest::addColumn<QString>("caption");   // under the page button
    const QString noPage = QStringLiteral("Pagina non disponibile");
    // Each row gives the steps, the Latin name expected on the sheet, the highlighted line (-1 for
    // none) and the caption.
    QTest::newRow("window opened") << QStringList{} << "Achillea millefolium" << 0 << "Achillea millefolium";
    QTest::newRow("list click") << QStringList{"click 1"} << "Malva sylvestris" << 1 << "Malva sylvestris";
    QTest::newRow("plant without a page") << QStringList{"click 5"} << "Zea mays" << 5 << noPage;
    QTest::newRow("previous after a plant without a page")
        << QStringList{"click 5", "previous"} << "Thymus vulgaris" << 4 << "Thymus vulgaris";
    QTest::newRow("next onto a plant without a page")
        << QStringList{"click 3", "next", "next"} << "Zea mays" << 5 << noPage;
    QTest::newRow("next past a plant without a page")
        << QStringList{"click 1", "next", "next"} << "Thymus vulgaris" << 3 << "Thymus vulgaris";
    QTest::newRow("second of two plants of one name (the first is shown)")
        << QStringList{"click 4"} << "Thymus vulgaris" << 4 << "Thymus vulgaris";
    // Past the last plant the sheet is empty, no line is highlighted and the caption is empty.
    QTest::newRow("past the last plant") << QStringList{"click 5", "next"} << "" << -1 << "";
    QTest::newRow("back from past the last")
        << QStringList{"click 5", "next", "previous"} << "Zea mays" << 5 << noPage;
    QTest::newRow("before the first plant") << QStringList{"previous"} << "" << -1 << "";
    QTest::newRow("search") << QStringList{"click 5", "search"} << "Achillea millefolium" << 0
                            << "Achillea millefolium";
    QTest::newRow("leave and come back") << QStringList{"click 2", "leave"} << "Achillea millefolium" << 0
                                         << "Achillea millefolium";
}

void PlantWindowTest::sheetListAndPageAgree()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, latinName);
    QFETCH(int, line);
    QFETCH(QString, caption);
    PlantWindow h(harness::samplePlants());
    QVERIFY(h.open());
    auto *c = h.c;
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("click "))) {
            // "click 5": mid(6) drops "click " and leaves "5".
            h.clickLine(step.mid(6).toInt());
        } else if (step == QLatin1String("previous")) {
            PlantWindow::click(c->previousButton);
        } else if (step == QLatin1String("next")) {
            PlantWindow::click(c->nextButton);
        } else if (step == QLatin1String("search")) { // all plants
            PlantWindow::click(c->searchPanelButton);
            // OR is ticked if needed so the search passes the OR/AND check; option 0 then lists
            // every plant.
            if (!c->orBox->isChecked())
                PlantWindow::click(c->orBox, QPoint(6, 8));
            PlantWindow::click(c->runSearchButton);
            QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
        } else if (step == QLatin1String("leave")) {
            // Leaving hides the window and waits until the main menu is active before the window
            // is opened again.
            PlantWindow::click(c->exitButton);
            QVERIFY(h.w->isHidden());
            QVERIFY(QTest::qWaitForWindowActive(shell::Windows::instance().get(WindowId::MainMenu)));
            QVERIFY(h.open());
        } else {
            // An unknown step fails the row instead of being skipped silently.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    QCOMPARE(h.field(Field::LatinName), latinName);
    QCOMPARE(h.highlightedLine(), line);
    // When a line is highlighted, its text must be the Latin name on the sheet, and its visualRect
    // must lie inside the viewport, so the line has been scrolled into view.
    if (line >= 0) {
        QCOMPARE(h.lines().at(line), latinName);
        const QRect shown = c->plantList->visualRect(c->plantList->model()->index(line, 0));
        QVERIFY2(c->plantList->viewport()->rect().contains(shown), "the highlighted line is out of view");
    }
    QCOMPARE(c->pageCaption->text(), caption);
    // The accessible name follows the caption as well.
    QCOMPARE(c->pageCaption->accessibleName(), caption);
    QCOMPARE(c->pageName, caption);
    QVERIFY(c->pageButton->isVisible());
    QVERIFY(h.messages.isEmpty());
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
    // The harness is built from a single Plant with designated initializers; members not named
    // keep their defaults.
    PlantWindow h({{.ID = "1", .Nomelatino = latinName}});
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    h.clickLine(0);
    QCOMPARE(c->pageName, pageName);
    // Where the text is drawn: centred in the label, all of it in the window.
    const int advance = QFontMetrics(c->pageCaption->font()).horizontalAdvance(c->pageCaption->text());
    const QRect label = c->pageCaption->geometry();
    // The text is centred in the label. With a label at x -60, 200 wide, and text 120 wide, left =
    // -60 + 40 = -20, which is outside the window and fails the check.
    const int left = label.left() + (label.width() - advance) / 2;
    QVERIFY2(left >= 0 && left + advance <= w->width(),
             qPrintable(QStringLiteral("drawn from x %1 to %2").arg(left).arg(left + advance)));
    // A row that need not be whole may still fit at a smaller size; in that case the text equals
    // the page name and there is no tool tip.
    if (whole || c->pageCaption->text() == pageName) {
        QCOMPARE(c->pageCaption->text(), pageName);
        QVERIFY(c->pageCaption->toolTip().isEmpty());
    } else {
        // Otherwise the text must contain an ellipsis (U+2026), and the tool tip must carry the
        // whole name.
        QVERIFY(c->pageCaption->text().contains(QChar(0x2026)));
        QCOMPARE(c->pageCaption->toolTip(), pageName);
    }
}

// A click in the sheet switches its boxes off; their text stays readable
// (contrast of at least 4.5 to 1 with the box) and still looks switched off.
void PlantWindowTest::switchedOffFieldsStayReadable_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("dark red name") << int(Field::CommonName);
    QTest::newRow("plain field") << int(Field::Family);
}

void PlantWindowTest::switchedOffFieldsStayReadable()
{
    QFETCH(int, field);
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // The field must hold text, so there are text pixels to measure.
    QVERIFY(!h.field(Field(field)).isEmpty());
    // The box is grabbed before and after the click, and the two images must differ.
    const QImage on = c->fieldBoxes[Field(field)]->grab().toImage();
    // A click in the Family box's viewport switches off the sheet's boxes, the one under test
    // included.
    PlantWindow::click(c->fieldBoxes[Field::Family]->viewport());
    QVERIFY(!c->fieldBoxes[Field(field)]->isEnabled());
    const QImage off = c->fieldBoxes[Field(field)]->grab().toImage();
    QVERIFY2(off != on, "the switched-off box looks the same");
    // The box's colour is the one at its middle left, inside the frame; the
    // text's is its darkest pixel.
    auto luminance = [](QRgb rgb) {
        // Each channel is linearised along the sRGB curve and then weighted by its share of
        // brightness; white gives 1.0 and black gives 0.
        auto linear = [](int v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
    };
    // The box colour is read 4 pixels in from the right edge, at half height.
    const double box = luminance(off.pixel(off.width() - 4, off.height() / 2));
    double text = 1.0;
    // A 2-pixel margin is skipped so the frame is not taken for text; the darkest pixel left is
    // the text colour.
    for (int y = 2; y < off.height() - 2; ++y)
        for (int x = 2; x < off.width() - 2; ++x)
            text = std::min(text, luminance(off.pixel(x, y)));
    // Example: box 0.8 and text 0.13 give 0.85 / 0.18 ≈ 4.72, which passes; with text at 0.15,
    // 0.85 / 0.20 = 4.25 fails.
    const double contrast = (box + 0.05) / (text + 0.05);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(contrast, 0, 'f', 2)));
}

void PlantWindowTest::duplicateLatinNamesShowTheFirst()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    // Both lines of the shared name bring the same record, with common name TIMO.
    h.clickLine(4); // the second Thymus vulgaris line
    QCOMPARE(h.field(Field::CommonName), QStringLiteral("TIMO"));
    h.clickLine(3);
    QCOMPARE(h.field(Field::CommonName), QStringLiteral("TIMO"));
}

void PlantWindowTest::previousAndNextAtTheEnds()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // Previous from the first plant leads to an empty sheet: header, Latin name, Id and page name
    // all empty.
    PlantWindow::click(c->previousButton); // before the first
    QCOMPARE(h.header(), QString());
    QCOMPARE(h.field(Field::LatinName), QString());
    QCOMPARE(h.field(Field::Id), QString());
    QCOMPARE(c->pageName, QString());
    PlantWindow::click(c->previousButton); // again: nothing moves
    QCOMPARE(h.header(), QString());
    // Next from that empty state brings back the first plant.
    PlantWindow::click(c->nextButton);
    QCOMPARE(h.header(), QStringLiteral("Achillea millefolium"));
    QCOMPARE(h.field(Field::CommonName), QStringLiteral("MILLEFOGLIO"));
    h.clickLine(5);
    // Next past the last plant empties the sheet, a second click on next does not wrap around, and
    // previous returns to Zea mays.
    PlantWindow::click(c->nextButton); // after the last
    QCOMPARE(h.header(), QString());
    PlantWindow::click(c->nextButton);
    QCOMPARE(h.field(Field::LatinName), QString());
    PlantWindow::click(c->previousButton);
    QCOMPARE(h.header(), QStringLiteral("Zea mays"));
    // Neither end produces a message.
    QVERIFY(h.messages.isEmpty());
}

void PlantWindowTest::plantWithOnlyAnId()
{
    // The first record has only an ID; it still gets its own line, so the list holds 2.
    PlantWindow h({{.ID = "7"}, {.ID = "8", .Nomevolgare = "ortica", .Nomelatino = "Urtica dioica"}});
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    QCOMPARE(h.lineCount(), 2);
    // Next and then previous return to record 7.
    PlantWindow::click(c->nextButton);
    PlantWindow::click(c->previousButton);
    for (int i = 1; i <= 13; ++i)
        QCOMPARE(h.field(Field(i)), QString());
    // The header is empty because it shows the Latin name, which this record lacks.
    QCOMPARE(h.header(), QString());
    QCOMPARE(h.field(Field::Id), QStringLiteral("7"));
}

void PlantWindowTest::longTextsAndReturnToTheList()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // For each long-text field, a click on its caption shows that box on its own and hides the
    // list, while the header keeps the count.
    for (int i : {7, 10, 11, 12, 13}) {
        PlantWindow::click(c->fieldCaptions[Field(i)]);
        QVERIFY(c->fieldBoxes[Field(i)]->isVisible());
        QVERIFY(c->plantList->isHidden());
        for (int other : {7, 10, 11, 12, 13})
            if (other != i)
                QVERIFY(c->fieldBoxes[Field(other)]->isHidden());
        QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    }
    // The Indications text is the first plant's own.
    QCOMPARE(c->fieldBoxes[Field::Indications]->text(), QStringLiteral("tosse e febbre"));
    // Captions of plain fields do nothing.
    PlantWindow::click(c->fieldCaptions[Field::Family]);
    QVERIFY(c->fieldBoxes[Field::Tcm]->isVisible());
    // A click on the window surface returns to the list: the header reads "Elenco Piante", the
    // long-text boxes hide, the other boxes show and are enabled, and the focus goes back to the
    // list.
    h.clickSurface();
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
    QVERIFY(c->plantList->isVisible());
    for (int i : {7, 10, 11, 12, 13})
        QVERIFY(c->fieldBoxes[Field(i)]->isHidden());
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9})
        QVERIFY(c->fieldBoxes[Field(i)]->isVisible() && c->fieldBoxes[Field(i)]->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c->plantList));
    // A click on the header line is not a click on the window.
    PlantWindow::click(c->fieldCaptions[Field::Indications]);
    // The header line takes the click, so the Indications box stays open.
    PlantWindow::click(c->panelHeader);
    QVERIFY(c->fieldBoxes[Field::Indications]->isVisible());
}

void PlantWindowTest::leavingAndComingBack()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    h.clickLine(2);
    PlantWindow::click(c->exitButton);
    QVERIFY(w->isHidden());
    // shown records the window names brought up; leaving brings up Frm_Main.
    QVERIFY(h.shown.contains(QStringLiteral("Frm_Main")));
    QVERIFY(QTest::qWaitForWindowActive(shell::Windows::instance().get(WindowId::MainMenu)));
    // Opening again reuses the same instance, but it shows the first plant and the count, not the
    // plant picked with clickLine(2).
    h.open();
    QCOMPARE(h.w, w); // the same instance, hidden and shown again
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    QCOMPARE(h.field(Field::LatinName), QStringLiteral("Achillea millefolium"));
    QCOMPARE(h.field(Field::CommonName), QStringLiteral("MILLEFOGLIO"));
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
    // QTRY_COMPARE retries until the window system reports the change or its timeout runs out.
    QTRY_COMPARE(QApplication::activeWindow(), nullptr);
    QApplication::setActiveWindow(w);
    QTRY_COMPARE(QApplication::activeWindow(), w);
    // The short wait lets any activation events arrive; unlike reopening the window, this keeps
    // the chosen plant on the sheet.
    QTest::qWait(20);
    QCOMPARE(h.header(), QStringLiteral("Thymus vulgaris"));
    QCOMPARE(h.field(Field::CommonName), QStringLiteral("TIMO"));
    QCOMPARE(h.c->pageName, QStringLiteral("Thymus vulgaris"));
}

void PlantWindowTest::closeBoxLeavesAsUscitaDoes()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    h.clickLine(2);
    // Closing only hides the window: only Frm_Main is brought up, and the registry still returns
    // this same window.
    w->close(); // the window manager's close box, or Alt+F4
    QVERIFY(w->isHidden());
    QCOMPARE(h.shown, QStringList{"Frm_Main"});
    QCOMPARE(shell::Windows::instance().get(WindowId::PlantWindow), w); // hidden, not closed
    QVERIFY(QTest::qWaitForWindowActive(shell::Windows::instance().get(WindowId::MainMenu)));
    h.open();
    QCOMPARE(h.w, w);
    // Reopening after the close shows the count again, as after the exit button.
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
}

void PlantWindowTest::associationAndCreditsWindows()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    PlantWindow::click(c->creditsLogo);
    // The credits logo shows the credits window, and the plant window stays as it is.
    QVERIFY(shell::Windows::instance().get(WindowId::CreditsWindow)->isVisible());
    // AssociationMenu visible: the logo hides it.
    shell::Windows::instance().show(WindowId::AssociationMenu);
    // With the association menu shown, the logo hides it and the plant window stays visible.
    PlantWindow::click(c->associationLogo);
    QVERIFY(shell::Windows::instance().get(WindowId::AssociationMenu)->isHidden());
    QVERIFY(w->isVisible());
    // AssociationMenu hidden: the window is closed and AssociationMenu shown.
    PlantWindow::click(c->associationLogo);
    QVERIFY(!shell::Windows::instance().exists(WindowId::PlantWindow));
    QVERIFY(shell::Windows::instance().get(WindowId::AssociationMenu)->isVisible());
}

void PlantWindowTest::missingDatabaseIsReported()
{
    PlantWindow h(harness::samplePlants());
    // QFile::remove returns false if there was no such file, so a wrong path fails here, not
    // later.
    QVERIFY(QFile::remove(h.root() + QStringLiteral("/Fogliopriprova.mdb")));
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // The window still opens, with one message with text, no lines and the not-found header.
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(!h.messages[0].text.isEmpty());
    QCOMPARE(h.lineCount(), 0);
    QCOMPARE(h.header(), QStringLiteral("Nessuna pianta trovata per la selezione !!"));
    // Next and a double-click on the empty list do nothing: the photo stays hidden.
    PlantWindow::click(c->nextButton);
    QTest::mouseDClick(c->plantList->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(c->photo->isHidden());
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
    // The message must not contain the password written into the file.
    QVERIFY(!h.messages[0].text.contains(QStringLiteral("altra"))); // no secret on screen
    QCOMPARE(h.lineCount(), 0);
    QCOMPARE(h.field(Field::LatinName), QString());
}

void PlantWindowTest::damagedDatabaseIsReported_data()
{
    QTest::addColumn<int>("damage");
    // One row for each damage kind, named by damaged::name.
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
    // The damage is applied to the sample database's bytes; an empty result fails the row before
    // the file is written.
    const QByteArray file = damaged::apply(damaged::plantDatabase(), d);
    QVERIFY(!file.isEmpty());
    h.writeFile(QStringLiteral("Fogliopriprova.mdb"), file);
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // True when every message is a Warning that mentions "danneggiato"; it is also true when there
    // are no messages, so the size checks are what prove that a message was shown.
    auto allSayDamaged = [&h] {
        for (const auto &m : h.messages)
            if (m.icon != QMessageBox::Warning || !m.text.contains(QStringLiteral("danneggiato")))
                return false;
        return true;
    };
    // Damage found at opening: one message, no lines and an empty sheet; return ends the row
    // there.
    if (damaged::foundAtOpen(d)) {
        QCOMPARE(h.messages.size(), 1);
        QVERIFY2(allSayDamaged(), qPrintable(h.messageTexts().join(u'|')));
        QCOMPARE(h.lineCount(), 0);
        QCOMPARE(h.field(Field::LatinName), QString());
        return;
    }
    // Otherwise the list has all 40 plants, and the first, Pianta 01, shows its indications.
    QCOMPARE(h.lineCount(), 40);
    QCOMPARE(h.field(Field::LatinName), QStringLiteral("Pianta 01"));
    QVERIFY(!h.field(Field::Indications).isEmpty());

    // Next, six times: Pianta 07, whose indications lie on the damaged page.
    const qsizetype before = h.messages.size();
    // Six clicks on next move from Pianta 01 to Pianta 07.
    for (int i = 0; i < 6; ++i)
        PlantWindow::click(c->nextButton);
    QCOMPARE(h.field(Field::LatinName), QStringLiteral("Pianta 07"));
    // Reaching the damaged record adds exactly one message, and its indications show as empty.
    QCOMPARE(h.messages.size(), before + 1);
    QVERIFY2(allSayDamaged(), qPrintable(h.messageTexts().join(u'|')));
    QCOMPARE(h.field(Field::Indications), QString());

    // Pianta 08 shows whole, and no further message appears.
    PlantWindow::click(c->nextButton);
    QCOMPARE(h.field(Field::LatinName), QStringLiteral("Pianta 08"));
    QVERIFY(!h.field(Field::Indications).isEmpty());
    QCOMPARE(h.messages.size(), before + 1);
}

int main(int argc, char **argv)
{
    // QApplication is created before any widget, and the font substitutes are installed before the
    // tests run.
    QApplication app(argc, argv);
    os::installFontSubstitutes();
    PlantWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plant_window.moc"
