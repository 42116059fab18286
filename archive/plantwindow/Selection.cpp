// Making a plant current and showing it: the sheet, the page name, the
// count line, the list click, the long texts, previous and next.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/ContentPaths.h"
#include "archive/Widgets.h"
#include "platform/jet/DataSource.h"
#include "shell/kit/Widgets.h"

#include <QLabel>

namespace archive {

namespace {
// Plants that have no page of their own, matched exactly as written.
const char *const kPlantsWithoutPage[8] = {
    "Zea mays", "Satureja montana", "Rosmarinus officinalis", "Ortosiphon stamineus",
    "Leonorus cardiaca", "Eucalyptus globulus", "Eryngium campestre", "Ballota foetida"};
} // namespace

void PlantWindow::MostraScheda()
{
    const jet::Recordset &rs = Data1->recordset();
    if (!rs.BOF() && !rs.EOF_()) {
        for (int i = 0; i <= 13; ++i) {
            QString value = rs.text(txtfields[i]->dataField());
            txtfields[i]->setText(i == 1 ? value.toUpper() : value);
        }
    }
    if (!txtfields[0]->text().isEmpty())
        Lbllabels.header->setText(rs.text(QStringLiteral("Nomelatino")));
    else
        Lbllabels.header->setText(QString());
}

void PlantWindow::CreaOle()
{
    NomePagina = txtfields[2]->text();
    for (const char *name : kPlantsWithoutPage) {
        if (NomePagina == QLatin1String(name)) {
            NomePagina = QString::fromLatin1(kNoPage);
            Command1->hide();
            break;
        }
    }
}

void PlantWindow::MostraConteggio()
{
    jet::Recordset &rs = Data1->recordset();
    if (!(rs.RecordCount() > 0)) {
        Lbllabels.header->setText(QStringLiteral("Nessuna pianta trovata per la selezione !!"));
        return;
    }
    rs.MoveLast();
    Lbllabels.header->setText(QStringLiteral("Piante Trovate: ") + QString::number(rs.RecordCount()));
    rs.MoveFirst();
}

void PlantWindow::DBList1_Click(const QString &text)
{
    if (!text.isEmpty()) {
        QString quoted = text;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        Data1->recordset().FindFirst(QStringLiteral("[NomeLatino] = \"") + quoted + QLatin1Char('"'));
    }
    MostraScheda();
    CreaOle();
    Command1->show();
    // Long names are fitted to the part of the caption inside the window.
    shell::fitTextToShownPart(Label2, NomePagina, font());
    DBList1->Refresh();
}

void PlantWindow::Lbllabels_Click(int index)
{
    switch (index) {
    case 7: case 10: case 11: case 12: case 13:
        ChiudiList();
        LiberaPannello();
        applyView(view::LongTextShown, index);
        break;
    case 14:
        openPhoto(false);
        break;
    default:
        break;
    }
}

void PlantWindow::Precedente_Click(int index)
{
    jet::Recordset &rs = Data1->recordset();
    if (index == 0) {
        if (!rs.BOF())
            rs.MovePrevious();
    } else {
        if (!rs.EOF_())
            rs.MoveNext();
    }
    MostraScheda();
    CreaOle();
}

} // namespace archive
