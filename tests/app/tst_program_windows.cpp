// The program's list of windows: every window id is served, by the window
// class named as the id, and the window takes the id's design name as its
// object name; every window lays its controls where its layout table says.
#include "FakeServices.h"
#include "app/ProgramWindows.h"
#include "app/Startup.h"
#include "archive/plantwindow/PlantWindowLayout.h"
#include "pictures/Pictures.h"
#include "shell/kit/PictureWindow.h"
#include "shell/windows/Splash.h"
#include "shell/windows/ShellLayouts.h"
#include "platform/config/Settings.h"
#include "shell/kit/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <utility>

using shell::WindowId;

// These are registered so that the window id and layout struct can be data-table columns for
// QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(shell::WindowId)
Q_DECLARE_METATYPE(shell::WindowLayout)

class ProgramWindowsTest : public QObject {
    Q_OBJECT
    fixtures::FakeServices m_services;
    // The temporary directory is removed with the test object; its path is the content directory
    // for every test in the class.
    QTemporaryDir m_content;

private slots:
    void initTestCase()
    {
        // The installed content, so that the splash does not look for a medium.
        QVERIFY(QDir(m_content.path()).mkpath(QStringLiteral("html")));
        QFile marker(m_content.path() + QStringLiteral("/html/acqua.rtf"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("{\\rtf1 Acqua}");
        marker.close();
        // The override is set before startProgram runs, because the splash's load reads the
        // content directory through config::Settings.
        config::Settings::setContentDirOverride(m_content.path());
        app::registerProgramWindows();
    }
    void cleanupTestCase()
    {
        // The windows are destroyed while the override still points at the temporary content.
        shell::Windows::instance().destroyAll();
        config::Settings::setContentDirOverride(QString());
    }

    // The splash is painted before any other window exists: no database
    // opened (the plant window's), no document read (the information
    // windows'), no other window's picture drawn, no image decoder loaded.
    void splashComesBeforeEverythingElse()
    {
        shell::Windows &windows = shell::Windows::instance();
        QStringList existingAtPaint;
        bool decoderLoadedAtPaint = true;
        bool painted = false;
        // Installed on qApp, the filter sees every object's events. std::exchange clears seen
        // before calling it, so only the first paint anywhere is recorded, and a paint raised
        // inside the callback cannot run it again.
        struct FirstPaint : QObject {
            std::function<void()> seen;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Paint && seen)
                    std::exchange(seen, nullptr)();
                return QObject::eventFilter(o, e);
            }
        } probe;
        probe.seen = [&] {
            painted = true;
            existingAtPaint = windows.existingWindows();
            // /proc/self/maps lists the files mapped into the process, and Qt's image-format
            // plugins load from a directory named imageformats. If the file cannot be opened, the
            // flag stays true, so the check below fails instead of passing unseen.
            QFile maps(QStringLiteral("/proc/self/maps"));
            decoderLoadedAtPaint = !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
        };
        qApp->installEventFilter(&probe);
        QVERIFY(app::startProgram());
        // qWaitFor spins the event loop until the first paint or its default timeout.
        QVERIFY(QTest::qWaitFor([&] { return painted; }));
        qApp->removeEventFilter(&probe);
        auto *splash = windows.as<shell::Splash>();
        QVERIFY(splash && splash->isVisible());
        // The timer is stopped and the splash hidden, so that no handover to the main menu happens
        // during the later tests.
        splash->handOverTimer.stop();
        windows.hide(WindowId::Splash);

        // At the first paint, the only window in existence must be the splash, under its design
        // name.
        QCOMPARE(existingAtPaint, QStringList{QStringLiteral("Form3")});
        QVERIFY2(!decoderLoadedAtPaint, "an image decoder was loaded for the splash");
    }

    void everyWindowIsServed_data()
    {
        QTest::addColumn<WindowId>("id");
        QTest::addColumn<QString>("windowClass");
        const std::pair<WindowId, const char *> classes[] = {
            {WindowId::Splash, "shell::Splash"},
            {WindowId::MainMenu, "shell::MainMenu"},
            {WindowId::PlantWindow, "archive::PlantWindow"},
            {WindowId::AssociationMenu, "shell::AssociationMenu"},
            {WindowId::PresentationWindow, "shell::PresentationWindow"},
            {WindowId::CurriculumWindow, "shell::CurriculumWindow"},
            {WindowId::ActivitiesWindow, "shell::ActivitiesWindow"},
            {WindowId::MembershipWindow, "shell::MembershipWindow"},
            {WindowId::BibliographyWindow, "shell::BibliographyWindow"},
            {WindowId::ElementViewer, "shell::ElementViewer"},
            {WindowId::CreditsWindow, "shell::CreditsWindow"},
            {WindowId::ThanksWindow, "shell::ThanksWindow"},
            {WindowId::RequirementsWindow, "shell::RequirementsWindow"},
        };
        // The table must have one row per entry of kAllWindows, so an id added without a row here
        // fails the test.
        QCOMPARE(std::size(classes), shell::kAllWindows.size());
        for (const auto &[id, windowClass] : classes)
            QTest::newRow(qPrintable(shell::windowName(id))) << id << QString::fromLatin1(windowClass);
    }
    void everyWindowIsServed()
    {
        QFETCH(WindowId, id);
        QFETCH(QString, windowClass);
        shell::Windows &windows = shell::Windows::instance();
        QVERIFY(windows.isRegistered(id));
        // ensure must hand back a window for every registered id; the checks below require it to
        // be created but not yet shown.
        QWidget *w = windows.ensure(id);
        QVERIFY(w);
        // The window carries its design name; its class is named by its job,
        // as its id is.
        QCOMPARE(w->objectName(), shell::windowName(id));
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), windowClass);
        QVERIFY(w->isHidden()); // created, not shown
    }

    void windowsAreBuiltFromTheirTables_data()
    {
        QTest::addColumn<shell::WindowLayout>("layout");
        QList<shell::WindowLayout> layouts = shell::layout::shellWindowLayouts();
        // The plant window's places come from the archive side and are appended to the shell's
        // layout tables.
        layouts << archive::plantWindowLayout().places();
        for (const shell::WindowLayout &l : std::as_const(layouts))
            QTest::newRow(qPrintable(shell::windowName(l.window))) << l;
    }
    void windowsAreBuiltFromTheirTables()
    {
        QFETCH(shell::WindowLayout, layout);
        auto *w = qobject_cast<shell::PictureWindow *>(shell::Windows::instance().ensure(layout.window));
        QVERIFY(w);
        // A table with no picture expects an empty background; otherwise the background is the
        // resolved path of the picture name.
        QCOMPARE(w->background(), layout.picture.isEmpty() ? QString() : pictures::path(layout.picture));
        for (const shell::Place &place : layout.places) {
            auto *control = w->findChild<QWidget *>(place.control);
            QVERIFY2(control, qPrintable(place.control));
            // An empty parent in the table means the control sits directly on the window.
            QCOMPARE(control->parentWidget()->objectName(), place.parent.isEmpty() ? w->objectName() : place.parent);
            // Geometry is compared exactly, in the coordinates of the control's parent.
            QVERIFY2(control->geometry() == place.rect, qPrintable(place.control));
        }
    }
};

QTEST_MAIN(ProgramWindowsTest)
#include "tst_program_windows.moc"
