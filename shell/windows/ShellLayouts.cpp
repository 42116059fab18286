/*
 * Defines each shell window's design table as a function-local static, built once on first call
 * and returned by reference. shellWindowLayouts() flattens the tables into one list that names
 * every control by the object name its window gives it. The window constructors read the same
 * tables, so a rect changed here moves both the control and its listed layout, while a name
 * changed in a constructor must also be changed here.
 */
#include "shell/windows/ShellLayouts.h"

namespace shell::layout {

const Splash &splash()
{
    static const Splash l{.image = {200, 144, 400, 311}};
    return l;
}

const MainMenu &mainMenu()
{
    // Entry order is fixed by MainMenu::openEntry(), which maps index 1 to the plants and 4 to the
    // association menu.
    static const MainMenu l{
        .picture = "menu_principale.svg",
        .entries = {{{{424, 200, 201, 89}, "Ringraziamenti"},
                     {{192, 208, 201, 89}, "Consultazione delle piante"},
                     {{200, 352, 185, 89}, "Bibliografia"},
                     {{424, 352, 161, 89}, "Requisiti hardware"},
                     {{552, 120, 73, 73}, "L'associazione"}}},
        .exitButton = {{24, 504, 80, 58}, "Uscita"},
        .creditsLogo = {{200, 112, 169, 73}, "Autori del programma"},
    };
    return l;
}

const AssociationMenu &associationMenu()
{
    // Entry order must match the targets table in AssociationMenu's constructor.
    static const AssociationMenu l{
        .picture = "menu_associazione.svg",
        .entries = {{{{40, 152, 289, 41}, "Presentazione"},
                     {{64, 216, 225, 41}, "Curriculum"},
                     {{64, 288, 169, 33}, "Attività"},
                     {{56, 344, 201, 41}, "Iscrizione"}}},
        .exitButton = {{0, 528, 81, 57}, "Uscita"},
    };
    return l;
}

const ThanksWindow &thanks()
{
    static const ThanksWindow l{.picture = "ringraziamenti.svg"};
    return l;
}

const CreditsWindow &credits()
{
    // The e-mail label sits over the picture: its right edge 408 + 161 = 569 and its bottom 328 +
    // 17 = 345 fall inside the picture's 592 and 452.
    static const CreditsWindow l{.image = {192, 152, 400, 300}, .email = {408, 328, 161, 17}};
    return l;
}

const RequirementsWindow &requirements()
{
    // This window is smaller than 800 x 600: the lowest label ends at 112 + 25 = 137 and the
    // widest at 32 + 345 = 377, inside 406 x 169.
    static const RequirementsWindow l{
        .client = {406, 169},
        .minimumHardware = {32, 24, 329, 41},
        .operatingSystem = {32, 72, 337, 33},
        .monitorSettings = {32, 112, 345, 25},
    };
    return l;
}

const InformationWindow &presentation()
{
    // The three plain chain windows share one picture and differ only in where the document lies.
    static const InformationWindow l{.picture = "informazioni.svg", .document = {64, 64, 665, 449}};
    return l;
}

const InformationWindow &curriculum()
{
    static const InformationWindow l{.picture = "informazioni.svg", .document = {80, 80, 665, 457}};
    return l;
}

const InformationWindow &activities()
{
    static const InformationWindow l{.picture = "informazioni.svg", .document = {64, 88, 673, 449}};
    return l;
}

const MembershipWindow &membership()
{
    // Initialised by position: the base table first, then webLink and mailLink, which are given
    // only a rect here.
    static const MembershipWindow l{{.picture = "informazioni.svg", .document = {128, 192, 561, 225}},
                                 {{128, 416, 265, 25}},
                                 {{392, 416, 296, 25}}};
    return l;
}

const BibliographyWindow &bibliography()
{
    // The cover's design rect is 441 x 321; toggleCover() later places it over the whole 800 x 600
    // window. The cover button's rect nearly matches the thumbnail's.
    static const BibliographyWindow l{
        .picture = "bibliografia.svg",
        .document = {48, 32, 537, 481},
        .coverThumbnail = {640, 32, 124, 176},
        .cover = {152, 104, 441, 321},
        .exitButton = {{712, 496, 81, 57}, "Uscita"},
        .creditsLogo = {{608, 376, 187, 85}, "Autori del programma"},
        .associationEmblem = {{656, 248, 97, 105}, "L'associazione"},
        .coverButton = {{640, 32, 121, 177}, "Copertina del libro"},
    };
    return l;
}

const ElementViewer &elementViewer()
{
    static const ElementViewer l{
        .picture = "visore_elementi.svg",
        .document = {88, 96, 617, 417},
        .exitButton = {{8, 528, 81, 57}, "Uscita"},
        .creditsLogo = {{440, 8, 321, 121}, "Autori del programma"},
    };
    return l;
}

namespace {

Place spot(const char *control, const HotSpotPlace &p)
{
    // Hot spots pass true as Place's third member; box() leaves that member at its default.
    return {QString::fromLatin1(control), p.rect, true};
}

Place box(const char *control, const QRect &rect)
{
    return {QString::fromLatin1(control), rect};
}

WindowLayout informationWindow(WindowId id, const InformationWindow &l)
{
    // A chain window's only design control is its document view.
    return {id, QString::fromLatin1(l.picture), {box("RichTextBox1", l.document)}};
}

} // namespace

QList<WindowLayout> shellWindowLayouts()
{
    QList<WindowLayout> all;
    // The splash, credits and requirements tables have no picture, so their layouts take an empty
    // one.
    all.append({WindowId::Splash, QString(), {box("Image1", splash().image)}});

    WindowLayout menu{WindowId::MainMenu, QString::fromLatin1(mainMenu().picture), {}};
    for (int i = 0; i < 5; ++i)
        menu.places << Place{QStringLiteral("Label1(%1)").arg(i), mainMenu().entries[i].rect, true};
    menu.places << spot("Label2", mainMenu().exitButton) << spot("Label3", mainMenu().creditsLogo);
    all.append(menu);

    WindowLayout association{WindowId::AssociationMenu, QString::fromLatin1(associationMenu().picture), {}};
    for (int i = 0; i < 4; ++i)
        association.places << Place{QStringLiteral("Label(%1)").arg(i), associationMenu().entries[i].rect, true};
    association.places << spot("Label(4)", associationMenu().exitButton);
    all.append(association);

    // The thanks window has a picture but no controls.
    all.append({WindowId::ThanksWindow, QString::fromLatin1(thanks().picture), {}});
    all.append({WindowId::CreditsWindow, QString(), {box("Image1", credits().image), box("Label3", credits().email)}});
    all.append({WindowId::RequirementsWindow, QString(),
                {box("Label1", requirements().minimumHardware), box("Label2", requirements().operatingSystem),
                 box("Label3", requirements().monitorSettings)}});
    all.append(informationWindow(WindowId::PresentationWindow, presentation()));
    all.append(informationWindow(WindowId::CurriculumWindow, curriculum()));
    all.append(informationWindow(WindowId::ActivitiesWindow, activities()));
    WindowLayout joining = informationWindow(WindowId::MembershipWindow, membership());
    // The membership window is the only chain window with controls besides its document.
    joining.places << spot("Label1", membership().webLink) << spot("Label2", membership().mailLink);
    all.append(joining);

    const BibliographyWindow &b = bibliography();
    all.append({WindowId::BibliographyWindow, QString::fromLatin1(b.picture),
                {box("RichTextBox1", b.document), box("Image1", b.coverThumbnail), box("Picture2", b.cover),
                 spot("Label1", b.exitButton), spot("Label2", b.creditsLogo), spot("Label3", b.associationEmblem),
                 spot("Label4", b.coverButton)}});

    const ElementViewer &v = elementViewer();
    all.append({WindowId::ElementViewer, QString::fromLatin1(v.picture),
                {box("RichTextBox1", v.document), spot("Label1", v.exitButton), spot("Label2", v.creditsLogo)}});
    return all;
}

} // namespace shell::layout
