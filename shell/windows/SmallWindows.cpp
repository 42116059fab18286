/*
 * Builds the three small windows the main menu opens, each a PictureWindow registered under its
 * own static Id. The thanks window shows its layout's picture and closes itself through the shared
 * window registry on a click or any key. The credits window places a picture and an e-mail caption
 * at its layout's rectangles; a click on the picture hides it, a click on the surface closes it.
 * The requirements window is a fixed tool window holding three captions of fixed text, sized from
 * its design table before it is centred.
 */
#include "shell/windows/SmallWindows.h"

#include "pictures/Pictures.h"
#include "platform/config/Settings.h"
#include "shell/windows/ShellLayouts.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"

#include <QKeyEvent>

namespace shell {

ThanksWindow::ThanksWindow()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::thanks().picture)))
{
    // The title stays empty, and StrongFocus lets the window take keyboard focus so that
    // keyPressEvent below receives keys.
    setWindowTitle(QString());
    setFocusPolicy(Qt::StrongFocus);
    // Centred over the window that opens it: the main menu, itself centred.
    if (QWidget *menu = Windows::instance().get(WindowId::MainMenu))
        centreOver(menu);
    else
        centerOnScreen();
}

void ThanksWindow::surfaceClicked()
{
    // A click anywhere on the picture surface closes the window through the registry, by its Id.
    Windows::instance().close(Id);
}

void ThanksWindow::keyPressEvent(QKeyEvent *e)
{
    // Every key, Tab and Escape included, is accepted as handled and closes the window; no key
    // reaches any other handler.
    e->accept();
    Windows::instance().close(Id);
}

CreditsWindow::CreditsWindow()
    : PictureWindow(Id, QString())
{
    setWindowTitle(QStringLiteral("Form Sviluppo"));
    centerOnScreen();
    // The window background takes the palette's button-text colour, and the text over it is white.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ButtonText));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    // The picture comes from a Qt resource, placed at the credits layout's image rectangle.
    image = new PictureBox(this, layout::credits().image, QStringLiteral(":/pictures/sviluppo.svg"));
    image->setObjectName(QStringLiteral("Image1"));
    // A click on the picture hides the window through the registry, while a click on the surface
    // closes it; the lambda captures nothing, since Id is static.
    connect(image, &PictureBox::clicked, this, [] { Windows::instance().hide(Id); });

    // The settings are read once, so the address shown is fixed when the window is built.
    const config::Settings settings = config::Settings::load();
    email = new Caption(this, layout::credits().email, QStringLiteral("E-Mail   ") + settings.developerEmail);
    email->setObjectName(QStringLiteral("Label3"));
    email->setWordWrap(false);
    email->setFont(designFont(QStringLiteral("Times New Roman"), 8.25, true));
    QPalette labelPal = email->palette();
    labelPal.setColor(QPalette::WindowText, QColor(64, 64, 64));
    email->setPalette(labelPal);
    fitFontToWidth(email); // the address is a setting of any length
}

void CreditsWindow::surfaceClicked()
{
    Windows::instance().close(Id);
}

RequirementsWindow::RequirementsWindow()
    : PictureWindow(Id, QString(), false)
{
    // A small fixed tool window with its title bar and close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The client size must be set from the design table before centerOnScreen, so that the
    // centring uses the final size.
    const layout::RequirementsWindow &design = layout::requirements();
    setDesignSize(design.client);
    setWindowTitle(QStringLiteral("Requisiti Hardware"));
    centerOnScreen();
    const QColor paleOrange(255, 224, 192);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, paleOrange);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    // One font is shared by all three labels; the make lambda captures it and this by reference
    // and is used only inside the constructor.
    const QFont font = designFont(QStringLiteral("MS Sans Serif"), 9.75);
    auto make = [&](const char *name, const QRect &rect, const QString &text) {
        auto *label = new Caption(this, rect, text);
        label->setObjectName(QLatin1String(name));
        label->setFont(font);
        return label;
    };
    // The blanks make the label wrap the second phrase onto its second line.
    minimumHardware = make("Label1", design.minimumHardware,
                  QStringLiteral("Requisiti minimi Hardware") + QString(59, QLatin1Char(' '))
                      + QStringLiteral("Pentium 200 mhz 32 mb ram"));
    operatingSystem = make("Label2", design.operatingSystem,
                  QStringLiteral("Sistema Operativo Windows 95/98  Win XP - Win 2000"));
    monitorSettings = make("Label3", design.monitorSettings,
                  QStringLiteral("Proprietà del monitor 800x600 con caratteri piccoli  "));
}

} // namespace shell
