// The controls of the plant window at their design positions, sizes, fonts
// and colours, and their tab and stacking order.
#include "archive/FrmFoglioPrincipale.h"

#include "archive/ElementPanels.h"
#include "archive/PlantRecord.h"
#include "archive/Widgets.h"
#include "platform/richtext/RichTextView.h"
#include "pictures/Pictures.h"
#include "shell/HotSpot.h"
#include "shell/Widgets.h"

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

} // namespace

void frm_foglioprincipale::buildSheet()
{
    struct Spot { int index; QRect rect; };
    const Spot shortBoxes[] = {
        {1, {128, 8, 265, 27}},   {2, {520, 8, 265, 27}},  {3, {128, 40, 265, 27}},
        {4, {520, 40, 265, 27}},  {5, {128, 72, 265, 27}}, {6, {520, 72, 265, 27}},
        {8, {128, 104, 265, 27}}, {9, {520, 104, 265, 27}}};
    const QString legend = QStringLiteral("Cliccare qui per visionare la legenda ");

    auto makeBox = [this](int i, bool multiLine, const QRect &rect, qreal points) {
        auto *box = new FieldBox(i, plantFieldNames().at(i), multiLine, this);
        box->setGeometry(rect);
        box->setFont(designFont("Comic Sans MS", points));
        setColour(box, QPalette::Base, kBoxGrey);
        txtfields[i] = box;
        return box;
    };
    for (const Spot &s : shortBoxes)
        makeBox(s.index, false, s.rect, 12);
    for (int i : {7, 10, 11, 12, 13}) {
        makeBox(i, true, QRect(128, 200, 505, 230), 9.75)->hide();
    }
    makeBox(0, false, QRect(544, 464, 17, 33), 12)->hide();
    FieldBox *photoName = makeBox(14, false, QRect(32, 440, 41, 19), 12);
    photoName->hide();
    photoName->setFocusPolicy(Qt::NoFocus);

    setColour(txtfields[1], QPalette::Text, kDarkRed);
    setColour(txtfields[2], QPalette::Text, kDarkRed);
    txtfields[6]->viewport()->setCursor(Qt::ArrowCursor);
    txtfields[8]->viewport()->setCursor(pictures::openHandCursor());
    txtfields[8]->setToolTip(legend);

    // Header line of the central panel.
    auto *header = new QLabel(QStringLiteral("Elenco Piante"), this);
    header->setObjectName(QStringLiteral("Lbllabels(0)"));
    header->setGeometry(128, 184, 529, 17);
    header->setFont(designFont("MS Sans Serif", 9.75, true));
    setColour(header, QPalette::WindowText, kDarkRed);
    header->setAttribute(Qt::WA_TranslucentBackground);
    Lbllabels[0] = header;

    // Hot spots over the painted field captions.
    const struct { int index; QRect rect; const char *caption; } captions[] = {
        {1, {8, 19, 97, 17}, "Nome volgare"},     {2, {408, 12, 89, 17}, "Nome latino"},
        {3, {8, 46, 73, 17}, "Famiglia"},         {4, {408, 43, 65, 17}, "Habitat"},
        {5, {8, 79, 81, 17}, "Sapore"},           {6, {400, 76, 81, 17}, "Parti usate"},
        {8, {8, 112, 105, 17}, "El. principale"}, {9, {400, 112, 89, 17}, "El. secondari"},
        {7, {128, 152, 121, 25}, "Principi attivi"}, {11, {288, 152, 97, 25}, "Indicazioni"},
        {12, {408, 152, 89, 25}, "Posologia"},    {10, {520, 152, 89, 25}, "Propriet\u00e0"},
        {13, {624, 152, 57, 25}, "TCM"},          {14, {8, 200, 113, 33}, "Mostra Foto"}};
    for (const auto &c : captions) {
        auto *spot = new shell::HotSpot(this, c.rect, QString::fromUtf8(c.caption),
                                        c.index == 8 ? legend : QString());
        spot->setObjectName(QStringLiteral("Lbllabels(%1)").arg(c.index));
        spot->setMouseTracking(true);
        spot->setFrameShadow(QFrame::Plain);
        spot->setLineWidth(1);
        if (c.index < 7 || c.index == 8 || c.index == 9)
            spot->unsetCursor(); // captions of plain fields react to nothing
        Lbllabels[c.index] = spot;
    }
    // The two hot spots that start in the system's highlight colour.
    for (int i : {7, 14})
        setColour(Lbllabels[i], QPalette::WindowText, palette().color(QPalette::Highlight));
}

void frm_foglioprincipale::buildCentralPanel()
{
    DBList1 = new PlantList(this);
    DBList1->setGeometry(128, 200, 505, 211);
    DBList1->setFont(designFont("Comic Sans MS", 12));
    setColour(DBList1, QPalette::Base, kBoxGrey);
    DBList1->setToolTip(QStringLiteral("doppio click per visualizzare la foto"));
}

void frm_foglioprincipale::buildSearchPanel()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Ricerca delle piante"));
    Frame1->setGeometry(128, 200, 577, 233);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Plain);
    Frame1->setAutoFillBackground(true);
    setColour(Frame1, QPalette::Window, kBoxGrey);
    Frame1->setFont(designFont("Courier New", 9.75));
    Frame1->setToolTip(QStringLiteral(
        "Selezionare questa casella se si desidera eseguire una ricerca con l'opzione e quindi "
        "escludendo i record che non "));
    Frame1->hide();

    Label5 = new QLabel(QStringLiteral("Inserire le parole da ricercare anche pi\u00f9 parole alla volta"), Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(72, 16, 425, 17);
    Label5->setFont(designFont("Courier New", 9.75, true));
    setColour(Label5, QPalette::WindowText, kDarkRed);
    // Where the stand-in for Courier New runs wider than the label, the
    // letters close up a little so that the whole instruction shows.
    const int wanted = QFontMetrics(Label5->font()).horizontalAdvance(Label5->text());
    if (wanted > Label5->width()) {
        QFont tighter = Label5->font();
        tighter.setLetterSpacing(QFont::PercentageSpacing, 100.0 * (Label5->width() - 2) / wanted);
        Label5->setFont(tighter);
    }

    const char *const checkCaptions[2] = {"OR", "AND"};
    const char *const checkTips[2] = {
        "Selezionando questo bottone si ricercheranno tutti i record con almeno un parola chiave inserita",
        "Selezionando questo bottone si ricercheranno tutti i record che avranno tutti i campi di testo inseriti "};
    for (int i = 0; i < 2; ++i) {
        Check1[i] = new QCheckBox(QString::fromLatin1(checkCaptions[i]), Frame1);
        Check1[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        Check1[i]->setGeometry(24, 48 + 24 * i, 105, 17);
        Check1[i]->setFont(designFont("Courier New", 9));
        Check1[i]->setToolTip(QString::fromLatin1(checkTips[i]));
    }
    Check1[0]->setChecked(true);

    QLineEdit **words[3] = {&Text1, &Text2, &Text3};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(Frame1);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Parola %1").arg(i + 1));
        box->setGeometry(24 + 176 * i, 96, 161, 25);
        box->setFont(designFont("Courier New", 9.75));
        *words[i] = box;
    }

    const struct { int left; int width; const char *caption; } options[5] = {
        {8, 177, "Elenca tutte le Piante"}, {184, 65, "Piante"}, {248, 97, "Indicazioni"},
        {352, 97, "Propriet\u00e0"}, {440, 129, "Principi Attivi"}};
    for (int i = 0; i < 5; ++i) {
        opt[i] = new QRadioButton(QString::fromUtf8(options[i].caption), Frame1);
        opt[i]->setObjectName(QStringLiteral("opt(%1)").arg(i));
        opt[i]->setGeometry(options[i].left, 136, options[i].width, 17);
        opt[i]->setFont(designFont("Courier New", 8.25));
        opt[i]->setEnabled(i == 0);
    }
    opt[0]->setChecked(true);

    QPushButton **buttons[3] = {&CmdRicerca, &Commandchiudi, &CmdReset};
    const char *const names[3] = {"CmdRicerca", "Commandchiudi", "CmdReset"};
    const char *const buttonCaptions[3] = {"Ricerca", "Chiudi", "Reset"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(buttonCaptions[i]), Frame1);
        button->setObjectName(QString::fromLatin1(names[i]));
        button->setGeometry(112 + 120 * i, 184, 113, 25);
        button->setFont(designFont("Courier New", 9, true));
        setColour(button, QPalette::Button, kBoxGrey);
        button->setAutoDefault(false);
        *buttons[i] = button;
    }
}

void frm_foglioprincipale::buildElementPanels()
{
    QListWidget **lists[9] = {&ListTerraYin, &ListTerraYang, &ListMetalloYin, &ListMetalloYang,
                              &ListFuocoYin, &ListFuocoYang, &ListlegnoYin, &ListLegnoYang, &ListAcquaYin};
    for (int i = 0; i < 9; ++i) {
        const QString name = QString::fromLatin1(elementType(i).panel);
        auto *list = new QListWidget(this);
        list->setObjectName(name);
        list->setFont(designFont("MS Sans Serif", 9.75));
        setColour(list, QPalette::Base, Qt::white);
        list->setSortingEnabled(false);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->addItems(panelRows(name));
        list->setGeometry(128, 200, 505, 250);
        list->hide();
        *lists[i] = list;
    }
    TextAcquaYang = new PanelTextBox(this);
    TextAcquaYang->setObjectName(QStringLiteral("TextAcquaYang"));
    TextAcquaYang->setFont(designFont("Courier New", 9.75));
    TextAcquaYang->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextAcquaYang->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextAcquaYang->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    TextAcquaYang->setText(panelText(QStringLiteral("TextAcquaYang")));
    TextAcquaYang->setGeometry(128, 200, 505, 250);
    TextAcquaYang->hide();
}

void frm_foglioprincipale::buildHotSpots()
{
    const char *const elements[5] = {"Legno", "Fuoco", "Terra", "Metallo", "Acqua"};
    const int lefts[5] = {176, 272, 376, 480, 584};
    for (int i = 0; i < 5; ++i) {
        Label3[i] = new shell::HotSpot(this, QRect(lefts[i], 504, 57, 73), QString::fromLatin1(elements[i]));
        Label3[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
    }
    Precedente[0] = new shell::HotSpot(this, QRect(16, 480, 81, 73), QStringLiteral("Precedente"));
    Precedente[0]->setObjectName(QStringLiteral("Precedente(0)"));
    Precedente[1] = new shell::HotSpot(this, QRect(720, 488, 73, 65), QStringLiteral("Successivo"));
    Precedente[1]->setObjectName(QStringLiteral("Precedente(1)"));
    Label4 = new shell::HotSpot(this, QRect(336, 448, 153, 33), QStringLiteral("Ricerca"),
                                QStringLiteral("clicca qui per ricercare una pianta "));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label7 = new shell::HotSpot(this, QRect(24, 368, 57, 73), QStringLiteral("Uscita"));
    Label7->setObjectName(QStringLiteral("Label7"));
    Label1 = new shell::HotSpot(this, QRect(680, 264, 81, 97), QStringLiteral("Associazione"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label8 = new shell::HotSpot(this, QRect(616, 384, 177, 57), QStringLiteral("Sviluppo"));
    Label8->setObjectName(QStringLiteral("Label8"));
}

void frm_foglioprincipale::buildPhotoAndPage()
{
    Picture1 = new shell::PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Foto della pianta"));
    Picture1->move(0, 0);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->hide();

    Picture2 = new shell::PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAccessibleName(QStringLiteral("Foto non disponibile"));
    Picture2->setGeometry(8, 0, 41, 41);
    Picture2->setAutoFillBackground(true);
    setColour(Picture2, QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Picture2->setStoredPicture(QStringLiteral(":/pictures/picture2.svg"));
    Picture2->hide();

    Command1 = new shell::PictureBox(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Pagina della pianta"));
    Command1->setGeometry(32, 296, 57, 49);
    Command1->setAutoFillBackground(true);
    setColour(Command1, QPalette::Window, kBoxGrey);
    Command1->setStoredPicture(QStringLiteral(":/pictures/command1.svg"));
    Command1->setCursor(pictures::handCursor());

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(-16, 352, 153, 17);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAttribute(Qt::WA_TranslucentBackground);

    RichTextBox1 = new richtext::RichTextView(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setGeometry(520, 104, 265, 129);
    RichTextBox1->setFont(designFont("MS Sans Serif", 12));
    RichTextBox1->setFocusPolicy(Qt::NoFocus);
    RichTextBox1->hide();
}

void frm_foglioprincipale::setStackingOrder()
{
    // Bottom to top: every label, then the list, the field boxes, the
    // element panels, the photo, the search panel, the hover box, the page
    // button and the notice picture.
    for (QLabel *l : Lbllabels)
        l->raise();
    for (QWidget *w : std::initializer_list<QWidget *>{Label3[0], Label3[1], Label3[2], Label3[3], Label3[4],
                                                        Precedente[0], Precedente[1], Label4, Label7, Label1,
                                                        Label8, Label2})
        w->raise();
    DBList1->raise();
    for (int i : {0, 14, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 7})
        txtfields[i]->raise();
    for (QWidget *panel : elementPanels())
        panel->raise(); // TextAcquaYang, the last one, ends up above the lists
    Picture1->raise();
    Frame1->raise();
    RichTextBox1->raise();
    Command1->raise();
    Picture2->raise();
}

void frm_foglioprincipale::setTabOrder()
{
    QList<QWidget *> chain{DBList1, Picture1, Text1, Text2, Text3, opt[1], opt[2], opt[3], opt[4],
                           CmdRicerca, Commandchiudi, CmdReset};
    for (int i = 1; i <= 13; ++i)
        chain << txtfields[i];
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

std::array<QWidget *, 10> frm_foglioprincipale::elementPanels() const
{
    return {ListTerraYin, ListTerraYang, ListMetalloYin, ListMetalloYang, ListFuocoYin,
            ListFuocoYang, ListlegnoYin, ListLegnoYang, ListAcquaYin, TextAcquaYang};
}

} // namespace archive
