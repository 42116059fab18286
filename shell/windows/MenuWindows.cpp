/*
 * Builds the main menu and the association menu from their layout tables, wiring each hot spot to
 * the window registry. The main menu's entries open other windows by index, and both its exit
 * button and a close request end the program. The association menu replaces itself with one of the
 * four information windows or with the main menu.
 */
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
    // The title is the short name, two spaces, then the full name in capitals.
    setWindowTitle(settings.associationShortName + QStringLiteral("  ")
                   + settings.associationFullName.toUpper());

    const layout::MainMenu &design = layout::mainMenu();
    for (int i = 0; i < 5; ++i) {
        auto *spot = new HotSpot(this, QStringLiteral("Label1(%1)").arg(i), design.entries[i]);
        // The index is captured by value and openEntry() maps it to a window; entries keeps the
        // same order.
        connect(spot, &HotSpot::clicked, this, [this, i] { openEntry(i); });
        entries << spot;
    }
    exitButton = new HotSpot(this, QStringLiteral("Label2"), design.exitButton);
    exitButton->setText(QString(26, QLatin1Char(' ')));
    connect(exitButton, &HotSpot::clicked, this, [] { Windows::instance().endProgram(); });
    creditsLogo = new HotSpot(this, QStringLiteral("Label3"), design.creditsLogo);
    connect(creditsLogo, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::CreditsWindow); });
}

void MainMenu::load()
{
    centerOnScreen();
}

void MainMenu::surfaceClicked()
{
    // A click on the bare surface hides the credits window that the logo may have shown.
    Windows::instance().hide(WindowId::CreditsWindow);
}

bool MainMenu::closeRequested()
{
    Windows::instance().endProgram();
    return true;
}

void MainMenu::openEntry(int entry)
{
    Windows &windows = Windows::instance();
    switch (entry) {
    case 0: windows.show(WindowId::ThanksWindow); break;
    case 1:
        // Only the plants entry hides the menu; the other entries leave it shown.
        windows.show(WindowId::PlantWindow);
        windows.hide(Id);
        break;
    case 2: windows.show(WindowId::BibliographyWindow); break;
    case 3: windows.show(WindowId::RequirementsWindow); break;
    case 4: windows.show(WindowId::AssociationMenu); break;
    // Indexes outside 0 to 4 do nothing.
    default: break;
    }
}

AssociationMenu::AssociationMenu()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::associationMenu().picture)))
{
    setWindowTitle(QStringLiteral("Form2"));
    centerOnScreen();
    const layout::AssociationMenu &design = layout::associationMenu();
    // Same order as design.entries, so entry i opens targets[i].
    static constexpr WindowId targets[4] = {WindowId::PresentationWindow, WindowId::CurriculumWindow,
                                            WindowId::ActivitiesWindow, WindowId::MembershipWindow};
    for (int i = 0; i < 4; ++i) {
        auto *spot = new HotSpot(this, QStringLiteral("Label(%1)").arg(i), design.entries[i]);
        const WindowId target = targets[i];
        connect(spot, &HotSpot::clicked, this, [this, target] { openAndClose(target); });
        entries << spot;
    }
    exitButton = new HotSpot(this, QStringLiteral("Label(4)"), design.exitButton);
    connect(exitButton, &HotSpot::clicked, this, [this] { openAndClose(WindowId::MainMenu); });
    styleExitCaption(exitButton, 26);
}

bool AssociationMenu::closeRequested()
{
    openAndClose(WindowId::MainMenu);
    return true;
}

void AssociationMenu::openAndClose(WindowId window)
{
    // Shows the target before closing the menu by its own Id.
    Windows::instance().show(window);
    Windows::instance().close(Id);
}

} // namespace shell
