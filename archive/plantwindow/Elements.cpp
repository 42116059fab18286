// The five-element scheme on the plant window: the legend of the plant's
// main element and the five element documents.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/ContentPaths.h"
#include "archive/ElementPanels.h"
#include "archive/Widgets.h"
#include "archive/plantwindow/PlantWindowLayout.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/WindowScale.h"
#include "shell/windows/ElementViewer.h"

#include <QLabel>

namespace archive {

void PlantWindow::sheetBoxClicked(Field field)
{
    // The sheet is display-only: a click in it switches its boxes off.
    applyView(view::SheetLocked);
    if (field == Field::MainElement) {
        chosenElement = fieldBoxes[Field::MainElement]->text();
        panelHeader->setText(QStringLiteral("Elemento Principale"));
        showElementLegend();
    }
}

void PlantWindow::showElementLegend()
{
    const int type = elementTypeIndex(chosenElement.toUpper());
    if (type < 0)
        return;
    QWidget *panel = elementPanels()[type];
    if (panel->isHidden()) {
        shell::place(panel, plantWindowLayout().elementPanel);
        applyView(view::ElementPanelShown, type);
    }
}

void PlantWindow::openElementDocument(int element)
{
    shell::shownElementDocument() = elementDocumentPath(m_contentDir, element);
    shell::Windows::instance().show(shell::WindowId::ElementViewer);
}

} // namespace archive
