// The procedures that switch the view of the central panel, applying the
// changes described in ViewStates.h.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/Widgets.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/Widgets.h"

#include <QFrame>
#include <QLabel>

namespace archive {

QWidget *PlantWindow::part(view::Part part, int index) const
{
    using view::Part;
    switch (part) {
    case Part::txtfields: return txtfields[index];
    case Part::Lbllabels: return Lbllabels[index];
    case Part::Header: return Lbllabels.header;
    case Part::DBList1: return DBList1;
    case Part::Picture1: return Picture1;
    case Part::Picture2: return Picture2;
    case Part::Frame1: return Frame1;
    case Part::Command1: return Command1;
    case Part::Label1: return Label1;
    case Part::Label4: return Label4;
    case Part::Label7: return Label7;
    case Part::Label8: return Label8;
    case Part::Precedente: return Precedente[index];
    case Part::Label3: return Label3[index];
    case Part::ElementPanels: return elementPanels()[index];
    }
    return nullptr;
}

void PlantWindow::applyView(view::Change change, int chosen)
{
    for (const view::Step &step : change) {
        const int first = step.first == view::kChosen ? chosen : step.first;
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

void PlantWindow::MostraElenco()
{
    applyView(view::ListState);
}

void PlantWindow::LiberaPannello()
{
    applyView(view::EmptyPanel);
}

void PlantWindow::ChiudiList()
{
    applyView(view::NoElementPanel);
}

void PlantWindow::ApriFoto()
{
    applyView(view::PhotoLayout);
}

void PlantWindow::ChiudiFoto()
{
    MostraElenco();
    hideStartupWindow();
    ChiudiList();
    Lbllabels.header->setText(QStringLiteral("Elenco Piante"));
    applyView(view::PhotoLayoutLeft);
}

void PlantWindow::Form_Click()
{
    ChiudiFoto();
    MostraElenco();
    applyView(view::SheetUnlocked);
    hideStartupWindow();
    ChiudiList();
    Lbllabels.header->setText(QStringLiteral("Elenco Piante"));
    DBList1->Refresh();
    DBList1->setFocus();
}

void PlantWindow::Picture1_Click()
{
    ChiudiFoto();
    applyView(view::SheetBack);
    MostraElenco();
    applyView(view::PhotoLeft);
    hideStartupWindow();
    ChiudiList();
    Lbllabels.header->setText(QStringLiteral("Elenco Piante"));
}

void PlantWindow::Picture1_KeyPress()
{
    // Any key on the photo does what a click on it does.
    Picture1_Click();
}

} // namespace archive
