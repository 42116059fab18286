// The search panel Frame1: opening and closing it, its inputs, and the
// search that turns them into the record source of Data1.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/SearchQuery.h"
#include "archive/Widgets.h"
#include "platform/jet/DataSource.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/Services.h"
#include "shell/kit/Widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

namespace archive {

void PlantWindow::Label4_Click()
{
    applyView(view::SearchPanelOpened);
    prepareChosenField();
}

// The field chosen for the search is folded for it while the user still
// types the words and moves to "Ricerca": on a large archive a memo field
// takes a moment, which the click then does not wait for.
void PlantWindow::prepareChosenField()
{
    const std::shared_ptr<jet::Database> db = Data1->database();
    for (int option = ByLatinName; db && option <= ByActivePrinciples; ++option)
        if (opt[option]->isChecked())
            db->prepareSearch(QStringLiteral("foglioprincipale"),
                              QString::fromLatin1(fragmentsOf(static_cast<SearchOption>(option)).field));
}

void PlantWindow::Commandchiudi_Click()
{
    applyView(view::SearchPanelClosed);
}

void PlantWindow::Text1_Change()
{
    for (int i = 1; i <= 4; ++i)
        opt[i]->setEnabled(true);
}

void PlantWindow::Text1_Click()
{
    Text1_Change();
}

void PlantWindow::opt_Click(int)
{
    DBList1->Refresh();
}

void PlantWindow::CmdReset_Click()
{
    opt[0]->setChecked(true);
    Text1->setText(QString());
    Text2->setText(QString());
    Text3->setText(QString());
}

void PlantWindow::CmdRicerca_Click()
{
    const bool orTicked = Check1[0]->isChecked();
    const bool andTicked = Check1[1]->isChecked();
    if (orTicked && andTicked) {
        showMessage(QStringLiteral("Attenzione non \u00e8 possibile selezionare entrambe le caselle OR e AND"));
        return;
    }
    if (!Check1[0]->isChecked() && !Check1[1]->isChecked()) {
        showMessage(QStringLiteral("Attenzione \u00e8 necessario selezionare almeno una delle caselle OR e AND"));
        return;
    }

    // The result on show stays as it is until the new text has run.
    const QString previousSource = Data1->RecordSource;
    Data1->RecordSource = QString();
    if (opt[0]->isChecked())
        Data1->RecordSource = QString::fromLatin1(kQueryListAll);
    for (int option = ByLatinName; option <= ByActivePrinciples; ++option) {
        if (opt[option]->isChecked()) {
            Data1->RecordSource = fieldSearchQuery(static_cast<SearchOption>(option), !orTicked,
                                                   Text1->text(), Text2->text(), Text3->text());
            break;
        }
    }
    if (!opt[0]->isChecked() && Text1->text().isEmpty()) {
        shell::services().beep();
        showMessage(QStringLiteral("Attenzione il primo campo di ricerca non pu\u00f2 essere vuoto"),
                    QMessageBox::Information);
        return;
    }

    if (!Data1->Refresh()) {
        // The engine refused the text: say why, and keep what was shown
        // (and the text that produced it).
        Data1->RecordSource = previousSource;
        const bool blankFirstWord = !opt[0]->isChecked() && !isWordPresent(Text1->text())
                                    && (isWordPresent(Text2->text()) || isWordPresent(Text3->text()));
        showMessage(blankFirstWord
                        ? QStringLiteral("Attenzione il primo campo di ricerca contiene solo spazi: "
                                         "scrivere la prima parola nel primo campo")
                        : QStringLiteral("Attenzione la ricerca non pu\u00f2 essere eseguita con le parole "
                                         "inserite.\n") + Data1->lastError(),
                    QMessageBox::Information);
        return;
    }

    applyView(view::SearchRan);
    MostraScheda();
    CreaOle();
    MostraConteggio();
}

} // namespace archive
