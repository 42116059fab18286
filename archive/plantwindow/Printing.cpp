// Printing the plant on the sheet: Ctrl+P and "Stampa scheda…" in the
// sheet's menu open the system print dialog; the page is the one
// virenta-sheet writes, from the same renderer.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/Widgets.h"
#include "archive/plantwindow/SheetContextMenu.h"
#include "archive/printing/Booklet.h"
#include "archive/printing/PrintedPlant.h"
#include "archive/printing/SheetWriter.h"
#include "platform/files/RegularFile.h"
#include "platform/jet/DataSource.h"
#include "shell/kit/Services.h"

#include <QAction>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace archive {

namespace {

// A PDF chosen in the print dialog is written as every file of the
// program is: beside its target, replacing it only when complete and
// only when it is a regular file.
bool printToPdfFile(const QPrinter &printer, const printing::PrintedPlant &plant, const QString &contentDir,
                    QString *error)
{
    const QString target = printer.outputFileName();
    QString detail;
    if (const files::FileProblem problem = files::checkReplaceableTarget(target, &detail);
        problem != files::FileProblem::None) {
        *error = files::describeProblem(problem, target, detail);
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Impossibile creare il file \u00ab%1\u00bb: %2").arg(target, file.errorString());
        return false;
    }
    bool written;
    {
        QPdfWriter pdf(&file);
        printing::preparePdfWriter(&pdf, plant.latinName(), QStringLiteral("Virenta"));
        // The paper chosen in the dialog, painted from its corner.
        pdf.setPageLayout(QPageLayout(printer.pageLayout().pageSize(), printer.pageLayout().orientation(),
                                      QMarginsF(0, 0, 0, 0)));
        printing::SheetWriter writer(&pdf, printing::SheetSettings::fromProgramSettings(contentDir));
        printing::PlantsAtHand plants({plant});
        written = printing::writeSheets(writer, plants, error);
    }
    if (!written) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("Impossibile scrivere il file \u00ab%1\u00bb: %2").arg(target, file.errorString());
        return false;
    }
    return true;
}

} // namespace

void PlantWindow::buildPrinting()
{
    m_printAction = new QAction(QStringLiteral("Stampa scheda\u2026"), this);
    m_printAction->setObjectName(QStringLiteral("printSheet"));
    m_printAction->setShortcut(QKeySequence::Print);
    m_printAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_printAction); // Ctrl+P wherever the focus is in the window
    connect(m_printAction, &QAction::triggered, this, &PlantWindow::printSheet);

    m_sheetMenu = new SheetContextMenu(this);
    m_sheetMenu->addAction(m_printAction);
    for (FieldBox *box : fieldBoxes)
        if (box->field() != Field::Id && box->field() != Field::PhotoName)
            m_sheetMenu->attachTo(box);
    m_sheetMenu->attachTo(this); // the sheet's painted background, and boxes that are disabled
}

void PlantWindow::printSheet()
{
    // The window's flag of a current plant: with none, the sheet is empty.
    if (fieldBoxes[Field::Id]->text().isEmpty() || !plantSource->recordset().hasCurrentRow()) {
        showMessage(QStringLiteral("Non c'\u00e8 nessuna pianta da stampare: scegliere prima una pianta dall'elenco."),
                    QMessageBox::Information);
        return;
    }
    m_readFailure.clear();
    const jet::Recordset &rs = plantSource->recordset();
    const printing::PrintedPlant plant =
        printing::PrintedPlant::fromFields([&rs](const QString &field) { return rs.text(field); });
    // A text that could not be read is said so, never printed as empty.
    if (!m_readFailure.isEmpty()) {
        reportReadFailure();
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setDocName(plant.latinName());
    printer.setCreator(QStringLiteral("Virenta"));
    if (!shell::services().choosePrinter(this, &printer))
        return;

    QString error;
    bool printed;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        printed = printToPdfFile(printer, plant, m_contentDir, &error);
    } else {
        printer.setFullPage(true); // the sheet keeps its own margins
        printing::SheetWriter writer(&printer, printing::SheetSettings::fromProgramSettings(m_contentDir));
        printing::PlantsAtHand plants({plant});
        printed = printing::writeSheets(writer, plants, &error);
    }
    if (!printed)
        showMessage(QStringLiteral("La scheda non \u00e8 stata stampata. ") + error, QMessageBox::Warning);
}

} // namespace archive
