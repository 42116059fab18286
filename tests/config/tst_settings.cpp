// The settings files: read where QSettings keeps them, the program's own
// before the organisation's, and a file that is not a regular file (a FIFO
// above all, which QSettings would wait on for ever) means the defaults and
// one line in the log, at once.
#include "config/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Loads the settings on another thread; if that takes longer than any
// sound reading could, opens path (a FIFO) for writing to set a reader
// waiting there free, so that a regression fails instead of hanging.
config::Settings loadFreeingFifo(const QString &path, bool *hadToFree)
{
    std::atomic<bool> done{false};
    config::Settings loaded;
    std::thread reader([&] {
        loaded = config::Settings::load();
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    *hadToFree = false;
    while (!done) {
        if (clock.elapsed() > 5000) {
            *hadToFree = true;
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
        QThread::msleep(20);
    }
    reader.join();
    return loaded;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

    // The test's configuration folder, emptied before each test. One for
    // the whole run: QSettings looks up the folder once per process.
    QTemporaryDir m_config;
    QString userFile() const { return m_config.filePath("Verbenia/Virenta.ini"); }
    QString organisationFile() const { return m_config.filePath("Verbenia.ini"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }

    void init()
    {
        QVERIFY(QDir(m_config.filePath("Verbenia")).removeRecursively());
        QFile::remove(organisationFile());
        QVERIFY(QDir(m_config.path()).mkdir("Verbenia"));
    }

    // The files are the ones QSettings itself would read.
    void filesAreWhereQSettingsKeepsThem()
    {
        const QStringList paths = config::Settings::filePaths();
        QVERIFY(paths.size() >= 2);
        QCOMPARE(paths[0], QSettings(QSettings::IniFormat, QSettings::UserScope, "Verbenia", "Virenta").fileName());
        QCOMPARE(paths[1], QSettings(QSettings::IniFormat, QSettings::UserScope, "Verbenia").fileName());
        QCOMPARE(paths[0], userFile());
    }

    void valuesAsQSettingsReadsThem()
    {
        QVERIFY(writeFile(userFile(), "[association]\n"
                                      "shortName=Verbena\n"
                                      "fullName=\"Associazione Verbena, Roma\"\n"
                                      "[database]\npassword=segreta\n"));
        QVERIFY(writeFile(organisationFile(), "[association]\nshortName=Altra\nweb=https://altra.example\n"));
        const config::Settings s = config::Settings::load();
        const config::Settings defaults = config::Settings::defaults();
        QCOMPARE(s.associationShortName, QStringLiteral("Verbena")); // the program's file first
        QCOMPARE(s.associationFullName, QStringLiteral("Associazione Verbena, Roma"));
        QCOMPARE(s.databasePassword, QStringLiteral("segreta"));
        QCOMPARE(s.webAddress, QStringLiteral("https://altra.example")); // then the organisation's
        QCOMPARE(s.emailShown, defaults.emailShown);                     // then the default
    }

    // A FIFO where the settings file belongs held the program's start for
    // ever, inside QSettings, before any window showed.
    void specialFileMeansDefaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("link to a device") << "device";
        QTest::newRow("too large") << "large";
    }

    void specialFileMeansDefaults()
    {
        QFETCH(QString, kind);
        const QByteArray path = QFile::encodeName(userFile());
        if (kind == "fifo")
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(userFile()));
        else if (kind == "device")
            QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        else
            QVERIFY(writeFile(userFile(), "[association]\nshortName=Enorme\n" + QByteArray(2 << 20, ';') + '\n'));
        // What the other files say still counts.
        QVERIFY(writeFile(organisationFile(), "[association]\nweb=https://altra.example\n"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(userFile())
                                                              + ".*impostazioni predefinite"));
        QElapsedTimer clock;
        clock.start();
        bool hadToFree = false;
        const config::Settings s = loadFreeingFifo(userFile(), &hadToFree);
        QVERIFY2(!hadToFree, "the settings waited on the FIFO");
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(s.associationShortName, config::Settings::defaults().associationShortName);
        QCOMPARE(s.webAddress, QStringLiteral("https://altra.example"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
