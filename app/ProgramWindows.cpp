#include "app/ProgramWindows.h"

#include "archive/plantwindow/PlantWindow.h"
#include "shell/windows/Splash.h"
#include "shell/windows/InformationWindows.h"
#include "shell/windows/MenuWindows.h"
#include "shell/windows/SmallWindows.h"
#include "shell/windows/ElementViewer.h"
#include "shell/kit/WindowRegistry.h"

namespace app {

void registerProgramWindows()
{
    shell::Windows &windows = shell::Windows::instance();
    windows.registerWindow<shell::Splash>();
    windows.registerWindow<shell::MainMenu>();
    windows.registerWindow<archive::PlantWindow>();
    windows.registerWindow<shell::AssociationMenu>();
    windows.registerWindow<shell::PresentationWindow>();
    windows.registerWindow<shell::CurriculumWindow>();
    windows.registerWindow<shell::ActivitiesWindow>();
    windows.registerWindow<shell::MembershipWindow>();
    windows.registerWindow<shell::BibliographyWindow>();
    windows.registerWindow<shell::ElementViewer>();
    windows.registerWindow<shell::CreditsWindow>();
    windows.registerWindow<shell::ThanksWindow>();
    windows.registerWindow<shell::RequirementsWindow>();
}

} // namespace app
