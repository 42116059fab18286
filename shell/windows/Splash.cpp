/*
 * Runs the splash. Loading first makes sure content is installed; when no content or installer can
 * be had, it shows a message and ends the program. Otherwise it starts a repeating 4.5 s timer
 * whose first timeout hands over to the main menu. The handover hides and disables the splash and
 * stops the timer, so it happens once. A close request while the timer runs performs the handover
 * at once.
 */
#include "shell/windows/Splash.h"

#include "platform/config/Settings.h"
#include "shell/kit/Services.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"
#include "shell/windows/Installation.h"
#include "shell/windows/ShellLayouts.h"

namespace shell {

Splash::Splash()
    : PictureWindow(Id, QString())
{
    setWindowTitle(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::WindowText)); // the menu-text colour
    setPalette(pal);
    image = new PictureBox(this, layout::splash().image, QStringLiteral(":/pictures/splash.svg"));
    image->setObjectName(QStringLiteral("Image1"));
    // Enabled with no interval: it does not run until the load sets one.
    handOverTimer.setSingleShot(false);
    connect(&handOverTimer, &QTimer::timeout, this, &Splash::handOver);
}

void Splash::load()
{
    installIfContentMissing();
    // When the install step has ended the program, the timer must not start, or it would later
    // show the main menu of an ended program.
    if (Windows::instance().ended())
        return;
    handOverTimer.start(4500);
}

void Splash::installIfContentMissing()
{
    centerOnScreen();
    const InstallOutcome outcome = searchAndInstall(config::Settings::contentDirectory(), services());
    if (outcome == InstallOutcome::ContentPresent || outcome == InstallOutcome::InstallerStarted)
        return;
    // No medium, or the user did not want its installer run.
    showMessage(nullptr, noMediumMessage());
    Windows::instance().close(Id);
    Windows::instance().endProgram();
}

bool Splash::closeRequested()
{
    if (handOverTimer.isActive())
        handOver();
    return false;
}

void Splash::handOver()
{
    Windows::instance().show(WindowId::MainMenu);
    Windows::instance().hide(Id);
    setEnabled(false);
    handOverTimer.stop();
}

} // namespace shell
