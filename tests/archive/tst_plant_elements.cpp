// The parts of the plant window beyond the sheet: the element legend and
// documents, the photo view, the page button, the hover help and the guards.
#include "PlantWindowHarness.h"

#include "archive/ElementPanels.h"
#include "archive/PageOpener.h"
#include "platform/desktop/Fonts.h"
#include "platform/jet/DataSource.h"
#include "platform/richtext/RichTextView.h"
#include "shell/HotSpot.h"
#include "shell/VideaElementi.h"

#include <QApplication>
#include <QFrame>
#include <QListWidget>

using harness::Plant;
using harness::PlantWindow;
using shell::WindowId;

class PlantElementsTest : public QObject {
    Q_OBJECT
private slots:
    void legendOfTheMainElement_data();
    void legendOfTheMainElement();
    void panelContents();
    void legendOnAnEmptySheet();
    void clickOnOtherFieldBoxes();
    void elementDocuments();
    void photoByDoubleClick();
    void photoByKeyPress();
    void photoByHotSpotAndWindowClick();
    void photoMissingOrUnreadable();
    void pageButton();
    void unrollingLimits_data();
    void unrollingLimits();
    void unrollingBoxStaysWhereItWas();
    void highlightAndReset();
    void keyboardGuards();
};

void PlantElementsTest::legendOfTheMainElement_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("panel");
    for (int i = 0; i < archive::kElementPanelCount; ++i) {
        const archive::ElementType &t = archive::elementType(i);
        QTest::newRow(t.matchText) << QString::fromLatin1(t.matchText) << QString::fromLatin1(t.panel);
    }
    QTest::newRow("small letters") << "terra yin" << "ListTerraYin";
    QTest::newRow("initial capitals") << "Terra Yin" << "ListTerraYin";
    QTest::newRow("ACQUA YANG any case is the text box") << "aCqUa yAnG" << "TextAcquaYang";
    QTest::newRow("blank at the end") << "TERRA YIN " << "";
    QTest::newRow("blank at the start") << " TERRA YIN" << "";
    QTest::newRow("two blanks between") << "TERRA  YIN" << "";
    QTest::newRow("two elements") << "Terra Metallo" << "";
    QTest::newRow("empty") << "" << "";
}

void PlantElementsTest::legendOfTheMainElement()
{
    QFETCH(QString, element);
    QFETCH(QString, panel);
    PlantWindow h({{.ID = "1", .Nomelatino = "Achillea millefolium", .Elementoprincipale = element}});
    auto *w = h.open();
    QVERIFY(w);
    PlantWindow::click(w->txtfields[8]->viewport());
    QCOMPARE(w->ElementoScelto, element);
    QCOMPARE(h.header(), QStringLiteral("Elemento Principale"));
    for (int i = 1; i <= 12; ++i)
        QVERIFY(!w->txtfields[i]->isEnabled());
    for (QWidget *p : w->elementPanels()) {
        QCOMPARE(p->isVisible(), p->objectName() == panel);
        if (p->isVisible())
            QCOMPARE(p->geometry(), QRect(128, 200, 505, 250));
    }
    if (panel.isEmpty())
        QVERIFY(w->DBList1->isVisible());
    else // the panel covers the list: a click there reaches the panel
        QCOMPARE(w->childAt(200, 300)->parentWidget()->objectName(), panel);
    // The window's background hides it and gives the sheet back.
    h.clickSurface();
    for (QWidget *p : w->elementPanels())
        QVERIFY(p->isHidden());
    for (int i = 1; i <= 12; ++i)
        QVERIFY(w->txtfields[i]->isEnabled());
    QVERIFY(w->DBList1->isVisible());
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
}

void PlantElementsTest::panelContents()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    const struct { QListWidget *list; int rows; const char *first; const char *second; } lists[] = {
        {w->ListTerraYin, 19, "TERRA YIN", "Parasimpaticotonico - Iperpancreatico - Ipotiroideo - Ipogonadico "},
        {w->ListTerraYang, 28, "TERRA YANG ", "Insuff. del Parasimpatico - Ipopancreatico - Ipergonadico "},
        {w->ListMetalloYin, 31, "METALLO YIN", "Parasimpaticotonico - Ipotiroideo - Iperparatiroideo - Ipoluteinico "},
        {w->ListMetalloYang, 34, "METALLO YANG", "Insufficienza del Parasimpatico - Normocrino"},
        {w->ListFuocoYin, 31, "FUOCO YIN ", "Insuff. del Simpatico - Ipofisario"},
        {w->ListFuocoYang, 38, "FUOCO YANG ", "Simpaticotonico - Iperipofisario"},
        {w->ListlegnoYin, 35, "LEGNO YIN", ""},
        {w->ListLegnoYang, 30, "LEGNO YANG", ""},
        {w->ListAcquaYin, 25, "ACQUA YIN", "Insufficienza del Simpatico - Ipossurrenalico - Ipogonadico"},
    };
    for (const auto &l : lists) {
        QCOMPARE(l.list->count(), l.rows);
        QCOMPARE(l.list->item(0)->text(), QString::fromLatin1(l.first));
        QCOMPARE(l.list->item(1)->text(), QString::fromLatin1(l.second));
        QVERIFY(!l.list->isSortingEnabled());
        QCOMPARE(l.list->palette().color(QPalette::Base), QColor(Qt::white));
    }
    QVERIFY(w->ListlegnoYin->item(2)->text().startsWith(
        QStringLiteral("Insuff. del Simpatico - Ipoparatiroideo - Ipofolicolinico ")));
    QCOMPARE(w->ListTerraYin->item(18)->text(), QStringLiteral(" "));
    const QString acqua = w->TextAcquaYang->text();
    QCOMPARE(acqua.size(), 1633);
    QVERIFY(acqua.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = acqua.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 44); // 43 lines and the empty rest after the last CR LF
    QCOMPARE(lines[0], QStringLiteral("ACQUA YANG"));
    QCOMPARE(lines[1], QStringLiteral("Simpaticotonico - Ipersurrenalico - "));
    QCOMPARE(lines[2], QStringLiteral("Ipergonadico"));
    QVERIFY(!w->TextAcquaYang->isReadOnly());
    QCOMPARE(w->TextAcquaYang->font().family(), QStringLiteral("Courier New"));
}

void PlantElementsTest::legendOnAnEmptySheet()
{
    PlantWindow h({});
    auto *w = h.open();
    QVERIFY(w);
    QCOMPARE(h.header(), QStringLiteral("Nessuna pianta trovata per la selezione !!"));
    PlantWindow::click(w->txtfields[8]->viewport());
    QCOMPARE(h.header(), QStringLiteral("Elemento Principale"));
    QVERIFY(!w->txtfields[1]->isEnabled());
    for (QWidget *p : w->elementPanels())
        QVERIFY(p->isHidden());
}

void PlantElementsTest::clickOnOtherFieldBoxes()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    PlantWindow::click(w->Lbllabels[13]);
    PlantWindow::click(w->txtfields[13]->viewport());
    for (int i = 1; i <= 12; ++i)
        QVERIFY(!w->txtfields[i]->isEnabled());
    QVERIFY(w->txtfields[13]->isEnabled());
    QCOMPARE(h.header(), QStringLiteral("Piante Trovate: 6"));
    for (QWidget *p : w->elementPanels())
        QVERIFY(p->isHidden());
}

void PlantElementsTest::elementDocuments()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    const QStringList documents{"legno.rtf", "fuoco.rtf", "terra.rtf", "metallo.rtf", "acqua.rtf"};
    for (int i = 0; i < 5; ++i) {
        h.shown.clear();
        shell::Windows::instance().hide(WindowId::VideaElementi);
        QTest::qWait(1);
        w->activateWindow();
        PlantWindow::click(w->Label3[i]);
        QCOMPARE(shell::PercorsoElemento(), h.root() + QStringLiteral("/html/") + documents[i]);
        QCOMPARE(h.shown, QStringList{"VideaElementi"});
    }
    // Legno, then Acqua with the viewer still open: Acqua is the one shown.
    PlantWindow::click(w->Label3[0]);
    PlantWindow::click(w->Label3[4]);
    QCOMPARE(shell::PercorsoElemento(), h.root() + QStringLiteral("/html/acqua.rtf"));
}

void PlantElementsTest::photoByDoubleClick()
{
    PlantWindow h(harness::samplePlants());
    h.writePhoto(QStringLiteral("achillea"), QSize(320, 200));
    auto *w = h.open();
    QVERIFY(w);
    h.doubleClickLine(0);
    QVERIFY(w->Picture1->isVisible());
    QCOMPARE(w->Picture1->geometry(), QRect(0, 0, 320, 200));
    QCOMPARE(w->Textole.toString(), h.root() + QStringLiteral("/jpg/achillea.jpg"));
    QCOMPARE(h.header(), QStringLiteral("Achillea millefolium"));
    QVERIFY(w->Command1->isHidden());
    QVERIFY(w->DBList1->isHidden());
    for (int i = 1; i <= 12; ++i) {
        QVERIFY(w->txtfields[i]->isHidden());
        QVERIFY(w->Lbllabels[i]->isHidden());
    }
    QVERIFY(w->Lbllabels[13]->isVisible() && !w->Lbllabels[13]->isEnabled());
    QVERIFY(w->Label7->isHidden() && w->Label4->isHidden() && w->Label1->isHidden() && w->Label8->isHidden());
    QVERIFY(w->Precedente[0]->isHidden() && w->Precedente[1]->isHidden());
    for (auto *spot : w->Label3)
        QVERIFY(!spot->isEnabled());
    // A click on the photo: back to the list, page button back.
    PlantWindow::click(w->Picture1, QPoint(5, 5));
    QVERIFY(w->Picture1->isHidden());
    QVERIFY(w->Command1->isVisible());
    QVERIFY(w->DBList1->isVisible());
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9})
        QVERIFY(w->txtfields[i]->isVisible() && w->txtfields[i]->isEnabled());
    for (auto *spot : w->Label3)
        QVERIFY(spot->isEnabled());
    QVERIFY(w->Label7->isVisible() && w->Precedente[1]->isVisible());
}

void PlantElementsTest::photoByKeyPress()
{
    PlantWindow h(harness::samplePlants());
    h.writePhoto(QStringLiteral("achillea"), QSize(400, 300));
    auto *w = h.open();
    QVERIFY(w);
    h.clickLine(0);
    QTest::keyClick(w->DBList1, Qt::Key_F);
    QVERIFY(w->Picture1->isVisible());
    QCOMPARE(w->Picture1->size(), QSize(400, 300));
    QVERIFY(w->Command1->isHidden()); // hidden all the same, by the photo layout
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->Picture1));
    QTest::keyClick(w->Picture1, Qt::Key_Space); // any key returns
    QVERIFY(w->Picture1->isHidden());
    QVERIFY(w->Command1->isVisible());
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
    QVERIFY(w->txtfields[1]->isEnabled());
}

void PlantElementsTest::photoByHotSpotAndWindowClick()
{
    PlantWindow h(harness::samplePlants());
    h.writePhoto(QStringLiteral("achillea"), QSize(120, 90));
    auto *w = h.open();
    QVERIFY(w);
    PlantWindow::click(w->Lbllabels[14]);
    QVERIFY(w->Picture1->isVisible());
    QVERIFY(w->Command1->isHidden());
    QVERIFY(w->DBList1->isHidden());
    QCOMPARE(h.header(), QStringLiteral("Achillea millefolium"));
    // The photo hot spot is switched off while the photo is shown.
    QVERIFY(!w->Lbllabels[14]->isEnabled());
    h.clickSurface();
    QVERIFY(w->Picture1->isHidden());
    QVERIFY(w->DBList1->isVisible());
    QVERIFY(w->Command1->isVisible());
    QCOMPARE(h.header(), QStringLiteral("Elenco Piante"));
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9})
        QVERIFY(w->txtfields[i]->isVisible() && w->txtfields[i]->isEnabled());
}

void PlantElementsTest::photoMissingOrUnreadable()
{
    PlantWindow h(harness::samplePlants());
    h.writeFile(QStringLiteral("jpg/malva.jpg"), "this is not a picture");
    auto *w = h.open();
    QVERIFY(w);
    for (int row : {5, 2}) { // Zea mays: no file; Rosmarinus: empty photo name
        h.clickLine(row);
        const QString header = h.header();
        h.doubleClickLine(row);
        QVERIFY(w->Picture1->isHidden());
        QVERIFY(w->Command1->isVisible());
        QCOMPARE(h.header(), header);
        QVERIFY(h.messages.isEmpty());
    }
    h.doubleClickLine(1); // Malva: a file that is no picture
    QVERIFY(w->Picture1->isHidden());
    QVERIFY(w->DBList1->isVisible());
    QCOMPARE(h.messageTexts(), QStringList{"Attenzione la foto di questa pianta non \u00e8 leggibile"});
    QVERIFY(w->txtfields[1]->isEnabled());
}

void PlantElementsTest::pageButton()
{
    PlantWindow h({{.ID = "1", .Nomelatino = "Achillea millefolium"},
                   {.ID = "2", .Nomelatino = "Zea mays"},
                   {.ID = "3", .Nomelatino = "../../segreto"}});
    // A stand-in for the desktop's opener records what it is asked to open.
    const QString bin = h.root() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    const QString log = h.root() + QStringLiteral("/opened.log");
    h.writeFile(QStringLiteral("bin/xdg-open"),
                "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(log) + "'\n");
    QFile::setPermissions(bin + QStringLiteral("/xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    for (const char *page : {"Achillea millefolium", "Pagina non disponibile", "segreto"})
        h.writeFile(QStringLiteral("html/") + QString::fromLatin1(page) + QStringLiteral(".htm"), "<html></html>");

    auto *w = h.open();
    QVERIFY(w);
    QVERIFY2(w->File().isLoaded(), qPrintable(w->File().loadError()));
    const QStringList lines = w->DBList1->lines();
    auto opened = [&](int row) {
        QFile::remove(log);
        h.clickLine(row);
        PlantWindow::click(w->Command1);
        QFile f(log);
        if (!QTest::qWaitFor([&] { return f.exists() && f.size() > 0; }, 5000))
            return QString();
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLocal8Bit(f.readAll()).trimmed();
    };
    QCOMPARE(opened(int(lines.indexOf("Achillea millefolium"))), h.root() + QStringLiteral("/html/Achillea millefolium.htm"));
    QCOMPARE(opened(int(lines.indexOf("Zea mays"))), h.root() + QStringLiteral("/html/Pagina non disponibile.htm"));
    // A name that would lead out of the folder html opens the notice page.
    const int outside = int(lines.indexOf("../../segreto"));
    QCOMPARE(opened(outside), h.root() + QStringLiteral("/html/Pagina non disponibile.htm"));
    QCOMPARE(w->Label2->text(), QStringLiteral("../../segreto"));
    qputenv("PATH", path);
}

void PlantElementsTest::unrollingLimits_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("unrolls");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("common name 24") << 1 << 24 << false << QPoint();
    QTest::newRow("common name 25") << 1 << 25 << true << QPoint(128, 8);
    QTest::newRow("habitat 36") << 4 << 36 << false << QPoint();
    QTest::newRow("habitat 37") << 4 << 37 << true << QPoint(520, 40);
    QTest::newRow("parts used 36") << 6 << 36 << false << QPoint();
    QTest::newRow("parts used 37") << 6 << 37 << true << QPoint(520, 72);
    QTest::newRow("secondary elements 36") << 9 << 36 << false << QPoint();
    QTest::newRow("secondary elements 37") << 9 << 37 << true << QPoint(520, 104);
    QTest::newRow("Latin name is never unrolled") << 2 << 60 << false << QPoint();
    QTest::newRow("family is never unrolled") << 3 << 60 << false << QPoint();
}

void PlantElementsTest::unrollingLimits()
{
    QFETCH(int, field);
    QFETCH(int, length);
    QFETCH(bool, unrolls);
    QFETCH(QPoint, corner);
    const QString text = QString(length - 1, QChar(u'\u00e8')) + QLatin1Char('x');
    Plant p{.ID = "1"};
    switch (field) {
    case 1: p.Nomevolgare = text; break;
    case 2: p.Nomelatino = text; break;
    case 3: p.Famiglia = text; break;
    case 4: p.Habitat = text; break;
    case 6: p.Partiusate = text; break;
    case 9: p.Elementisecondari = text; break;
    }
    PlantWindow h({p});
    auto *w = h.open();
    QVERIFY(w);
    QCOMPARE(w->txtfields[field]->text().size(), length);

    QList<int> heights;
    struct HeightRecorder : QObject {
        QList<int> *log;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Resize)
                log->append(static_cast<QResizeEvent *>(e)->size().height());
            return false;
        }
    } recorder;
    recorder.log = &heights;
    h.moveOverSurface();
    w->RichTextBox1->installEventFilter(&recorder);
    QTest::mouseMove(w->txtfields[field]->viewport(), QPoint(30, 10));
    QCOMPARE(w->RichTextBox1->isVisible(), unrolls);
    if (unrolls) {
        QCOMPARE(w->RichTextBox1->geometry(), QRect(corner, QSize(265, 129)));
        QCOMPARE(w->RichTextBox1->toPlainText(), w->txtfields[field]->text());
        // It unrolls downwards one pixel at a time, from 1 to 129.
        QList<int> unrolled;
        for (int height = 1; height <= 129; ++height)
            unrolled << height;
        QVERIFY(heights.size() >= 129);
        QCOMPARE(heights.mid(heights.size() - 129), unrolled);
        // A click on it hides it; nothing else changes.
        PlantWindow::click(w->RichTextBox1->viewport());
        QVERIFY(w->RichTextBox1->isHidden());
        QVERIFY(w->DBList1->isVisible());
    } else {
        QVERIFY(heights.isEmpty());
    }
}

void PlantElementsTest::unrollingBoxStaysWhereItWas()
{
    PlantWindow h({{.ID = "1", .Nomevolgare = QString(30, QLatin1Char('a')), .Habitat = "bosco"}});
    auto *w = h.open();
    QVERIFY(w);
    QTest::mouseMove(w->txtfields[1]->viewport(), QPoint(20, 10));
    QVERIFY(w->RichTextBox1->isVisible());
    // Straight onto a short field of the four: the box stays, empty.
    QTest::mouseMove(w->txtfields[4]->viewport(), QPoint(20, 10));
    QVERIFY(w->RichTextBox1->isVisible());
    QCOMPARE(w->RichTextBox1->pos(), QPoint(128, 8));
    QCOMPARE(w->RichTextBox1->toPlainText(), QString());
    h.moveOverSurface();
    QVERIFY(w->RichTextBox1->isHidden());
}

void PlantElementsTest::highlightAndReset()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    const QColor purple(0x80, 0, 0x80), darkBlue(0, 0, 0x80);
    QCOMPARE(w->Lbllabels[7]->palette().color(QPalette::WindowText), w->palette().color(QPalette::Highlight));
    QTest::mouseMove(w->Lbllabels[7], QPoint(10, 10));
    QTest::mouseMove(w->Lbllabels[10], QPoint(10, 10));
    for (int i : {7, 10}) {
        QCOMPARE(w->Lbllabels[i]->frameShape(), QFrame::Box);
        QCOMPARE(w->Lbllabels[i]->palette().color(QPalette::WindowText), purple);
    }
    // Captions of plain fields are never highlighted.
    QTest::mouseMove(w->Lbllabels[9], QPoint(10, 10));
    QCOMPARE(w->Lbllabels[9]->frameShape(), QFrame::NoFrame);
    h.moveOverSurface();
    for (int i = 7; i <= 14; ++i) {
        QCOMPARE(w->Lbllabels[i]->frameShape(), QFrame::NoFrame);
        QCOMPARE(w->Lbllabels[i]->palette().color(QPalette::WindowText), darkBlue);
    }
    QVERIFY(w->RichTextBox1->isHidden());
}

void PlantElementsTest::keyboardGuards()
{
    PlantWindow h(harness::samplePlants());
    auto *w = h.open();
    QVERIFY(w);
    // A key that types a character: both guards answer, one after the other.
    QTest::keyClick(w->txtfields[3], Qt::Key_A);
    QCOMPARE(h.messageTexts(), (QStringList{"Fermo con le mani !! ", "Attenzione alle mani !!"}));
    for (const auto &m : h.messages)
        QCOMPARE(m.icon, QMessageBox::NoIcon);
    for (int i = 1; i <= 12; ++i)
        QVERIFY(!w->txtfields[i]->isEnabled());
    QCOMPARE(h.field(3), QStringLiteral("Asteraceae"));
    h.clickSurface();
    QVERIFY(w->txtfields[3]->isEnabled());
    // A key without a character: the key-down guard only.
    h.messages.clear();
    QTest::keyClick(w->txtfields[2], Qt::Key_Left);
    QCOMPARE(h.messageTexts(), QStringList{"Fermo con le mani !! "});
    // Field 13 stays enabled, so it answers every key.
    h.clickSurface();
    PlantWindow::click(w->Lbllabels[13]);
    h.messages.clear();
    QTest::keyClick(w->txtfields[13], Qt::Key_Delete);
    QTest::keyClick(w->txtfields[13], Qt::Key_Delete);
    QCOMPARE(h.messageTexts(), (QStringList{"Fermo con le mani !! ", "Fermo con le mani !! "}));
    QVERIFY(w->txtfields[13]->isEnabled());
    QVERIFY(!w->txtfields[12]->isEnabled());
    QCOMPARE(h.field(13), QStringLiteral("tonifica la Milza"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    desktop::installFontSubstitutes();
    PlantElementsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plant_elements.moc"
