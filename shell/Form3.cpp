#include "shell/Form3.h"

#include "platform/config/Settings.h"
#include "shell/Installation.h"
#include "shell/Services.h"
#include "shell/ShellLayouts.h"
#include "shell/WindowRegistry.h"
#include "shell/Widgets.h"

namespace shell {

Form3::Form3()
    : PictureWindow(Id, QString())
{
    setWindowTitle(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::WindowText)); // the menu-text colour
    setPalette(pal);
    Image1 = new PictureBox(this, layout::form3().Image1, QStringLiteral(":/pictures/splash.svg"));
    Image1->setObjectName(QStringLiteral("Image1"));
    // Enabled with no interval: it does not run until the load sets one.
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &Form3::Timer1_Timer);
}

void Form3::Form_Load()
{
    installa();
    if (Windows::instance().ended())
        return;
    Timer1.start(4500);
}

void Form3::installa()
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

bool Form3::closeRequested()
{
    if (Timer1.isActive())
        Timer1_Timer();
    return false;
}

void Form3::Timer1_Timer()
{
    Windows::instance().show(WindowId::Frm_Main);
    Windows::instance().hide(Id);
    setEnabled(false);
    Timer1.stop();
}

} // namespace shell
