#pragma once
// The design of the shell's windows: their background pictures and the
// places of their controls (client coordinates, pixels of the 800 x 600
// design unless a window is smaller). Each window builds itself from its
// table here.
#include "shell/kit/WindowLayout.h"

#include <QSize>
#include <array>

namespace shell::layout {

struct Splash {
    QRect Image1; // the splash picture
};

struct MainMenu {
    const char *picture;
    // 0 thanks, 1 plants, 2 bibliography, 3 requirements, 4 the emblem
    std::array<HotSpotPlace, 5> Label1;
    HotSpotPlace Label2; // exit
    HotSpotPlace Label3; // program logo
};

struct AssociationMenu {
    const char *picture;
    std::array<HotSpotPlace, 5> Label; // 0..3 information windows, 4 exit
};

struct ThanksWindow {
    const char *picture;
};

struct CreditsWindow {
    QRect Image1; // the credits picture
    QRect Label3; // the developer's e-mail, over the picture
};

struct RequirementsWindow {
    QSize client;
    QRect Label1, Label2, Label3;
};

// A window of the information chain; all four share one picture.
struct InformationWindow {
    const char *picture;
    QRect RichTextBox1;
};

struct MembershipWindow : InformationWindow {
    // The two links; their names are the addresses they show.
    HotSpotPlace Label1; // the web address
    HotSpotPlace Label2; // a new e-mail
};

struct BibliographyWindow {
    const char *picture;
    QRect RichTextBox1;
    QRect Image1;   // the cover's thumbnail
    QRect Picture2; // the cover, at its design place while hidden
    HotSpotPlace Label1, Label2, Label3, Label4;
};

struct ElementViewer {
    const char *picture;
    QRect RichTextBox1;
    HotSpotPlace Label1; // exit
    HotSpotPlace Label2; // product logo
};

const Splash &splash();
const MainMenu &mainMenu();
const AssociationMenu &associationMenu();
const ThanksWindow &thanks();
const CreditsWindow &credits();
const RequirementsWindow &requirements();
const InformationWindow &presentation();
const InformationWindow &curriculum();
const InformationWindow &activities();
const MembershipWindow &membership();
const BibliographyWindow &bibliography();
const ElementViewer &elementViewer();

// Every shell window's table by control name, for the tests and the
// picture checks.
QList<WindowLayout> shellWindowLayouts();

} // namespace shell::layout
