// The information chain, the membership links, the bibliography with its
// cover, and the element viewer.
#include "ShellFixture.h"
#include "platform/config/Settings.h"
#include "shell/kit/HotSpot.h"
#include "shell/windows/InformationWindows.h"
#include "shell/windows/ElementViewer.h"
#include "shell/kit/Widgets.h"

#include <QApplication>
#include <QTextEdit>

using namespace shell;
using namespace shelltest;

class InformationTest : public QObject {
    Q_OBJECT
    ShellFixture f;

    // Writes the given RTF bytes into the "html" folder of the fixture's content directory and
    // returns the full path. It returns an empty string when the file cannot be opened. An
    // existing file is overwritten, which the viewer test uses to change a document between two
    // reads.
    QString writeDocument(const QString &name, const QByteArray &rtf)
    {
        const QString path = f.content.path() + "/html/" + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(rtf);
        return path;
    }
    // Returns the plain text of the window's "RichTextBox1" view, or an empty string when the
    // window has no such child. get(id) is dereferenced directly, so the window must already
    // exist.
    static QString viewText(WindowId id)
    {
        auto *view = Windows::instance().get(id)->findChild<QTextEdit *>("RichTextBox1");
        return view ? view->toPlainText() : QString();
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Builds one row per association menu entry, named after the entry's window, listing the
    // windows the chain passes through from that entry. Example: entry 2 gives ActivitiesWindow,
    // MembershipWindow, AssociationMenu. The loop stops at four because the fifth element is the
    // menu itself, which ends every chain.
    void chainFromEachEntry_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QList<WindowId>>("steps");
        const QList<WindowId> all{WindowId::PresentationWindow, WindowId::CurriculumWindow, WindowId::ActivitiesWindow,
                                  WindowId::MembershipWindow, WindowId::AssociationMenu};
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(windowName(all[i]))) << i << all.mid(i);
    }
    // Reaches the entry the way a user does: Label1(4) of the main menu, then Label(entry) of the
    // association menu. Each surface click must replace the current window by the next one, while
    // the main menu stays beside it.
    void chainFromEachEntry()
    {
        QFETCH(int, entry);
        QFETCH(QList<WindowId>, steps);
        Windows::instance().show(WindowId::MainMenu);
        clickControl(WindowId::MainMenu, "Label1(4)");
        clickControl(WindowId::AssociationMenu, QStringLiteral("Label(%1)").arg(entry));
        settle();
        // Stops one short of the end, because the last step, the association menu, is checked
        // after the loop and not clicked.
        for (int i = 0; i + 1 < steps.size(); ++i) {
            // Only one window of the chain exists at a time.
            QCOMPARE(existing(), names({WindowId::MainMenu, steps[i]}));
            QCOMPARE(visible(), names({WindowId::MainMenu, steps[i]}));
            clickAt(Windows::instance().get(steps[i]), QPoint(20, 580)); // the bare surface
            settle();
        }
        // After the membership window the chain comes back to the association menu ("Form2"), with
        // the main menu still open and visible.
        QCOMPARE(existing(), QStringLiteral("Form2 Frm_Main"));
        QCOMPARE(visible(), QStringLiteral("Form2 Frm_Main"));
    }

    void storedDocumentsAreShown_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QString>("heading");
        QTest::newRow("presentation") << WindowId::PresentationWindow << "Sede Legale";
        QTest::newRow("curriculum") << WindowId::CurriculumWindow << "CURRICULUM";
        QTest::newRow("activities") << WindowId::ActivitiesWindow << "CORSO BIENNALE";
        // The membership document has no heading to look for, so its row checks only that text is
        // present and that no notice replaces it.
        QTest::newRow("membership") << WindowId::MembershipWindow << "";
        QTest::newRow("bibliography") << WindowId::BibliographyWindow << "Bibliografia";
    }
    void storedDocumentsAreShown()
    {
        QFETCH(WindowId, window);
        QFETCH(QString, heading);
        Windows::instance().show(window);
        const QString text = viewText(window);
        QVERIFY(!text.trimmed().isEmpty());
        // "non disponibile" is the text that appears when a stored document is not shown. The
        // first 200 characters are printed on failure.
        QVERIFY2(!text.contains("non disponibile"), qPrintable(text.left(200)));
        if (!heading.isEmpty())
            QVERIFY2(text.contains(heading, Qt::CaseInsensitive), qPrintable(text.left(200)));
    }

    void doubleClickAdvancesOneWindow()
    {
        // The first click of a double click shows the next window where the
        // pointer is; the second lands on that window, as a double click.
        Windows::instance().show(WindowId::PresentationWindow);
        QWidget *first = Windows::instance().get(WindowId::PresentationWindow);
        // Keeping the point in global coordinates lets both windows receive the events at the same
        // screen place. send maps the point into each window's local coordinates.
        const QPoint global = first->mapToGlobal(QPoint(20, 580)); // the bare surface
        // Timestamps start 1000 ms after QTest's last mouse event and grow by 50 ms per event. The
        // two presses are then close enough to form a double click but far from any earlier test's
        // clicks.
        int time = QTest::lastMouseTimestamp + 1000;
        auto send = [&](QWidget *w, QEvent::Type type) {
            const QPoint local = w->mapFromGlobal(global);
            const bool press = type == QEvent::MouseButtonPress;
            // Events go straight to the window handle, so each can target a different window with
            // a chosen timestamp. The button state is LeftButton on press and NoButton on release.
            qt_handleMouseEvent(w->windowHandle(), local, global, press ? Qt::LeftButton : Qt::NoButton,
                                Qt::LeftButton, type, {}, time += 50);
            QCoreApplication::processEvents();
        };
        send(first, QEvent::MouseButtonPress);
        send(first, QEvent::MouseButtonRelease);
        settle();
        QWidget *next = Windows::instance().get(WindowId::CurriculumWindow);
        QVERIFY(next && next->isVisible());
        QVERIFY(next->geometry().contains(global)); // still under the pointer
        send(next, QEvent::MouseButtonPress);
        send(next, QEvent::MouseButtonRelease);
        settle();
        // Moving QTest's own timestamp past the ones used here keeps the next QTest click from
        // pairing with this one as a double click.
        QTest::lastMouseTimestamp = time + 1000;
        // Only the curriculum window is left: the second click, read as a double click, did not
        // move on to the activities window. The main menu was never shown in this test.
        QCOMPARE(existing(), QStringLiteral("FrmCurriculum"));
    }

    void clickInsideTheDocumentDoesNotAdvance()
    {
        Windows::instance().show(WindowId::CurriculumWindow);
        auto *view = Windows::instance().get(WindowId::CurriculumWindow)->findChild<QTextEdit *>("RichTextBox1");
        // The centre of the document view receives the click itself, so the window's surface never
        // sees it.
        clickAt(Windows::instance().get(WindowId::CurriculumWindow), view->geometry().center());
        settle();
        QCOMPARE(existing(), QStringLiteral("FrmCurriculum"));
    }

    void membershipLinks()
    {
        // Expected texts come from the loaded Settings, so the test follows whatever the
        // configuration holds. The double blank after "e-mail:" and the trailing blank in the
        // tooltip are part of the expected text.
        const config::Settings s = config::Settings::load();
        Windows::instance().show(WindowId::MembershipWindow);
        auto *w = Windows::instance().as<MembershipWindow>();
        QCOMPARE(w->webLink->text(), "Sito Internet: " + s.webAddress);
        QCOMPARE(w->mailLink->text(), "e-mail:  " + s.emailShown);
        QCOMPARE(w->mailLink->toolTip(), "Invia una e-mail all'" + s.associationShortName + " per informazioni ");
        clickControl(WindowId::MembershipWindow, "Label1");
        clickControl(WindowId::MembershipWindow, "Label2");
        // Each link hands its target to the fixture's services, in click order. The mail target is
        // built from emailWrittenTo, not from the emailShown address on the label.
        QCOMPARE(f.services.openedTexts(), (QStringList{s.webAddress,
                                                        "mailto:" + s.emailWrittenTo + "?SUBJECT=Richiesta Informazioni"}));
        QCOMPARE(existing(), QStringLiteral("FrmIscrizione")); // the window stays as it was
    }

    // Label1(2) of the main menu opens the bibliography. Label4 shows its cover enlarged to the
    // whole 800x600 window.
    void bibliographyCoverToggle()
    {
        Windows::instance().show(WindowId::MainMenu);
        clickControl(WindowId::MainMenu, "Label1(2)");
        auto *b = Windows::instance().as<BibliographyWindow>();
        QVERIFY(!b->cover->isVisible());
        clickControl(WindowId::BibliographyWindow, "Label4");
        QVERIFY(b->cover->isVisible());
        QCOMPARE(b->cover->geometry(), QRect(0, 0, 800, 600));
        // The cover lies over the exit button: a click there hides the cover.
        clickAt(b, b->exitButton->geometry().center());
        settle();
        // The exit under the cover was not reached, so the bibliography still exists.
        QVERIFY(Windows::instance().exists(WindowId::BibliographyWindow));
        QVERIFY(!b->cover->isVisible());
        // Hiding the cover leaves it at full size; only a rebuilt window puts it back.
        QCOMPARE(b->cover->geometry(), QRect(0, 0, 800, 600));
        clickControl(WindowId::BibliographyWindow, "Label4");
        clickControl(WindowId::BibliographyWindow, "Label4"); // lands on the cover, which hides it
        QVERIFY(!b->cover->isVisible());
        // Leaving and coming back starts with the cover hidden at its design place.
        clickControl(WindowId::BibliographyWindow, "Label1");
        settle();
        QCOMPARE(existing(), QStringLiteral("Frm_Main"));
        clickControl(WindowId::MainMenu, "Label1(2)");
        b = Windows::instance().as<BibliographyWindow>();
        QVERIFY(!b->cover->isVisible());
        // The window was closed and built again, so the cover is back at 152,104, 441 by 321,
        // before any Label4 enlargement.
        QCOMPARE(b->cover->geometry(), QRect(152, 104, 441, 321));
    }

    // Label2 opens the credits above the bibliography. Label3 then opens the association menu on
    // top, and that menu becomes the active window while the others stay visible.
    void bibliographyHotSpots()
    {
        Windows::instance().show(WindowId::MainMenu);
        clickControl(WindowId::MainMenu, "Label1(2)");
        clickControl(WindowId::BibliographyWindow, "Label2");
        QCOMPARE(visible(), QStringLiteral("FormSviluppo Frm_Bibbliografia Frm_Main"));
        clickControl(WindowId::BibliographyWindow, "Label3");
        QCOMPARE(visible(), QStringLiteral("Form2 FormSviluppo Frm_Bibbliografia Frm_Main"));
        QTRY_COMPARE(QApplication::activeWindow(), Windows::instance().get(WindowId::AssociationMenu));
    }

    void viewerLoadsTheChosenDocumentOnEveryActivation()
    {
        // Three small documents are written so each step can tell by its word which one the viewer
        // shows.
        const QString legno = writeDocument("legno.rtf", "{\\rtf1\\ansi Testo del Legno}");
        const QString metallo = writeDocument("metallo.rtf", "{\\rtf1\\ansi Testo del Metallo}");
        const QString acqua = writeDocument("acqua.rtf", "{\\rtf1\\ansi Testo dell'Acqua}");
        Windows::instance().show(WindowId::PlantWindow);

        // shownElementDocument() holds the path the viewer reads. It is set before each show
        // because the viewer reads it when built and again when activated.
        shownElementDocument() = legno;
        Windows::instance().show(WindowId::ElementViewer);
        auto *v = Windows::instance().as<ElementViewer>();
        // Loaded with the window, before its first activation; the
        // activation reads the document again.
        QVERIFY2(viewText(WindowId::ElementViewer).contains("Legno"), qPrintable(viewText(WindowId::ElementViewer)));
        // Just after show the viewer is not yet active, so the rewrite below falls between the
        // load and the activation. "riletto" can only come from the activation's read.
        QVERIFY(QApplication::activeWindow() != v);
        writeDocument("legno.rtf", "{\\rtf1\\ansi Testo del Legno, riletto}");
        QTRY_COMPARE(QApplication::activeWindow(), v);
        QTRY_VERIFY(viewText(WindowId::ElementViewer).contains("riletto"));

        // Exit hides it; the next element shows the same window again.
        clickControl(WindowId::ElementViewer, "Label1");
        // Exit only hides the viewer, so the last document's text stays in it.
        QVERIFY(!v->isVisible());
        QVERIFY(viewText(WindowId::ElementViewer).contains("Legno"));
        shownElementDocument() = metallo;
        Windows::instance().show(WindowId::ElementViewer);
        // The same instance is shown again, not a new one.
        QCOMPARE(Windows::instance().get(WindowId::ElementViewer), v);
        QTRY_VERIFY(viewText(WindowId::ElementViewer).contains("Metallo"));

        // Shown but behind the sheet: the next element brings it forward.
        Windows::instance().show(WindowId::PlantWindow);
        QTRY_COMPARE(QApplication::activeWindow(), Windows::instance().get(WindowId::PlantWindow));
        shownElementDocument() = acqua;
        Windows::instance().show(WindowId::ElementViewer);
        QTRY_COMPARE(QApplication::activeWindow(), v);
        QTRY_VERIFY(viewText(WindowId::ElementViewer).contains("Acqua"));
    }

    void viewerLogoOpensTheCreditsAndKeepsTheDocument()
    {
        shownElementDocument() = writeDocument("fuoco.rtf", "{\\rtf1\\ansi Testo del Fuoco}");
        Windows::instance().show(WindowId::ElementViewer);
        // Label2 is the viewer's logo. It opens the credits beside the viewer and leaves the
        // loaded document in place.
        clickControl(WindowId::ElementViewer, "Label2");
        QCOMPARE(visible(), QStringLiteral("FormSviluppo VideaElementi"));
        QVERIFY(viewText(WindowId::ElementViewer).contains("Fuoco"));
    }

    void viewerExplainsAMissingDocument()
    {
        // No terra.rtf is written, so the viewer must show an explanation naming the file or a
        // document. The window stays visible and the program does not end.
        shownElementDocument() = f.content.path() + "/html/terra.rtf";
        Windows::instance().show(WindowId::ElementViewer);
        const QString text = viewText(WindowId::ElementViewer);
        QVERIFY(!text.trimmed().isEmpty());
        QVERIFY2(text.contains("terra.rtf") || text.contains("document", Qt::CaseInsensitive), qPrintable(text));
        QVERIFY(Windows::instance().get(WindowId::ElementViewer)->isVisible());
        QCOMPARE(f.services.ends, 0);
    }
};

QTEST_MAIN(InformationTest)
#include "tst_information.moc"
