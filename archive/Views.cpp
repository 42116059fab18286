// The view states of the central panel and the procedures that switch
// between them: list, long text, element panel, search panel, photo.
#include "archive/FrmFoglioPrincipale.h"

#include "archive/Widgets.h"
#include "shell/HotSpot.h"
#include "shell/Widgets.h"

#include <QLabel>

namespace archive {

void frm_foglioprincipale::MostraElenco()
{
    for (int i = 10; i <= 13; ++i) {
        txtfields[i]->hide();
        DBList1->show();
        Picture1->hide();
        Picture2->hide();
    }
    for (int i = 1; i <= 6; ++i) {
        txtfields[i]->show();
        txtfields[8]->show();
        txtfields[9]->show();
    }
    Lbllabels[0]->show();
    txtfields[7]->hide();
}

void frm_foglioprincipale::LiberaPannello()
{
    for (int i = 10; i <= 13; ++i)
        txtfields[i]->hide();
    DBList1->hide();
    Picture1->hide();
    Picture2->hide();
    txtfields[7]->hide();
}

void frm_foglioprincipale::hideElementPanels()
{
    for (QWidget *panel : elementPanels())
        panel->hide();
}

void frm_foglioprincipale::ChiudiList()
{
    hideElementPanels();
}

void frm_foglioprincipale::ApriFoto()
{
    hideElementPanels();
    Command1->hide();
    for (int i = 1; i <= 12; ++i) {
        txtfields[i]->setEnabled(false);
        txtfields[i]->hide();
        Lbllabels[i]->hide();
        Lbllabels[i]->setEnabled(false);
    }
    Lbllabels[13]->setEnabled(false);
    Lbllabels[14]->setEnabled(false);
    Label7->hide();
    Label4->hide();
    Label8->hide();
    Label1->hide();
    Precedente[0]->hide();
    Precedente[1]->hide();
    for (shell::HotSpot *spot : Label3)
        spot->setEnabled(false);
}

void frm_foglioprincipale::ChiudiFoto()
{
    MostraElenco();
    hideStartupWindow();
    hideElementPanels();
    Lbllabels[0]->setText(QStringLiteral("Elenco Piante"));
    for (int i = 1; i <= 12; ++i) {
        txtfields[i]->setEnabled(true);
        Lbllabels[i]->setEnabled(true);
        Lbllabels[i]->show();
    }
    Lbllabels[13]->setEnabled(true);
    Lbllabels[14]->setEnabled(true);
    Label7->show();
    Label4->show();
    Label8->show();
    Label1->show();
    Precedente[0]->show();
    Precedente[1]->show();
    Command1->show();
    for (shell::HotSpot *spot : Label3)
        spot->setEnabled(true);
}

void frm_foglioprincipale::Form_Click()
{
    ChiudiFoto();
    MostraElenco();
    for (int i = 1; i <= 12; ++i)
        txtfields[i]->setEnabled(true);
    hideStartupWindow();
    hideElementPanels();
    Lbllabels[0]->setText(QStringLiteral("Elenco Piante"));
    DBList1->Refresh();
    DBList1->setFocus();
}

void frm_foglioprincipale::Picture1_Click()
{
    ChiudiFoto();
    for (int i = 1; i <= 12; ++i) {
        txtfields[i]->setEnabled(true);
        txtfields[i]->show();
    }
    MostraElenco();
    Lbllabels[0]->show();
    Picture1->hide();
    hideStartupWindow();
    hideElementPanels();
    Lbllabels[0]->setText(QStringLiteral("Elenco Piante"));
}

void frm_foglioprincipale::Picture1_KeyPress()
{
    // Any key on the photo does what a click on it does.
    Picture1_Click();
}

} // namespace archive
