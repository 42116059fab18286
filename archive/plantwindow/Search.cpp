// The search panel: opening and closing it, its inputs, and the search
// that turns them into the record source of the plant source.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/SearchQuery.h"
#include "archive/Widgets.h"
#include "platform/jet/DataSource.h"
#include "shell/kit/FocusOutline.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/Services.h"
#include "shell/kit/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace archive {

void PlantWindow::openSearchPanel()
{
    if (QWidget *had = QApplication::focusWidget(); had && had->window() == this && !searchPanel->isAncestorOf(had))
        m_focusBeforeSearch = had;
    applyView(view::SearchPanelOpened);
    prepareChosenField();
    // Typed words go where the words are.
    searchWords[0]->setFocus(shell::focusReasonOfLastInput());
}

// The field chosen for the search is folded for it while the user still
// types the words and moves to "Ricerca": on a large archive a memo field
// takes a moment, which the click then does not wait for.
void PlantWindow::prepareChosenField()
{
    const std::shared_ptr<jet::Database> db = plantSource->database();
    for (int option = ByLatinName; db && option <= ByActivePrinciples; ++option)
        if (fieldOptions[option]->isChecked())
            db->prepareSearch(QStringLiteral("foglioprincipale"),
                              QString::fromLatin1(fragmentsOf(static_cast<SearchOption>(option)).field));
}

void PlantWindow::closeSearchPanel()
{
    applyView(view::SearchPanelClosed);
    // The focus goes back where it was before the panel opened.
    QWidget *back = m_focusBeforeSearch;
    if (!back || !back->isVisible() || !back->isEnabled())
        back = plantList;
    back->setFocus(shell::focusReasonOfLastInput());
}

void PlantWindow::keyPressEvent(QKeyEvent *e)
{
    // Escape, when no control took it, closes the open panel as "Chiudi"
    // does; with the panel closed it leaves the window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && searchPanel->isVisible()) {
        e->accept();
        closeSearchPanel();
        return;
    }
    shell::PictureWindow::keyPressEvent(e);
}

// Typing into the first word box, or clicking into it, switches the field
// options on.
void PlantWindow::enableFieldOptions()
{
    for (int option = ByLatinName; option <= ByActivePrinciples; ++option)
        fieldOptions[option]->setEnabled(true);
}

void PlantWindow::resetSearch()
{
    fieldOptions[ListAll]->setChecked(true);
    for (QLineEdit *words : searchWords)
        words->setText(QString());
}

void PlantWindow::runSearch()
{
    const bool orTicked = orBox->isChecked();
    const bool andTicked = andBox->isChecked();
    if (orTicked && andTicked) {
        showMessage(QStringLiteral("Attenzione non \u00e8 possibile selezionare entrambe le caselle OR e AND"));
        return;
    }
    if (!orTicked && !andTicked) {
        showMessage(QStringLiteral("Attenzione \u00e8 necessario selezionare almeno una delle caselle OR e AND"));
        return;
    }

    const QString first = searchWords[0]->text();
    const QString second = searchWords[1]->text();
    const QString third = searchWords[2]->text();
    // The result on show stays as it is until the new text has run.
    const QString previousSource = plantSource->RecordSource;
    plantSource->RecordSource = QString();
    if (fieldOptions[ListAll]->isChecked())
        plantSource->RecordSource = QString::fromLatin1(kQueryListAll);
    for (int option = ByLatinName; option <= ByActivePrinciples; ++option) {
        if (fieldOptions[option]->isChecked()) {
            plantSource->RecordSource =
                fieldSearchQuery(static_cast<SearchOption>(option), !orTicked, first, second, third);
            break;
        }
    }
    if (!fieldOptions[ListAll]->isChecked() && first.isEmpty()) {
        shell::services().beep();
        showMessage(QStringLiteral("Attenzione il primo campo di ricerca non pu\u00f2 essere vuoto"),
                    QMessageBox::Information);
        return;
    }

    if (!plantSource->Refresh()) {
        // The engine refused the text: say why, and keep what was shown
        // (and the text that produced it).
        plantSource->RecordSource = previousSource;
        const bool blankFirstWord = !fieldOptions[ListAll]->isChecked() && !isWordPresent(first)
                                    && (isWordPresent(second) || isWordPresent(third));
        showMessage(blankFirstWord
                        ? QStringLiteral("Attenzione il primo campo di ricerca contiene solo spazi: "
                                         "scrivere la prima parola nel primo campo")
                        : QStringLiteral("Attenzione la ricerca non pu\u00f2 essere eseguita con le parole "
                                         "inserite.\n") + plantSource->lastError(),
                    QMessageBox::Information);
        return;
    }

    applyView(view::SearchRan);
    showSheet();
    choosePage();
    showCount();
    // On to the plants found.
    plantList->setFocus(shell::focusReasonOfLastInput());
}

} // namespace archive
