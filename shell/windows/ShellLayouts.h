#pragma once
// The design of the shell's windows: their background pictures and the
// places of their controls (client coordinates, pixels of the 800 x 600
// design unless a window is smaller). Each window builds itself from its
// table here; shellWindowLayouts() gives every control by its design name
// (its object name), for the tests and the picture checks:
//
//   window (design name)      design name        member
//   Splash (Form3)            Image1             image
//   MainMenu (Frm_Main)       Label1(0..4)       entries
//                             Label2, Label3     exitButton, creditsLogo
//   AssociationMenu (Form2)   Label(0..3)        entries
//                             Label(4)           exitButton
//   CreditsWindow             Image1, Label3     image, email
//     (FormSviluppo)
//   RequirementsWindow        Label1, Label2,    minimumHardware, operatingSystem,
//     (FrmRequisiti)          Label3             monitorSettings
//   the information chain     RichTextBox1       document
//   MembershipWindow          Label1, Label2     webLink, mailLink
//     (FrmIscrizione)
//   BibliographyWindow        RichTextBox1       document
//     (Frm_Bibbliografia)     Image1, Picture2   coverThumbnail, cover
//                             Label1, Label2     exitButton, creditsLogo
//                             Label3, Label4     associationEmblem, coverButton
//   ElementViewer             RichTextBox1       document
//     (VideaElementi)         Label1, Label2     exitButton, creditsLogo
#include "shell/kit/WindowLayout.h"

#include <QSize>
#include <array>

namespace shell::layout {

struct Splash {
    QRect image; // the splash picture
};

struct MainMenu {
    const char *picture;
    // 0 thanks, 1 plants, 2 bibliography, 3 requirements, 4 the emblem
    // (the association's menu)
    std::array<HotSpotPlace, 5> entries;
    HotSpotPlace exitButton;
    HotSpotPlace creditsLogo; // the program's logo
};

struct AssociationMenu {
    const char *picture;
    // The information windows: presentation, curriculum, activities,
    // membership.
    std::array<HotSpotPlace, 4> entries;
    HotSpotPlace exitButton;
};

struct ThanksWindow {
    const char *picture;
};

struct CreditsWindow {
    QRect image; // the credits picture
    QRect email; // the developer's e-mail, over the picture
};

struct RequirementsWindow {
    QSize client;
    QRect minimumHardware, operatingSystem, monitorSettings;
};

// A window of the information chain; all four share one picture.
struct InformationWindow {
    const char *picture;
    QRect document;
};

struct MembershipWindow : InformationWindow {
    // The two links; their names are the addresses they show.
    HotSpotPlace webLink;
    HotSpotPlace mailLink; // a new e-mail
};

struct BibliographyWindow {
    const char *picture;
    QRect document;
    QRect coverThumbnail;
    QRect cover; // the cover, at its design place while hidden
    HotSpotPlace exitButton, creditsLogo, associationEmblem;
    HotSpotPlace coverButton; // over the thumbnail
};

struct ElementViewer {
    const char *picture;
    QRect document;
    HotSpotPlace exitButton;
    HotSpotPlace creditsLogo; // the product's logo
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

// Every shell window's table by design name, for the tests and the
// picture checks.
QList<WindowLayout> shellWindowLayouts();

} // namespace shell::layout
