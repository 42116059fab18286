// Copying from the sheet: "Copia" copies what is selected in a box, or the
// box's whole text when nothing is; "Copia scheda" copies the whole sheet
// as text, one field a line: its painted caption, then its value.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/Widgets.h"
#include "archive/plantwindow/PlantWindowLayout.h"
#include "archive/plantwindow/SheetContextMenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace archive {

namespace {

// The sheet as the eye reads it: the two columns row by row, then the row
// of long texts from left to right.
constexpr Field kReadingOrder[] = {
    Field::CommonName, Field::LatinName,  Field::Family,           Field::Habitat,
    Field::Taste,      Field::PartsUsed,  Field::MainElement,      Field::SecondaryElements,
    Field::ActivePrinciples, Field::Indications, Field::Dosage, Field::Properties, Field::Tcm};

QString withNewlines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')); // how a selection ends its lines
    return text;
}

} // namespace

void PlantWindow::buildCopying()
{
    m_copyFieldAction = new QAction(QStringLiteral("Copia"), this);
    m_copyFieldAction->setObjectName(QStringLiteral("copyField"));
    connect(m_copyFieldAction, &QAction::triggered, this, &PlantWindow::copyFieldText);
    m_copySheetAction = new QAction(QStringLiteral("Copia scheda"), this);
    m_copySheetAction->setObjectName(QStringLiteral("copySheet"));
    connect(m_copySheetAction, &QAction::triggered, this, &PlantWindow::copySheet);
    // Copying first, printing after it.
    QMenu *menu = m_sheetMenu->menu();
    QAction *first = menu->actions().value(0);
    menu->insertAction(first, m_copyFieldAction);
    menu->insertAction(first, m_copySheetAction);
    menu->insertSeparator(first);
    connect(m_sheetMenu, &SheetContextMenu::opening, this, &PlantWindow::sheetMenuOpening);
}

// The box the menu opens over: the one clicked, or, when the menu comes
// from the window (a box switched off takes no clicks), the one under the
// pointer there.
void PlantWindow::sheetMenuOpening(QWidget *part, const QPoint &globalPos)
{
    QWidget *under = part == this ? childAt(mapFromGlobal(globalPos)) : part;
    m_menuBox = nullptr;
    for (QWidget *w = under; w && w != this; w = w->parentWidget())
        if (auto *box = qobject_cast<FieldBox *>(w)) {
            m_menuBox = box;
            break;
        }
    m_copyFieldAction->setEnabled(m_menuBox && m_menuBox->isVisible());
    // The window's flag of a current plant: with none, the sheet is empty.
    m_copySheetAction->setEnabled(!fieldBoxes[Field::Id]->text().isEmpty());
}

QString PlantWindow::sheetAsText() const
{
    QString text;
    for (Field field : kReadingOrder)
        text += QString::fromUtf8(plantWindowLayout().fieldCaptions[field].accessibleName) + QStringLiteral(": ")
                + withNewlines(fieldBoxes[field]->text()) + QLatin1Char('\n');
    return text;
}

void PlantWindow::copyFieldText()
{
    FieldBox *box = m_menuBox;
    if (!box)
        return;
    const QString selected = box->textCursor().selectedText();
    QGuiApplication::clipboard()->setText(withNewlines(selected.isEmpty() ? box->text() : selected));
}

void PlantWindow::copySheet()
{
    QGuiApplication::clipboard()->setText(sheetAsText());
}

} // namespace archive
