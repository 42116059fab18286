// The procedures that switch the view of the central panel, applying the
// changes described in ViewStates.h.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/Widgets.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/Widgets.h"

#include <QFrame>
#include <QLabel>

namespace archive {

// Maps a Part and index to its widget. For field boxes and captions the index is cast to Field, so
// the ranges in ViewStates.h follow the enum order that indexOf gives. The nullptr return is
// reached only for a value outside the enum.
QWidget *PlantWindow::part(view::Part part, int index) const
{
    using view::Part;
    switch (part) {
    case Part::FieldBoxes: return fieldBoxes[Field(index)];
    case Part::FieldCaptions: return fieldCaptions[Field(index)];
    case Part::PanelHeader: return panelHeader;
    case Part::PlantList: return plantList;
    case Part::Photo: return photo;
    case Part::NoPhotoNotice: return noPhotoNotice;
    case Part::SearchPanel: return searchPanel;
    case Part::PageButton: return pageButton;
    case Part::AssociationLogo: return associationLogo;
    case Part::SearchPanelButton: return searchPanelButton;
    case Part::ExitButton: return exitButton;
    case Part::CreditsLogo: return creditsLogo;
    case Part::PreviousButton: return previousButton;
    case Part::NextButton: return nextButton;
    case Part::ElementButtons: return elementButtons[index];
    case Part::ElementPanels: return elementPanels()[index];
    }
    return nullptr;
}

// Runs the steps in list order, each over first to last inclusive. A step whose first is kChosen
// acts on the single index chosen; for example, LongTextShown with chosen = indexOf(Field::Tcm)
// shows just that box.
void PlantWindow::applyView(view::Change change, int chosen)
{
    for (const view::Step &step : change) {
        const int first = step.first == view::kChosen ? chosen : step.first;
        // Both lines test step.first, because a kChosen step leaves last at its default, which is
        // first.
        const int last = step.first == view::kChosen ? chosen : step.last;
        for (int i = first; i <= last; ++i) {
            QWidget *control = part(step.part, i);
            switch (step.what) {
            case view::Do::Show: control->show(); break;
            case view::Do::Hide: control->hide(); break;
            case view::Do::Enable: control->setEnabled(true); break;
            case view::Do::Disable: control->setEnabled(false); break;
            }
        }
    }
}

void PlantWindow::showList()
{
    applyView(view::ListState);
}

void PlantWindow::emptyCentralPanel()
{
    applyView(view::EmptyPanel);
}

void PlantWindow::hideElementPanels()
{
    applyView(view::NoElementPanel);
}

void PlantWindow::enterPhotoLayout()
{
    applyView(view::PhotoLayout);
}

// showList and hideElementPanels run before PhotoLayoutLeft, so the list state is in place when
// the controls that PhotoLayout hid or disabled are shown and enabled again. The header goes back
// to the list's title.
void PlantWindow::leavePhotoLayout()
{
    showList();
    hideStartupWindow();
    hideElementPanels();
    panelHeader->setText(QStringLiteral("Elenco Piante"));
    applyView(view::PhotoLayoutLeft);
}

// Goes through leavePhotoLayout even when the photo layout is not on, then sets the list state
// again. It also undoes SheetLocked, and gives the redrawn list the keyboard focus.
void PlantWindow::surfaceClicked()
{
    leavePhotoLayout();
    showList();
    applyView(view::SheetUnlocked);
    hideStartupWindow();
    hideElementPanels();
    panelHeader->setText(QStringLiteral("Elenco Piante"));
    plantList->redraw();
    plantList->setFocus();
}

// SheetBack shows and enables the boxes from CommonName to Dosage, and showList runs after it. For
// any box that both of them touch, showList's hide is the last step applied, and PhotoLeft then
// hides the photo.
void PlantWindow::closePhoto()
{
    // A click on the photo or any key while it has the focus.
    leavePhotoLayout();
    applyView(view::SheetBack);
    showList();
    applyView(view::PhotoLeft);
    hideStartupWindow();
    hideElementPanels();
    panelHeader->setText(QStringLiteral("Elenco Piante"));
}

} // namespace archive
