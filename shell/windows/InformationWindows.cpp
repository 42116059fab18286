/*
 * Builds the four chained information windows and the bibliography, each from its layout table
 * with a stored document in its view. In the chain, a surface click shows the next window through
 * the registry and closes the current one, and closing any of them leads to the association menu.
 * The membership window adds web and e-mail links from the settings; the bibliography adds a cover
 * it can show at full size.
 */
#include "shell/windows/InformationWindows.h"

#include "pictures/Pictures.h"
#include "platform/config/Settings.h"
#include "shell/kit/DocumentView.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/LinkOpener.h"
#include "shell/windows/ShellLayouts.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"
#include "shell/kit/WindowScale.h"

#include <QFile>

namespace shell {

namespace {
const QColor kLightGrey(224, 224, 224);
} // namespace

void loadStoredDocument(richtext::RichTextView *view, const QString &resource)
{
    // Existence is tested first so a missing resource gets a fixed notice, where the element
    // viewer leaves that case to the view.
    if (!QFile::exists(resource)) {
        view->setPlainText(QStringLiteral("Documento non disponibile."));
        return;
    }
    view->LoadFile(resource);
}

InformationWindow::InformationWindow(WindowId id, const QString &caption, const layout::InformationWindow &design,
                                     bool scrollBar, const QString &storedDocument, WindowId next)
    : PictureWindow(id, pictures::path(QString::fromLatin1(design.picture)))
    , m_next(next)
{
    setWindowTitle(caption);
    document = makeDocumentView(this, design.document, kLightGrey, scrollBar);
    loadStoredDocument(document, storedDocument);
}

// Shows the next window before closing this one by its own id.
void InformationWindow::surfaceClicked()
{
    Windows::instance().show(m_next);
    Windows::instance().close(id());
}

bool InformationWindow::closeRequested()
{
    Windows::instance().show(WindowId::AssociationMenu);
    Windows::instance().close(id());
    // True here, where the element viewer, which only hides, returns false.
    return true;
}

// The next-window arguments form the chain: presentation to curriculum to activities to
// membership, and membership back to the association menu. Only the presentation has an empty
// caption.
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

// Of the four chain windows, only this one's view has no scroll bar.
MembershipWindow::MembershipWindow()
    : InformationWindow(Id, QStringLiteral("Form1"), layout::membership(), false,
                        QStringLiteral(":/documents/iscrizione.rtf"), WindowId::AssociationMenu)
{
    const config::Settings settings = config::Settings::load();
    m_web = settings.webAddress;
    // The mail link shows emailShown but opens a mailto: URL to emailWrittenTo with a fixed
    // subject, so the shown and used addresses can differ.
    m_mailTo = QStringLiteral("mailto:") + settings.emailWrittenTo
               + QStringLiteral("?SUBJECT=Richiesta Informazioni");

    auto makeLink = [this](const char *name, const QRect &rect, const QString &text, const QString &tip) {
        auto *link = new HotSpot(this, rect, text, tip);
        link->setObjectName(QLatin1String(name));
        link->setText(text);
        link->setAlignment(Qt::AlignCenter);
        link->setFont(designFont(QStringLiteral("Comic Sans MS"), 11.25, true, true));
        // Background filling lets the light grey Window colour set below paint behind the link
        // text.
        link->setAutoFillBackground(true);
        fitFontToWidth(link); // a long address stays readable
        QPalette pal = link->palette();
        pal.setColor(QPalette::Window, kLightGrey);
        pal.setColor(QPalette::WindowText, Qt::black);
        link->setPalette(pal);
        return link;
    };
    // The object names Label1 and Label2 match the membership entries in shellWindowLayouts().
    webLink = makeLink("Label1", layout::membership().webLink.rect,
                      QStringLiteral("Sito Internet: ") + settings.webAddress,
                      QStringLiteral("Visita il sito dell'") + settings.associationShortName
                          + QStringLiteral(" all'indirizzo sopra elencato "));
    mailLink = makeLink("Label2", layout::membership().mailLink.rect,
                      QStringLiteral("e-mail:  ") + settings.emailShown,
                      QStringLiteral("Invia una e-mail all'") + settings.associationShortName
                          + QStringLiteral(" per informazioni "));
    // Each lambda reads its member string at click time; both strings were set above from the same
    // settings load.
    connect(webLink, &HotSpot::clicked, this, [this] { openLink(this, m_web); });
    connect(mailLink, &HotSpot::clicked, this, [this] { openLink(this, m_mailTo); });
}

BibliographyWindow::BibliographyWindow()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::bibliography().picture)))
{
    setWindowTitle(QStringLiteral("Bibbliografia"));
    // Centred when built; its document view takes the palette's Midlight colour rather than the
    // light grey used by the chain windows.
    centerOnScreen();

    const layout::BibliographyWindow &design = layout::bibliography();
    document = makeDocumentView(this, design.document, palette().color(QPalette::Midlight), true);
    loadStoredDocument(document, QStringLiteral(":/documents/bibliografia.rtf"));

    coverThumbnail = new PictureBox(this, design.coverThumbnail, QStringLiteral(":/pictures/copertina_piccola.svg"));
    coverThumbnail->setObjectName(QStringLiteral("Image1"));

    coverButton = new HotSpot(this, QStringLiteral("Label4"), design.coverButton);
    associationEmblem = new HotSpot(this, QStringLiteral("Label3"), design.associationEmblem);
    creditsLogo = new HotSpot(this, QStringLiteral("Label2"), design.creditsLogo);
    exitButton = new HotSpot(this, QStringLiteral("Label1"), design.exitButton);
    styleExitCaption(exitButton, 26);

    // The picture box holds the whole 800 x 600 cover; at its design size
    // only its top left part shows.
    cover = new PictureBox(this, design.cover, QStringLiteral(":/pictures/copertina.svg"), QSize(800, 600));
    cover->setObjectName(QStringLiteral("Picture2"));
    cover->setAutoFillBackground(true);
    QPalette grey = cover->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    cover->setPalette(grey);
    // Hidden at first; only toggleCover() shows it.
    cover->hide();

    connect(exitButton, &HotSpot::clicked, this, [] { Windows::instance().close(Id); });
    connect(creditsLogo, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::CreditsWindow); });
    connect(associationEmblem, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::AssociationMenu); });
    connect(coverButton, &HotSpot::clicked, this, &BibliographyWindow::toggleCover);
    // A click on the shown cover hides it; using the cover as the context object ties the
    // connection to the cover's lifetime.
    connect(cover, &PictureBox::clicked, cover, &QWidget::hide);
}

void BibliographyWindow::toggleCover()
{
    if (cover->isVisible()) {
        cover->hide();
        return;
    }
    cover->show();
    cover->raise(); // a picture box lies above every label and the view
    // Placed after raising, at the full 800 x 600 window rect, so the whole cover shows instead of
    // its top left part; the rect stays after a hide, but each show places it again.
    place(cover, QRect(0, 0, 800, 600));
}

} // namespace shell
