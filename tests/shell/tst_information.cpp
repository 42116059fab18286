// The information chain, the membership links, the bibliography with its
// cover, and the element viewer.
#include "ShellFixture.h"
#include "platform/desktop/Settings.h"
#include "shell/HotSpot.h"
#include "shell/InformationWindows.h"
#include "shell/VideaElementi.h"
#include "shell/Widgets.h"

#include <QApplication>

using namespace shell;
using namespace shelltest;

class InformationTest : public QObject {
    Q_OBJECT
    ShellFixture f;

    QString writeDocument(const QString &name, const QByteArray &rtf)
    {
        const QString path = f.content.path() + "/html/" + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(rtf);
        return path;
    }
    static QString viewText(const char *window)
    {
        auto *view = Windows::instance().get(QLatin1String(window))->findChild<QTextEdit *>("RichTextBox1");
        return view ? view->toPlainText() : QString();
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void chainFromEachEntry_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("steps");
        const QStringList all{"FrmPresentazione", "FrmCurriculum", "FrmAttivita", "FrmIscrizione", "Form2"};
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(all[i])) << i << all.mid(i);
    }
    void chainFromEachEntry()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, steps);
        Windows::instance().show("Frm_Main");
        clickControl("Frm_Main", "Label1(4)");
        clickControl("Form2", QStringLiteral("Label(%1)").arg(entry));
        settle();
        for (int i = 0; i + 1 < steps.size(); ++i) {
            // Only one window of the chain exists at a time.
            QCOMPARE(existing(), names({"Frm_Main", steps[i]}));
            QCOMPARE(visible(), names({"Frm_Main", steps[i]}));
            clickAt(Windows::instance().get(steps[i]), QPoint(20, 580)); // the bare surface
            settle();
        }
        QCOMPARE(existing(), QStringLiteral("Form2 Frm_Main"));
        QCOMPARE(visible(), QStringLiteral("Form2 Frm_Main"));
    }

    void storedDocumentsAreShown_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("heading");
        QTest::newRow("presentation") << "FrmPresentazione" << "Sede Legale";
        QTest::newRow("curriculum") << "FrmCurriculum" << "CURRICULUM";
        QTest::newRow("activities") << "FrmAttivita" << "CORSO BIENNALE";
        QTest::newRow("membership") << "FrmIscrizione" << "";
        QTest::newRow("bibliography") << "Frm_Bibbliografia" << "Bibliografia";
    }
    void storedDocumentsAreShown()
    {
        QFETCH(QString, window);
        QFETCH(QString, heading);
        Windows::instance().show(window);
        const QString text = viewText(qPrintable(window));
        QVERIFY(!text.trimmed().isEmpty());
        QVERIFY2(!text.contains("non disponibile"), qPrintable(text.left(200)));
        if (!heading.isEmpty())
            QVERIFY2(text.contains(heading, Qt::CaseInsensitive), qPrintable(text.left(200)));
    }

    void clickInsideTheDocumentDoesNotAdvance()
    {
        Windows::instance().show("FrmCurriculum");
        auto *view = Windows::instance().get("FrmCurriculum")->findChild<QTextEdit *>("RichTextBox1");
        clickAt(Windows::instance().get("FrmCurriculum"), view->geometry().center());
        settle();
        QCOMPARE(existing(), QStringLiteral("FrmCurriculum"));
    }

    void membershipLinks()
    {
        const desktop::Settings s = desktop::Settings::load();
        Windows::instance().show("FrmIscrizione");
        auto *w = Windows::instance().as<FrmIscrizione>("FrmIscrizione");
        QCOMPARE(w->Label1->text(), "Sito Internet: " + s.webAddress);
        QCOMPARE(w->Label2->text(), "e-mail:  " + s.emailShown);
        QCOMPARE(w->Label2->toolTip(), "Invia una e-mail all'" + s.associationShortName + " per informazioni ");
        clickControl("FrmIscrizione", "Label1");
        clickControl("FrmIscrizione", "Label2");
        QCOMPARE(f.links, (QStringList{s.webAddress,
                                       "mailto:" + s.emailWrittenTo + "?SUBJECT=Richiesta Informazioni"}));
        QCOMPARE(existing(), QStringLiteral("FrmIscrizione")); // the window stays as it was
    }

    void bibliographyCoverToggle()
    {
        Windows::instance().show("Frm_Main");
        clickControl("Frm_Main", "Label1(2)");
        auto *b = Windows::instance().as<Frm_Bibbliografia>("Frm_Bibbliografia");
        QVERIFY(!b->Picture2->isVisible());
        clickControl("Frm_Bibbliografia", "Label4");
        QVERIFY(b->Picture2->isVisible());
        QCOMPARE(b->Picture2->geometry(), QRect(0, 0, 800, 600));
        // The cover lies over the exit button: a click there hides the cover.
        clickAt(b, b->Label1->geometry().center());
        settle();
        QVERIFY(Windows::instance().exists("Frm_Bibbliografia"));
        QVERIFY(!b->Picture2->isVisible());
        QCOMPARE(b->Picture2->geometry(), QRect(0, 0, 800, 600));
        clickControl("Frm_Bibbliografia", "Label4");
        clickControl("Frm_Bibbliografia", "Label4"); // lands on the cover, which hides it
        QVERIFY(!b->Picture2->isVisible());
        // Leaving and coming back starts with the cover hidden at its design place.
        clickControl("Frm_Bibbliografia", "Label1");
        settle();
        QCOMPARE(existing(), QStringLiteral("Frm_Main"));
        clickControl("Frm_Main", "Label1(2)");
        b = Windows::instance().as<Frm_Bibbliografia>("Frm_Bibbliografia");
        QVERIFY(!b->Picture2->isVisible());
        QCOMPARE(b->Picture2->geometry(), QRect(152, 104, 441, 321));
    }

    void bibliographyHotSpots()
    {
        Windows::instance().show("Frm_Main");
        clickControl("Frm_Main", "Label1(2)");
        clickControl("Frm_Bibbliografia", "Label2");
        QCOMPARE(visible(), QStringLiteral("FormSviluppo Frm_Bibbliografia Frm_Main"));
        clickControl("Frm_Bibbliografia", "Label3");
        QCOMPARE(visible(), QStringLiteral("Form2 FormSviluppo Frm_Bibbliografia Frm_Main"));
        QTRY_COMPARE(QApplication::activeWindow(), Windows::instance().get("Form2"));
    }

    void viewerLoadsTheChosenDocumentOnEveryActivation()
    {
        const QString legno = writeDocument("legno.rtf", "{\\rtf1\\ansi Testo del Legno}");
        const QString metallo = writeDocument("metallo.rtf", "{\\rtf1\\ansi Testo del Metallo}");
        const QString acqua = writeDocument("acqua.rtf", "{\\rtf1\\ansi Testo dell'Acqua}");
        Windows::instance().show("frm_foglioprincipale");

        PercorsoElemento() = legno;
        Windows::instance().show("VideaElementi");
        auto *v = Windows::instance().as<VideaElementi>("VideaElementi");
        QTRY_COMPARE(QApplication::activeWindow(), v);
        QVERIFY2(viewText("VideaElementi").contains("Legno"), qPrintable(viewText("VideaElementi")));
        QTRY_COMPARE(v->loads(), 2); // at load and at the first activation

        // Exit hides it; the next element shows the same window again.
        clickControl("VideaElementi", "Label1");
        QVERIFY(!v->isVisible());
        QVERIFY(viewText("VideaElementi").contains("Legno"));
        PercorsoElemento() = metallo;
        Windows::instance().show("VideaElementi");
        QCOMPARE(Windows::instance().get("VideaElementi"), v);
        QTRY_VERIFY(viewText("VideaElementi").contains("Metallo"));

        // Shown but behind the sheet: the next element brings it forward.
        Windows::instance().show("frm_foglioprincipale");
        QTRY_COMPARE(QApplication::activeWindow(), Windows::instance().get("frm_foglioprincipale"));
        PercorsoElemento() = acqua;
        Windows::instance().show("VideaElementi");
        QTRY_COMPARE(QApplication::activeWindow(), v);
        QTRY_VERIFY(viewText("VideaElementi").contains("Acqua"));
    }

    void viewerLogoOpensTheCreditsAndKeepsTheDocument()
    {
        PercorsoElemento() = writeDocument("fuoco.rtf", "{\\rtf1\\ansi Testo del Fuoco}");
        Windows::instance().show("VideaElementi");
        clickControl("VideaElementi", "Label2");
        QCOMPARE(visible(), QStringLiteral("FormSviluppo VideaElementi"));
        QVERIFY(viewText("VideaElementi").contains("Fuoco"));
    }

    void viewerExplainsAMissingDocument()
    {
        PercorsoElemento() = f.content.path() + "/html/terra.rtf";
        Windows::instance().show("VideaElementi");
        const QString text = viewText("VideaElementi");
        QVERIFY(!text.trimmed().isEmpty());
        QVERIFY2(text.contains("terra.rtf") || text.contains("document", Qt::CaseInsensitive), qPrintable(text));
        QVERIFY(Windows::instance().get("VideaElementi")->isVisible());
        QCOMPARE(f.ends, 0);
    }
};

QTEST_MAIN(InformationTest)
#include "tst_information.moc"
