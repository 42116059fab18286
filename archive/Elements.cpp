// The five-element scheme on the plant window: the legend of the plant's
// main element and the five element documents.
#include "archive/FrmFoglioPrincipale.h"

#include "archive/ContentPaths.h"
#include "archive/ElementPanels.h"
#include "archive/PlantWindowLayout.h"
#include "archive/Widgets.h"
#include "shell/VideaElementi.h"
#include "shell/WindowRegistry.h"
#include "shell/kit/WindowScale.h"

#include <QLabel>

namespace archive {

void frm_foglioprincipale::txtfields_Click(int index)
{
    // The sheet is display-only: a click in it switches its boxes off.
    applyView(view::SheetLocked);
    if (index == 8) {
        ElementoScelto = txtfields[8]->text();
        Lbllabels.header->setText(QStringLiteral("Elemento Principale"));
        MostraLegenda();
    }
}

void frm_foglioprincipale::MostraLegenda()
{
    const int type = elementTypeIndex(ElementoScelto.toUpper());
    if (type < 0)
        return;
    QWidget *panel = elementPanels()[type];
    if (panel->isHidden()) {
        shell::place(panel, plantWindowLayout().elementPanel);
        applyView(view::ElementPanelShown, type);
    }
}

void frm_foglioprincipale::Label3_Click(int index)
{
    shell::PercorsoElemento() = elementDocumentPath(m_contentDir, index);
    shell::Windows::instance().show(shell::WindowId::VideaElementi);
}

} // namespace archive
