#include "shell/windows/Splash.h"

#include "platform/config/Settings.h"
#include "shell/windows/Installation.h"
#include "shell/kit/Services.h"
#include "shell/windows/ShellLayouts.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"

namespace shell {

Splash::Splash()
    : PictureWindow(Id, QString())
{
    setWindowTitle(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::WindowText)); // the menu-text colour
    setPalette(pal);
    Image1 = new PictureBox(this, layout::splash().Image1, QStringLiteral(":/pictures/splash.svg"));
    Image1->setObjectName(QStringLiteral("Image1"));
    // Enabled with no interval: it does not run until the load sets one.
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &Splash::Timer1_Timer);
}

void Splash::Form_Load()
{
    installa();
    if (Windows::instance().ended())
        return;
    Timer1.start(4500);
}

void Splash::installa()
{
    centerOnScreen();
    const InstallOutcome outcome = searchAndInstall(config::Settings::contentDirectory(), services());
    if (outcome == InstallOutcome::ContentPresent || outcome == InstallOutcome::InstallerStarted)
        return;
    // No medium, or the user did not want its installer run.
    MsgBox(nullptr, noMediumMessage());
    Windows::instance().close(Id);
    Windows::instance().endProgram();
}

bool Splash::closeRequested()
{
    if (Timer1.isActive())
        Timer1_Timer();
    return false;
}

void Splash::Timer1_Timer()
{
    Windows::instance().show(WindowId::MainMenu);
    Windows::instance().hide(Id);
    setEnabled(false);
    Timer1.stop();
}

} // namespace shell
