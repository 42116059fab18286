#pragma once
// The design of the plant window: its background picture and the place of
// every control (pixels of the 800 x 600 client area; the search panel's
// controls within the search panel). The window builds itself from this
// table; the tests and the picture checks read it, by the controls' design
// names (places()).
//
//   design name          member                 design name       member
//   txtfields(i)         fieldBoxes[Field(i)]   Picture1          photo
//   Lbllabels(0)         panelHeader            Picture2          noPhotoNotice
//   Lbllabels(i), i > 0  fieldCaptions[...]     Command1          pageButton
//   DBList1              plantList              Label2            pageCaption
//   Frame1               searchPanel            RichTextBox1      unrollingBox
//   Label5               searchInstruction      Label3(0..4)      elementButtons
//   Text1, Text2, Text3  searchWords[0..2]      Precedente(0, 1)  previousButton, nextButton
//   opt(0..4)            fieldOptions           Label4            searchPanelButton
//   Check1(0), Check1(1) orBox, andBox          Label7            exitButton
//   CmdRicerca           runSearchButton        Label1            associationLogo
//   Commandchiudi        closeSearchButton      Label8            creditsLogo
//   CmdReset             resetSearchButton      Data1             plantSource
//   Textole              photoFile              NomePagina        pageName
//   ElementoScelto       chosenElement          File              pageOpener
//
// The element panels keep their names (ListTerraYin ... TextAcquaYang, see
// ElementPanels.h) as object names; their members are earthYinList ...
// waterYangText.
#include "archive/PlantRecord.h"
#include "shell/kit/WindowLayout.h"

#include <QPoint>
#include <array>

namespace archive {

struct PlantWindowLayout {
    const char *picture;

    // Field boxes: the short fields beside their painted captions; the long
    // texts all in the central panel; the current-plant flag (Field::Id)
    // and the photo name, hidden.
    ByField<QRect> fieldBoxes;
    QRect panelHeader;                         // above the central panel
    ByField<shell::HotSpotPlace> fieldCaptions; // over the painted captions; none for Field::Id
    QRect plantList;
    QRect elementPanel;                        // where an element panel shows

    QRect searchPanel; // and within it:
    QRect searchInstruction;
    std::array<QRect, 3> searchWords;
    std::array<QRect, 5> fieldOptions;
    QRect orBox, andBox;
    QRect runSearchButton, closeSearchButton, resetSearchButton;

    QPoint photo;                              // the photo takes its own size
    QRect noPhotoNotice, pageButton, pageCaption, unrollingBox;
    std::array<shell::HotSpotPlace, 5> elementButtons; // Legno, Fuoco, Terra, Metallo, Acqua
    shell::HotSpotPlace previousButton, nextButton;
    shell::HotSpotPlace searchPanelButton, exitButton, associationLogo, creditsLogo;

    // Every control by its design name (the element panels by theirs).
    shell::WindowLayout places() const;
};

const PlantWindowLayout &plantWindowLayout();

} // namespace archive
