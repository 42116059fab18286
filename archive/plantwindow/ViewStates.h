#pragma once
// The view states of the plant window, described in one place. The central
// panel (top left corner at (128, 200)) shows one occupant at a time:
//
//   state      occupant                          entered by                      left by
//   list       DBList1                           MostraElenco: a window click,   a long-text hot spot, an element
//                                                a photo click, a search that    panel, the search panel, the photo
//                                                ran
//   long text  txtfields(7) or (10) to (13)      Lbllabels(7), (10) to (13)      a window click, another long text,
//                                                                                the photo
//   element    one of the ten element panels     a click on txtfields(8)         a window click, a long text, the
//                                                                                search panel, the photo
//   search     Frame1 over the panel; element    Label4                          Commandchiudi, a search that ran
//              buttons and previous/next off
//   photo      Picture1 at the top left, at the  Lbllabels(14), the list's       a click or key on the photo, a
//              photo's size; sheet, captions     double click or key press       window click
//              and navigation hidden or off
//
// Each change below is the ordered list of show / hide / enable / disable
// steps of the procedure or handler named beside it. The window's procedures
// apply them (PlantWindow::applyView) and do themselves only what
// is not a matter of showing: header texts, the photo, the data.
#include <span>

namespace archive::view {

enum class Do { Show, Hide, Enable, Disable };

// Controls by their design names; the arrays take an index.
enum class Part {
    txtfields, Lbllabels, Header /* Lbllabels(0) */, DBList1, Picture1, Picture2, Frame1, Command1,
    Label1, Label4, Label7, Label8, Precedente, Label3, ElementPanels
};

// An index that the procedure applying the change gives (the long text or
// the element panel chosen).
inline constexpr int kChosen = -1;

struct Step {
    Do what;
    Part part;
    int first = 0; // an array's index; first to last, in this order
    int last = first;
};

using Change = std::span<const Step>;

// MostraElenco: the list state. The header's text is not changed.
inline constexpr Step ListState[] = {
    {Do::Hide, Part::txtfields, 10},   {Do::Show, Part::DBList1},        {Do::Hide, Part::Picture1},
    {Do::Hide, Part::Picture2},        {Do::Hide, Part::txtfields, 11, 13},
    {Do::Show, Part::txtfields, 1, 6}, {Do::Show, Part::txtfields, 8, 9}, {Do::Show, Part::Header},
    {Do::Hide, Part::txtfields, 7},
};

// LiberaPannello: the central panel emptied; short boxes and header kept.
inline constexpr Step EmptyPanel[] = {
    {Do::Hide, Part::txtfields, 10, 13}, {Do::Hide, Part::DBList1}, {Do::Hide, Part::Picture1},
    {Do::Hide, Part::Picture2},          {Do::Hide, Part::txtfields, 7},
};

// ChiudiList: no element panel.
inline constexpr Step NoElementPanel[] = {
    {Do::Hide, Part::ElementPanels, 0, 9},
};

// Lbllabels(7), (10) to (13), after ChiudiList and LiberaPannello: the long
// text of the chosen index.
inline constexpr Step LongTextShown[] = {
    {Do::Show, Part::txtfields, kChosen},
};

// MostraLegenda: the chosen element panel.
inline constexpr Step ElementPanelShown[] = {
    {Do::Show, Part::ElementPanels, kChosen},
};

// A click or a key in the sheet (the element legend, the key guards): the
// sheet is display-only and switches its boxes off.
inline constexpr Step SheetLocked[] = {
    {Do::Disable, Part::txtfields, 1, 12},
};

// A window click gives the sheet back.
inline constexpr Step SheetUnlocked[] = {
    {Do::Enable, Part::txtfields, 1, 12},
};

// Label4: the search panel over the central panel (with ChiudiList).
inline constexpr Step SearchPanelOpened[] = {
    {Do::Show, Part::Frame1},          {Do::Hide, Part::ElementPanels, 0, 9},
    {Do::Disable, Part::Label3, 0, 4}, {Do::Disable, Part::Precedente, 0, 1},
};

// Commandchiudi: the search panel closed.
inline constexpr Step SearchPanelClosed[] = {
    {Do::Hide, Part::Frame1},            {Do::Enable, Part::Label3, 0, 4},
    {Do::Enable, Part::Precedente, 0, 1}, {Do::Show, Part::Header},
};

// CmdRicerca, once the new text has run: the list state with the result.
inline constexpr Step SearchRan[] = {
    {Do::Hide, Part::Frame1},            {Do::Show, Part::DBList1},           {Do::Hide, Part::Picture1},
    {Do::Hide, Part::Picture2},          {Do::Enable, Part::Label3, 0, 4},    {Do::Hide, Part::txtfields, 10, 13},
    {Do::Hide, Part::txtfields, 7},      {Do::Enable, Part::Precedente, 0, 1}, {Do::Show, Part::Header},
};

// ApriFoto: the photo layout.
inline constexpr Step PhotoLayout[] = {
    {Do::Hide, Part::ElementPanels, 0, 9}, {Do::Hide, Part::Command1},
    {Do::Disable, Part::txtfields, 1, 12}, {Do::Hide, Part::txtfields, 1, 12},
    {Do::Hide, Part::Lbllabels, 1, 12},    {Do::Disable, Part::Lbllabels, 1, 12},
    {Do::Disable, Part::Lbllabels, 13, 14},
    {Do::Hide, Part::Label7},              {Do::Hide, Part::Label4},
    {Do::Hide, Part::Label8},              {Do::Hide, Part::Label1},
    {Do::Hide, Part::Precedente, 0, 1},    {Do::Disable, Part::Label3, 0, 4},
};

// ChiudiFoto, after MostraElenco and ChiudiList: out of the photo layout.
inline constexpr Step PhotoLayoutLeft[] = {
    {Do::Enable, Part::txtfields, 1, 12}, {Do::Enable, Part::Lbllabels, 1, 12},
    {Do::Show, Part::Lbllabels, 1, 12},   {Do::Enable, Part::Lbllabels, 13, 14},
    {Do::Show, Part::Label7},             {Do::Show, Part::Label4},
    {Do::Show, Part::Label8},             {Do::Show, Part::Label1},
    {Do::Show, Part::Precedente, 0, 1},   {Do::Show, Part::Command1},
    {Do::Enable, Part::Label3, 0, 4},
};

// The photo on show: from the list's key press or Lbllabels(14), and from
// the list's double click, which also hides the page button.
inline constexpr Step PhotoShown[] = {
    {Do::Show, Part::Picture1}, {Do::Hide, Part::DBList1},
};
inline constexpr Step PhotoShownOverPageButton[] = {
    {Do::Show, Part::Picture1}, {Do::Hide, Part::Command1}, {Do::Hide, Part::DBList1},
};

// The same trigger again closes the photo: back to the list (and the page
// button, after a double click).
inline constexpr Step PhotoClosed[] = {
    {Do::Hide, Part::Picture1}, {Do::Show, Part::DBList1},
};
inline constexpr Step PhotoClosedToPageButton[] = {
    {Do::Hide, Part::Picture1}, {Do::Show, Part::Command1}, {Do::Show, Part::DBList1},
};

// A click or key on the photo, after ChiudiFoto: the sheet back and on,
// then MostraElenco, then these.
inline constexpr Step SheetBack[] = {
    {Do::Enable, Part::txtfields, 1, 12}, {Do::Show, Part::txtfields, 1, 12},
};
inline constexpr Step PhotoLeft[] = {
    {Do::Show, Part::Header}, {Do::Hide, Part::Picture1},
};

} // namespace archive::view
