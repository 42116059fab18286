// Which content folder the program reads: --content-dir, the setting, the
// program's folder when it holds the archive, the installed folder beside
// it when that holds the archive, else the program's folder (first run).
#include "config/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each data row lays out its own prefix under m_root and checks which folder
// config::Settings::chooseContentDirectory returns for it.
class TestContentDirectory : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;

    // A prefix laid out as installed: bin/ and the content folder relative
    // to it, each with or without the archive.
    QString lay(const QString &name, bool archiveBesideProgram, bool archiveInstalled, bool archiveIsFolder)
    {
        // The prefix is named after the row's data tag, so rows never see each other's archives.
        const QString prefix = m_root.filePath(name);
        const QString bin = prefix + QStringLiteral("/bin");
        const QString installed = QDir::cleanPath(bin + QLatin1Char('/') + QLatin1String(VIRENTA_INSTALLED_CONTENT));
        // QVERIFY returns from the function it sits in, and lay returns a QString, so the checks
        // run inside a lambda returning void.
        [&] {
            QVERIFY(QDir().mkpath(bin));
            QVERIFY(QDir().mkpath(installed));
            if (archiveBesideProgram)
                makeArchive(bin, archiveIsFolder);
            if (archiveInstalled)
                makeArchive(installed, false);
        }();
        return prefix;
    }

    // The archive is an empty file, or, when asFolder is set, a folder with the archive's name.
    static void makeArchive(const QString &folder, bool asFolder)
    {
        const QString path = folder + QStringLiteral("/Fogliopriprova.mdb");
        if (asFolder) {
            QVERIFY(QDir().mkdir(path));
            return;
        }
        QFile f(path);
        // Opening for writing creates the empty file, which is closed when f leaves scope.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    // Every prefix lives below m_root, so nothing else can run without it.
    void initTestCase() { QVERIFY(m_root.isValid()); }

    void choose_data()
    {
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("archiveBesideProgram");
        QTest::addColumn<bool>("archiveInstalled");
        QTest::addColumn<bool>("archiveIsFolder");
        // "bin", "installed" or an absolute folder below the root
        QTest::addColumn<QString>("expected");

        // Both the option and the setting are given and both archives exist; the option still
        // wins.
        QTest::newRow("option before everything") << "/opzione" << "/impostazione" << true << true << false << "/opzione";
        QTest::newRow("setting when no option") << "" << "/impostazione" << true << true << false << "/impostazione";
        QTest::newRow("build tree: archive beside the program") << "" << "" << true << true << false << "bin";
        QTest::newRow("installed: archive in the data folder") << "" << "" << false << true << false << "installed";
        // Only a folder is named as the archive beside the program, so the installed archive file
        // is chosen.
        QTest::newRow("a folder named as the archive is no archive") << "" << "" << true << true << true << "installed";
        QTest::newRow("no archive anywhere: the program's folder") << "" << "" << false << false << false << "bin";
    }

    void choose()
    {
        QFETCH(QString, override);
        QFETCH(QString, setting);
        QFETCH(bool, archiveBesideProgram);
        QFETCH(bool, archiveInstalled);
        QFETCH(bool, archiveIsFolder);
        QFETCH(QString, expected);

        const QString prefix = lay(QString::fromLatin1(QTest::currentDataTag()), archiveBesideProgram,
                                   archiveInstalled, archiveIsFolder);
        const QString bin = prefix + QStringLiteral("/bin");
        // The table writes folders relative to the root; an empty string means "not given" and
        // must stay empty rather than become the root.
        auto below = [this](const QString &s) { return s.isEmpty() ? s : m_root.path() + s; };
        const QString chosen = config::Settings::chooseContentDirectory(below(override), below(setting), bin);

        QString want;
        if (expected == QLatin1String("bin"))
            want = bin;
        else if (expected == QLatin1String("installed"))
            want = QDir::cleanPath(bin + QLatin1Char('/') + QLatin1String(VIRENTA_INSTALLED_CONTENT));
        else
            want = below(expected);
        QCOMPARE(chosen, want);
        // The chosen path must come back already cleaned.
        QVERIFY(!chosen.contains(QLatin1String("..")));
    }

    // A relative --content-dir is taken from the current folder.
    void relativeOptionIsMadeAbsolute()
    {
        // The trailing slash is dropped, and the folder is resolved against the current folder,
        // not the program's folder m_root.
        const QString chosen = config::Settings::chooseContentDirectory(QStringLiteral("archivio/"), QString(),
                                                                         m_root.path());
        QCOMPARE(chosen, QDir::current().absoluteFilePath(QStringLiteral("archivio")));
    }
};

QTEST_GUILESS_MAIN(TestContentDirectory)
#include "tst_content_directory.moc"
