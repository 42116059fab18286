#pragma once
// Where each window lays its hot spots, and which painted caption or
// button of its background picture each one must cover; and the areas that
// the window's boxes and panels occupy, which the picture leaves plain.
#include <QList>
#include <QRect>
#include <QString>

namespace picturetest {

struct HotSpot {
    QString control;   // the window's hot-spot label
    QRect rect;        // where the window lays it
    QString painted;   // id of the painted element under it
    // The part of the hot spot that no box of the window covers, where the
    // picture can show its button (empty: all of it).
    QRect visible = {};
    QRect shown() const { return visible.isEmpty() ? rect : visible; }
};

struct ClearArea {
    QString control;   // the box or panel that lies there
    QRect rect;
};

struct WindowPicture {
    QString picture;   // resource name under :/pictures/
    QList<HotSpot> hotSpots;
    QList<ClearArea> clear;
};

inline QList<WindowPicture> windowPictures()
{
    return {
        {QStringLiteral("frm_foglioprincipale.svg"),
         {
             {"Lbllabels(1)", {8, 19, 97, 17}, "cap_nomevolgare"},
             {"Lbllabels(2)", {408, 12, 89, 17}, "cap_nomelatino"},
             {"Lbllabels(3)", {8, 46, 73, 17}, "cap_famiglia"},
             {"Lbllabels(4)", {408, 43, 65, 17}, "cap_habitat"},
             {"Lbllabels(5)", {8, 79, 81, 17}, "cap_sapore"},
             {"Lbllabels(6)", {400, 76, 81, 17}, "cap_partiusate"},
             {"Lbllabels(8)", {8, 112, 105, 17}, "cap_elprincipale"},
             {"Lbllabels(9)", {400, 112, 89, 17}, "cap_elsecondari"},
             {"Lbllabels(7)", {128, 152, 121, 25}, "tab_principiattivi"},
             {"Lbllabels(11)", {288, 152, 97, 25}, "tab_indicazioni"},
             {"Lbllabels(12)", {408, 152, 89, 25}, "tab_posologia"},
             {"Lbllabels(10)", {520, 152, 89, 25}, "tab_proprieta"},
             {"Lbllabels(13)", {624, 152, 57, 25}, "tab_tcm"},
             {"Lbllabels(14)", {8, 200, 113, 33}, "btn_mostrafoto"},
             {"Label3(0)", {176, 504, 57, 73}, "btn_legno"},
             {"Label3(1)", {272, 504, 57, 73}, "btn_fuoco"},
             {"Label3(2)", {376, 504, 57, 73}, "btn_terra"},
             {"Label3(3)", {480, 504, 57, 73}, "btn_metallo"},
             {"Label3(4)", {584, 504, 57, 73}, "btn_acqua"},
             {"Precedente(0)", {16, 480, 81, 73}, "btn_precedente"},
             {"Precedente(1)", {720, 488, 73, 65}, "btn_successivo"},
             {"Label4", {336, 448, 153, 33}, "btn_ricerca"},
             {"Label7", {24, 368, 57, 73}, "btn_uscita"},
             {"Label1", {680, 264, 81, 97}, "logo_associazione"},
             // the central panel reaches x 633
             {"Label8", {616, 384, 177, 57}, "logo_virenta", {634, 384, 159, 57}},
         },
         {
             {"txtfields(1)", {128, 8, 265, 27}},
             {"txtfields(2)", {520, 8, 265, 27}},
             {"txtfields(3)", {128, 40, 265, 27}},
             {"txtfields(4)", {520, 40, 265, 27}},
             {"txtfields(5)", {128, 72, 265, 27}},
             {"txtfields(6)", {520, 72, 265, 27}},
             {"txtfields(8)", {128, 104, 265, 27}},
             {"txtfields(9)", {520, 104, 265, 27}},
             {"Lbllabels(0)", {128, 184, 529, 17}},
             // the central panel: list 211, long texts 230, element panels 250 high
             {"central panel", {128, 200, 505, 248}},
             {"Command1", {32, 296, 57, 49}},
             {"Label2", {0, 352, 137, 16}},
         }},
        {QStringLiteral("Frm_Main.svg"),
         {
             {"Label1(0)", {424, 200, 201, 89}, "leaf_ringraziamenti"},
             {"Label1(1)", {192, 208, 201, 89}, "leaf_consultazione"},
             {"Label1(2)", {200, 352, 185, 89}, "leaf_bibliografia"},
             {"Label1(3)", {424, 352, 161, 89}, "leaf_requisiti"},
             {"Label1(4)", {552, 120, 73, 73}, "emblema"},
             {"Label2", {24, 504, 80, 58}, "btn_uscita"},
             {"Label3", {200, 112, 169, 73}, "logo_virenta"},
         },
         {}},
        {QStringLiteral("Form2.svg"),
         {
             {"Label(0)", {40, 152, 289, 41}, "voce_presentazione"},
             {"Label(1)", {64, 216, 225, 41}, "voce_curriculum"},
             {"Label(2)", {64, 288, 169, 33}, "voce_attivita"},
             {"Label(3)", {56, 344, 201, 41}, "voce_iscrizione"},
             {"Label(4)", {0, 528, 81, 57}, "btn_uscita"},
         },
         {}},
        {QStringLiteral("informazioni.svg"),
         {},
         {
             {"FrmPresentazione.RichTextBox1", {64, 64, 665, 449}},
             {"FrmCurriculum.RichTextBox1", {80, 80, 665, 457}},
             {"FrmAttivita.RichTextBox1", {64, 88, 673, 449}},
             {"FrmIscrizione.RichTextBox1", {128, 192, 561, 225}},
             {"FrmIscrizione.Label1", {128, 416, 265, 25}},
             {"FrmIscrizione.Label2", {392, 416, 296, 25}},
         }},
        {QStringLiteral("Frm_Bibbliografia.svg"),
         {
             {"Label4", {640, 32, 121, 177}, "cornice_copertina"},
             {"Label3", {656, 248, 97, 105}, "emblema"},
             {"Label2", {608, 376, 187, 85}, "logo_virenta"},
             {"Label1", {712, 496, 81, 57}, "btn_uscita"},
         },
         {
             {"RichTextBox1", {48, 32, 537, 481}},
         }},
        {QStringLiteral("VideaElementi.svg"),
         {
             {"Label1", {8, 528, 81, 57}, "btn_uscita"},
             // the rich-text view starts at y 96
             {"Label2", {440, 8, 321, 121}, "logo_virenta", {440, 8, 321, 88}},
         },
         {
             {"RichTextBox1", {88, 96, 617, 417}},
         }},
        // FormSviluppo lays its e-mail label (408, 328) over the credits
        // picture drawn at (192, 152).
        {QStringLiteral("sviluppo.svg"),
         {},
         {
             {"FormSviluppo.Label3", {216, 176, 161, 17}},
         }},
    };
}

} // namespace picturetest
