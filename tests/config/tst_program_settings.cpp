// The built program started as a user starts it, with a settings file that
// is not a regular file: it must come up all the same, with its defaults.
// A FIFO there used to hold it inside QSettings before its first window.
// The program runs on an X display of the test's own (Xvfb) so that its
// windows can be looked for from outside (xwininfo); skipped only when
// those are not installed.
#include "VirtualDisplay.h"
#include "config/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestProgramSettings : public QObject {
    Q_OBJECT

    QProcess m_xvfb;
    QString m_display;

    // The captions of the windows on the display, one per line.
    QString captions() const
    {
        QProcess tree;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        tree.setProcessEnvironment(env);
        tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        tree.waitForFinished(10000);
        return QString::fromUtf8(tree.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        for (const char *tool : {"Xvfb", "xwininfo"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
        }
        QString error;
        m_display = testing::startVirtualDisplay(m_xvfb, QSize(1024, 768), &error);
        QVERIFY2(!m_display.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }

    void mainMenuShowsWithSpecialSettingsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
    }

    void mainMenuShowsWithSpecialSettingsFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath("config/Verbenia"));
        const QString settingsFile = home.filePath("config/Verbenia/Virenta.ini");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(settingsFile).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(settingsFile));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath("data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VIRENTA_PROGRAM_DIR "/virenta"),
                      {QStringLiteral("--content-dir"), QStringLiteral(VIRENTA_CONTENT_DIR)});
        QVERIFY(program.waitForStarted());

        // The main menu's caption names the association, by default.
        const config::Settings defaults = config::Settings::defaults();
        const QString mainMenu = defaults.associationShortName + QStringLiteral("  ")
            + defaults.associationFullName.toUpper();
        QElapsedTimer clock;
        clock.start();
        bool shown = false;
        while (!shown && clock.elapsed() < 30000 && program.state() == QProcess::Running) {
            shown = captions().contains(QLatin1Char('"') + mainMenu + QLatin1Char('"'));
            if (!shown)
                QTest::qWait(200);
        }
        const QString log = QString::fromUtf8(program.readAllStandardError());
        program.kill();
        program.waitForFinished(5000);
        QVERIFY2(shown, qPrintable(QStringLiteral("no main menu; the program said:\n") + log));
        // The log says which file was left aside.
        QVERIFY2(log.contains(settingsFile) && log.contains(QStringLiteral("impostazioni predefinite")), qPrintable(log));
    }
};

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_program_settings.moc"
