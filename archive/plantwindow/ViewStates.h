#pragma once
// The view states of the plant window, described in one place. The central
// panel (top left corner at (128, 200)) shows one occupant at a time:
//
//   state      occupant                          entered by                      left by
//   list       the plant list                    showList: a window click, a     a long-text caption, an element
//                                                photo click, a search that ran  panel, the search panel, the photo
//   long text  the box of a long field           its caption                     a window click, another long text,
//              (ActivePrinciples, Properties                                     the photo
//              to Tcm)
//   element    one of the ten element panels     a click on the main element's   a window click, a long text, the
//                                                box                             search panel, the photo
//   search     the search panel over the panel;  the "Ricerca" button            the panel's "Chiudi", a search
//              element buttons and previous/                                     that ran
//              next off
//   photo      the photo at the top left, at     the photo caption, the list's   a click or key on the photo, a
//              its own size; sheet, captions     double click or key press       window click
//              and navigation hidden or off
//
// Each change below is the ordered list of show / hide / enable / disable
// steps of the procedure or handler named beside it. The window's procedures
// apply them (PlantWindow::applyView) and do themselves only what is not a
// matter of showing: header texts, the photo, the data.
#include "archive/PlantRecord.h"

#include <span>

namespace archive::view {

enum class Do { Show, Hide, Enable, Disable };

// The controls a change acts on; those that come in a row (the field boxes
// and captions by field, the element buttons and panels) take an index.
enum class Part {
    FieldBoxes, FieldCaptions, PanelHeader, PlantList, Photo, NoPhotoNotice, SearchPanel, PageButton,
    AssociationLogo, SearchPanelButton, ExitButton, CreditsLogo, PreviousButton, NextButton, ElementButtons,
    ElementPanels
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

// showList: the list state. The header's text is not changed.
inline constexpr Step ListState[] = {
    {Do::Hide, Part::FieldBoxes, indexOf(Field::Properties)},
    {Do::Show, Part::PlantList},
    {Do::Hide, Part::Photo},
    {Do::Hide, Part::NoPhotoNotice},
    {Do::Hide, Part::FieldBoxes, indexOf(Field::Indications), indexOf(Field::Tcm)},
    {Do::Show, Part::FieldBoxes, indexOf(Field::CommonName), indexOf(Field::PartsUsed)},
    {Do::Show, Part::FieldBoxes, indexOf(Field::MainElement), indexOf(Field::SecondaryElements)},
    {Do::Show, Part::PanelHeader},
    {Do::Hide, Part::FieldBoxes, indexOf(Field::ActivePrinciples)},
};

// emptyCentralPanel: the central panel emptied; short boxes and header kept.
inline constexpr Step EmptyPanel[] = {
    {Do::Hide, Part::FieldBoxes, indexOf(Field::Properties), indexOf(Field::Tcm)},
    {Do::Hide, Part::PlantList},
    {Do::Hide, Part::Photo},
    {Do::Hide, Part::NoPhotoNotice},
    {Do::Hide, Part::FieldBoxes, indexOf(Field::ActivePrinciples)},
};

// hideElementPanels: no element panel.
inline constexpr Step NoElementPanel[] = {
    {Do::Hide, Part::ElementPanels, 0, 9},
};

// A long text's caption, after hideElementPanels and emptyCentralPanel: the
// box of the chosen field.
inline constexpr Step LongTextShown[] = {
    {Do::Show, Part::FieldBoxes, kChosen},
};

// showElementLegend: the chosen element panel.
inline constexpr Step ElementPanelShown[] = {
    {Do::Show, Part::ElementPanels, kChosen},
};

// A click or a key in the sheet (the element legend, the key guards): the
// sheet is display-only and switches its boxes off.
inline constexpr Step SheetLocked[] = {
    {Do::Disable, Part::FieldBoxes, indexOf(Field::CommonName), indexOf(Field::Dosage)},
};

// A window click gives the sheet back.
inline constexpr Step SheetUnlocked[] = {
    {Do::Enable, Part::FieldBoxes, indexOf(Field::CommonName), indexOf(Field::Dosage)},
};

// openSearchPanel: the search panel over the central panel (with
// hideElementPanels).
inline constexpr Step SearchPanelOpened[] = {
    {Do::Show, Part::SearchPanel},
    {Do::Hide, Part::ElementPanels, 0, 9},
    {Do::Disable, Part::ElementButtons, 0, 4},
    {Do::Disable, Part::PreviousButton},
    {Do::Disable, Part::NextButton},
};

// closeSearchPanel: the search panel closed.
inline constexpr Step SearchPanelClosed[] = {
    {Do::Hide, Part::SearchPanel},
    {Do::Enable, Part::ElementButtons, 0, 4},
    {Do::Enable, Part::PreviousButton},
    {Do::Enable, Part::NextButton},
    {Do::Show, Part::PanelHeader},
};

// runSearch, once the new text has run: the list state with the result.
inline constexpr Step SearchRan[] = {
    {Do::Hide, Part::SearchPanel},
    {Do::Show, Part::PlantList},
    {Do::Hide, Part::Photo},
    {Do::Hide, Part::NoPhotoNotice},
    {Do::Enable, Part::ElementButtons, 0, 4},
    {Do::Hide, Part::FieldBoxes, indexOf(Field::Properties), indexOf(Field::Tcm)},
    {Do::Hide, Part::FieldBoxes, indexOf(Field::ActivePrinciples)},
    {Do::Enable, Part::PreviousButton},
    {Do::Enable, Part::NextButton},
    {Do::Show, Part::PanelHeader},
};

// enterPhotoLayout: the photo layout.
inline constexpr Step PhotoLayout[] = {
    {Do::Hide, Part::ElementPanels, 0, 9},
    {Do::Hide, Part::PageButton},
    {Do::Disable, Part::FieldBoxes, indexOf(Field::CommonName), indexOf(Field::Dosage)},
    {Do::Hide, Part::FieldBoxes, indexOf(Field::CommonName), indexOf(Field::Dosage)},
    {Do::Hide, Part::FieldCaptions, indexOf(Field::CommonName), indexOf(Field::Dosage)},
    {Do::Disable, Part::FieldCaptions, indexOf(Field::CommonName), indexOf(Field::Dosage)},
    {Do::Disable, Part::FieldCaptions, indexOf(Field::Tcm), indexOf(Field::PhotoName)},
    {Do::Hide, Part::ExitButton},
    {Do::Hide, Part::SearchPanelButton},
    {Do::Hide, Part::CreditsLogo},
    {Do::Hide, Part::AssociationLogo},
    {Do::Hide, Part::PreviousButton},
    {Do::Hide, Part::NextButton},
    {Do::Disable, Part::ElementButtons, 0, 4},
};

// leavePhotoLayout, after showList and hideElementPanels: out of the photo
// layout.
inline constexpr Step PhotoLayoutLeft[] = {
    {Do::Enable, Part::FieldBoxes, indexOf(Field::CommonName), indexOf(Field::Dosage)},
    {Do::Enable, Part::FieldCaptions, indexOf(Field::CommonName), indexOf(Field::Dosage)},
    {Do::Show, Part::FieldCaptions, indexOf(Field::CommonName), indexOf(Field::Dosage)},
    {Do::Enable, Part::FieldCaptions, indexOf(Field::Tcm), indexOf(Field::PhotoName)},
    {Do::Show, Part::ExitButton},
    {Do::Show, Part::SearchPanelButton},
    {Do::Show, Part::CreditsLogo},
    {Do::Show, Part::AssociationLogo},
    {Do::Show, Part::PreviousButton},
    {Do::Show, Part::NextButton},
    {Do::Show, Part::PageButton},
    {Do::Enable, Part::ElementButtons, 0, 4},
};

// The photo on show: from the list's key press or the photo caption, and
// from the list's double click, which also hides the page button.
inline constexpr Step PhotoShown[] = {
    {Do::Show, Part::Photo},
    {Do::Hide, Part::PlantList},
};
inline constexpr Step PhotoShownOverPageButton[] = {
    {Do::Show, Part::Photo},
    {Do::Hide, Part::PageButton},
    {Do::Hide, Part::PlantList},
};

// The same trigger again closes the photo: back to the list (and the page
// button, after a double click).
inline constexpr Step PhotoClosed[] = {
    {Do::Hide, Part::Photo},
    {Do::Show, Part::PlantList},
};
inline constexpr Step PhotoClosedToPageButton[] = {
    {Do::Hide, Part::Photo},
    {Do::Show, Part::PageButton},
    {Do::Show, Part::PlantList},
};

// A click or key on the photo, after leavePhotoLayout: the sheet back and
// on, then showList, then these.
inline constexpr Step SheetBack[] = {
    {Do::Enable, Part::FieldBoxes, indexOf(Field::CommonName), indexOf(Field::Dosage)},
    {Do::Show, Part::FieldBoxes, indexOf(Field::CommonName), indexOf(Field::Dosage)},
};
inline constexpr Step PhotoLeft[] = {
    {Do::Show, Part::PanelHeader},
    {Do::Hide, Part::Photo},
};

} // namespace archive::view
