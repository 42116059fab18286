// The plant window as a screen reader and a keyboard user meet it: named
// field boxes, a list that exposes its plants, readable count line and
// element panels, a described photo, the painted buttons pressable and
// reached with Tab after the controls the window's design puts first; keys
// other than Tab keep what they do.
#include "PlantWindowHarness.h"
#include "archive/ElementPanels.h"
#include "shell/kit/HotSpot.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <cmath>

using namespace harness;

namespace {

// Returns null for a null widget, so focusName() can be called when no widget has the focus.
QAccessibleInterface *accessible(QWidget *w)
{
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

// Gives "<nothing>" when nothing has the focus or the focused widget has no accessible interface,
// so a Tab sequence still yields one entry per key press and can be compared as a list.
QString focusName()
{
    QAccessibleInterface *iface = accessible(QApplication::focusWidget());
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<nothing>");
}

// Collects the accessible names of the direct children in child order; for a list these are its
// rows, top to bottom.
QStringList childNames(QAccessibleInterface *iface)
{
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

// The captions of the eight sheet boxes, in the order Tab visits them from the list;
// fieldBoxCarriesItsCaption_data pairs them with Field indexes 1 to 6, 8 and 9.
const QStringList kSheetFields{"Nome volgare", "Nome latino", "Famiglia", "Habitat", "Sapore",
                               "Parti usate", "El. principale", "El. secondari"};
// The painted buttons in the order Tab reaches them after the sheet boxes; Successivo comes last,
// so one Shift+Tab from the list lands on it.
const QStringList kButtons{"Principi attivi", "Indicazioni", "Posologia", QString::fromUtf8("Proprietà"), "TCM",
                           "Mostra Foto", "Pagina della pianta", "Associazione", "Uscita", "Ricerca",
                           "Sviluppo", "Precedente", "Legno", "Fuoco", "Terra", "Metallo", "Acqua",
                           "Successivo"};

} // namespace

class PlantAccessTest : public QObject {
    Q_OBJECT

    static void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        // Sends the key through the window handle so it reaches the focus widget as the window
        // system would deliver it; processEvents lets focus moves and shown panels settle before
        // the caller checks them.
        QTest::keyClick(w->windowHandle(), k, modifiers);
        QCoreApplication::processEvents();
    }

    // Tab (or Shift+Tab) n times, the names of what gets the focus.
    static QStringList tabs(QWidget *w, int n, bool back = false)
    {
        QStringList names;
        for (int i = 0; i < n; ++i) {
            // Shift+Tab arrives as Key_Backtab carrying the Shift modifier, so both are sent
            // together.
            key(w, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            names << focusName();
        }
        return names;
    }

private slots:
    void fieldBoxCarriesItsCaption_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        // Index 7 (Principi attivi) and index 13 (TCM) are left out here; their captions are
        // painted buttons, so they get their own rows below and skip the label checks.
        const int indexes[] = {1, 2, 3, 4, 5, 6, 8, 9};
        for (int i = 0; i < 8; ++i)
            QTest::newRow(qPrintable(kSheetFields[i])) << indexes[i] << kSheetFields[i];
        QTest::newRow("Principi attivi") << 7 << "Principi attivi";
        QTest::newRow("TCM") << 13 << "TCM";
    }
    void fieldBoxCarriesItsCaption()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        // Each data row builds a fresh window on a fresh temporary directory, so no row sees
        // another's state.
        PlantWindow p(samplePlants());
        QVERIFY(p.open());
        QAccessibleInterface *box = accessible(p.c->fieldBoxes[Field(index)]);
        QVERIFY(box);
        QCOMPARE(box->text(QAccessible::Name), caption);
        QVERIFY(box->state().readOnly);
        QVERIFY(box->textInterface());
        // Index 2 is the Latin name box, which shows the first line of the sorted list on open:
        // Achillea millefolium.
        if (index == 2)
            QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()),
                     QStringLiteral("Achillea millefolium"));
        // A caption that reacts to nothing is that box's label, not a button.
        if (index != 7 && index != 13) {
            QAccessibleInterface *label = accessible(p.c->fieldCaptions[Field(index)]);
            QCOMPARE(label->role(), QAccessible::StaticText);
            QCOMPARE(label->text(QAccessible::Name), caption);
            QVERIFY(!label->state().focusable);
            // Passes when the caption has no action interface at all, or has one that offers no
            // press action.
            QVERIFY(!label->actionInterface()
                    || !label->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            bool labels = false;
            // The caption counts as the label only if one of its Labelled relations points at this
            // very box.
            for (const auto &[other, relation] : label->relations(QAccessible::Labelled))
                labels = labels || other->object() == p.c->fieldBoxes[Field(index)];
            QVERIFY(labels);
        }
    }

    void paintedButtonIsANamedPushButton_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // Only the search button carries a description; the trailing space is part of the expected
        // text.
        QTest::newRow("search") << "Label4" << "Ricerca" << "clicca qui per ricercare una pianta ";
        QTest::newRow("exit") << "Label7" << "Uscita" << "";
        QTest::newRow("long text") << "Lbllabels(11)" << "Indicazioni" << "";
        QTest::newRow("photo") << "Lbllabels(14)" << "Mostra Foto" << "";
        QTest::newRow("previous") << "Precedente(0)" << "Precedente" << "";
        QTest::newRow("element") << "Label3(4)" << "Acqua" << "";
        QTest::newRow("page") << "Command1" << "Pagina della pianta" << "";
    }
    void paintedButtonIsANamedPushButton()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        PlantWindow p(samplePlants());
        QVERIFY(p.open());
        // Controls are looked up by object name, and these names are used exactly as they stand.
        QAccessibleInterface *iface = accessible(p.w->findChild<QWidget *>(control));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        QVERIFY(iface->state().focusable);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    void pressActsAsTheClick()
    {
        PlantWindow p(samplePlants());
        QVERIFY(p.open());
        QCOMPARE(p.field(Field::LatinName), QStringLiteral("Achillea millefolium"));
        // Successivo: the next plant, as its click shows it.
        accessible(p.c->nextButton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(p.field(Field::LatinName), QStringLiteral("Malva sylvestris"));
        // Indicazioni: its long text in the central panel.
        accessible(p.c->fieldCaptions[Field::Indications])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(p.c->fieldBoxes[Field::Indications]->isVisible());
        QVERIFY(!p.c->plantList->isVisible());
        // The page button: its click, which hands the page to the control.
        QSignalSpy pageClicks(p.c->pageButton, &shell::PictureBox::clicked);
        accessible(p.c->pageButton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(pageClicks.size(), 1);
    }

    void listExposesItsPlants()
    {
        PlantWindow p(samplePlants());
        QVERIFY(p.open());
        QAccessibleInterface *list = accessible(p.c->plantList);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Elenco Piante"));
        QCOMPARE(list->text(QAccessible::Description), QStringLiteral("doppio click per visualizzare la foto"));
        // The rows are sorted by Latin name; plants 5 and 6 share "Thymus vulgaris", and both rows
        // must stay.
        QCOMPARE(childNames(list), (QStringList{"Achillea millefolium", "Malva sylvestris", "Rosmarinus officinalis",
                                                "Thymus vulgaris", "Thymus vulgaris", "Zea mays"}));
        QCOMPARE(list->child(0)->role(), QAccessible::ListItem);
    }

    void countLineAndElementPanelAreText()
    {
        PlantWindow p(samplePlants());
        QVERIFY(p.open());
        QAccessibleInterface *header = accessible(p.c->panelHeader);
        QCOMPARE(header->role(), QAccessible::StaticText);
        // The count is 6 because all six sample plants are listed when the window opens.
        QCOMPARE(header->text(QAccessible::Name), QStringLiteral("Piante Trovate: 6"));
        // Achillea's main element is Terra Yin: a click on the box shows its panel.
        PlantWindow::click(p.c->fieldBoxes[Field::MainElement]->viewport());
        QVERIFY(p.c->earthYinList->isVisible());
        QAccessibleInterface *panel = accessible(p.c->earthYinList);
        QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Terra Yin"));
        QCOMPARE(childNames(panel), archive::panelRows(QStringLiteral("ListTerraYin")));
        // This guards against both sides being empty, which would let the comparison above pass
        // with no rows.
        QVERIFY(panel->childCount() > 0);
        // The water-yang text panel is checked for a name and text without being shown first.
        QAccessibleInterface *text = accessible(p.c->waterYangText);
        QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Acqua Yang"));
        QVERIFY(text->textInterface()->characterCount() > 0);
    }

    void photoIsAnImageDescribedByThePlant()
    {
        PlantWindow p(samplePlants());
        // The photo is written before opening, as jpg/achillea.jpg, matching Achillea's path
        // field.
        p.writePhoto(QStringLiteral("achillea"), QSize(120, 90));
        QVERIFY(p.open());
        QCOMPARE(QApplication::focusWidget(), p.c->plantList);
        key(p.w, Qt::Key_F); // any typed key in the list shows the photo
        QVERIFY(p.c->photo->isVisible());
        QAccessibleInterface *photo = accessible(p.c->photo);
        QCOMPARE(photo->role(), QAccessible::Graphic);
        QCOMPARE(photo->text(QAccessible::Name), QStringLiteral("Foto della pianta"));
        QCOMPARE(photo->text(QAccessible::Description), QStringLiteral("Achillea millefolium"));
        QVERIFY(photo->imageInterface());
        QCOMPARE(photo->imageInterface()->imageDescription(), QStringLiteral("Achillea millefolium"));
        // Tab moves on to the photo; a key there returns to the list.
        key(p.w, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.c->photo);
        QVERIFY(p.c->photo->isVisible());
        key(p.w, Qt::Key_Return);
        QVERIFY(!p.c->photo->isVisible());
    }

    // From the list, Tab visits the sheet's boxes in index order, then the
    // painted buttons as the eye reads the picture, and comes back round;
    // nothing is opened, no guard speaks, nothing is switched off.
    void tabGoesRoundTheWindow()
    {
        PlantWindow p(samplePlants());
        QVERIFY(p.open());
        QCOMPARE(QApplication::focusWidget(), p.c->plantList);
        // 8 boxes plus 18 buttons plus the list again makes 27 presses, a full round back to the
        // start.
        const QStringList expected = kSheetFields + kButtons + QStringList{"Elenco Piante"};
        QCOMPARE(tabs(p.w, int(expected.size())), expected);
        // Starting again from the list, 27 Shift+Tabs visit the same stops in reverse; reversing
        // the names must give the list followed by the forward order.
        QStringList backward = tabs(p.w, int(expected.size()), true);
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward, QStringList{"Elenco Piante"} + kSheetFields + kButtons);
        QCOMPARE(p.messageTexts(), QStringList());
        QVERIFY(!p.c->photo->isVisible());
        QCOMPARE(p.field(Field::LatinName), QStringLiteral("Achillea millefolium"));
        // The sheet boxes stay enabled, which shows that no guard fired during the round.
        for (int i = 1; i <= 12; ++i)
            QVERIFY(p.c->fieldBoxes[Field(i)]->isEnabled());
    }

    void otherKeysKeepTheirMeaning()
    {
        PlantWindow p(samplePlants());
        QVERIFY(p.open());
        // Return in a sheet field is a key like any other there: the guard.
        p.c->fieldBoxes[Field::Family]->setFocus(Qt::TabFocusReason);
        // Return in a sheet box acts like any typed key there: a message appears and the
        // common-name box is switched off.
        key(p.w, Qt::Key_Return);
        QVERIFY(!p.messageTexts().isEmpty());
        QVERIFY(!p.c->fieldBoxes[Field::CommonName]->isEnabled());
        // Escape in the list is a typed key there: the photo view.
        p.clickSurface();
        QCOMPARE(QApplication::focusWidget(), p.c->plantList);
        p.writePhoto(QStringLiteral("achillea"), QSize(60, 40));
        // Escape in the list acts as a typed key: it shows the photo and leaves the window open,
        // unlike Escape on a painted button.
        key(p.w, Qt::Key_Escape);
        QVERIFY(p.c->photo->isVisible());
        QVERIFY(p.w->isVisible());
    }

    void searchStateSkipsTheSwitchedOffButtons()
    {
        PlantWindow p(samplePlants());
        QVERIFY(p.open());
        QStringList visited;
        // Tabs until the focus reaches Ricerca; the cap of 40 stops the loop if it never gets
        // there.
        while (focusName() != "Ricerca" && visited.size() < 40)
            visited << tabs(p.w, 1);
        // The outline over the painted button, grabbed for a look.
        const QImage grab = p.w->grab().toImage();
        // The screenshot is only saved for a person to look at; the test compares just one pixel
        // of it.
        const QString dir = QStringLiteral(VIRENTA_BINARY_DIR) + "/screenshots/access";
        QDir().mkpath(dir);
        grab.save(dir + "/frm_foglioprincipale-ricerca.png");
        // The grab is in device pixels, so widget coordinates are scaled and rounded; for example,
        // x 100, y 50, height 20 at a ratio of 2 gives the point (200, 120), the button's left
        // edge at mid-height.
        const qreal dpr = p.w->devicePixelRatioF();
        const QPoint edge(int(std::lround(p.c->searchPanelButton->x() * dpr)),
                          int(std::lround((p.c->searchPanelButton->y() + p.c->searchPanelButton->height() / 2) * dpr)));
        // The pixel on the button's left edge must have the focus outline's expected colour.
        QCOMPARE(grab.pixel(edge), qRgb(255, 214, 0));
        // Space presses the focused Ricerca button, which opens the search panel.
        key(p.w, Qt::Key_Space);
        QVERIFY(p.c->searchPanel->isVisible());
        // While the search panel is open, Precedente and an element button must report disabled,
        // and pressing them must change nothing; the two checks that follow confirm this.
        for (QWidget *off : {static_cast<QWidget *>(p.c->previousButton), static_cast<QWidget *>(p.c->elementButtons[2])}) {
            QAccessibleInterface *iface = accessible(off);
            QVERIFY(iface->state().disabled);
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(p.field(Field::LatinName), QStringLiteral("Achillea millefolium"));
        QVERIFY(!p.c->earthYinList->isVisible());
        // Forty presses is more than one full round, so every reachable stop is listed.
        const QStringList round = tabs(p.w, 40);
        for (const char *off : {"Precedente", "Successivo", "Legno", "Fuoco", "Terra", "Metallo", "Acqua"})
            QVERIFY2(!round.contains(QLatin1String(off)), off);
        // The first search word box joins the Tab round, and Uscita stays reachable.
        QVERIFY(round.contains("Parola 1"));
        QVERIFY(round.contains("Uscita"));
    }

    void escapeLeavesLikeUscita()
    {
        PlantWindow p(samplePlants());
        QVERIFY(p.open());
        // One Shift+Tab from the list lands on Successivo, the last entry of kButtons.
        tabs(p.w, 1, true); // Successivo, a painted button
        QVERIFY(qobject_cast<shell::HotSpot *>(QApplication::focusWidget()));
        key(p.w, Qt::Key_Escape);
        QVERIFY(!p.w->isVisible());
        QCOMPARE(p.shown, QStringList{"Frm_Main"});
    }
};

QTEST_MAIN(PlantAccessTest)
#include "tst_plant_access.moc"
