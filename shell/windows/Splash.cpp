#include "shell/windows/Splash.h"

#include "platform/desktop/Settings.h"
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
    const QString contentDir = desktop::Settings::contentDirectory();
    const InstallResult result = searchAndInstall(contentDir, services());
    switch (result.outcome) {
    case InstallOutcome::ContentPresent:
    case InstallOutcome::InstallerStarted:
        return;
    // A medium was found: the program goes on, and says why nothing was
    // installed and how to install it later.
    case InstallOutcome::InstallerDeclined:
        MsgBox(nullptr, installerDeclinedMessage(result.medium), QMessageBox::Information);
        return;
    case InstallOutcome::MediumWithoutInstaller:
        MsgBox(nullptr, noInstallerMessage(result.medium), QMessageBox::Warning);
        return;
    case InstallOutcome::NoMedium:
        break;
    }
    MsgBox(nullptr, noMediumMessage(contentDir));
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
