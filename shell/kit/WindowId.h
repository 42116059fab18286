#pragma once
// The windows of the program, declared once. Windows reach each other by
// these ids, so a misspelt window does not compile. Each id is named after
// the class that serves it; windowName() gives the window's design name,
// which is its object name.
#include <QString>
#include <array>

namespace shell {

enum class WindowId {
    Splash,             // splash and first-run installation
    MainMenu,           // main menu
    PlantWindow,        // plant window
    AssociationMenu,    // the association's menu
    PresentationWindow, // information chain: presentation,
    CurriculumWindow,   //   curriculum,
    ActivitiesWindow,   //   activities,
    MembershipWindow,   //   membership
    BibliographyWindow, // bibliography
    ElementViewer,      // element viewer
    CreditsWindow,      // credits
    ThanksWindow,       // thanks
    RequirementsWindow, // hardware requirements
};

inline constexpr std::array kAllWindows{
    WindowId::Splash,           WindowId::MainMenu,           WindowId::PlantWindow,
    WindowId::AssociationMenu,  WindowId::PresentationWindow, WindowId::CurriculumWindow,
    WindowId::ActivitiesWindow, WindowId::MembershipWindow,   WindowId::BibliographyWindow,
    WindowId::ElementViewer,    WindowId::CreditsWindow,      WindowId::ThanksWindow,
    WindowId::RequirementsWindow,
};

// The design name of the window: its object name, and what the tests and
// the window registry's lists call it.
QString windowName(WindowId id);

} // namespace shell
