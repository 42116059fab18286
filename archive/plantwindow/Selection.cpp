// Making a plant current and showing it: the sheet, the page name, the
// count line, the list click, the long texts, previous and next.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/ContentPaths.h"
#include "archive/Widgets.h"
#include "platform/jet/DataSource.h"
#include "shell/kit/Widgets.h"
#include "shell/kit/WindowScale.h"

#include <QLabel>

namespace archive {

namespace {
// Plants that have no page of their own, matched exactly as written.
const char *const kPlantsWithoutPage[8] = {
    "Zea mays", "Satureja montana", "Rosmarinus officinalis", "Ortosiphon stamineus",
    "Leonorus cardiaca", "Eucalyptus globulus", "Eryngium campestre", "Ballota foetida"};
// The header line that counts the result.
const QString kCountLine = QStringLiteral("Piante Trovate: ");
const QString kNothingFoundLine = QStringLiteral("Nessuna pianta trovata per la selezione !!");
} // namespace

void PlantWindow::showSheet()
{
    const jet::Recordset &rs = plantSource->recordset();
    if (!rs.BOF() && !rs.EOF_()) {
        for (FieldBox *box : fieldBoxes) {
            if (box->field() == Field::PhotoName)
                continue; // the photo's name is filled as the cursor moves
            const QString value = rs.text(box->dataField());
            box->setText(box->field() == Field::CommonName ? value.toUpper() : value);
        }
    }
    if (!fieldBoxes[Field::Id]->text().isEmpty())
        panelHeader->setText(rs.text(QStringLiteral("Nomelatino")));
    else
        panelHeader->setText(QString());
}

// The page of the plant on the sheet, said by the caption under the page
// button. Every plant has the button: the eight without a page of their
// own open the page that says so. The photo layout keeps the button hidden
// until it is left.
void PlantWindow::choosePage()
{
    pageName = fieldBoxes[Field::LatinName]->text();
    for (const char *name : kPlantsWithoutPage) {
        if (pageName == QLatin1String(name)) {
            pageName = QString::fromLatin1(kNoPage);
            break;
        }
    }
    // Long names are fitted to the part of the caption inside the window;
    // a screen reader reads the whole name.
    shell::fitTextToShownPart(pageCaption, pageName, shell::designFontOf(this));
    pageCaption->setAccessibleName(pageName);
    if (photo->isHidden())
        pageButton->show();
}

// The list highlights the plant on the sheet, in view, whatever moved the
// cursor; with no plant current it highlights none.
void PlantWindow::highlightSheetPlant()
{
    const jet::Recordset &rs = plantSource->recordset();
    plantList->highlightLine(rs.hasCurrentRow() ? rs.position() : -1);
}

void PlantWindow::showCount()
{
    jet::Recordset &rs = plantSource->recordset();
    if (rs.RecordCount() > 0) {
        rs.MoveLast();
        rs.MoveFirst();
    }
    writeCountLine();
}

void PlantWindow::writeCountLine()
{
    const int count = plantSource->recordset().RecordCount();
    panelHeader->setText(count > 0 ? kCountLine + QString::number(count) : kNothingFoundLine);
}

bool PlantWindow::countLineShown() const
{
    const QString header = panelHeader->text();
    return header.startsWith(kCountLine) || header == kNothingFoundLine;
}

void PlantWindow::showChosenPlant(const QString &latinName)
{
    // The line chosen, when it still holds the name given.
    const int chosenLine = plantList->currentIndex().row();
    bool found = false;
    if (!latinName.isEmpty()) {
        QString quoted = latinName;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        found = plantSource->recordset().FindFirst(QStringLiteral("[NomeLatino] = \"") + quoted + QLatin1Char('"'));
    }
    // Two plants of one name show the first of them; the line chosen stays
    // highlighted (it names the plant on the sheet), so that the arrow keys
    // can move on past it.
    if (found && chosenLine >= 0 && plantList->lineText(chosenLine) == latinName)
        plantList->highlightLine(chosenLine);
    showSheet();
    choosePage();
    plantList->redraw();
}

void PlantWindow::captionClicked(Field field)
{
    switch (field) {
    case Field::ActivePrinciples: case Field::Properties: case Field::Indications: case Field::Dosage:
    case Field::Tcm:
        hideElementPanels();
        emptyCentralPanel();
        applyView(view::LongTextShown, indexOf(field));
        break;
    case Field::PhotoName:
        openPhoto(false);
        break;
    default:
        break;
    }
}

void PlantWindow::showPreviousPlant()
{
    jet::Recordset &rs = plantSource->recordset();
    if (!rs.BOF())
        rs.MovePrevious();
    showSheet();
    choosePage();
}

void PlantWindow::showNextPlant()
{
    jet::Recordset &rs = plantSource->recordset();
    if (!rs.EOF_())
        rs.MoveNext();
    showSheet();
    choosePage();
}

} // namespace archive
