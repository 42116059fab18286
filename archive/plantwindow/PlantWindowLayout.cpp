/*
 * Holds the plant window's whole design in one table: the background picture, the rectangles of
 * the field boxes, captions, search panel controls and buttons, and the texts of the painted hot
 * spots. The table is built once, on the first call to plantWindowLayout(), and later calls return
 * the same object. places() turns the table into a shell::WindowLayout that lists each control
 * under its design name, in a fixed order. Plain boxes may name a parent, and hot spots give only
 * their rectangle.
 */
#include "archive/plantwindow/PlantWindowLayout.h"

#include "archive/ElementPanels.h"

namespace archive {

namespace {
// Extra text given only to the main element caption, as the third member of its HotSpotPlace.
const char *const kLegend = "Cliccare qui per visionare la legenda ";
} // namespace

const PlantWindowLayout &plantWindowLayout()
{
    // A function-local static, so it is initialised once, and the returned reference stays valid
    // for the whole run. The designated initialisers must follow the member order of
    // PlantWindowLayout. Rects are x, y, width, height; the Id box, for example, sits at 544,464
    // and is 17 by 33. The five long texts share the rect 128,200,505,230 in the central panel,
    // and fieldCaptions leaves Field::Id empty.
    static const PlantWindowLayout l{
        .picture = "finestra_piante.svg",
        .fieldBoxes = {{{
            {544, 464, 17, 33},   // Id
            {128, 8, 265, 27},    // CommonName
            {520, 8, 265, 27},    // LatinName
            {128, 40, 265, 27},   // Family
            {520, 40, 265, 27},   // Habitat
            {128, 72, 265, 27},   // Taste
            {520, 72, 265, 27},   // PartsUsed
            {128, 200, 505, 230}, // ActivePrinciples
            {128, 104, 265, 27},  // MainElement
            {520, 104, 265, 27},  // SecondaryElements
            {128, 200, 505, 230}, // Properties
            {128, 200, 505, 230}, // Indications
            {128, 200, 505, 230}, // Dosage
            {128, 200, 505, 230}, // Tcm
            {32, 440, 41, 19},    // PhotoName
        }}},
        .panelHeader = {128, 184, 529, 17},
        .fieldCaptions = {{{
            {},
            {{8, 19, 97, 17}, "Nome volgare"},
            {{408, 12, 89, 17}, "Nome latino"},
            {{8, 46, 73, 17}, "Famiglia"},
            {{408, 43, 65, 17}, "Habitat"},
            {{8, 79, 81, 17}, "Sapore"},
            {{400, 76, 81, 17}, "Parti usate"},
            {{128, 152, 121, 25}, "Principi attivi"},
            {{8, 112, 105, 17}, "El. principale", kLegend},
            {{400, 112, 89, 17}, "El. secondari"},
            {{520, 152, 89, 25}, "Proprietà"},
            {{288, 152, 97, 25}, "Indicazioni"},
            {{408, 152, 89, 25}, "Posologia"},
            {{624, 152, 57, 25}, "TCM"},
            {{8, 200, 113, 33}, "Mostra Foto"},
        }}},
        .plantList = {128, 200, 505, 211},
        .elementPanel = {128, 200, 505, 250},
        .searchPanel = {128, 200, 577, 233},
        .searchInstruction = {72, 16, 425, 17},
        .searchWords = {{{24, 96, 161, 25}, {200, 96, 161, 25}, {376, 96, 161, 25}}},
        .fieldOptions = {{{8, 136, 177, 17}, {184, 136, 65, 17}, {248, 136, 97, 17}, {352, 136, 97, 17},
                          {440, 136, 129, 17}}},
        .orBox = {24, 48, 105, 17},
        .andBox = {24, 72, 105, 17},
        .runSearchButton = {112, 184, 113, 25},
        .closeSearchButton = {232, 184, 113, 25},
        .resetSearchButton = {352, 184, 113, 25},
        .photo = {0, 0},
        .noPhotoNotice = {8, 0, 41, 41},
        .pageButton = {32, 296, 57, 49},
        .pageCaption = {-16, 352, 153, 17},
        .unrollingBox = {520, 104, 265, 129},
        .elementButtons = {{{{176, 504, 57, 73}, "Legno"},
                            {{272, 504, 57, 73}, "Fuoco"},
                            {{376, 504, 57, 73}, "Terra"},
                            {{480, 504, 57, 73}, "Metallo"},
                            {{584, 504, 57, 73}, "Acqua"}}},
        .previousButton = {{16, 480, 81, 73}, "Precedente"},
        .nextButton = {{720, 488, 73, 65}, "Successivo"},
        .searchPanelButton = {{336, 448, 153, 33}, "Ricerca", "clicca qui per ricercare una pianta "},
        .exitButton = {{24, 368, 57, 73}, "Uscita"},
        .associationLogo = {{712, 264, 81, 97}, "Associazione"},
        .creditsLogo = {{616, 436, 177, 49}, "Sviluppo"},
    };
    return l;
}

shell::WindowLayout PlantWindowLayout::places() const
{
    // The layout starts with the window id and picture name and an empty list of places, which the
    // lambdas below fill.
    shell::WindowLayout all{shell::WindowId::PlantWindow, QString::fromLatin1(picture), {}};
    // Adds a place with the flag false. Window-level controls pass no parent, while the search
    // panel's controls pass "Frame1", because their rects are relative to the panel.
    auto box = [&](const QString &name, const QRect &rect, const QString &parent = QString()) {
        all.places << shell::Place{name, rect, false, parent};
    };
    // Adds a place with the flag true, taking only the rect of a HotSpotPlace and no parent.
    auto spot = [&](const QString &name, const shell::HotSpotPlace &p) {
        all.places << shell::Place{name, p.rect, true};
    };
    // One box per field in Field order, so index i gives txtfields(i) from 0 to kFieldCount - 1.
    for (int i = 0; i < kFieldCount; ++i)
        box(QStringLiteral("txtfields(%1)").arg(i), fieldBoxes[Field(i)]);
    // Index 0 of Lbllabels is the panel header, which is why the caption loop below starts at 1
    // and never reads the empty caption of Field::Id.
    box(QStringLiteral("Lbllabels(0)"), panelHeader);
    for (int i = 1; i < kFieldCount; ++i)
        spot(QStringLiteral("Lbllabels(%1)").arg(i), fieldCaptions[Field(i)]);
    box(QStringLiteral("DBList1"), plantList);
    // Every element panel gets the same rect, each under its own name from elementType(i).
    for (int i = 0; i < kElementPanelCount; ++i)
        box(QString::fromLatin1(elementType(i).panel), elementPanel);
    const QString frame = QStringLiteral("Frame1");
    box(frame, searchPanel);
    box(QStringLiteral("Label5"), searchInstruction, frame);
    // The counts 3 and 5 below match the sizes of searchWords and fieldOptions. The word boxes are
    // named from Text1, so i + 1 is used.
    for (int i = 0; i < 3; ++i)
        box(QStringLiteral("Text%1").arg(i + 1), searchWords[i], frame);
    for (int i = 0; i < 5; ++i)
        box(QStringLiteral("opt(%1)").arg(i), fieldOptions[i], frame);
    box(QStringLiteral("Check1(0)"), orBox, frame);
    box(QStringLiteral("Check1(1)"), andBox, frame);
    box(QStringLiteral("CmdRicerca"), runSearchButton, frame);
    box(QStringLiteral("Commandchiudi"), closeSearchButton, frame);
    box(QStringLiteral("CmdReset"), resetSearchButton, frame);
    // The photo is a point, not a rect, and it gets no place here.
    box(QStringLiteral("Picture2"), noPhotoNotice);
    box(QStringLiteral("Command1"), pageButton);
    box(QStringLiteral("Label2"), pageCaption);
    box(QStringLiteral("RichTextBox1"), unrollingBox);
    for (int i = 0; i < 5; ++i)
        spot(QStringLiteral("Label3(%1)").arg(i), elementButtons[i]);
    // Previous and next share the design name Precedente, told apart by index 0 and 1.
    spot(QStringLiteral("Precedente(0)"), previousButton);
    spot(QStringLiteral("Precedente(1)"), nextButton);
    spot(QStringLiteral("Label4"), searchPanelButton);
    spot(QStringLiteral("Label7"), exitButton);
    spot(QStringLiteral("Label1"), associationLogo);
    spot(QStringLiteral("Label8"), creditsLogo);
    return all;
}

} // namespace archive
