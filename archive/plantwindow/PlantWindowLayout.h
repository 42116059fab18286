#pragma once
// The design of the plant window: its background picture and the place of
// every control (pixels of the 800 x 600 client area; the search panel's
// controls within Frame1). The window builds itself from this table; the
// tests and the picture checks read it.
#include "shell/kit/WindowLayout.h"

#include <QPoint>
#include <array>

namespace archive {

struct PlantWindowLayout {
    const char *picture;

    // Field boxes by field index: (1) to (6), (8) and (9) beside the painted
    // captions; (7) and (10) to (13), the long texts, all in the central
    // panel; (0) the current-plant flag and (14) the photo name, hidden.
    std::array<QRect, 15> txtfields;
    QRect header;                                  // Lbllabels(0), above the central panel
    std::array<shell::HotSpotPlace, 15> Lbllabels; // (1) to (14) over the painted captions
    QRect DBList1;
    QRect elementPanel;                            // where an element panel shows

    QRect Frame1; // the search panel, and within it:
    QRect Label5;
    std::array<QRect, 3> words;                    // Text1, Text2, Text3
    std::array<QRect, 5> opt;
    std::array<QRect, 2> Check1;
    QRect CmdRicerca, Commandchiudi, CmdReset;

    QPoint Picture1;                               // the photo takes its own size
    QRect Picture2, Command1, Label2, RichTextBox1;
    std::array<shell::HotSpotPlace, 5> Label3;     // Legno, Fuoco, Terra, Metallo, Acqua
    std::array<shell::HotSpotPlace, 2> Precedente; // previous, next
    shell::HotSpotPlace Label4, Label7, Label1, Label8;

    // Every control by object name (the element panels by theirs).
    shell::WindowLayout places() const;
};

const PlantWindowLayout &plantWindowLayout();

} // namespace archive
