// The shell's windows as a screen reader and a keyboard user meet them:
// every painted button a named push button whose press does what a click
// does, Tab in reading order, Return and Space pressing, Escape leaving.
#include "ShellFixture.h"
#include "platform/config/Settings.h"
#include "shell/kit/HotSpot.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <algorithm>

using namespace shell;
using namespace shelltest;

namespace {

QAccessibleInterface *accessible(QWidget *w)
{
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

QWidget *control(WindowId id, const QString &name)
{
    QWidget *w = window(id);
    return w ? w->findChild<QWidget *>(name) : nullptr;
}

QString focusName()
{
    QAccessibleInterface *iface = accessible(QApplication::focusWidget());
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<nothing>");
}

// A key as the window system delivers it, to whatever has the focus.
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
    ShellFixture f;

    // Shows the main menu, then the window (over it), and waits until the
    // window is the active one.
    QWidget *open(WindowId id)
    {
        for (WindowId shown : {WindowId::MainMenu, id}) {
            Windows::instance().show(shown);
            QWidget *w = window(shown);
            if (!w || !QTest::qWaitForWindowActive(w))
                qWarning("%s did not become active", qPrintable(windowName(shown)));
            QTest::qWait(20); // the activations the window system still owes
        }
        return window(id);
    }

    // What the program did: its windows, links and end.
    QString outcome() const
    {
        return visible() + " | " + existing() + " | " + f.services.openedTexts().join(' ')
               + " | ends " + QString::number(f.services.ends);
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void hotSpotIsANamedPushButton_data()
    {
        const config::Settings s = config::Settings::load();
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        auto row = [](const char *tag, WindowId w, const char *spot, const QString &name,
                      const QString &description = QString()) {
            QTest::newRow(tag) << w << QString::fromLatin1(spot) << name << description;
        };
        row("menu thanks", WindowId::MainMenu, "Label1(0)", "Ringraziamenti");
        row("menu plants", WindowId::MainMenu, "Label1(1)", "Consultazione delle piante");
        row("menu bibliography", WindowId::MainMenu, "Label1(2)", "Bibliografia");
        row("menu requirements", WindowId::MainMenu, "Label1(3)", "Requisiti hardware");
        row("menu emblem", WindowId::MainMenu, "Label1(4)", "L'associazione");
        row("menu exit", WindowId::MainMenu, "Label2", "Uscita");
        row("menu logo", WindowId::MainMenu, "Label3", "Autori del programma");
        row("association presentation", WindowId::AssociationMenu, "Label(0)", "Presentazione");
        row("association activities", WindowId::AssociationMenu, "Label(2)", QString::fromUtf8("Attività"));
        row("association exit", WindowId::AssociationMenu, "Label(4)", "Uscita");
        row("bibliography cover", WindowId::BibliographyWindow, "Label4", "Copertina del libro");
        row("bibliography exit", WindowId::BibliographyWindow, "Label1", "Uscita");
        row("viewer exit", WindowId::ElementViewer, "Label1", "Uscita");
        row("viewer logo", WindowId::ElementViewer, "Label2", "Autori del programma");
        row("membership web", WindowId::MembershipWindow, "Label1", "Sito Internet: " + s.webAddress,
            "Visita il sito dell'" + s.associationShortName + " all'indirizzo sopra elencato ");
        row("membership mail", WindowId::MembershipWindow, "Label2", "e-mail: " + s.emailShown,
            "Invia una e-mail all'" + s.associationShortName + " per informazioni ");
    }
    void hotSpotIsANamedPushButton()
    {
        QFETCH(WindowId, window);
        QFETCH(QString, hotSpot);
        QFETCH(QString, name);
        QFETCH(QString, description);
        open(window);
        QAccessibleInterface *iface = accessible(control(window, hotSpot));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name.simplified());
        QCOMPARE(iface->text(QAccessible::Description), description);
        QVERIFY(iface->state().focusable);
        QVERIFY(!iface->state().disabled);
        QVERIFY(!iface->state().invisible);
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // The press a screen reader asks for and a click of the mouse leave
    // the program in the same state, from the same start.
    void pressIsExactlyAClick_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QString>("hotSpot");
        for (const char *spot : {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(3)", "Label1(4)", "Label2", "Label3"})
            QTest::newRow(qPrintable(QStringLiteral("Frm_Main ") + spot)) << WindowId::MainMenu << spot;
        for (const char *spot : {"Label(0)", "Label(3)", "Label(4)"})
            QTest::newRow(qPrintable(QStringLiteral("Form2 ") + spot)) << WindowId::AssociationMenu << spot;
        for (const char *spot : {"Label1", "Label2", "Label3", "Label4"})
            QTest::newRow(qPrintable(QStringLiteral("Frm_Bibbliografia ") + spot))
                << WindowId::BibliographyWindow << spot;
        for (const char *spot : {"Label1", "Label2"}) {
            QTest::newRow(qPrintable(QStringLiteral("FrmIscrizione ") + spot)) << WindowId::MembershipWindow << spot;
            QTest::newRow(qPrintable(QStringLiteral("VideaElementi ") + spot)) << WindowId::ElementViewer << spot;
        }
    }
    void pressIsExactlyAClick()
    {
        QFETCH(WindowId, window);
        QFETCH(QString, hotSpot);
        open(window);
        const QString before = outcome();
        const bool coverBefore = window == WindowId::BibliographyWindow
                                 && control(window, "Picture2")->isVisible();
        clickControl(window, hotSpot);
        settle();
        const QString clicked = outcome();
        const bool coverClicked = window == WindowId::BibliographyWindow
                                  && control(window, "Picture2") && control(window, "Picture2")->isVisible();
        QVERIFY2(clicked != before || coverClicked != coverBefore, "the click changed nothing");

        f.tearDown();
        f.setUp();
        open(window);
        QAccessibleInterface *iface = accessible(control(window, hotSpot));
        QVERIFY(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        QCOMPARE(outcome(), clicked);
        if (window == WindowId::BibliographyWindow)
            QCOMPARE(control(window, "Picture2") && control(window, "Picture2")->isVisible(), coverClicked);
    }

    void switchedOffHotSpotIsSkippedAndNotPressed()
    {
        QWidget *menu = open(WindowId::MainMenu);
        QWidget *plants = control(WindowId::MainMenu, "Label1(1)");
        plants->setEnabled(false);
        QAccessibleInterface *iface = accessible(plants);
        QVERIFY(iface->state().disabled);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        QCOMPARE(visible(), QStringLiteral("Frm_Main"));
        QStringList visited;
        for (int i = 0; i < 6; ++i) {
            press(menu, Qt::Key_Tab);
            visited << focusName();
        }
        QVERIFY2(!visited.contains("Consultazione delle piante"), qPrintable(visited.join(", ")));
    }

    void windowIsNamedByItsCaption_data()
    {
        QTest::addColumn<WindowId>("window");
        for (WindowId w : {WindowId::Splash, WindowId::MainMenu, WindowId::AssociationMenu, WindowId::ThanksWindow,
                           WindowId::CreditsWindow, WindowId::RequirementsWindow, WindowId::PresentationWindow,
                           WindowId::CurriculumWindow, WindowId::ActivitiesWindow, WindowId::MembershipWindow,
                           WindowId::BibliographyWindow, WindowId::ElementViewer})
            QTest::newRow(qPrintable(windowName(w))) << w;
    }
    void windowIsNamedByItsCaption()
    {
        QFETCH(WindowId, window);
        QWidget *w = Windows::instance().ensure(window);
        QAccessibleInterface *iface = accessible(w);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), w->windowTitle());
    }

    void tabFollowsReadingOrder_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Frm_Main") << WindowId::MainMenu
                                  << QStringList{"Autori del programma", "L'associazione",
                                                 "Consultazione delle piante", "Ringraziamenti", "Bibliografia",
                                                 "Requisiti hardware", "Uscita"};
        QTest::newRow("Form2") << WindowId::AssociationMenu
                               << QStringList{"Presentazione", "Curriculum", QString::fromUtf8("Attività"),
                                              "Iscrizione", "Uscita"};
        QTest::newRow("Frm_Bibbliografia")
            << WindowId::BibliographyWindow
            << QStringList{"Copertina del libro", "L'associazione", "Autori del programma", "Uscita"};
        QTest::newRow("VideaElementi") << WindowId::ElementViewer
                                       << QStringList{"Autori del programma", "Uscita"};
    }
    void tabFollowsReadingOrder()
    {
        QFETCH(WindowId, window);
        QFETCH(QStringList, order);
        QWidget *w = open(window);
        // A window of painted buttons only opens with the focus on itself:
        // no button is pressed by a key before Tab has shown one. A window
        // with a document gives the focus to the document.
        QWidget *document = w->findChild<QWidget *>("RichTextBox1");
        QCOMPARE(QApplication::focusWidget(), document ? document : w);
        // Two rounds each way, the painted buttons among the stops.
        auto round = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QStringList names;
            for (int i = 0; i < 2 * (order.size() + 1); ++i) {
                press(w, key, modifiers);
                if (qobject_cast<HotSpot *>(QApplication::focusWidget()))
                    names << focusName();
            }
            return names;
        };
        const QStringList forward = round(Qt::Key_Tab, {});
        const qsizetype first = forward.indexOf(order.first());
        QVERIFY2(first >= 0, qPrintable(forward.join(", ")));
        QCOMPARE(forward.mid(first, order.size()), order);
        QStringList backward = round(Qt::Key_Backtab, Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        const qsizetype last = backward.indexOf(order.first());
        QVERIFY2(last >= 0, qPrintable(backward.join(", ")));
        QCOMPARE(backward.mid(last, order.size()), order);
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == w);
    }

    void returnAndSpacePressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QString>("visibleAfter");
        QTest::newRow("Return") << int(Qt::Key_Return) << false << "Frm_Bibbliografia Frm_Main";
        QTest::newRow("Enter") << int(Qt::Key_Enter) << false << "Frm_Bibbliografia Frm_Main";
        QTest::newRow("Space") << int(Qt::Key_Space) << false << "Frm_Bibbliografia Frm_Main";
        QTest::newRow("Space held down") << int(Qt::Key_Space) << true << "Frm_Main";
        QTest::newRow("a letter") << int(Qt::Key_B) << false << "Frm_Main";
    }
    void returnAndSpacePressTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, visibleAfter);
        QWidget *menu = open(WindowId::MainMenu);
        for (int i = 0; i < 5 && focusName() != "Bibliografia"; ++i)
            press(menu, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Bibliografia"));
        if (autoRepeat) {
            QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(QApplication::focusWidget(), &held);
        } else {
            press(menu, Qt::Key(key));
        }
        settle();
        QCOMPARE(visible(), visibleAfter);
    }

    // Escape does what the window's own way out does; on the main menu,
    // whose exit ends the program, it does nothing.
    void escapeDoesWhatTheExitDoes_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<bool>("fromAButton");
        QTest::addColumn<QString>("visibleAfter");
        QTest::addColumn<QString>("existingAfter");
        QTest::newRow("Form2") << WindowId::AssociationMenu << false << "Frm_Main" << "Frm_Main";
        QTest::newRow("Form2 from a button") << WindowId::AssociationMenu << true << "Frm_Main" << "Frm_Main";
        QTest::newRow("Frm_Bibbliografia") << WindowId::BibliographyWindow << true << "Frm_Main" << "Frm_Main";
        QTest::newRow("VideaElementi") << WindowId::ElementViewer << true << "Frm_Main"
                                       << "Frm_Main VideaElementi";
        QTest::newRow("FrmRequisiti") << WindowId::RequirementsWindow << false << "Frm_Main" << "Frm_Main";
        QTest::newRow("frmtanks") << WindowId::ThanksWindow << false << "Frm_Main" << "Frm_Main";
        QTest::newRow("Frm_Main") << WindowId::MainMenu << false << "Frm_Main" << "Frm_Main";
        QTest::newRow("Frm_Main from a button") << WindowId::MainMenu << true << "Frm_Main" << "Frm_Main";
    }
    void escapeDoesWhatTheExitDoes()
    {
        QFETCH(WindowId, window);
        QFETCH(bool, fromAButton);
        QFETCH(QString, visibleAfter);
        QFETCH(QString, existingAfter);
        QWidget *w = open(window);
        if (fromAButton) {
            for (int i = 0; i < 3 && !qobject_cast<HotSpot *>(QApplication::focusWidget()); ++i)
                press(w, Qt::Key_Tab);
            QVERIFY(qobject_cast<HotSpot *>(QApplication::focusWidget()));
        }
        press(w, Qt::Key_Escape);
        settle();
        QCOMPARE(visible(), visibleAfter);
        QCOMPARE(existing(), existingAfter);
        QCOMPARE(f.services.ends, 0);
    }

    // A click leaves the keyboard focus where it was.
    void clickDoesNotTakeTheFocus()
    {
        QWidget *menu = open(WindowId::MainMenu);
        press(menu, Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QCOMPARE(focusName(), QStringLiteral("Autori del programma"));
        clickControl(WindowId::MainMenu, "Label1(3)");
        QCOMPARE(menu->focusWidget(), focused);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
