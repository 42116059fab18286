// The search panel: its controls, its checks and messages, the exact query
// texts it runs and the results the window then shows.
#include "PlantWindowHarness.h"

#include "archive/SearchQuery.h"
#include "platform/os/FontSubstitutes.h"
#include "platform/jet/DataSource.h"
#include "shell/kit/HotSpot.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using archive::Field;
using harness::PlantWindow;
using shell::WindowId;

class PlantSearchTest : public QObject {
    Q_OBJECT
private slots:
    void queryTexts_data();
    void queryTexts();
    void searches_data();
    void searches();
    void openingAndClosingThePanel();
    void switchedOffHotSpotsTakeNoClick_data();
    void switchedOffHotSpotsTakeNoClick();
    void fieldOptionsFollowTheFirstWord();
    void orAndChecks();
    void emptyFirstWord();
    void blankFirstWordWithASecondWord();
    void resetKeepsTheResult();
    void optionClickOnlyRedraws();
    void realMessageBoxIsNoActivation();

private:
    // Opens the panel and fills it as the user does.
    static void fill(PlantWindow &h, int option, bool orTicked, bool andTicked,
                     const QString &w1, const QString &w2, const QString &w3);
};

void PlantSearchTest::fill(PlantWindow &h, int option, bool orTicked, bool andTicked,
                           const QString &w1, const QString &w2, const QString &w3)
{
    auto *c = h.c;
    if (c->searchPanel->isHidden())
        PlantWindow::click(c->searchPanelButton);
    QLineEdit *boxes[3] = {c->searchWords[0], c->searchWords[1], c->searchWords[2]};
    const QString words[3] = {w1, w2, w3};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->clear();
        PlantWindow::click(boxes[i]);
        QTest::keyClicks(boxes[i], words[i]);
    }
    // Clicks on the box or the round button itself.
    const QPoint mark(6, 8);
    if (c->orBox->isChecked() != orTicked)
        PlantWindow::click(c->orBox, mark);
    if (c->andBox->isChecked() != andTicked)
        PlantWindow::click(c->andBox, mark);
    PlantWindow::click(c->fieldOptions[option], mark);
    QVERIFY(c->fieldOptions[option]->isChecked());
}

// The texts built for the field searches, blanks exactly as they are.
void PlantSearchTest::queryTexts_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("useAnd");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("query");
    // head and tail are the fixed parts around the where clause, so rows built from them differ
    // only in the clause; head ends with a blank and tail starts with one.
    const QString head = QStringLiteral("select * from foglioprincipale ");
    const QString tail = QStringLiteral(" order by NomeLatino");
    // Compared character for character, so every blank counts: for Indicazioni with OR, the joiner
    // after the first word has two blanks and the one after the second word has one.
    QTest::newRow("worked example, three words OR") << 2 << false << QStringList{"tosse", "febbre", "catarro"}
        << QStringLiteral("select * from foglioprincipale where Indicazioni Like '*tosse*' or  Indicazioni Like '*febbre*' or Indicazioni Like '*catarro*' order by NomeLatino");
    // An empty second word adds no clause, and the third word follows the first with the one-blank
    // joiner, giving "'*tosse*' or Indicazioni Like '*catarro*'".
    QTest::newRow("worked example, second word missing") << 2 << false << QStringList{"tosse", "", "catarro"}
        << QStringLiteral("select * from foglioprincipale where Indicazioni Like '*tosse*' or Indicazioni Like '*catarro*' order by NomeLatino");
    // With AND and an empty third word there are two clauses, and the joiner between them has two
    // blanks.
    QTest::newRow("worked example, Latin name AND") << 1 << true << QStringList{"rosmarinus", "officinalis", ""}
        << QStringLiteral("select * from foglioprincipale where NomeLatino Like '*rosmarinus*' and  NomeLatino Like '*officinalis*' order by NomeLatino");
    // For the Latin name with OR, both joiners have two blanks; compare the Indicazioni rows,
    // where only the first one does.
    QTest::newRow("Latin name OR, third word two blanks") << 1 << false << QStringList{"a", "b", "c"}
        << head + "where NomeLatino Like '*a*' or  NomeLatino Like '*b*' or  NomeLatino Like '*c*'" + tail;
    QTest::newRow("Indicazioni AND") << 2 << true << QStringList{"a", "b", "c"}
        << head + "where Indicazioni Like '*a*' and  Indicazioni Like '*b*' and Indicazioni Like '*c*'" + tail;
    QTest::newRow("Propriet\u00e0 OR") << 3 << false << QStringList{"a", "b", "c"}
        << head + QStringLiteral("where Propriet\u00e0 Like '*a*' or Propriet\u00e0 Like '*b*' or Propriet\u00e0 Like '*c*'") + tail;
    QTest::newRow("Propriet\u00e0 AND") << 3 << true << QStringList{"a", "b", ""}
        << head + QStringLiteral("where Propriet\u00e0 Like '*a*' and Propriet\u00e0 Like '*b*'") + tail;
    QTest::newRow("Principiattivi AND") << 4 << true << QStringList{"a", "b", "c"}
        << head + "where Principiattivi Like '*a*' and Principiattivi Like '*b*' and Principiattivi Like '*c*'" + tail;
    // The empty second word is skipped, so the third word's clause follows the first directly.
    QTest::newRow("Principiattivi OR") << 4 << false << QStringList{"a", "", "c"}
        << head + "where Principiattivi Like '*a*' or Principiattivi Like '*c*'" + tail;
    // A first word of blanks only, with nothing else, gives no where clause: head plus tail, hence
    // the two blanks between the table name and "order by".
    QTest::newRow("first word of blanks only") << 1 << false << QStringList{"   ", "", ""}
        << QStringLiteral("select * from foglioprincipale  order by NomeLatino");
    // Blanks decide whether a word counts, but they are not trimmed from a word that does: "
    // menta" keeps its leading blank, while a third word of one blank adds nothing.
    QTest::newRow("blanks stay inside the pattern") << 1 << false << QStringList{" menta", "", " "}
        << head + "where NomeLatino Like '* menta*'" + tail;
    QTest::newRow("first word of blanks, second word") << 2 << false << QStringList{" ", "tosse", ""}
        << head + " or  Indicazioni Like '*tosse*'" + tail;
    // The apostrophe is doubled so that the quoted literal does not end early: l'olio becomes
    // '*l''olio*'.
    QTest::newRow("apostrophe doubled") << 2 << false << QStringList{"l'olio", "", ""}
        << head + "where Indicazioni Like '*l''olio*'" + tail;
    // A '*' typed in a word passes through unescaped, so inside the Like pattern it matches like
    // the surrounding wildcards do (see the matching row in searches_data).
    QTest::newRow("pattern characters kept") << 1 << false << QStringList{"Ros*off", "", ""}
        << head + "where NomeLatino Like '*Ros*off*'" + tail;
}

void PlantSearchTest::queryTexts()
{
    QFETCH(int, option);
    QFETCH(bool, useAnd);
    QFETCH(QStringList, words);
    QFETCH(QString, query);
    QCOMPARE(archive::fieldSearchQuery(static_cast<archive::SearchOption>(option), useAnd,
                                       words[0], words[1], words[2]),
             query);
}

// Searches run through the window: the record source and what the user sees.
void PlantSearchTest::searches_data()
{
    // Each row gives the record source expected after the run, the list lines in display order and
    // the header line.
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("useAnd");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("recordSource");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("header");

    // Option 0 ignores the typed words. The source is compared letter for letter, so its spelling
    // must match the text the window builds. Thymus vulgaris appears twice because two records
    // share that name.
    QTest::newRow("list all, words ignored") << 0 << false << QStringList{"xyz", "", ""}
        << QStringLiteral("select * from foglioprincipale order by Nomelatino")
        << QStringList{"Achillea millefolium", "Malva sylvestris", "Rosmarinus officinalis", "Thymus vulgaris",
                       "Thymus vulgaris", "Zea mays"}
        << QStringLiteral("Piante Trovate: 6");
    QTest::newRow("indications, three words OR") << 2 << false << QStringList{"tosse", "febbre", "catarro"}
        << QStringLiteral("select * from foglioprincipale where Indicazioni Like '*tosse*' or  Indicazioni Like '*febbre*' or Indicazioni Like '*catarro*' order by NomeLatino")
        << QStringList{"Achillea millefolium", "Malva sylvestris", "Rosmarinus officinalis", "Thymus vulgaris",
                       "Thymus vulgaris"}
        << QStringLiteral("Piante Trovate: 5");
    // "ROSMARINUS" still finds Rosmarinus officinalis, so Like matching in the data source does
    // not depend on letter case.
    QTest::newRow("Latin name AND, any letter case") << 1 << true << QStringList{"ROSMARINUS", "officinalis", ""}
        << QStringLiteral("select * from foglioprincipale where NomeLatino Like '*ROSMARINUS*' and  NomeLatino Like '*officinalis*' order by NomeLatino")
        << QStringList{"Rosmarinus officinalis"} << QStringLiteral("Piante Trovate: 1");
    // When nothing matches, the list is empty and the header shows the not-found message instead
    // of a count.
    QTest::newRow("properties, nothing found") << 3 << false << QStringList{"velenoso", "", ""}
        << QStringLiteral("select * from foglioprincipale where Propriet\u00e0 Like '*velenoso*' order by NomeLatino")
        << QStringList{} << QStringLiteral("Nessuna pianta trovata per la selezione !!");
    QTest::newRow("active principles AND") << 4 << true << QStringList{"canfora", "cineolo", ""}
        << QStringLiteral("select * from foglioprincipale where Principiattivi Like '*canfora*' and Principiattivi Like '*cineolo*' order by NomeLatino")
        << QStringList{"Rosmarinus officinalis"} << QStringLiteral("Piante Trovate: 1");
    QTest::newRow("apostrophe searched as typed") << 2 << false << QStringList{"l'olio", "", ""}
        << QStringLiteral("select * from foglioprincipale where Indicazioni Like '*l''olio*' order by NomeLatino")
        << QStringList{"Malva sylvestris"} << QStringLiteral("Piante Trovate: 1");
    // A blank-only first word on its own runs the query with no where clause, so it lists all six
    // plants, the same as option 0.
    QTest::newRow("blank first word alone lists all") << 1 << false << QStringList{"  ", "", ""}
        << QStringLiteral("select * from foglioprincipale  order by NomeLatino")
        << QStringList{"Achillea millefolium", "Malva sylvestris", "Rosmarinus officinalis", "Thymus vulgaris",
                       "Thymus vulgaris", "Zea mays"}
        << QStringLiteral("Piante Trovate: 6");
    QTest::newRow("leading blank stays in the pattern") << 1 << false << QStringList{" mays", "", ""}
        << QStringLiteral("select * from foglioprincipale where NomeLatino Like '* mays*' order by NomeLatino")
        << QStringList{"Zea mays"} << QStringLiteral("Piante Trovate: 1");
    // The pattern needs a blank before "zea", and "Zea mays" starts with those letters, so nothing
    // is found.
    QTest::newRow("leading blank, no match at the start") << 1 << false << QStringList{" zea", "", ""}
        << QStringLiteral("select * from foglioprincipale where NomeLatino Like '* zea*' order by NomeLatino")
        << QStringList{} << QStringLiteral("Nessuna pianta trovata per la selezione !!");
    QTest::newRow("pattern characters act as patterns") << 1 << false << QStringList{"ros*off", "", ""}
        << QStringLiteral("select * from foglioprincipale where NomeLatino Like '*ros*off*' order by NomeLatino")
        << QStringList{"Rosmarinus officinalis"} << QStringLiteral("Piante Trovate: 1");
}

void PlantSearchTest::searches()
{
    QFETCH(int, option);
    QFETCH(bool, useAnd);
    QFETCH(QStringList, words);
    QFETCH(QString, recordSource);
    QFETCH(QStringList, lines);
    QFETCH(QString, header);

    // Each row opens a fresh window on the sample plants, so no state carries over from one row to
    // the next.
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // Opening the Indications long text first lets the checks below prove that running a search
    // closes it.
    PlantWindow::click(c->fieldCaptions[Field::Indications]); // a long text open before the search
    // Exactly one of the OR and AND boxes is ticked (OR whenever AND is not), so the check that
    // refuses both or neither never fires in these rows.
    fill(h, option, !useAnd, useAnd, words[0], words[1], words[2]);
    PlantWindow::click(c->runSearchButton);

    // If any message was shown, the failure prints them all, joined with '|'.
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messageTexts().join(QLatin1Char('|'))));
    QCOMPARE(c->plantSource->RecordSource, recordSource);
    QCOMPARE(h.lines(), lines);
    QCOMPARE(h.header(), header);
    // The window is back in its list state with the first plant on the sheet.
    QVERIFY(c->searchPanel->isHidden());
    QVERIFY(c->plantList->isVisible());
    QVERIFY(c->fieldBoxes[Field::Indications]->isHidden());
    for (auto *spot : c->elementButtons)
        QVERIFY(spot->isEnabled());
    QVERIFY(c->previousButton->isEnabled() && c->nextButton->isEnabled());
    // lines.value(0) is an empty string for an empty list, so this one comparison also covers the
    // not-found rows, where the sheet must be empty.
    QCOMPARE(h.field(Field::LatinName), lines.value(0));
    // With nothing found, the Id is empty too, and a click on next does not bring a record onto
    // the sheet.
    if (lines.isEmpty()) {
        QCOMPARE(h.field(Field::Id), QString());
        PlantWindow::click(c->nextButton);
        QCOMPARE(h.field(Field::LatinName), QString());
    }
}

void PlantSearchTest::openingAndClosingThePanel()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // The click goes to the box's viewport, where the box takes its clicks; the legend it opens
    // must be hidden again once the panel opens.
    PlantWindow::click(c->fieldBoxes[Field::MainElement]->viewport()); // opens the Terra Yin legend
    QVERIFY(c->earthYinList->isVisible());
    PlantWindow::click(c->searchPanelButton);
    QVERIFY(c->searchPanel->isVisible());
    QVERIFY(c->earthYinList->isHidden());
    for (auto *spot : c->elementButtons)
        QVERIFY(!spot->isEnabled());
    QVERIFY(!c->previousButton->isEnabled() && !c->nextButton->isEnabled());
    // Previous is switched off while the panel is open.
    const QString before = h.field(Field::LatinName);
    // Next is switched off as well, so the plant on the sheet stays the same.
    PlantWindow::click(c->nextButton);
    QCOMPARE(h.field(Field::LatinName), before);
    PlantWindow::click(c->closeSearchButton);
    QVERIFY(c->searchPanel->isHidden());
    for (auto *spot : c->elementButtons)
        QVERIFY(spot->isEnabled());
    QVERIFY(c->previousButton->isEnabled() && c->nextButton->isEnabled());
    QVERIFY(c->panelHeader->isVisible());
    // Closing the panel without running a search leaves the record source as the window opened it.
    QCOMPARE(c->plantSource->RecordSource, QStringLiteral("select * from foglioprincipale order by NomeLatino"));
}

// While the panel is open the element and navigation buttons are switched
// off: a click on one does nothing, and is no click on the window either
// (which would bring the list and the buttons back under the open panel).
void PlantSearchTest::switchedOffHotSpotsTakeNoClick_data()
{
    QTest::addColumn<QString>("spot");
    // Each row names a HotSpot by its object name; the test finds it with findChild and fails the
    // row if no child has that name.
    for (const char *spot : {"Label3(0)", "Label3(2)", "Label3(4)", "Precedente(0)", "Precedente(1)"})
        QTest::newRow(spot) << QString::fromLatin1(spot);
}

void PlantSearchTest::switchedOffHotSpotsTakeNoClick()
{
    QFETCH(QString, spot);
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    PlantWindow::click(c->searchPanelButton);
    auto *hotSpot = w->findChild<shell::HotSpot *>(spot);
    QVERIFY(hotSpot);
    QVERIFY(!hotSpot->isEnabled());
    const QString header = h.header();
    const QString plant = h.field(Field::LatinName);
    // A click on a switched-off hot spot must change nothing: the header and the plant are
    // compared before and after, and the panel and buttons stay as they were.
    PlantWindow::click(hotSpot);
    QCOMPARE(h.header(), header);
    QCOMPARE(h.field(Field::LatinName), plant);
    QVERIFY(c->searchPanel->isVisible());
    for (auto *element : c->elementButtons)
        QVERIFY(!element->isEnabled());
    QVERIFY(!c->previousButton->isEnabled() && !c->nextButton->isEnabled());
}

void PlantSearchTest::fieldOptionsFollowTheFirstWord()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    PlantWindow::click(c->searchPanelButton);
    // Typing into the second box does not switch the field options on.
    QTest::keyClicks(c->searchWords[1], QStringLiteral("x"));
    QVERIFY(!c->fieldOptions[1]->isEnabled());
    // A click alone, with no typing, switches options 1 to 4 on; fill relies on this before it
    // clicks an option.
    PlantWindow::click(c->searchWords[0]); // a click into the first box is enough
    for (int i = 1; i <= 4; ++i)
        QVERIFY(c->fieldOptions[i]->isEnabled());
    PlantWindow::click(c->closeSearchButton);
    PlantWindow::click(c->searchPanelButton);
    // Closing and reopening the panel leaves the options switched on.
    QVERIFY(c->fieldOptions[4]->isEnabled()); // nothing disables them again
}

void PlantSearchTest::orAndChecks()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // The source is saved so the test can show that both refused searches leave it untouched.
    const QString source = c->plantSource->RecordSource;
    // Both boxes ticked, with option 0 and no words: refused with a message that has no icon, and
    // the panel stays open.
    fill(h, 0, true, true, QString(), QString(), QString());
    PlantWindow::click(c->runSearchButton);
    QCOMPARE(h.messageTexts(), QStringList{"Attenzione non \u00e8 possibile selezionare entrambe le caselle OR e AND"});
    QCOMPARE(h.messages[0].icon, QMessageBox::NoIcon);
    QCOMPARE(c->plantSource->RecordSource, source);
    QVERIFY(c->searchPanel->isVisible());

    h.messages.clear();
    // Neither box ticked: a different message, and no beep, unlike the empty-first-word case
    // below, which beeps once.
    fill(h, 2, false, false, QStringLiteral("tosse"), QString(), QString());
    PlantWindow::click(c->runSearchButton);
    QCOMPARE(h.messageTexts(), QStringList{"Attenzione \u00e8 necessario selezionare almeno una delle caselle OR e AND"});
    QCOMPARE(c->plantSource->RecordSource, source);
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    QCOMPARE(h.beeps, 0);
}

void PlantSearchTest::emptyFirstWord()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // An empty first word is refused even with the other two filled: one beep, an Information
    // icon, the panel still open and all six lines kept.
    fill(h, 2, true, false, QString(), QStringLiteral("tosse"), QStringLiteral("febbre"));
    PlantWindow::click(c->runSearchButton);
    QCOMPARE(h.beeps, 1);
    QCOMPARE(h.messageTexts(), QStringList{"Attenzione il primo campo di ricerca non pu\u00f2 essere vuoto"});
    QCOMPARE(h.messages[0].icon, QMessageBox::Information);
    QVERIFY(c->searchPanel->isVisible());
    QCOMPARE(h.lineCount(), 6);
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
}

void PlantSearchTest::blankFirstWordWithASecondWord()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // A first search that found something.
    fill(h, 2, true, false, QStringLiteral("catarro"), QString(), QString());
    PlantWindow::click(c->runSearchButton);
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 1"));
    const QString shownSource = c->plantSource->RecordSource;

    // A first word of two blanks with a second word is refused before anything runs; only the
    // start of the message is compared.
    fill(h, 2, true, false, QStringLiteral("  "), QStringLiteral("tosse"), QString());
    PlantWindow::click(c->runSearchButton);
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.messages[0].text.startsWith(QStringLiteral("Attenzione il primo campo di ricerca contiene solo spazi")));
    // What was shown stays, and the panel stays open for a correction.
    QCOMPARE(h.lines(), QStringList{"Rosmarinus officinalis"});
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 1"));
    QCOMPARE(c->plantSource->RecordSource, shownSource);
    QVERIFY(c->searchPanel->isVisible());
}

void PlantSearchTest::resetKeepsTheResult()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // AND ticked, OR not; "thymus" finds both Thymus vulgaris records.
    fill(h, 1, false, true, QStringLiteral("thymus"), QString(), QString());
    PlantWindow::click(c->runSearchButton);
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 2"));
    // Reopening the panel shows the inputs of the last search, not the defaults.
    PlantWindow::click(c->searchPanelButton);
    QCOMPARE(c->searchWords[0]->text(), QStringLiteral("thymus")); // inputs persist
    QVERIFY(c->fieldOptions[1]->isChecked());
    // Reset selects option 0, clears the words and leaves AND ticked and OR unticked, which is not
    // the OR-ticked state the window opens with; the panel and the shown result stay as they were.
    PlantWindow::click(c->resetSearchButton);
    QVERIFY(c->fieldOptions[0]->isChecked());
    QCOMPARE(c->searchWords[0]->text(), QString());
    QCOMPARE(c->searchWords[1]->text(), QString());
    QVERIFY(c->andBox->isChecked() && !c->orBox->isChecked());
    QVERIFY(c->searchPanel->isVisible());
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 2"));
    QCOMPARE(h.lineCount(), 2);
}

void PlantSearchTest::optionClickOnlyRedraws()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // clickLine(2) puts Rosmarinus officinalis on the sheet, so the header shows its name and not
    // the count.
    h.clickLine(2);
    PlantWindow::click(c->searchPanelButton);
    PlantWindow::click(c->searchWords[0]);
    // The click lands on the option's round indicator. Choosing an option runs no search, so the
    // source, the header and the six lines stay as they were.
    PlantWindow::click(c->fieldOptions[3], QPoint(6, 8));
    QCOMPARE(c->plantSource->RecordSource, QStringLiteral("select * from foglioprincipale order by NomeLatino"));
    QCOMPARE(h.header(), QStringLiteral("Rosmarinus officinalis"));
    QCOMPARE(h.lineCount(), 6);
}

void PlantSearchTest::realMessageBoxIsNoActivation()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    auto *c = h.c;
    // With this set, the window shows a modal QMessageBox, which the timer below has to close.
    h.services.realMessageBoxes = true; // the real box, closed by the "user" below
    h.clickLine(2);
    fill(h, 0, true, true, QString(), QString(), QString());
    QString shownText;
    // The click on the run button does not return while the modal box runs its own event loop, so
    // the timer is started first; every 20 ms it looks for an active modal QMessageBox, records
    // its title and text joined by '|', and presses OK.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shownText = box->windowTitle() + QLatin1Char('|') + box->text();
            // The box must offer exactly one button, the OK pressed on the next line.
            QCOMPARE(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(20);
    PlantWindow::click(c->runSearchButton);
    // Stopped as soon as the click returns, so no later tick acts on another window.
    closer.stop();
    QCOMPARE(shownText, QStringLiteral("Virenta|Attenzione non \u00e8 possibile selezionare entrambe le caselle OR e AND"));
    // The window system hands the activation back to the window.
    w->activateWindow();
    // Waits until the plant window is active again, then qWait(50) gives any queued activation
    // handling time to run before the checks.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::qWait(50);
    // Coming back from the box did not run the activation steps again.
    QCOMPARE(h.header(), QStringLiteral("Rosmarinus officinalis"));
    QCOMPARE(h.field(Field::LatinName), QStringLiteral("Rosmarinus officinalis"));
}

int main(int argc, char **argv)
{
    // QApplication must exist before any widget; the font substitutes are installed before the
    // tests, so the font families named by the window resolve.
    QApplication app(argc, argv);
    os::installFontSubstitutes();
    PlantSearchTest test;
    // qExec runs every private slot in declaration order, each _data row included, and returns 0
    // only when all of them pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plant_search.moc"
