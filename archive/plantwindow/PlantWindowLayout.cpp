#include "archive/plantwindow/PlantWindowLayout.h"

#include "archive/ElementPanels.h"

namespace archive {

namespace {
const char *const kLegend = "Cliccare qui per visionare la legenda ";
} // namespace

const PlantWindowLayout &plantWindowLayout()
{
    static const PlantWindowLayout l{
        .picture = "frm_foglioprincipale.svg",
        .txtfields = {{
            {544, 464, 17, 33},  // 0
            {128, 8, 265, 27},   {520, 8, 265, 27},    // 1, 2
            {128, 40, 265, 27},  {520, 40, 265, 27},   // 3, 4
            {128, 72, 265, 27},  {520, 72, 265, 27},   // 5, 6
            {128, 200, 505, 230},                      // 7
            {128, 104, 265, 27}, {520, 104, 265, 27},  // 8, 9
            {128, 200, 505, 230}, {128, 200, 505, 230}, {128, 200, 505, 230}, {128, 200, 505, 230}, // 10..13
            {32, 440, 41, 19},   // 14
        }},
        .header = {128, 184, 529, 17},
        .Lbllabels = {{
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
        }},
        .DBList1 = {128, 200, 505, 211},
        .elementPanel = {128, 200, 505, 250},
        .Frame1 = {128, 200, 577, 233},
        .Label5 = {72, 16, 425, 17},
        .words = {{{24, 96, 161, 25}, {200, 96, 161, 25}, {376, 96, 161, 25}}},
        .opt = {{{8, 136, 177, 17}, {184, 136, 65, 17}, {248, 136, 97, 17}, {352, 136, 97, 17},
                 {440, 136, 129, 17}}},
        .Check1 = {{{24, 48, 105, 17}, {24, 72, 105, 17}}},
        .CmdRicerca = {112, 184, 113, 25},
        .Commandchiudi = {232, 184, 113, 25},
        .CmdReset = {352, 184, 113, 25},
        .Picture1 = {0, 0},
        .Picture2 = {8, 0, 41, 41},
        .Command1 = {32, 296, 57, 49},
        .Label2 = {-16, 352, 153, 17},
        .RichTextBox1 = {520, 104, 265, 129},
        .Label3 = {{{{176, 504, 57, 73}, "Legno"},
                    {{272, 504, 57, 73}, "Fuoco"},
                    {{376, 504, 57, 73}, "Terra"},
                    {{480, 504, 57, 73}, "Metallo"},
                    {{584, 504, 57, 73}, "Acqua"}}},
        .Precedente = {{{{16, 480, 81, 73}, "Precedente"}, {{720, 488, 73, 65}, "Successivo"}}},
        .Label4 = {{336, 448, 153, 33}, "Ricerca", "clicca qui per ricercare una pianta "},
        .Label7 = {{24, 368, 57, 73}, "Uscita"},
        .Label1 = {{712, 264, 81, 97}, "Associazione"},
        .Label8 = {{616, 436, 177, 49}, "Sviluppo"},
    };
    return l;
}

shell::WindowLayout PlantWindowLayout::places() const
{
    shell::WindowLayout all{shell::WindowId::PlantWindow, QString::fromLatin1(picture), {}};
    auto box = [&](const QString &name, const QRect &rect, const QString &parent = QString()) {
        all.places << shell::Place{name, rect, false, parent};
    };
    auto spot = [&](const QString &name, const shell::HotSpotPlace &p) {
        all.places << shell::Place{name, p.rect, true};
    };
    for (int i = 0; i < 15; ++i)
        box(QStringLiteral("txtfields(%1)").arg(i), txtfields[i]);
    box(QStringLiteral("Lbllabels(0)"), header);
    for (int i = 1; i < 15; ++i)
        spot(QStringLiteral("Lbllabels(%1)").arg(i), Lbllabels[i]);
    box(QStringLiteral("DBList1"), DBList1);
    for (int i = 0; i < kElementPanelCount; ++i)
        box(QString::fromLatin1(elementType(i).panel), elementPanel);
    const QString frame = QStringLiteral("Frame1");
    box(frame, Frame1);
    box(QStringLiteral("Label5"), Label5, frame);
    for (int i = 0; i < 3; ++i)
        box(QStringLiteral("Text%1").arg(i + 1), words[i], frame);
    for (int i = 0; i < 5; ++i)
        box(QStringLiteral("opt(%1)").arg(i), opt[i], frame);
    for (int i = 0; i < 2; ++i)
        box(QStringLiteral("Check1(%1)").arg(i), Check1[i], frame);
    box(QStringLiteral("CmdRicerca"), CmdRicerca, frame);
    box(QStringLiteral("Commandchiudi"), Commandchiudi, frame);
    box(QStringLiteral("CmdReset"), CmdReset, frame);
    box(QStringLiteral("Picture2"), Picture2);
    box(QStringLiteral("Command1"), Command1);
    box(QStringLiteral("Label2"), Label2);
    box(QStringLiteral("RichTextBox1"), RichTextBox1);
    for (int i = 0; i < 5; ++i)
        spot(QStringLiteral("Label3(%1)").arg(i), Label3[i]);
    for (int i = 0; i < 2; ++i)
        spot(QStringLiteral("Precedente(%1)").arg(i), Precedente[i]);
    spot(QStringLiteral("Label4"), Label4);
    spot(QStringLiteral("Label7"), Label7);
    spot(QStringLiteral("Label1"), Label1);
    spot(QStringLiteral("Label8"), Label8);
    return all;
}

} // namespace archive
