// The controls of the plant window at their places in the window's layout
// table, with their fonts and colours, and their tab and stacking order.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/ElementPanels.h"
#include "archive/PlantRecord.h"
#include "archive/plantwindow/PlantWindowLayout.h"
#include "archive/Widgets.h"
#include "platform/richtext/RichTextView.h"
#include "pictures/Pictures.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/ReadingOrder.h"
#include "shell/kit/Widgets.h"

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
    const PlantWindowLayout &design = plantWindowLayout();
    auto makeBox = [this, &design](int i, bool multiLine, qreal points) {
        auto *box = new FieldBox(i, plantFieldNames().at(i), multiLine, this);
        box->setGeometry(design.txtfields[i]);
        // Named by the caption painted beside it.
        if (const char *caption = design.Lbllabels[i].accessibleName; caption && i != 14)
            box->setAccessibleName(QString::fromUtf8(caption));
        box->setFont(designFont("Comic Sans MS", points));
        setColour(box, QPalette::Base, kBoxGrey);
        txtfields[i] = box;
        return box;
    };
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9})
        makeBox(i, false, 12);
    for (int i : {7, 10, 11, 12, 13})
        makeBox(i, true, 9.75)->hide();
    makeBox(0, false, 12)->hide();
    FieldBox *photoName = makeBox(14, false, 12);
    photoName->hide();
    photoName->setFocusPolicy(Qt::NoFocus);

    setColour(txtfields[1], QPalette::Text, kDarkRed);
    setColour(txtfields[2], QPalette::Text, kDarkRed);
    for (int i = 1; i < kFieldCount; ++i)
        setOffText(txtfields[i], i == 1 || i == 2 ? kOffDarkRed : kOffText);
    txtfields[6]->viewport()->setCursor(Qt::ArrowCursor);
    txtfields[8]->viewport()->setCursor(pictures::openHandCursor());
    txtfields[8]->setToolTip(QString::fromUtf8(design.Lbllabels[8].toolTip));

    // Header line of the central panel.
    auto *header = new QLabel(QStringLiteral("Elenco Piante"), this);
    header->setObjectName(QStringLiteral("Lbllabels(0)"));
    header->setGeometry(design.header);
    header->setFont(designFont("MS Sans Serif", 9.75, true));
    setColour(header, QPalette::WindowText, kDarkRed);
    header->setAttribute(Qt::WA_TranslucentBackground);
    Lbllabels.header = header;

    // Hot spots over the painted field captions: the left and right
    // columns, then the row of long texts and the photo.
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 7, 11, 12, 10, 13, 14}) {
        auto *spot = new shell::HotSpot(this, QStringLiteral("Lbllabels(%1)").arg(i), design.Lbllabels[i]);
        spot->setMouseTracking(true);
        spot->setFrameShadow(QFrame::Plain);
        spot->setLineWidth(1);
        if (i < 7 || i == 8 || i == 9) {
            // Captions of plain fields react to nothing: for screen readers
            // they name their box, and Tab passes them by.
            spot->unsetCursor();
            spot->setPressable(false);
            spot->setBuddy(txtfields[i]);
        }
        Lbllabels.spots[i] = spot;
    }
    // The two hot spots that start in the system's highlight colour.
    for (int i : {7, 14})
        setColour(Lbllabels[i], QPalette::WindowText, palette().color(QPalette::Highlight));
}

void PlantWindow::buildCentralPanel()
{
    DBList1 = new PlantList(this);
    DBList1->setGeometry(plantWindowLayout().DBList1);
    DBList1->setFont(designFont("Comic Sans MS", 12));
    setColour(DBList1, QPalette::Base, kBoxGrey);
    DBList1->setToolTip(QStringLiteral("doppio click per visualizzare la foto"));
    DBList1->setAccessibleName(QStringLiteral("Elenco Piante"));
    DBList1->setAccessibleDescription(DBList1->toolTip());
}

void PlantWindow::buildSearchPanel()
{
    const PlantWindowLayout &design = plantWindowLayout();
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Ricerca delle piante"));
    Frame1->setGeometry(design.Frame1);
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
    Label5->setGeometry(design.Label5);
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
        Check1[i]->setGeometry(design.Check1[i]);
        Check1[i]->setFont(designFont("Courier New", 9));
        Check1[i]->setToolTip(QString::fromLatin1(checkTips[i]));
    }
    Check1[0]->setChecked(true);

    QLineEdit **words[3] = {&Text1, &Text2, &Text3};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(Frame1);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Parola %1").arg(i + 1));
        box->setGeometry(design.words[i]);
        box->setFont(designFont("Courier New", 9.75));
        *words[i] = box;
    }

    const char *const options[5] = {"Elenca tutte le Piante", "Piante", "Indicazioni", "Propriet\u00e0",
                                    "Principi Attivi"};
    for (int i = 0; i < 5; ++i) {
        opt[i] = new QRadioButton(QString::fromUtf8(options[i]), Frame1);
        opt[i]->setObjectName(QStringLiteral("opt(%1)").arg(i));
        opt[i]->setGeometry(design.opt[i]);
        opt[i]->setFont(designFont("Courier New", 8.25));
        opt[i]->setEnabled(i == 0);
    }
    opt[0]->setChecked(true);

    const struct { QPushButton **button; const char *name; const char *caption; QRect rect; } buttons[3] = {
        {&CmdRicerca, "CmdRicerca", "Ricerca", design.CmdRicerca},
        {&Commandchiudi, "Commandchiudi", "Chiudi", design.Commandchiudi},
        {&CmdReset, "CmdReset", "Reset", design.CmdReset}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), Frame1);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(b.rect);
        button->setFont(designFont("Courier New", 9, true));
        setColour(button, QPalette::Button, kBoxGrey);
        button->setAutoDefault(false);
        *b.button = button;
    }
}

void PlantWindow::buildElementPanels()
{
    const QRect place = plantWindowLayout().elementPanel;
    QListWidget **lists[9] = {&ListTerraYin, &ListTerraYang, &ListMetalloYin, &ListMetalloYang,
                              &ListFuocoYin, &ListFuocoYang, &ListlegnoYin, &ListLegnoYang, &ListAcquaYin};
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
    TextAcquaYang = new PanelTextBox(this);
    TextAcquaYang->setObjectName(QStringLiteral("TextAcquaYang"));
    TextAcquaYang->setFont(designFont("Courier New", 9.75));
    TextAcquaYang->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextAcquaYang->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextAcquaYang->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    TextAcquaYang->setTabChangesFocus(true);      // but Tab leaves it
    TextAcquaYang->setAccessibleName(panelTitle(9));
    TextAcquaYang->setText(panelText(QStringLiteral("TextAcquaYang")));
    TextAcquaYang->setGeometry(place);
    TextAcquaYang->hide();
}

void PlantWindow::buildHotSpots()
{
    const PlantWindowLayout &design = plantWindowLayout();
    for (int i = 0; i < 5; ++i)
        Label3[i] = new shell::HotSpot(this, QStringLiteral("Label3(%1)").arg(i), design.Label3[i]);
    for (int i = 0; i < 2; ++i)
        Precedente[i] = new shell::HotSpot(this, QStringLiteral("Precedente(%1)").arg(i), design.Precedente[i]);
    Label4 = new shell::HotSpot(this, QStringLiteral("Label4"), design.Label4);
    Label7 = new shell::HotSpot(this, QStringLiteral("Label7"), design.Label7);
    Label1 = new shell::HotSpot(this, QStringLiteral("Label1"), design.Label1);
    Label8 = new shell::HotSpot(this, QStringLiteral("Label8"), design.Label8);
}

void PlantWindow::buildPhotoAndPage()
{
    const PlantWindowLayout &design = plantWindowLayout();
    Picture1 = new shell::PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Foto della pianta"));
    Picture1->move(design.Picture1);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->hide();

    Picture2 = new shell::PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAccessibleName(QStringLiteral("Foto non disponibile"));
    Picture2->setGeometry(design.Picture2);
    Picture2->setAutoFillBackground(true);
    setColour(Picture2, QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Picture2->setStoredPicture(QStringLiteral(":/pictures/picture2.svg"));
    Picture2->hide();

    Command1 = new shell::PictureBox(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Pagina della pianta"));
    Command1->setGeometry(design.Command1);
    Command1->setAutoFillBackground(true);
    setColour(Command1, QPalette::Window, kBoxGrey);
    Command1->setStoredPicture(QStringLiteral(":/pictures/command1.svg"));
    Command1->setCursor(pictures::handCursor());
    Command1->setPressable(true);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(design.Label2);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAttribute(Qt::WA_TranslucentBackground);

    RichTextBox1 = new richtext::RichTextView(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setGeometry(design.RichTextBox1);
    RichTextBox1->setFont(designFont("MS Sans Serif", 12));
    RichTextBox1->setFocusPolicy(Qt::NoFocus);
    RichTextBox1->hide();
}

void PlantWindow::setStackingOrder()
{
    // Bottom to top: every label, then the list, the field boxes, the
    // element panels, the photo, the search panel, the hover box, the page
    // button and the notice picture.
    Lbllabels.header->raise();
    for (int i = 1; i < kFieldCount; ++i)
        Lbllabels[i]->raise();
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

void PlantWindow::setTabOrder()
{
    QList<QWidget *> chain{DBList1, Picture1, Text1, Text2, Text3, opt[1], opt[2], opt[3], opt[4],
                           CmdRicerca, Commandchiudi, CmdReset};
    for (int i = 1; i <= 13; ++i)
        chain << txtfields[i];
    // Qt's own focus chain follows the design too.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // Then the painted buttons, as the eye reads the picture.
    chain << shell::paintedButtons(this);
    setTabStops(chain);
    // The list has the keyboard focus when the window opens.
    DBList1->setFocus();
}

std::array<QWidget *, 10> PlantWindowControls::elementPanels() const
{
    return {ListTerraYin, ListTerraYang, ListMetalloYin, ListMetalloYang, ListFuocoYin,
            ListFuocoYang, ListlegnoYin, ListLegnoYang, ListAcquaYin, TextAcquaYang};
}

} // namespace archive
