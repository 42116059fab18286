// The program's list of windows: every window id is served, by the window
// class of that name, and the window takes that name.
#include "FakeServices.h"
#include "app/ProgramWindows.h"
#include "platform/desktop/Settings.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using shell::WindowId;

Q_DECLARE_METATYPE(shell::WindowId)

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
};

QTEST_MAIN(ProgramWindowsTest)
#include "tst_program_windows.moc"
