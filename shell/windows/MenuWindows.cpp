#include "shell/windows/MenuWindows.h"

#include "pictures/Pictures.h"
#include "platform/config/Settings.h"
#include "shell/kit/HotSpot.h"
#include "shell/windows/ShellLayouts.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"

namespace shell {

MainMenu::MainMenu()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::mainMenu().picture)))
{
    const config::Settings settings = config::Settings::load();
    setWindowTitle(settings.associationShortName + QStringLiteral("  ")
                   + settings.associationFullName.toUpper());

    const layout::MainMenu &design = layout::mainMenu();
    for (int i = 0; i < 5; ++i) {
        auto *spot = new HotSpot(this, QStringLiteral("Label1(%1)").arg(i), design.Label1[i]);
        connect(spot, &HotSpot::clicked, this, [this, i] { Label1_Click(i); });
        Label1 << spot;
    }
    Label2 = new HotSpot(this, QStringLiteral("Label2"), design.Label2);
    Label2->setText(QString(26, QLatin1Char(' ')));
    connect(Label2, &HotSpot::clicked, this, [] { Windows::instance().endProgram(); });
    Label3 = new HotSpot(this, QStringLiteral("Label3"), design.Label3);
    connect(Label3, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::CreditsWindow); });
}

void MainMenu::Form_Load()
{
    centerOnScreen();
}

void MainMenu::Form_Click()
{
    Windows::instance().hide(WindowId::CreditsWindow);
}

bool MainMenu::closeRequested()
{
    Windows::instance().endProgram();
    return true;
}

void MainMenu::Label1_Click(int index)
{
    Windows &windows = Windows::instance();
    switch (index) {
    case 0: windows.show(WindowId::ThanksWindow); break;
    case 1:
        windows.show(WindowId::PlantWindow);
        windows.hide(Id);
        break;
    case 2: windows.show(WindowId::BibliographyWindow); break;
    case 3: windows.show(WindowId::RequirementsWindow); break;
    case 4: windows.show(WindowId::AssociationMenu); break;
    default: break;
    }
}

AssociationMenu::AssociationMenu()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::associationMenu().picture)))
{
    setWindowTitle(QStringLiteral("Form2"));
    centerOnScreen();
    for (int i = 0; i < 5; ++i) {
        auto *spot = new HotSpot(this, QStringLiteral("Label(%1)").arg(i), layout::associationMenu().Label[i]);
        connect(spot, &HotSpot::clicked, this, [this, i] { Label_Click(i); });
        Label << spot;
    }
    styleExitCaption(Label[4], 26);
}

bool AssociationMenu::closeRequested()
{
    Label_Click(4);
    return true;
}

void AssociationMenu::Label_Click(int index)
{
    static constexpr WindowId targets[] = {WindowId::PresentationWindow, WindowId::CurriculumWindow,
                                           WindowId::ActivitiesWindow, WindowId::MembershipWindow, WindowId::MainMenu};
    if (index < 0 || index > 4)
        return;
    Windows::instance().show(targets[index]);
    Windows::instance().close(Id);
}

} // namespace shell
