#include "shell/InformationWindows.h"

#include "platform/desktop/Settings.h"
#include "shell/DocumentView.h"
#include "shell/HotSpot.h"
#include "shell/Module1.h"
#include "shell/WindowRegistry.h"
#include "shell/Widgets.h"

#include <QFile>

namespace shell {

namespace {
const QString kSharedBackground = QStringLiteral(":/pictures/informazioni.svg");
const QColor kLightGrey(224, 224, 224);
} // namespace

void loadStoredDocument(richtext::RichTextView *view, const QString &resource)
{
    if (!QFile::exists(resource)) {
        view->setPlainText(QStringLiteral("Documento non disponibile."));
        return;
    }
    view->LoadFile(resource);
}

InformationWindow::InformationWindow(WindowId id, const QString &caption, const QRect &viewRect,
                                     bool scrollBar, const QString &document, WindowId next)
    : PictureWindow(id, kSharedBackground)
    , m_next(next)
{
    setWindowTitle(caption);
    RichTextBox1 = makeDocumentView(this, viewRect, kLightGrey, scrollBar);
    loadStoredDocument(RichTextBox1, document);
}

void InformationWindow::Form_Click()
{
    Windows::instance().show(m_next);
    Windows::instance().close(id());
}

FrmPresentazione::FrmPresentazione()
    : InformationWindow(Id, QString(), {64, 64, 665, 449}, true,
                        QStringLiteral(":/documents/presentazione.rtf"), WindowId::FrmCurriculum)
{
}

FrmCurriculum::FrmCurriculum()
    : InformationWindow(Id, QStringLiteral("Form1"), {80, 80, 665, 457}, true,
                        QStringLiteral(":/documents/curriculum.rtf"), WindowId::FrmAttivita)
{
}

FrmAttivita::FrmAttivita()
    : InformationWindow(Id, QStringLiteral("Form1"), {64, 88, 673, 449}, true,
                        QStringLiteral(":/documents/attivita.rtf"), WindowId::FrmIscrizione)
{
}

FrmIscrizione::FrmIscrizione()
    : InformationWindow(Id, QStringLiteral("Form1"), {128, 192, 561, 225}, false,
                        QStringLiteral(":/documents/iscrizione.rtf"), WindowId::Form2)
{
    const desktop::Settings settings = desktop::Settings::load();
    m_web = settings.webAddress;
    m_mailTo = QStringLiteral("mailto:") + settings.emailWrittenTo
               + QStringLiteral("?SUBJECT=Richiesta Informazioni");

    auto makeLink = [this](const char *name, const QRect &rect, const QString &text, const QString &tip) {
        auto *link = new HotSpot(this, rect, text, tip);
        link->setObjectName(QLatin1String(name));
        link->setText(text);
        link->setAlignment(Qt::AlignCenter);
        link->setFont(designFont(QStringLiteral("Comic Sans MS"), 11.25, true, true));
        link->setAutoFillBackground(true);
        fitFontToWidth(link); // a long address stays readable
        QPalette pal = link->palette();
        pal.setColor(QPalette::Window, kLightGrey);
        pal.setColor(QPalette::WindowText, Qt::black);
        link->setPalette(pal);
        return link;
    };
    Label1 = makeLink("Label1", {128, 416, 265, 25},
                      QStringLiteral("Sito Internet: ") + settings.webAddress,
                      QStringLiteral("Visita il sito dell'") + settings.associationShortName
                          + QStringLiteral(" all'indirizzo sopra elencato "));
    Label2 = makeLink("Label2", {392, 416, 296, 25},
                      QStringLiteral("e-mail:  ") + settings.emailShown,
                      QStringLiteral("Invia una e-mail all'") + settings.associationShortName
                          + QStringLiteral(" per informazioni "));
    connect(Label1, &HotSpot::clicked, this, [this] { ApriCollegamento(this, m_web); });
    connect(Label2, &HotSpot::clicked, this, [this] { ApriCollegamento(this, m_mailTo); });
}

Frm_Bibbliografia::Frm_Bibbliografia()
    : PictureWindow(Id, QStringLiteral(":/pictures/Frm_Bibbliografia.svg"))
{
    setWindowTitle(QStringLiteral("Bibbliografia"));
    centerOnScreen();

    RichTextBox1 = makeDocumentView(this, {48, 32, 537, 481}, palette().color(QPalette::Midlight), true);
    loadStoredDocument(RichTextBox1, QStringLiteral(":/documents/bibliografia.rtf"));

    const QString cover = QStringLiteral(":/pictures/copertina.svg");
    Image1 = new PictureBox(this, {640, 32, 124, 176}, QStringLiteral(":/pictures/copertina_piccola.svg"));
    Image1->setObjectName(QStringLiteral("Image1"));

    auto makeSpot = [this](const char *name, const QRect &rect, const QString &accessible) {
        auto *spot = new HotSpot(this, rect, accessible);
        spot->setObjectName(QLatin1String(name));
        return spot;
    };
    Label4 = makeSpot("Label4", {640, 32, 121, 177}, QStringLiteral("Copertina del libro"));
    Label3 = makeSpot("Label3", {656, 248, 97, 105}, QStringLiteral("L'associazione"));
    Label2 = makeSpot("Label2", {608, 376, 187, 85}, QStringLiteral("Autori del programma"));
    Label1 = makeSpot("Label1", {712, 496, 81, 57}, QStringLiteral("Uscita"));
    styleExitCaption(Label1, 26);

    // The picture box holds the whole 800 x 600 cover; at its design size
    // only its top left part shows.
    Picture2 = new PictureBox(this, {152, 104, 441, 321}, cover, QSize(800, 600));
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    QPalette grey = Picture2->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Picture2->setPalette(grey);
    Picture2->hide();

    connect(Label1, &HotSpot::clicked, this, [] { Windows::instance().close(Id); });
    connect(Label2, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::FormSviluppo); });
    connect(Label3, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::Form2); });
    connect(Label4, &HotSpot::clicked, this, [this] { Label4_Click(); });
    connect(Picture2, &PictureBox::clicked, Picture2, &QWidget::hide);
}

void Frm_Bibbliografia::Label4_Click()
{
    if (Picture2->isVisible()) {
        Picture2->hide();
        return;
    }
    Picture2->show();
    Picture2->raise(); // a picture box lies above every label and the view
    Picture2->setGeometry(0, 0, 800, 600);
}

} // namespace shell
