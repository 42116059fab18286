// The five-element scheme on the plant window: the legend of the plant's
// main element and the five element documents.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/ContentPaths.h"
#include "archive/ElementPanels.h"
#include "archive/plantwindow/PlantWindowLayout.h"
#include "archive/Widgets.h"
#include "shell/windows/ElementViewer.h"
#include "shell/kit/WindowRegistry.h"

#include <QLabel>

namespace archive {

void PlantWindow::txtfields_Click(int index)
{
    // The sheet is display-only: a click in it switches its boxes off.
    applyView(view::SheetLocked);
    if (index == 8) {
        ElementoScelto = txtfields[8]->text();
        Lbllabels.header->setText(QStringLiteral("Elemento Principale"));
        MostraLegenda();
    }
}

void PlantWindow::MostraLegenda()
{
    const int type = elementTypeIndex(ElementoScelto.toUpper());
    if (type < 0)
        return;
    QWidget *panel = elementPanels()[type];
    if (panel->isHidden()) {
        panel->setGeometry(plantWindowLayout().elementPanel);
        applyView(view::ElementPanelShown, type);
    }
}

void PlantWindow::Label3_Click(int index)
{
    shell::PercorsoElemento() = elementDocumentPath(m_contentDir, index);
    shell::Windows::instance().show(shell::WindowId::ElementViewer);
}

} // namespace archive
