// The program's list of windows: every window id is served, by the window
// class of that name, and the window takes that name; every window lays its
// controls where its layout table says.
#include "testsupport/FakeServices.h"
#include "app/ProgramWindows.h"
#include "app/Startup.h"
#include "archive/PlantWindowLayout.h"
#include "content/pictures/Pictures.h"
#include "shell/PictureWindow.h"
#include "shell/Form3.h"
#include "shell/ShellLayouts.h"
#include "platform/desktop/Settings.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <utility>

using shell::WindowId;

Q_DECLARE_METATYPE(shell::WindowId)
Q_DECLARE_METATYPE(shell::WindowLayout)

class ProgramWindowsTest : public QObject {
    Q_OBJECT
    fixtures::FakeServices m_services;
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
        desktop::Settings::setContentDirOverride(m_content.path());
        app::registerProgramWindows();
    }
    void cleanupTestCase()
    {
        shell::Windows::instance().destroyAll();
        desktop::Settings::setContentDirOverride(QString());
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
            QFile maps(QStringLiteral("/proc/self/maps"));
            decoderLoadedAtPaint = !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
        };
        qApp->installEventFilter(&probe);
        QVERIFY(app::startProgram());
        QVERIFY(QTest::qWaitFor([&] { return painted; }));
        qApp->removeEventFilter(&probe);
        auto *splash = windows.as<shell::Form3>();
        QVERIFY(splash && splash->isVisible());
        splash->Timer1.stop();
        windows.hide(WindowId::Form3);

        QCOMPARE(existingAtPaint, QStringList{QStringLiteral("Form3")});
        QVERIFY2(!decoderLoadedAtPaint, "an image decoder was loaded for the splash");
    }

    void everyWindowIsServed_data()
    {
        QTest::addColumn<WindowId>("id");
        for (WindowId id : shell::kAllWindows)
            QTest::newRow(qPrintable(shell::windowName(id))) << id;
    }
    void everyWindowIsServed()
    {
        QFETCH(WindowId, id);
        shell::Windows &windows = shell::Windows::instance();
        QVERIFY(windows.isRegistered(id));
        QWidget *w = windows.ensure(id);
        QVERIFY(w);
        QCOMPARE(w->objectName(), shell::windowName(id));
        // The legacy window names are the class names.
        const QString className = QString::fromLatin1(w->metaObject()->className());
        QCOMPARE(className.section(QStringLiteral("::"), -1), shell::windowName(id));
        QVERIFY(w->isHidden()); // created, not shown
    }

    void windowsAreBuiltFromTheirTables_data()
    {
        QTest::addColumn<shell::WindowLayout>("layout");
        QList<shell::WindowLayout> layouts = shell::layout::shellWindowLayouts();
        layouts << archive::plantWindowLayout().places();
        for (const shell::WindowLayout &l : std::as_const(layouts))
            QTest::newRow(qPrintable(shell::windowName(l.window))) << l;
    }
    void windowsAreBuiltFromTheirTables()
    {
        QFETCH(shell::WindowLayout, layout);
        auto *w = qobject_cast<shell::PictureWindow *>(shell::Windows::instance().ensure(layout.window));
        QVERIFY(w);
        QCOMPARE(w->background(), layout.picture.isEmpty() ? QString() : pictures::path(layout.picture));
        for (const shell::Place &place : layout.places) {
            auto *control = w->findChild<QWidget *>(place.control);
            QVERIFY2(control, qPrintable(place.control));
            QCOMPARE(control->parentWidget()->objectName(), place.parent.isEmpty() ? w->objectName() : place.parent);
            QVERIFY2(control->geometry() == place.rect, qPrintable(place.control));
        }
    }
};

QTEST_MAIN(ProgramWindowsTest)
#include "tst_program_windows.moc"
