// The plant window by keyboard alone, keys typed into its window as a user
// types them: the search panel (the focus on the first word, Tab through
// every control that is on, the arrows among the field options, Return on
// the buttons, Escape closing it), what Escape does in each place, the
// focus outline that follows the keyboard and never a click, and the sheet's
// boxes, where keys that only look, select or copy raise no guard.
#include "PlantWindowHarness.h"
#include "platform/jet/DataSource.h"
#include "shell/kit/HotSpot.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

using namespace harness;

namespace {

QString focusName()
{
    QAccessibleInterface *iface =
        QApplication::focusWidget() ? QAccessible::queryAccessibleInterface(QApplication::focusWidget()) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<nothing>");
}

void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(w->windowHandle(), k, modifiers);
    QCoreApplication::processEvents();
}

void type(QWidget *w, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(w->windowHandle(), c.toLatin1());
    QCoreApplication::processEvents();
}

// Tab (or Shift+Tab) n times, the names of what gets the focus.
QStringList tabs(QWidget *w, int n, bool back = false)
{
    QStringList names;
    for (int i = 0; i < n; ++i) {
        key(w, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        names << focusName();
    }
    return names;
}

// Tab until the control of that name has the focus.
bool tabTo(QWidget *w, const QString &name)
{
    for (int i = 0; i < 60 && focusName() != name; ++i)
        tabs(w, 1);
    return focusName() == name;
}

// Whether the focus outline's light ring lies along the left edge of the
// control, halfway down, in the window as it is drawn.
bool outlined(QWidget *window, QWidget *control)
{
    const QImage grab = window->grab().toImage();
    const qreal dpr = window->devicePixelRatioF();
    const QPoint edge = control->mapTo(window, QPoint(0, control->height() / 2));
    return grab.pixel(QPoint(int(edge.x() * dpr), int(edge.y() * dpr))) == qRgb(255, 214, 0);
}

void saveGrab(QWidget *window, const QString &name)
{
    const QString dir = QStringLiteral(VIRENTA_BINARY_DIR) + "/screenshots/keyboard";
    QDir().mkpath(dir);
    window->grab().save(dir + QLatin1Char('/') + name + ".png");
}

} // namespace

class PlantKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void searchPanelByKeyboardAlone();
    void escapeClosesThePanelWhereverTheFocusIs();
    void escapeKeepsTheMeaningOfItsPlace_data();
    void escapeKeepsTheMeaningOfItsPlace();
    void outlineFollowsTheKeyboard_data();
    void outlineFollowsTheKeyboard();
    void keysThatChangeNothingRaiseNoGuard_data();
    void keysThatChangeNothingRaiseNoGuard();
    void otherKeysRaiseTheGuard_data();
    void otherKeysRaiseTheGuard();
    void selectionCopiesWithoutAScolding();
};

void PlantKeyboardTest::searchPanelByKeyboardAlone()
{
    PlantWindow p(samplePlants());
    QVERIFY(p.open());
    QVERIFY(tabTo(p.w, "Ricerca"));
    QCOMPARE(QApplication::focusWidget(), p.c->searchPanelButton);
    key(p.w, Qt::Key_Return);
    QVERIFY(p.c->searchPanel->isVisible());
    // The words go into the first word box.
    QCOMPARE(QApplication::focusWidget(), p.c->searchWords[0]);
    type(p.w, "tosse");
    QCOMPARE(p.c->searchWords[0]->text(), QStringLiteral("tosse"));

    // Tab goes through the controls of the panel in the order it reads,
    // the field options as one stop; the plant list, under the panel, is
    // out of reach.
    const QStringList panel{"Parola 2", "Parola 3", "Elenca tutte le Piante", "Ricerca", "Chiudi", "Reset"};
    QCOMPARE(tabs(p.w, int(panel.size())), panel);
    const QStringList round = tabs(p.w, 40);
    QVERIFY(!round.contains("Elenco Piante"));
    QVERIFY(round.contains("OR") && round.contains("AND"));
    QVERIFY(tabTo(p.w, "Parola 1"));
    QCOMPARE(tabs(p.w, 2, true), (QStringList{"AND", "OR"}));

    // The arrows choose among the options that are on, as a click does.
    QVERIFY(tabTo(p.w, "Elenca tutte le Piante"));
    key(p.w, Qt::Key_Right);
    QCOMPARE(focusName(), QStringLiteral("Piante"));
    QVERIFY(p.c->fieldOptions[archive::ByLatinName]->isChecked());
    key(p.w, Qt::Key_Down);
    key(p.w, Qt::Key_Down);
    key(p.w, Qt::Key_Left);
    QCOMPARE(focusName(), QStringLiteral("Indicazioni"));
    QVERIFY(p.c->fieldOptions[archive::ByIndications]->isChecked());
    QVERIFY(!p.c->fieldOptions[archive::ByLatinName]->isChecked());
    // The options' stop is now the chosen one.
    QCOMPARE(tabs(p.w, 1), QStringList{"Ricerca"});
    QCOMPARE(tabs(p.w, 1, true), QStringList{"Indicazioni"});

    // Return presses the focused button: "Ricerca" runs the search and the
    // focus goes on to the plants found.
    QVERIFY(tabTo(p.w, "Ricerca"));
    QCOMPARE(QApplication::focusWidget(), p.c->runSearchButton);
    key(p.w, Qt::Key_Return);
    QVERIFY(p.c->searchPanel->isHidden());
    QCOMPARE(p.header(), QStringLiteral("Piante Trovate: 4"));
    QCOMPARE(QApplication::focusWidget(), p.c->plantList);

    // Return in a word box presses "Ricerca" too; "Reset" by Return.
    QVERIFY(tabTo(p.w, "Ricerca"));
    key(p.w, Qt::Key_Return);
    QCOMPARE(p.c->searchWords[0]->selectedText(), QStringLiteral("tosse")); // ready to be typed over
    key(p.w, Qt::Key_End);
    type(p.w, "zz"); // nothing has "tossezz"
    key(p.w, Qt::Key_Return);
    QCOMPARE(p.header(), QStringLiteral("Nessuna pianta trovata per la selezione !!"));
    QVERIFY(tabTo(p.w, "Ricerca"));
    key(p.w, Qt::Key_Return);
    QVERIFY(tabTo(p.w, "Reset"));
    key(p.w, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(p.c->searchWords[0]->text(), QString());
    QVERIFY(p.c->fieldOptions[archive::ListAll]->isChecked());
    QVERIFY(p.c->searchPanel->isVisible());

    // Escape closes the panel as "Chiudi" does, not the window, and the
    // focus returns to the painted button, with its outline.
    const QString source = p.c->plantSource->RecordSource;
    key(p.w, Qt::Key_Escape);
    QVERIFY(p.c->searchPanel->isHidden());
    QVERIFY(p.w->isVisible());
    QCOMPARE(p.shown, QStringList());
    QVERIFY(p.c->nextButton->isEnabled() && p.c->elementButtons[0]->isEnabled());
    QCOMPARE(p.c->plantSource->RecordSource, source);
    QCOMPARE(QApplication::focusWidget(), p.c->searchPanelButton);
    QVERIFY(outlined(p.w, p.c->searchPanelButton));
    QCOMPARE(p.messageTexts(), QStringList());
}

// The mouse opens the panel as before; typed words still land in the
// first word box, and Escape from any of its controls closes it.
void PlantKeyboardTest::escapeClosesThePanelWhereverTheFocusIs()
{
    PlantWindow p(samplePlants());
    QVERIFY(p.open());
    PlantWindow::click(p.c->searchPanelButton);
    QCOMPARE(QApplication::focusWidget(), p.c->searchWords[0]);
    for (QWidget *place : std::initializer_list<QWidget *>{p.c->orBox, p.c->searchWords[2], p.c->fieldOptions[0],
                                                           p.c->resetSearchButton}) {
        if (!p.c->searchPanel->isVisible())
            PlantWindow::click(p.c->searchPanelButton);
        place->setFocus(Qt::TabFocusReason);
        key(p.w, Qt::Key_Escape);
        QVERIFY2(p.c->searchPanel->isHidden(), qPrintable(place->objectName()));
        QVERIFY(p.w->isVisible());
        // Opened by a click, closed: the focus is back on the list.
        QCOMPARE(QApplication::focusWidget(), p.c->plantList);
    }
    // With the panel closed, Escape on a painted button leaves the window.
    QVERIFY(tabTo(p.w, "Uscita"));
    key(p.w, Qt::Key_Escape);
    QVERIFY(!p.w->isVisible());
    QCOMPARE(p.shown, QStringList{"Frm_Main"});
}

// Where a key has a meaning of its own, Escape keeps it and does nothing
// more: the window stays.
void PlantKeyboardTest::escapeKeepsTheMeaningOfItsPlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("sheet box: the guard, once") << "box";
    QTest::newRow("plant list: the photo") << "list";
    QTest::newRow("photo: back to the list") << "photo";
}

void PlantKeyboardTest::escapeKeepsTheMeaningOfItsPlace()
{
    QFETCH(QString, place);
    PlantWindow p(samplePlants());
    p.writePhoto(QStringLiteral("achillea"), QSize(80, 60));
    QVERIFY(p.open());
    if (place == "box")
        QVERIFY(tabTo(p.w, "Famiglia"));
    if (place == "photo")
        key(p.w, Qt::Key_F);
    QCOMPARE(p.c->photo->isVisible(), place == "photo");

    key(p.w, Qt::Key_Escape);
    QVERIFY(p.w->isVisible());
    QCOMPARE(p.shown, QStringList());
    if (place == "box") {
        QCOMPARE(p.messageTexts(), QStringList{"Fermo con le mani !! "});
        QVERIFY(!p.c->fieldBoxes[Field::Family]->isEnabled());
        QCOMPARE(p.field(Field::Family), QStringLiteral("Asteraceae"));
    } else {
        QCOMPARE(p.messageTexts(), QStringList());
        QCOMPARE(p.c->photo->isVisible(), place == "list");
        QCOMPARE(p.c->plantList->isVisible(), place == "photo");
    }
}

// The outline marks the focus when the keyboard moved it, never after a
// click: on the sheet's boxes and on the photo alike.
void PlantKeyboardTest::outlineFollowsTheKeyboard_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("focus"); // where the focus ends: "Famiglia", "TCM" or "photo"
    QTest::addColumn<bool>("outline");
    QTest::newRow("Tab onto a sheet box") << "tab" << "Famiglia" << true;
    QTest::newRow("drag over a sheet box's text") << "drag" << "Famiglia" << false;
    QTest::newRow("click into a long text") << "click TCM" << "TCM" << false;
    QTest::newRow("double click in the list") << "double click" << "photo" << false;
    QTest::newRow("click on Mostra Foto") << "click Mostra Foto" << "photo" << false;
    QTest::newRow("a key in the list") << "key in list" << "photo" << true;
    QTest::newRow("Return on Mostra Foto") << "Return on Mostra Foto" << "photo" << true;
    QTest::newRow("Tab on the photo opened by a click") << "click Mostra Foto, Tab" << "photo" << true;
}

void PlantKeyboardTest::outlineFollowsTheKeyboard()
{
    QFETCH(QString, how);
    QFETCH(QString, focus);
    QFETCH(bool, outline);
    PlantWindow p(samplePlants());
    p.writePhoto(QStringLiteral("achillea"), QSize(120, 90));
    QVERIFY(p.open());
    archive::FieldBox *family = p.c->fieldBoxes[Field::Family];
    archive::FieldBox *tcm = p.c->fieldBoxes[Field::Tcm];
    if (how == "tab")
        QVERIFY(tabTo(p.w, "Famiglia"));
    if (how == "drag") {
        QTest::mousePress(family->viewport(), Qt::LeftButton, {}, QPoint(4, 12));
        QTest::mouseMove(family->viewport(), QPoint(40, 12));
        QTest::mouseRelease(family->viewport(), Qt::LeftButton, {}, QPoint(60, 12));
    }
    if (how == "click TCM") {
        PlantWindow::click(p.c->fieldCaptions[Field::Tcm]);
        PlantWindow::click(tcm->viewport());
    }
    if (how == "double click")
        p.doubleClickLine(0);
    if (how.startsWith("click Mostra Foto"))
        PlantWindow::click(p.c->fieldCaptions[Field::PhotoName]);
    if (how == "key in list")
        key(p.w, Qt::Key_F);
    if (how == "Return on Mostra Foto") {
        QVERIFY(tabTo(p.w, "Mostra Foto"));
        key(p.w, Qt::Key_Return);
    }
    if (how.endsWith(", Tab"))
        key(p.w, Qt::Key_Tab);

    QCOMPARE(focusName(), focus == "photo" ? QStringLiteral("Foto della pianta") : focus);
    QCOMPARE(p.c->photo->isVisible(), focus == "photo");
    saveGrab(p.w, QString(how).replace(' ', '-').remove(','));
    // On a box the outline lies inside its frame, over its text.
    QWidget *drawnOn = focus == "photo"      ? static_cast<QWidget *>(p.c->photo)
                       : focus == "Famiglia" ? family->viewport()
                                             : tcm->viewport();
    QCOMPARE(outlined(p.w, drawnOn), outline);
    QCOMPARE(p.messageTexts(), QStringList());
}

// Keys that only move, select or copy in a sheet box raise no guard and do
// their usual job there.
void PlantKeyboardTest::keysThatChangeNothingRaiseNoGuard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("selected"); // in "Achillea millefolium", the cursor at the start
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "";
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "Achillea millefolium";
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << "";
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "";
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << "";
    QTest::newRow("End") << int(Qt::Key_End) << 0 << "";
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << "";
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << "";
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "A";
    QTest::newRow("Shift+End") << int(Qt::Key_End) << int(Qt::ShiftModifier) << "Achillea millefolium";
    QTest::newRow("Ctrl+Shift+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                      << "Achillea ";
}

void PlantKeyboardTest::keysThatChangeNothingRaiseNoGuard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, selected);
    PlantWindow p(samplePlants());
    QVERIFY(p.open());
    auto *box = p.c->fieldBoxes[Field::LatinName];
    QVERIFY(tabTo(p.w, "Nome latino"));
    ::key(p.w, Qt::Key_Home);
    ::key(p.w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(p.messageTexts(), QStringList());
    QCOMPARE(box->textCursor().selectedText(), selected);
    for (int i = 1; i <= 12; ++i)
        QVERIFY(p.c->fieldBoxes[Field(i)]->isEnabled());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(p.field(Field::LatinName), QStringLiteral("Achillea millefolium"));
    QVERIFY(p.w->isVisible());
}

// Every other key raises the guard, once for a key and once more for a
// visible character it types, and goes no further.
void PlantKeyboardTest::otherKeysRaiseTheGuard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("messages");
    const QStringList down{"Fermo con le mani !! "};
    const QStringList both{"Fermo con le mani !! ", "Attenzione alle mani !!"};
    QTest::newRow("a") << int(Qt::Key_A) << 0 << both;
    QTest::newRow("Shift+a") << int(Qt::Key_A) << int(Qt::ShiftModifier) << both;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << down;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << down;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << down;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << down;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << down;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << down;
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << down;
}

void PlantKeyboardTest::otherKeysRaiseTheGuard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, messages);
    PlantWindow p(samplePlants());
    QVERIFY(p.open());
    QGuiApplication::clipboard()->setText(QStringLiteral("incollato"));
    QVERIFY(tabTo(p.w, "Famiglia"));
    ::key(p.w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(p.messageTexts(), messages);
    for (int i = 1; i <= 12; ++i)
        QVERIFY(!p.c->fieldBoxes[Field(i)]->isEnabled());
    QCOMPARE(p.field(Field::Family), QStringLiteral("Asteraceae"));
    QCOMPARE(p.c->fieldBoxes[Field::Family]->toPlainText(), QStringLiteral("Asteraceae"));
    QVERIFY(p.w->isVisible());
    QCOMPARE(p.shown, QStringList());
}

// Text selected in a box, by dragging over it or from the keyboard, copies;
// the drag is no click, so the sheet stays switched on.
void PlantKeyboardTest::selectionCopiesWithoutAScolding()
{
    PlantWindow p(samplePlants());
    QVERIFY(p.open());
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto *habitat = p.c->fieldBoxes[Field::Habitat];
    QTextCursor at(habitat->document());
    const QPoint start = habitat->cursorRect(at).center();
    at.setPosition(5); // after "prati"
    const QPoint end = habitat->cursorRect(at).center();
    QTest::mousePress(habitat->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(habitat->viewport(), (start + end) / 2);
    QTest::mouseMove(habitat->viewport(), end);
    QTest::mouseRelease(habitat->viewport(), Qt::LeftButton, {}, end);
    QCOMPARE(habitat->textCursor().selectedText(), QStringLiteral("prati"));
    QVERIFY(habitat->isEnabled());
    QCOMPARE(QApplication::focusWidget(), habitat);
    key(p.w, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("prati"));
    // The keyboard selects the whole Latin name.
    QVERIFY(tabTo(p.w, "Nome latino"));
    key(p.w, Qt::Key_A, Qt::ControlModifier);
    key(p.w, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("Achillea millefolium"));
    QCOMPARE(p.messageTexts(), QStringList());
    for (int i = 1; i <= 12; ++i)
        QVERIFY(p.c->fieldBoxes[Field(i)]->isEnabled());
    // A plain click is still a click: the sheet is switched off.
    PlantWindow::click(habitat->viewport(), start);
    QVERIFY(!p.c->fieldBoxes[Field::Family]->isEnabled());
}

QTEST_MAIN(PlantKeyboardTest)
#include "tst_plant_keyboard.moc"
