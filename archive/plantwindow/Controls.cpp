// The controls of the plant window at their places in the window's layout
// table, with their fonts and colours, and their tab and stacking order.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/ElementPanels.h"
#include "archive/PageOpener.h"
#include "archive/PlantRecord.h"
#include "archive/plantwindow/SearchPanelKeys.h"
#include "archive/Widgets.h"
#include "archive/plantwindow/PlantWindowLayout.h"
#include "platform/richtext/RichTextView.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/ReadingOrder.h"
#include "shell/kit/Widgets.h"
#include "shell/kit/WindowScale.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace archive {

namespace {

using shell::designFont;

void setColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Active, role, colour);
    pal.setColor(QPalette::Inactive, role, colour);
    if (role != QPalette::Text && role != QPalette::WindowText && role != QPalette::ButtonText)
        pal.setColor(QPalette::Disabled, role, colour);
    w->setPalette(pal);
}

const QColor kBoxGrey(0xE0, 0xE0, 0xE0);
const QColor kDarkRed(0x80, 0x00, 0x00);
// Text of a switched-off box: lighter than when on, and still at least
// 4.5:1 against the box grey (5.3:1 and 5.0:1).
const QColor kOffText(0x59, 0x59, 0x59);
const QColor kOffDarkRed(0x8B, 0x4A, 0x4A);

void setOffText(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, colour);
    w->setPalette(pal);
}

// The same for a caption drawn in the window's text colour.
void setOffWindowText(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, colour);
    w->setPalette(pal);
}

// "TERRA YIN" -> "Terra Yin": what a screen reader says for a panel.
QString panelTitle(int type)
{
    QStringList words = QString::fromLatin1(elementType(type).matchText).toLower().split(QLatin1Char(' '));
    for (QString &word : words)
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

} // namespace

void PlantWindow::buildSheet()
{
    using enum Field;
    const PlantWindowLayout &design = plantWindowLayout();
    auto makeBox = [this, &design](Field field, bool multiLine, qreal points) {
        auto *box = new FieldBox(field, multiLine, this);
        box->setGeometry(design.fieldBoxes[field]);
        // Named by the caption painted beside it.
        if (const char *caption = design.fieldCaptions[field].accessibleName; caption && field != PhotoName)
            box->setAccessibleName(QString::fromUtf8(caption));
        box->setFont(designFont("Comic Sans MS", points));
        setColour(box, QPalette::Base, kBoxGrey);
        fieldBoxes[field] = box;
        return box;
    };
    for (Field field : {CommonName, LatinName, Family, Habitat, Taste, PartsUsed, MainElement, SecondaryElements})
        makeBox(field, false, 12);
    for (Field field : {ActivePrinciples, Properties, Indications, Dosage, Tcm})
        makeBox(field, true, 9.75)->hide();
    makeBox(Id, false, 12)->hide();
    FieldBox *photoName = makeBox(PhotoName, false, 12);
    photoName->hide();
    photoName->setFocusPolicy(Qt::NoFocus);

    // The names in dark red, in boxes switched on or off.
    setColour(fieldBoxes[CommonName], QPalette::Text, kDarkRed);
    setColour(fieldBoxes[LatinName], QPalette::Text, kDarkRed);
    for (FieldBox *box : fieldBoxes)
        if (box->field() != Id)
            setOffText(box, box->field() == CommonName || box->field() == LatinName ? kOffDarkRed : kOffText);
    fieldBoxes[PartsUsed]->viewport()->setCursor(Qt::ArrowCursor);
    shell::setPointer(fieldBoxes[MainElement]->viewport(), shell::Pointer::OpenHand);
    fieldBoxes[MainElement]->setToolTip(QString::fromUtf8(design.fieldCaptions[MainElement].toolTip));

    panelHeader = new QLabel(QStringLiteral("Elenco Piante"), this);
    panelHeader->setObjectName(QStringLiteral("Lbllabels(0)"));
    panelHeader->setGeometry(design.panelHeader);
    panelHeader->setFont(designFont("MS Sans Serif", 9.75, true));
    setColour(panelHeader, QPalette::WindowText, kDarkRed);
    panelHeader->setAttribute(Qt::WA_TranslucentBackground);

    // Hot spots over the painted field captions: the left and right
    // columns, then the row of long texts and the photo.
    for (Field field : {CommonName, LatinName, Family, Habitat, Taste, PartsUsed, MainElement, SecondaryElements,
                        ActivePrinciples, Indications, Dosage, Properties, Tcm, PhotoName}) {
        auto *spot = new shell::HotSpot(this, QStringLiteral("Lbllabels(%1)").arg(indexOf(field)),
                                        design.fieldCaptions[field]);
        spot->setMouseTracking(true);
        spot->setFrameShadow(QFrame::Plain);
        spot->setLineWidth(1);
        if (field < ActivePrinciples || field == MainElement || field == SecondaryElements) {
            // Captions of plain fields react to nothing: for screen readers
            // they name their box, and Tab passes them by.
            spot->unsetCursor();
            spot->setPressable(false);
            spot->setBuddy(fieldBoxes[field]);
        }
        fieldCaptions[field] = spot;
    }
    // The two hot spots that start in the system's highlight colour.
    for (Field field : {ActivePrinciples, PhotoName})
        setColour(fieldCaptions[field], QPalette::WindowText, palette().color(QPalette::Highlight));
}

void PlantWindow::buildCentralPanel()
{
    plantList = new PlantList(this);
    plantList->setGeometry(plantWindowLayout().plantList);
    plantList->setFont(designFont("Comic Sans MS", 12));
    setColour(plantList, QPalette::Base, kBoxGrey);
    plantList->setToolTip(QStringLiteral("doppio click per visualizzare la foto"));
    plantList->setAccessibleName(QStringLiteral("Elenco Piante"));
    plantList->setAccessibleDescription(plantList->toolTip());
}

void PlantWindow::buildSearchPanel()
{
    const PlantWindowLayout &design = plantWindowLayout();
    searchPanel = new QFrame(this);
    searchPanel->setObjectName(QStringLiteral("Frame1"));
    searchPanel->setAccessibleName(QStringLiteral("Ricerca delle piante"));
    searchPanel->setGeometry(design.searchPanel);
    searchPanel->setFrameShape(QFrame::Box);
    searchPanel->setFrameShadow(QFrame::Plain);
    searchPanel->setAutoFillBackground(true);
    setColour(searchPanel, QPalette::Window, kBoxGrey);
    searchPanel->setFont(designFont("Courier New", 9.75));
    searchPanel->setToolTip(QStringLiteral(
        "Selezionare questa casella se si desidera eseguire una ricerca con l'opzione e quindi "
        "escludendo i record che non "));
    searchPanel->hide();

    searchInstruction = new QLabel(
        QStringLiteral("Inserire le parole da ricercare anche pi\u00f9 parole alla volta"), searchPanel);
    searchInstruction->setObjectName(QStringLiteral("Label5"));
    searchInstruction->setGeometry(design.searchInstruction);
    searchInstruction->setFont(designFont("Courier New", 9.75, true));
    setColour(searchInstruction, QPalette::WindowText, kDarkRed);
    // Where the stand-in for Courier New runs wider than the label, the
    // letters close up a little so that the whole instruction shows.
    const int wanted = QFontMetrics(searchInstruction->font()).horizontalAdvance(searchInstruction->text());
    if (wanted > searchInstruction->width()) {
        QFont tighter = searchInstruction->font();
        tighter.setLetterSpacing(QFont::PercentageSpacing, 100.0 * (searchInstruction->width() - 2) / wanted);
        searchInstruction->setFont(tighter);
    }

    const struct { QCheckBox **box; const char *name; const char *caption; QRect rect; const char *tip; } ticks[2] = {
        {&orBox, "Check1(0)", "OR", design.orBox,
         "Selezionando questo bottone si ricercheranno tutti i record con almeno un parola chiave inserita"},
        {&andBox, "Check1(1)", "AND", design.andBox,
         "Selezionando questo bottone si ricercheranno tutti i record che avranno tutti i campi di testo "
         "inseriti "}};
    for (const auto &t : ticks) {
        auto *box = new QCheckBox(QString::fromLatin1(t.caption), searchPanel);
        box->setObjectName(QString::fromLatin1(t.name));
        box->setGeometry(t.rect);
        box->setFont(designFont("Courier New", 9));
        box->setToolTip(QString::fromLatin1(t.tip));
        *t.box = box;
    }
    orBox->setChecked(true);

    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(searchPanel);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Parola %1").arg(i + 1));
        box->setGeometry(design.searchWords[i]);
        box->setFont(designFont("Courier New", 9.75));
        searchWords[i] = box;
    }

    const char *const options[kSearchOptionCount] = {"Elenca tutte le Piante", "Piante", "Indicazioni",
                                                     "Propriet\u00e0", "Principi Attivi"};
    for (int i = 0; i < kSearchOptionCount; ++i) {
        auto *option = new QRadioButton(QString::fromUtf8(options[i]), searchPanel);
        option->setObjectName(QStringLiteral("opt(%1)").arg(i));
        option->setGeometry(design.fieldOptions[i]);
        option->setFont(designFont("Courier New", 8.25));
        // Off until the first word is typed: lighter than when on, and
        // still readable against the panel's grey.
        setOffWindowText(option, kOffText);
        option->setEnabled(i == ListAll);
        fieldOptions[i] = option;
    }
    fieldOptions[ListAll]->setChecked(true);

    const struct { QPushButton **button; const char *name; const char *caption; QRect rect; } buttons[3] = {
        {&runSearchButton, "CmdRicerca", "Ricerca", design.runSearchButton},
        {&closeSearchButton, "Commandchiudi", "Chiudi", design.closeSearchButton},
        {&resetSearchButton, "CmdReset", "Reset", design.resetSearchButton}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), searchPanel);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(b.rect);
        button->setFont(designFont("Courier New", 9, true));
        setColour(button, QPalette::Button, kBoxGrey);
        button->setAutoDefault(false);
        *b.button = button;
    }
    new SearchPanelKeys(*this, this);
}

void PlantWindow::buildElementPanels()
{
    const QRect place = plantWindowLayout().elementPanel;
    // In the order of the element types (ElementPanels.h).
    QListWidget **lists[9] = {&earthYinList, &earthYangList, &metalYinList, &metalYangList, &fireYinList,
                              &fireYangList, &woodYinList,   &woodYangList, &waterYinList};
    for (int i = 0; i < 9; ++i) {
        const QString name = QString::fromLatin1(elementType(i).panel);
        auto *list = new QListWidget(this);
        list->setObjectName(name);
        list->setAccessibleName(panelTitle(i));
        list->setFont(designFont("MS Sans Serif", 9.75));
        setColour(list, QPalette::Base, Qt::white);
        list->setSortingEnabled(false);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->addItems(panelRows(name));
        list->setGeometry(place);
        list->hide();
        *lists[i] = list;
    }
    const QString waterYang = QString::fromLatin1(elementType(9).panel);
    waterYangText = new PanelTextBox(this);
    waterYangText->setObjectName(waterYang);
    waterYangText->setFont(designFont("Courier New", 9.75));
    waterYangText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    waterYangText->setLineWrapMode(QPlainTextEdit::NoWrap);
    waterYangText->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    waterYangText->setTabChangesFocus(true);      // but Tab leaves it
    waterYangText->setAccessibleName(panelTitle(9));
    waterYangText->setText(panelText(waterYang));
    waterYangText->setGeometry(place);
    waterYangText->hide();
}

void PlantWindow::buildHotSpots()
{
    const PlantWindowLayout &design = plantWindowLayout();
    for (int i = 0; i < 5; ++i)
        elementButtons[i] = new shell::HotSpot(this, QStringLiteral("Label3(%1)").arg(i), design.elementButtons[i]);
    previousButton = new shell::HotSpot(this, QStringLiteral("Precedente(0)"), design.previousButton);
    nextButton = new shell::HotSpot(this, QStringLiteral("Precedente(1)"), design.nextButton);
    searchPanelButton = new shell::HotSpot(this, QStringLiteral("Label4"), design.searchPanelButton);
    exitButton = new shell::HotSpot(this, QStringLiteral("Label7"), design.exitButton);
    associationLogo = new shell::HotSpot(this, QStringLiteral("Label1"), design.associationLogo);
    creditsLogo = new shell::HotSpot(this, QStringLiteral("Label8"), design.creditsLogo);
}

void PlantWindow::buildPhotoAndPage()
{
    const PlantWindowLayout &design = plantWindowLayout();
    photo = new shell::PictureBox(this);
    photo->setObjectName(QStringLiteral("Picture1"));
    photo->setAccessibleName(QStringLiteral("Foto della pianta"));
    photo->move(design.photo);
    photo->setFocusPolicy(Qt::StrongFocus);
    photo->hide();

    noPhotoNotice = new shell::PictureBox(this);
    noPhotoNotice->setObjectName(QStringLiteral("Picture2"));
    noPhotoNotice->setAccessibleName(QStringLiteral("Foto non disponibile"));
    noPhotoNotice->setGeometry(design.noPhotoNotice);
    noPhotoNotice->setAutoFillBackground(true);
    setColour(noPhotoNotice, QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    noPhotoNotice->setStoredPicture(QStringLiteral(":/pictures/foto_mancante.svg"));
    noPhotoNotice->hide();

    pageButton = new shell::PictureBox(this);
    pageButton->setObjectName(QStringLiteral("Command1"));
    pageButton->setAccessibleName(QStringLiteral("Pagina della pianta"));
    pageButton->setGeometry(design.pageButton);
    pageButton->setAutoFillBackground(true);
    setColour(pageButton, QPalette::Window, kBoxGrey);
    pageButton->setStoredPicture(QStringLiteral(":/pictures/pulsante_pagina.svg"));
    shell::setPointer(pageButton, shell::Pointer::Hand);
    pageButton->setPressable(true);

    pageCaption = new QLabel(this);
    pageCaption->setObjectName(QStringLiteral("Label2"));
    pageCaption->setGeometry(design.pageCaption);
    pageCaption->setAlignment(Qt::AlignCenter);
    pageCaption->setAttribute(Qt::WA_TranslucentBackground);

    unrollingBox = new richtext::RichTextView(this);
    unrollingBox->setObjectName(QStringLiteral("RichTextBox1"));
    unrollingBox->setGeometry(design.unrollingBox);
    unrollingBox->setFont(designFont("MS Sans Serif", 12));
    unrollingBox->setFocusPolicy(Qt::NoFocus);
    unrollingBox->hide();
}

void PlantWindow::setStackingOrder()
{
    using enum Field;
    // Bottom to top: every label, then the list, the field boxes, the
    // element panels, the photo, the search panel, the unrolling box, the
    // page button and the notice picture.
    panelHeader->raise();
    for (shell::HotSpot *caption : fieldCaptions)
        if (caption)
            caption->raise();
    for (QWidget *w : elementButtons)
        w->raise();
    for (QWidget *w : std::initializer_list<QWidget *>{previousButton, nextButton, searchPanelButton, exitButton,
                                                        associationLogo, creditsLogo, pageCaption})
        w->raise();
    plantList->raise();
    for (Field field : {Id, PhotoName, CommonName, LatinName, Family, Habitat, Taste, PartsUsed, MainElement,
                        SecondaryElements, Properties, Indications, Dosage, Tcm, ActivePrinciples})
        fieldBoxes[field]->raise();
    for (QWidget *panel : elementPanels())
        panel->raise(); // the text box, the last one, ends up above the lists
    photo->raise();
    searchPanel->raise();
    unrollingBox->raise();
    pageButton->raise();
    noPhotoNotice->raise();
}

void PlantWindow::setTabOrder()
{
    // The search panel as it reads: OR and AND, the words, the options (one
    // stop among them, which Qt keeps on the one last focused), the buttons.
    QList<QWidget *> chain{plantList, photo, orBox, andBox};
    for (QLineEdit *words : searchWords)
        chain << words;
    for (QRadioButton *option : fieldOptions)
        chain << option;
    chain << runSearchButton << closeSearchButton << resetSearchButton;
    for (int i = indexOf(Field::CommonName); i <= indexOf(Field::Tcm); ++i)
        chain << fieldBoxes[Field(i)];
    // Qt's own focus chain follows the design too.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // Then the painted buttons, as the eye reads the picture.
    chain << shell::paintedButtons(this);
    setTabStops(chain);
    // The list has the keyboard focus when the window opens.
    plantList->setFocus();
}

PlantWindowControls::PlantWindowControls() = default;
PlantWindowControls::~PlantWindowControls() = default;

std::array<QWidget *, 10> PlantWindowControls::elementPanels() const
{
    return {earthYinList, earthYangList, metalYinList, metalYangList, fireYinList,
            fireYangList, woodYinList,   woodYangList, waterYinList, waterYangText};
}

} // namespace archive
