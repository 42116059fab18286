// scartino-call, the control's command-line container: what it prints and
// its exit status for each kind of call.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestScartinoCall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void calls_data();
    void calls();
    void registerAndUnregister();

private:
    struct Run {
        int exitCode = -1;
        QString out, err;
    };
    Run run(const QStringList &args);

    QTemporaryDir m_home, m_files;
};

void TestScartinoCall::initTestCase()
{
    QVERIFY(m_home.isValid() && m_files.isValid());
    QFile f(m_files.filePath("a.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
}

TestScartinoCall::Run TestScartinoCall::run(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", m_home.path());
    env.insert("TMPDIR", "/var/tmp/");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VIRENTA_PROGRAM_DIR "/scartino-call"), args);
    Run r;
    if (!p.waitForFinished(30000))
        return r;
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
    QVERIFY(text.contains(QStringLiteral("Library=" VIRENTA_PROGRAM_DIR "/libScartino.so\n")));
    QCOMPARE(run({"--unregister"}).exitCode, 0);
    QVERIFY(!QFile::exists(file));

    const Run missing = run({"--register", m_files.filePath("libNessuno.so")});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err, "Libreria non trovata: " + m_files.filePath("libNessuno.so") + "\n");
}

QTEST_GUILESS_MAIN(TestScartinoCall)
#include "tst_scartino_call.moc"
