// The navigation graph of the menus and the small windows, clicked through
// as a user does: which windows exist and which are on screen after each step.
#include "ShellFixture.h"
#include "platform/config/Settings.h"
#include "shell/windows/Splash.h"
#include "shell/windows/SmallWindows.h"
#include "shell/kit/Widgets.h"

#include <QApplication>

using namespace shell;
using namespace shelltest;

// Every test starts from a fresh fixture. Expected window lists are names joined by single blanks,
// written in code-point order in every string here.
class NavigationTest : public QObject {
    Q_OBJECT
    ShellFixture f;

    // Most tests start from the main menu, which the other menus return to.
    void openMainMenu()
    {
        Windows::instance().show(WindowId::MainMenu);
        QVERIFY(Windows::instance().get(WindowId::MainMenu)->isVisible());
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void splashHandsOverToTheMainMenuAfter4500ms()
    {
        // Showing the splash is the program's start. The helper fails when that start has already
        // ended the program.
        QVERIFY(startProgramForTest());
        auto *splash = Windows::instance().as<Splash>();
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->handOverTimer.interval(), 4500);
        QVERIFY(splash->handOverTimer.isActive());
        QVERIFY(!Windows::instance().exists(WindowId::MainMenu));
        // The hand-over is awaited for up to 6000 ms, leaving a margin over the 4500 ms interval.
        QTRY_VERIFY_WITH_TIMEOUT(Windows::instance().exists(WindowId::MainMenu), 6000);
        QCOMPARE(visible(), QStringLiteral("Frm_Main"));
        // After the hand-over the splash is hidden and disabled but still exists, and its timer
        // has stopped.
        QCOMPARE(existing(), QStringLiteral("Form3 Frm_Main")); // the splash stays, hidden
        QVERIFY(!splash->isEnabled());
        QVERIFY(!splash->handOverTimer.isActive());
        // No message box is raised during start-up.
        QCOMPARE(f.services.messageTexts(), QStringList());
    }

    void mainMenuCaption()
    {
        openMainMenu();
        const config::Settings s = config::Settings::load();
        // The caption is the short name, two blanks, then the full name in capitals. Example:
        // short name "X" and full name "Abc" give "X  ABC".
        QCOMPARE(Windows::instance().get(WindowId::MainMenu)->windowTitle(),
                 s.associationShortName + "  " + s.associationFullName.toUpper());
        QCOMPARE(Windows::instance().get(WindowId::MainMenu)->size(), QSize(800, 600));
        QVERIFY(Windows::instance().get(WindowId::MainMenu)->windowFlags() & Qt::FramelessWindowHint);
    }

    // Each row names a main menu hot spot and the windows then visible and existing. Only the
    // plant row hides the main menu: it still exists, but only the plant sheet is on screen.
    void mainMenuHotSpots_data()
    {
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<QString>("visibleAfter");
        QTest::addColumn<QString>("existingAfter");
        QTest::newRow("thanks") << "Label1(0)" << "Frm_Main frmtanks" << "Frm_Main frmtanks";
        QTest::newRow("plants") << "Label1(1)" << "frm_foglioprincipale" << "Frm_Main frm_foglioprincipale";
        QTest::newRow("bibliography") << "Label1(2)" << "Frm_Bibbliografia Frm_Main" << "Frm_Bibbliografia Frm_Main";
        QTest::newRow("requirements") << "Label1(3)" << "FrmRequisiti Frm_Main" << "FrmRequisiti Frm_Main";
        QTest::newRow("association") << "Label1(4)" << "Form2 Frm_Main" << "Form2 Frm_Main";
        QTest::newRow("logo") << "Label3" << "FormSviluppo Frm_Main" << "FormSviluppo Frm_Main";
    }
    void mainMenuHotSpots()
    {
        QFETCH(QString, hotSpot);
        QFETCH(QString, visibleAfter);
        QFETCH(QString, existingAfter);
        openMainMenu();
        clickControl(WindowId::MainMenu, hotSpot);
        settle();
        QCOMPARE(visible(), visibleAfter);
        QCOMPARE(existing(), existingAfter);
        // None of these hot spots ends the program; Label2 is the exit and is tested on its own.
        QCOMPARE(f.services.ends, 0);
    }

    // A click on the menu background at 700,450 hides the credits window. If the credits were
    // never opened, the click still creates them, hidden.
    void mainMenuBackgroundHidesTheCredits()
    {
        openMainMenu();
        QWidget *menu = Windows::instance().get(WindowId::MainMenu);
        // Never opened: the click creates the credits window hidden.
        clickAt(menu, QPoint(700, 450));
        QCOMPARE(existing(), QStringLiteral("FormSviluppo Frm_Main"));
        QCOMPARE(visible(), QStringLiteral("Frm_Main"));
        clickControl(WindowId::MainMenu, "Label3");
        QCOMPARE(visible(), QStringLiteral("FormSviluppo Frm_Main"));
        QWidget *credits = Windows::instance().get(WindowId::CreditsWindow);
        // Moving the credits by 5,5 lets the test tell a reused window, which keeps that place,
        // from a rebuilt one.
        credits->move(credits->pos() + QPoint(5, 5));
        const QPoint where = credits->pos();
        clickAt(menu, QPoint(700, 450));
        QCOMPARE(visible(), QStringLiteral("Frm_Main"));
        clickControl(WindowId::MainMenu, "Label3"); // the same window comes back where it was
        QCOMPARE(Windows::instance().get(WindowId::CreditsWindow), credits);
        QCOMPARE(credits->pos(), where);
    }

    void mainMenuExitEndsTheProgram()
    {
        openMainMenu();
        clickControl(WindowId::MainMenu, "Label1(3)");
        // Label2 ends the program even with the requirements window open. Afterwards the registry
        // holds no window at all.
        clickControl(WindowId::MainMenu, "Label2");
        QCOMPARE(f.services.ends, 1);
        QVERIFY(Windows::instance().ended());
        QCOMPARE(existing(), QString());
    }

    // Entries 0 to 3 open the information windows and entry 4 returns to the main menu. In every
    // row the association menu itself is destroyed, not hidden.
    void associationMenuEntries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<WindowId>("target");
        QTest::newRow("presentation") << 0 << WindowId::PresentationWindow;
        QTest::newRow("curriculum") << 1 << WindowId::CurriculumWindow;
        QTest::newRow("activities") << 2 << WindowId::ActivitiesWindow;
        QTest::newRow("membership") << 3 << WindowId::MembershipWindow;
        QTest::newRow("exit") << 4 << WindowId::MainMenu;
    }
    void associationMenuEntries()
    {
        QFETCH(int, index);
        QFETCH(WindowId, target);
        Windows::instance().show(WindowId::AssociationMenu);
        clickControl(WindowId::AssociationMenu, QStringLiteral("Label(%1)").arg(index));
        settle();
        // Only the target is visible, because the main menu was never shown here; the exit row
        // shows it anyway.
        QCOMPARE(visible(), windowName(target));
        QVERIFY(!Windows::instance().exists(WindowId::AssociationMenu));
    }

    void associationMenuExitBringsBackTheMainMenu()
    {
        // Opened from the plant window, with the main menu hidden.
        openMainMenu();
        clickControl(WindowId::MainMenu, "Label1(1)");
        Windows::instance().show(WindowId::AssociationMenu);
        QCOMPARE(visible(), QStringLiteral("Form2 frm_foglioprincipale"));
        clickControl(WindowId::AssociationMenu, "Label(4)");
        settle();
        // The exit shows the main menu again beside the plant sheet and makes it the active
        // window.
        QCOMPARE(visible(), QStringLiteral("Frm_Main frm_foglioprincipale"));
        QTRY_COMPARE(QApplication::activeWindow(), Windows::instance().get(WindowId::MainMenu));
        // And again over a visible main menu: the menu comes to the front.
        clickControl(WindowId::MainMenu, "Label1(4)");
        clickControl(WindowId::AssociationMenu, "Label(4)");
        settle();
        // The association menu is destroyed, and the already visible main menu is still activated.
        QCOMPARE(existing(), QStringLiteral("Frm_Main frm_foglioprincipale"));
        QTRY_COMPARE(QApplication::activeWindow(), Windows::instance().get(WindowId::MainMenu));
    }

    void thanksCloseOnClickOrKey()
    {
        openMainMenu();
        // The thanks window closes on a click anywhere on it. Below it also closes on a key, which
        // needs the window active first, hence the wait.
        clickControl(WindowId::MainMenu, "Label1(0)");
        clickAt(Windows::instance().get(WindowId::ThanksWindow), QPoint(10, 10));
        settle();
        QCOMPARE(existing(), QStringLiteral("Frm_Main"));

        clickControl(WindowId::MainMenu, "Label1(0)");
        QWidget *thanks = Windows::instance().get(WindowId::ThanksWindow);
        QTRY_COMPARE(QApplication::activeWindow(), thanks);
        QTest::keyClick(thanks->windowHandle(), Qt::Key_Space);
        settle();
        QCOMPARE(existing(), QStringLiteral("Frm_Main"));
    }

    void creditsCloseOutsideThePictureAndHideOnIt()
    {
        openMainMenu();
        clickControl(WindowId::MainMenu, "Label3");
        // Clicking the picture only hides the credits. A click elsewhere in the window, at 50,50,
        // closes them.
        clickControl(WindowId::CreditsWindow, "Image1");
        QCOMPARE(existing(), QStringLiteral("FormSviluppo Frm_Main"));
        QCOMPARE(visible(), QStringLiteral("Frm_Main"));
        clickControl(WindowId::MainMenu, "Label3");
        clickAt(Windows::instance().get(WindowId::CreditsWindow), QPoint(50, 50));
        settle();
        QCOMPARE(existing(), QStringLiteral("Frm_Main"));
        // The e-mail line is part of the credits, not a way out.
        clickControl(WindowId::MainMenu, "Label3");
        // This Label3 is the credits' e-mail line, not the main menu's logo spot of the same name.
        clickControl(WindowId::CreditsWindow, "Label3");
        QCOMPARE(visible(), QStringLiteral("FormSviluppo Frm_Main"));
        auto *credits = Windows::instance().as<CreditsWindow>();
        // The text is "E-Mail", three blanks, then developerEmail from Settings.
        QCOMPARE(credits->email->text(), "E-Mail   " + config::Settings::load().developerEmail);
    }

    void requirementsWindow()
    {
        openMainMenu();
        clickControl(WindowId::MainMenu, "Label1(3)");
        auto *req = Windows::instance().as<RequirementsWindow>();
        QVERIFY(req);
        QCOMPARE(req->windowTitle(), QStringLiteral("Requisiti Hardware"));
        // Unlike the frameless 800x600 menus, this window is 406 by 169 and has a frame with a
        // close box.
        QCOMPARE(req->size(), QSize(406, 169));
        QVERIFY(!(req->windowFlags() & Qt::FramelessWindowHint));
        // The 59 blanks between the two phrases push the second one onto a new line at the label's
        // width. The check below proves it by requiring a height over one and a half lines.
        QCOMPARE(req->minimumHardware->text(), "Requisiti minimi Hardware" + QString(59, ' ') + "Pentium 200 mhz 32 mb ram");
        QCOMPARE(req->operatingSystem->text(), QStringLiteral("Sistema Operativo Windows 95/98  Win XP - Win 2000"));
        QCOMPARE(req->monitorSettings->text(), QStringLiteral("Proprietà del monitor 800x600 con caratteri piccoli  "));
        // The blanks wrap the second phrase onto the second line.
        QVERIFY(req->minimumHardware->heightForWidth(req->minimumHardware->width()) > req->minimumHardware->fontMetrics().height() * 3 / 2);
        clickControl(WindowId::MainMenu, "Label1(3)"); // open already: the same window
        QCOMPARE(Windows::instance().get(WindowId::RequirementsWindow), req);
        // close() returns true when the close is accepted, and the window then leaves the
        // registry.
        QVERIFY(req->close()); // its close box
        settle();
        QCOMPARE(existing(), QStringLiteral("Frm_Main"));
    }

    void closeRequestDoesWhatTheWindowsExitDoes_data()
    {
        // The windows shown in order, the one the window manager is asked
        // to close (close box, Alt+F4), and what is left.
        QTest::addColumn<QList<WindowId>>("shown");
        QTest::addColumn<WindowId>("closed");
        QTest::addColumn<QString>("visibleAfter");
        QTest::addColumn<QString>("existingAfter");
        QTest::addColumn<int>("ends");
        using W = WindowId;
        // Closing the main menu works as its exit: the program ends and nothing remains, even with
        // the requirements window open.
        QTest::newRow("main menu: its exit ends the program")
            << QList<W>{W::MainMenu, W::RequirementsWindow} << W::MainMenu << "" << "" << 1;
        QTest::newRow("association's menu: back to the main menu")
            << QList<W>{W::MainMenu, W::AssociationMenu} << W::AssociationMenu << "Frm_Main" << "Frm_Main" << 0;
        // The main menu is shown even though it did not exist before, so closing never leaves the
        // program without a window.
        QTest::newRow("association's menu alone: the main menu comes back")
            << QList<W>{W::AssociationMenu} << W::AssociationMenu << "Frm_Main" << "Frm_Main" << 0;
        QTest::newRow("information window: the association's menu")
            << QList<W>{W::MainMenu, W::CurriculumWindow} << W::CurriculumWindow << "Form2 Frm_Main" << "Form2 Frm_Main" << 0;
        // Closing the last information window leads to the association menu, as its surface click
        // does.
        QTest::newRow("last information window alone")
            << QList<W>{W::MembershipWindow} << W::MembershipWindow << "Form2" << "Form2" << 0;
        QTest::newRow("bibliography: closed, as by its exit")
            << QList<W>{W::MainMenu, W::BibliographyWindow} << W::BibliographyWindow << "Frm_Main" << "Frm_Main" << 0;
        // The viewer is only hidden and still exists, and the main menu is created and shown.
        QTest::newRow("element viewer: hidden, as by its exit; the main menu comes back")
            << QList<W>{W::ElementViewer} << W::ElementViewer << "Frm_Main" << "Frm_Main VideaElementi" << 0;
        QTest::newRow("credits")
            << QList<W>{W::MainMenu, W::CreditsWindow} << W::CreditsWindow << "Frm_Main" << "Frm_Main" << 0;
        QTest::newRow("credits alone: the main menu comes back")
            << QList<W>{W::CreditsWindow} << W::CreditsWindow << "Frm_Main" << "Frm_Main" << 0;
        QTest::newRow("thanks") << QList<W>{W::MainMenu, W::ThanksWindow} << W::ThanksWindow << "Frm_Main" << "Frm_Main" << 0;
        QTest::newRow("requirements")
            << QList<W>{W::MainMenu, W::RequirementsWindow} << W::RequirementsWindow << "Frm_Main" << "Frm_Main" << 0;
        // Closing the splash hands over at once. The splash is kept hidden, as after its timer.
        QTest::newRow("splash: the main menu at once")
            << QList<W>{W::Splash} << W::Splash << "Frm_Main" << "Form3 Frm_Main" << 0;
    }
    void closeRequestDoesWhatTheWindowsExitDoes()
    {
        QFETCH(QList<WindowId>, shown);
        QFETCH(WindowId, closed);
        QFETCH(QString, visibleAfter);
        QFETCH(QString, existingAfter);
        QFETCH(int, ends);
        // Windows are shown in the listed order, so the last one lies on top.
        for (WindowId id : shown)
            Windows::instance().show(id);
        QWidget *window = Windows::instance().get(closed);
        QVERIFY(window && window->isVisible());
        window->close(); // what the window manager's close request does
        settle();
        QCOMPARE(visible(), visibleAfter);
        QCOMPARE(existing(), existingAfter);
        QCOMPARE(f.services.ends, ends);
        if (closed == WindowId::Splash) // handed over once, not again 4.5 s later
            QVERIFY(!Windows::instance().as<Splash>()->handOverTimer.isActive());
    }

    void closingWindowsNeverLeavesTheProgramWithoutAWindow()
    {
        QVERIFY(startProgramForTest());
        // The hand-over is run directly, without waiting the 4.5 s of the timer.
        Windows::instance().as<Splash>()->handOver();
        clickControl(WindowId::MainMenu, "Label1(3)");
        Windows::instance().get(WindowId::RequirementsWindow)->close();
        settle();
        QCOMPARE(visible(), QStringLiteral("Frm_Main"));
        QCOMPARE(f.services.ends, 0);
        // The hidden splash still exists after the requirements window closes.
        QVERIFY(Windows::instance().exists(WindowId::Splash));
        // Closing the main menu is its exit: the program ends, nothing stays.
        Windows::instance().get(WindowId::MainMenu)->close();
        settle();
        QCOMPARE(f.services.ends, 1);
        QCOMPARE(existing(), QString());
    }

private:
    bool startProgramForTest()
    {
        Windows::instance().show(WindowId::Splash);
        return !Windows::instance().ended();
    }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
