// scartino-call, the control's command-line container: what it prints and
// its exit status for each kind of call, and which library it finds when
// its registration is broken.
#include "ScartinoFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace fixture;

class TestScartinoCall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void calls_data();
    void calls();
    void registerAndUnregister();
    void registerWhereNothingCanBeWritten_data();
    void registerWhereNothingCanBeWritten();
    void failedOutputIsAnError_data();
    void failedOutputIsAnError();
    void brokenRegistryEntryFallsBack_data();
    void brokenRegistryEntryFallsBack();

private:
    struct Run {
        int exitCode = -1;
        QString out, err;
    };
    struct Options {
        QString program = builtCall();
        QString dataHome;      // empty: the test's own
        QString standardOutput; // a file to write to instead of a pipe
        QString workingFolder;  // empty: the test's own
        QString home;           // set: HOME, with no XDG_DATA_HOME
    };
    Run run(const QStringList &args) { return run(args, Options()); }
    Run run(const QStringList &args, const Options &options);

    QTemporaryDir m_home, m_files;
};

void TestScartinoCall::initTestCase()
{
    QVERIFY(m_home.isValid() && m_files.isValid());
    QFile f(m_files.filePath("a.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
}

TestScartinoCall::Run TestScartinoCall::run(const QStringList &args, const Options &options)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", options.dataHome.isEmpty() ? m_home.path() : options.dataHome);
    if (!options.home.isEmpty()) {
        env.insert("HOME", options.home);
        env.remove("XDG_DATA_HOME");
    }
    env.insert("TMPDIR", "/var/tmp/");
    p.setProcessEnvironment(env);
    if (!options.standardOutput.isEmpty())
        p.setStandardOutputFile(options.standardOutput);
    if (!options.workingFolder.isEmpty())
        p.setWorkingDirectory(options.workingFolder);
    p.start(options.program, args);
    Run r;
    if (!p.waitForFinished(30000)) {
        p.kill(); // a hang fails the test instead of holding it
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void TestScartinoCall::calls_data()
{
    QTest::addColumn<QStringList>("args"); // "@" stands for the test folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("property read") << QStringList{"TempDirectory"} << 0 << "/var/tmp/\n" << "";
    QTest::newRow("names ignore case") << QStringList{"sysdirectory"} << 0 << "/usr/lib\n" << "";
    QTest::newRow("write then read") << QStringList{"Infile=@/a.txt", "Attributes"} << 0 << "32\n" << "";
    QTest::newRow("two writes then a method")
        << QStringList{"Infile=@/a.txt", "Outfile=@/b.txt", "Copybyprop"} << 0 << "" << "";
    QTest::newRow("failed call")
        << QStringList{"Killfile", "@/*.zzz"} << 1 << "" << "errore 53: File non trovato\n";
    QTest::newRow("failed call, path")
        << QStringList{"Copybyfile", "@/a.txt", "@/manca/b.txt"} << 1 << ""
        << "errore 76: Impossibile trovare il percorso\n";
    QTest::newRow("integer argument") << QStringList{"FormatDrive", "zero", "a:"} << 2 << ""
                                      << "Argomento handle non intero: zero\n";
    QTest::newRow("unknown member") << QStringList{"Formatta"} << 2 << "" << "Membro sconosciuto: Formatta\n";
    QTest::newRow("read-only property written")
        << QStringList{"Attributes=1"} << 2 << "" << "Proprietà non scrivibile: Attributes\n";
    QTest::newRow("argument count") << QStringList{"Execute"} << 2 << ""
                                    << "Execute vuole 1 argomenti, ne sono stati dati 0\n";
}

void TestScartinoCall::calls()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    for (QString &a : args)
        a.replace('@', m_files.path());
    const Run r = run(args);
    QCOMPARE(r.err, err);
    QCOMPARE(r.out, out);
    QCOMPARE(r.exitCode, exitCode);
}

void TestScartinoCall::registerAndUnregister()
{
    const QString file = m_home.filePath("Virenta/components.ini");
    QCOMPARE(run({"--register"}).exitCode, 0);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The container registers the library that lies beside it.
    QVERIFY(text.contains("Library=" + QFileInfo(builtCall()).absolutePath() + "/libScartino.so\n"));
    QCOMPARE(run({"--unregister"}).exitCode, 0);
    QVERIFY(!QFile::exists(file));

    const Run missing = run({"--register", m_files.filePath("libNessuno.so")});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err, "Libreria non trovata: " + m_files.filePath("libNessuno.so") + "\n");
}

// Registering where the registration file cannot be written used to print
// a result code alone. It says, in Italian, which file or folder it could
// not read or make and why, and fails.
void TestScartinoCall::registerWhereNothingCanBeWritten_data()
{
    QTest::addColumn<QString>("home"); // relative to a fresh folder, or absolute
    QTest::addColumn<QString>("expected");
    // Nothing can be made below a file, nor in sysfs: not even by root.
    QTest::newRow("home is a file")
        << "casa" << "Impossibile leggere %1/.local/share/Virenta/components.ini: "
                     "una parte del percorso non è una cartella";
    QTest::newRow("home cannot be made") << "/sys/nessuna-casa"
                                         << "Impossibile creare la cartella %1: permesso negato.";
}

void TestScartinoCall::registerWhereNothingCanBeWritten()
{
    QFETCH(QString, home);
    QFETCH(QString, expected);
    QTemporaryDir root;
    if (!home.startsWith('/')) {
        home = root.filePath(home);
        QVERIFY(writeFile(home, "x"));
    }
    Options options;
    options.home = home;
    const Run r = run({"--register"}, options);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(expected.arg(home)), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Registrazione della libreria %1/libScartino.so non riuscita")
                                .arg(QFileInfo(builtCall()).absolutePath())),
             qPrintable(r.err));
}

void TestScartinoCall::failedOutputIsAnError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    const QString failed = "Impossibile scrivere il risultato: No space left on device.\n";
    QTest::newRow("property read") << QStringList{"TempDirectory"} << 1 << failed;
    QTest::newRow("member list") << QStringList{"--list"} << 1 << failed;
    QTest::newRow("nothing to print") << QStringList{"Infile=/x"} << 0 << "";
    QTest::newRow("failed call keeps its message")
        << QStringList{"Killfile", "@/*.zzz"} << 1 << "errore 53: File non trovato\n";
}

// Output that never reached its file used to end with success: writing to
// a full device is a failure with a message.
void TestScartinoCall::failedOutputIsAnError()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full here");

    for (QString &a : args)
        a.replace('@', m_files.path());
    Options options;
    options.standardOutput = "/dev/full";
    const Run r = run(args, options);
    QCOMPARE(r.err, err);
    QCOMPARE(r.exitCode, exitCode);
}

void TestScartinoCall::brokenRegistryEntryFallsBack_data()
{
    QTest::addColumn<QString>("entry");  // what the registration names
    QTest::addColumn<QString>("layout"); // where a working library lies
    QTest::addColumn<QString>("reason"); // why the entry fails, in the log

    const QStringList layouts{"beside", "installed", "none"};
    for (const QString &layout : layouts) {
        const QByteArray l = layout.toLatin1();
        QTest::addRow("missing library, %s", l.constData()) << "missing" << layout << ": file non trovato";
        QTest::addRow("not a library, %s", l.constData()) << "text" << layout << "Impossibile caricare la libreria";
        QTest::addRow("FIFO, %s", l.constData()) << "fifo" << layout << ": non è un file ordinario";
        QTest::addRow("library without the exports, %s", l.constData())
            << "no exports" << layout << "non è un server di componenti";
        QTest::addRow("registration file is a FIFO, %s", l.constData())
            << "registry fifo" << layout << ": non è un file ordinario";
        // Code from where others could put their own is never loaded.
        QTest::addRow("folder writable by all, %s", l.constData())
            << "world-writable folder" << layout << "può essere modificata da altri utenti (permessi 0777)";
        QTest::addRow("sticky folder writable by all, %s", l.constData())
            << "sticky folder" << layout << "può essere modificata da altri utenti (permessi 1777)";
        QTest::addRow("folder on the way writable by all, %s", l.constData())
            << "world-writable ancestor" << layout << "può essere modificata da altri utenti (permessi 0777)";
        QTest::addRow("link in a folder writable by all, %s", l.constData())
            << "link in world-writable folder" << layout << "può essere modificata da altri utenti (permessi 0777)";
        QTest::addRow("library writable by its group, %s", l.constData())
            << "group-writable library" << layout << ": il file può essere modificato da altri utenti (permessi 0775)";
        QTest::addRow("relative path, %s", l.constData()) << "relative" << layout << ": il percorso è relativo";
    }
}

// A registration that cannot be loaded used to leave the host without its
// control and without a word. The host falls back to the library beside
// the program, then to the installed one, and the log names the entry
// that failed, why, and the library used instead. Laid out as a build
// tree (bin/ with the library) or an installed program (bin/ and
// lib/virenta/).
void TestScartinoCall::brokenRegistryEntryFallsBack()
{
    QFETCH(QString, entry);
    QFETCH(QString, layout);
    QFETCH(QString, reason);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = root.filePath("bin/scartino-call");
    QVERIFY(QDir().mkpath(root.filePath("bin")));
    QVERIFY(QFile::copy(builtCall(), program));
    const QString realLibrary = QFileInfo(builtLibrary()).canonicalFilePath();
    QString used;
    if (layout == "beside")
        used = root.filePath("bin/libScartino.so");
    else if (layout == "installed")
        used = root.filePath("lib/virenta/libScartino.so");
    if (!used.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(used).absolutePath()));
        QVERIFY(QFile::copy(realLibrary, used));
    }

    // The registration, and what it names.
    const QString home = root.filePath("home");
    const QString registryFile = home + "/Virenta/components.ini";
    QVERIFY(QDir().mkpath(QFileInfo(registryFile).absolutePath()));
    QVERIFY(QDir().mkpath(root.filePath("altrove")));
    QString named = root.filePath("altrove/libScartino.so");
    QString failed = named; // what the log must name
    auto setMode = [](const QString &path, mode_t mode) {
        return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    };
    if (entry == "text")
        QVERIFY(writeFile(named, "non sono una libreria\n"));
    else if (entry == "world-writable folder" || entry == "sticky folder" || entry == "group-writable library")
        QVERIFY(QFile::copy(realLibrary, named));
    if (entry == "world-writable folder")
        QVERIFY(setMode(root.filePath("altrove"), 0777));
    else if (entry == "sticky folder")
        QVERIFY(setMode(root.filePath("altrove"), 01777));
    else if (entry == "group-writable library")
        QVERIFY(setMode(named, 0775));
    else if (entry == "world-writable ancestor") {
        named = failed = root.filePath("altrove/lib/libScartino.so");
        QVERIFY(QDir().mkpath(root.filePath("altrove/lib")));
        QVERIFY(QFile::copy(realLibrary, named));
        QVERIFY(setMode(root.filePath("altrove"), 0777));
    } else if (entry == "link in world-writable folder") {
        // The link leads to a sound library, but anyone may repoint it.
        QVERIFY(QDir().mkpath(root.filePath("sicura")));
        QVERIFY(QFile::copy(realLibrary, root.filePath("sicura/libScartino.so")));
        QVERIFY(QFile::link(root.filePath("sicura/libScartino.so"), named));
        QVERIFY(setMode(root.filePath("altrove"), 0777));
    } else if (entry == "relative") {
        // A library in the working folder, named as it would be found there.
        QVERIFY(QFile::copy(realLibrary, named));
        named = failed = QStringLiteral("libScartino.so");
    } else if (entry == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(named).constData(), 0644) == 0);
    else if (entry == "no exports")
        named = failed = QStringLiteral(SCARTINO_NOT_A_COMPONENT);
    if (entry == "registry fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(registryFile).constData(), 0644) == 0);
        failed = registryFile;
    } else {
        QVERIFY(writeFile(registryFile, "[{E94E33D2-4865-11D4-9E89-99E09B06C83E}]\nLibrary=" +
                                            QFile::encodeName(named) + "\n"));
    }

    Options options;
    options.program = program;
    options.dataHome = home;
    options.workingFolder = root.filePath("altrove");
    const Run r = run({"SysDirectory"}, options);
    QVERIFY2(r.exitCode >= 0, "scartino-call did not end");

    QVERIFY2(r.err.startsWith("virenta.component: "), qPrintable(r.err));
    QVERIFY2(r.err.contains("{E94E33D2-4865-11D4-9E89-99E09B06C83E}"), qPrintable(r.err));
    QVERIFY2(r.err.contains(failed), qPrintable(r.err));
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    if (used.isEmpty()) {
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains("Impossibile creare un oggetto della classe"), qPrintable(r.err));
    } else {
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("/usr/lib\n"));
        const QString where = layout == "beside" ? "accanto al programma" : "installata";
        QVERIFY2(r.err.contains(QStringLiteral("Usata invece la libreria %1 [libreria %2].\n").arg(used, where)),
                 qPrintable(r.err));
    }
}

QTEST_GUILESS_MAIN(TestScartinoCall)
#include "tst_scartino_call.moc"
