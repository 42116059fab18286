#include "shell/windows/InformationWindows.h"

#include "pictures/Pictures.h"
#include "platform/config/Settings.h"
#include "shell/kit/DocumentView.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/LinkOpener.h"
#include "shell/windows/ShellLayouts.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"

#include <QFile>

namespace shell {

namespace {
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

InformationWindow::InformationWindow(WindowId id, const QString &caption, const layout::InformationWindow &design,
                                     bool scrollBar, const QString &document, WindowId next)
    : PictureWindow(id, pictures::path(QString::fromLatin1(design.picture)))
    , m_next(next)
{
    setWindowTitle(caption);
    RichTextBox1 = makeDocumentView(this, design.RichTextBox1, kLightGrey, scrollBar);
    loadStoredDocument(RichTextBox1, document);
}

void InformationWindow::Form_Click()
{
    Windows::instance().show(m_next);
    Windows::instance().close(id());
}

bool InformationWindow::closeRequested()
{
    Windows::instance().show(WindowId::AssociationMenu);
    Windows::instance().close(id());
    return true;
}

PresentationWindow::PresentationWindow()
    : InformationWindow(Id, QString(), layout::presentation(), true,
                        QStringLiteral(":/documents/presentazione.rtf"), WindowId::CurriculumWindow)
{
}

CurriculumWindow::CurriculumWindow()
    : InformationWindow(Id, QStringLiteral("Form1"), layout::curriculum(), true,
                        QStringLiteral(":/documents/curriculum.rtf"), WindowId::ActivitiesWindow)
{
}

ActivitiesWindow::ActivitiesWindow()
    : InformationWindow(Id, QStringLiteral("Form1"), layout::activities(), true,
                        QStringLiteral(":/documents/attivita.rtf"), WindowId::MembershipWindow)
{
}

MembershipWindow::MembershipWindow()
    : InformationWindow(Id, QStringLiteral("Form1"), layout::membership(), false,
                        QStringLiteral(":/documents/iscrizione.rtf"), WindowId::AssociationMenu)
{
    const config::Settings settings = config::Settings::load();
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
    Label1 = makeLink("Label1", layout::membership().Label1.rect,
                      QStringLiteral("Sito Internet: ") + settings.webAddress,
                      QStringLiteral("Visita il sito dell'") + settings.associationShortName
                          + QStringLiteral(" all'indirizzo sopra elencato "));
    Label2 = makeLink("Label2", layout::membership().Label2.rect,
                      QStringLiteral("e-mail:  ") + settings.emailShown,
                      QStringLiteral("Invia una e-mail all'") + settings.associationShortName
                          + QStringLiteral(" per informazioni "));
    connect(Label1, &HotSpot::clicked, this, [this] { openLink(this, m_web); });
    connect(Label2, &HotSpot::clicked, this, [this] { openLink(this, m_mailTo); });
}

BibliographyWindow::BibliographyWindow()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::bibliography().picture)))
{
    setWindowTitle(QStringLiteral("Bibbliografia"));
    centerOnScreen();

    const layout::BibliographyWindow &design = layout::bibliography();
    RichTextBox1 = makeDocumentView(this, design.RichTextBox1, palette().color(QPalette::Midlight), true);
    loadStoredDocument(RichTextBox1, QStringLiteral(":/documents/bibliografia.rtf"));

    const QString cover = QStringLiteral(":/pictures/copertina.svg");
    Image1 = new PictureBox(this, design.Image1, QStringLiteral(":/pictures/copertina_piccola.svg"));
    Image1->setObjectName(QStringLiteral("Image1"));

    Label4 = new HotSpot(this, QStringLiteral("Label4"), design.Label4);
    Label3 = new HotSpot(this, QStringLiteral("Label3"), design.Label3);
    Label2 = new HotSpot(this, QStringLiteral("Label2"), design.Label2);
    Label1 = new HotSpot(this, QStringLiteral("Label1"), design.Label1);
    styleExitCaption(Label1, 26);

    // The picture box holds the whole 800 x 600 cover; at its design size
    // only its top left part shows.
    Picture2 = new PictureBox(this, design.Picture2, cover, QSize(800, 600));
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    QPalette grey = Picture2->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Picture2->setPalette(grey);
    Picture2->hide();

    connect(Label1, &HotSpot::clicked, this, [] { Windows::instance().close(Id); });
    connect(Label2, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::CreditsWindow); });
    connect(Label3, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::AssociationMenu); });
    connect(Label4, &HotSpot::clicked, this, [this] { Label4_Click(); });
    connect(Picture2, &PictureBox::clicked, Picture2, &QWidget::hide);
}

void BibliographyWindow::Label4_Click()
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
