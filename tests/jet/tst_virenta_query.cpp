// virenta-query as a script uses it: the same text as mdb-export prints
// for every table of the peer files, the table list, and a non-zero exit
// with the message on stderr for every kind of failure.
#include "platform/jet/Database.h"
#include "testsupport/DamagedDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QString kPeers = QStringLiteral(VIRENTA_PEERS_DIR "/mdb");
const QString kTool = QStringLiteral(VIRENTA_QUERY_TOOL);

struct Output {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// maxOpenFiles: the file descriptor limit the program runs under (none
// when 0).
Output run(const QString &program, const QStringList &args, const QByteArray &input = {}, rlim_t maxOpenFiles = 0)
{
    QProcess p;
    if (maxOpenFiles > 0)
        p.setChildProcessModifier([maxOpenFiles] {
            const rlimit limit{maxOpenFiles, maxOpenFiles};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        });
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    Output o;
    if (!p.waitForFinished(60000))
        return o;
    o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.out = p.readAllStandardOutput();
    o.err = QString::fromUtf8(p.readAllStandardError());
    return o;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString generalDate(const QString &full)
{
    if (full.startsWith(QLatin1String("30/12/1899 ")))
        return full.mid(11);
    if (full.endsWith(QLatin1String(" 00:00:00")))
        return full.chopped(9);
    return full;
}

} // namespace

class VirentaQuery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!QDir(kPeers).entryList({QStringLiteral("*.mdb")}, QDir::Files).isEmpty(),
                 qPrintable(QStringLiteral("no peer files in ") + kPeers));
    }

    void sameTextAsMdbExport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        for (const QString &file : QDir(kPeers).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name)) {
            const Output o = run(kTool, {QStringLiteral("--db"), kPeers + u'/' + file, QStringLiteral("--password"),
                                         QStringLiteral("password"), QStringLiteral("--tables")});
            QCOMPARE(o.exitCode, 0);
            for (const QString &t : QString::fromUtf8(o.out).split(u'\n', Qt::SkipEmptyParts))
                QTest::addRow("%s/%s", qPrintable(file), qPrintable(t)) << file << t;
        }
    }

    void sameTextAsMdbExport()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        const QString path = kPeers + u'/' + file;
        const Output ours = run(kTool, {QStringLiteral("--db"), path, QStringLiteral("--password"),
                                        QStringLiteral("password"), QStringLiteral("select * from [%1]").arg(table)});
        QCOMPARE(ours.exitCode, 0);
        const Output theirs = run(QStringLiteral("mdb-export"),
                                  {QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\\t"), QStringLiteral("-e"),
                                   QStringLiteral("-0"), QStringLiteral("\\N"), QStringLiteral("-b"), QStringLiteral("hex"),
                                   QStringLiteral("-T"), QStringLiteral("%d/%m/%Y %H:%M:%S"), QStringLiteral("-D"),
                                   QStringLiteral("%d/%m/%Y %H:%M:%S"), path, table});
        QCOMPARE(theirs.exitCode, 0);

        QString error;
        auto db = jet::Database::open(path, QStringLiteral("password"), &error);
        QVERIFY2(db, qPrintable(error));
        jet::Database::Result kinds;
        QVERIFY(db->run(QStringLiteral("select * from [%1] where 1 = 0").arg(table), &kinds, &error));

        const QStringList a = QString::fromUtf8(ours.out).split(u'\n');
        const QStringList b = QString::fromUtf8(theirs.out).split(u'\n');
        QCOMPARE(a.size(), b.size());
        QCOMPARE(a.first(), b.first()); // header
        for (qsizetype line = 1; line < a.size(); ++line) {
            const QStringList x = a[line].split(u'\t');
            const QStringList y = b[line].split(u'\t');
            QCOMPARE(x.size(), y.size());
            for (qsizetype c = 0; c < x.size(); ++c) {
                const QString expected = kinds.kinds.value(c) == jet::ColumnKind::Date && y[c] != QLatin1String("\\N")
                                             ? generalDate(y[c]) : y[c];
                // mdb-export prints a zero-length text as Null.
                if (x[c] != expected && !(x[c].isEmpty() && expected == QLatin1String("\\N")))
                    QFAIL(qPrintable(QStringLiteral("line %1 column %2: «%3» / «%4»").arg(line).arg(c).arg(
                        x[c].left(120), expected.left(120))));
            }
        }
    }

    void escapesAndNull()
    {
        // Row 8 of the compressed-Unicode peer holds every character from
        // U+0001 up, a backslash among them.
        const Output o = run(kTool, {QStringLiteral("--db"), kPeers + QStringLiteral("/testUnicodeCompV2003.mdb"),
                                     QStringLiteral("select Unicode from [Table] where ID = 8")});
        QCOMPARE(o.exitCode, 0);
        const QStringList lines = QString::fromUtf8(o.out).split(u'\n');
        QCOMPARE(lines.size(), 3); // header, row, final empty
        QCOMPARE(lines[0], QStringLiteral("Unicode"));
        QVERIFY(lines[1].startsWith(QStringLiteral("\x01\x02\x03\x04\x05\x06\x07\x08\\t\\n\x0b\x0c\\r\x0e")));
        QVERIFY(!lines[1].contains(u'\t') && !lines[1].contains(u'\r'));
        QVERIFY(lines[1].contains(QStringLiteral("[\\\\]")));

        const Output n = run(kTool, {QStringLiteral("--db"), kPeers + QStringLiteral("/test2V2000.mdb"),
                                     QStringLiteral("select PROJ_PROP_CATEGORY, PROJ_NAME from MSP_PROJECTS")});
        QCOMPARE(n.exitCode, 0);
        QCOMPARE(QString::fromUtf8(n.out), QStringLiteral("PROJ_PROP_CATEGORY\tPROJ_NAME\n\\N\tProject1\n"));
    }

    // Long chains of conditions, read from standard input as a script
    // hands them over: a message past the limit, never a crash, and the
    // right rows below it.
    void longQueriesFromStandardInput_data()
    {
        QTest::addColumn<int>("terms");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        QTest::newRow("25,000 or terms") << 25000 << 1 << QString() << "La query è troppo lunga";
        QTest::newRow("500 or terms") << 500 << 0 << "Data\nTwo\nThree\n" << QString();
        QTest::newRow("one") << 1 << 0 << "Data\nTwo\n" << QString();
    }

    void longQueriesFromStandardInput()
    {
        QFETCH(int, terms);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, message);
        QStringList chain;
        for (int i = 0; i < terms; ++i)
            chain << QStringLiteral("ID = %1").arg(i + 2); // IDs 2 and 3 are in the table
        const QByteArray query = QStringLiteral("select Data from Table1 where %1 order by ID").arg(chain.join(" or ")).toUtf8();
        const Output o = run(kTool, {QStringLiteral("--db"), kPeers + QStringLiteral("/V2000_no-password.mdb"), "-"}, query);
        QCOMPARE(o.exitCode, exitCode);
        QCOMPARE(QString::fromUtf8(o.out), output);
        if (!message.isEmpty())
            QVERIFY2(o.err.contains(message), qPrintable(o.err));
    }

    // A damaged database is never shown shorter than it is: whether the
    // damage shows when the file is opened or only when a long text in it
    // is read, the run ends with a non-zero exit and says so.
    void damagedDatabaseIsReported_data()
    {
        QTest::addColumn<int>("damage");
        for (damaged::Damage d : damaged::all())
            QTest::newRow(damaged::name(d)) << int(d);
    }

    void damagedDatabaseIsReported()
    {
        QFETCH(int, damage);
        const auto d = damaged::Damage(damage);
        const QByteArray original = damaged::plantDatabase();
        QVERIFY(!original.isEmpty());
        const QByteArray bytes = damaged::apply(original, d);
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir dir;
        // A name without the word looked for in the message.
        const QString path = dir.filePath(QStringLiteral("piante.mdb"));
        QVERIFY(writeFile(path, bytes));
        const QStringList args = {"--db", path, "--password", damaged::kPassword,
                                  "select * from foglioprincipale order by NomeLatino"};
        const Output o = run(kTool, args);
        QCOMPARE(o.exitCode, 1);
        QVERIFY2(o.err.contains(QStringLiteral("danneggiato")), qPrintable(o.err));
        if (damaged::foundAtOpen(d))
            QVERIFY(o.out.isEmpty());

        // The same query on the whole file lists all forty plants.
        QVERIFY(writeFile(path, original));
        const Output whole = run(kTool, args);
        QCOMPARE(whole.exitCode, 0);
        QCOMPARE(whole.out.count('\n'), 41);
    }

    // Files that are no regular files are refused at once, without
    // waiting on them or reading them; so is a file larger than a Jet file
    // can be, and one with nothing in it.
    void specialFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("FIFO without a writer") << "fifo" << "non è un file ordinario";
        QTest::newRow("/dev/zero") << "/dev/zero" << "non è un file ordinario";
        QTest::newRow("folder") << "folder" << "non è un file ordinario";
        QTest::newRow("3 GB file") << "large" << "troppo grande";
        QTest::newRow("empty file") << "empty" << "non è un database Access valido";
    }

    void specialFilesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("Fogliopriprova.mdb"));
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Fogliopriprova.mdb")));
        } else if (kind == QLatin1String("empty")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("large")) {
            QFile f(path); // sparse: no disk space taken
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(3) << 30));
        } else {
            path = kind;
        }
        const Output o = run(kTool, {QStringLiteral("--db"), path, QStringLiteral("--tables")});
        QCOMPARE(o.exitCode, 1);
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
    }

    // Output that cannot be written is a failure, not a result: a full
    // disk gives a non-zero exit and a message, for a short and a long
    // result alike.
    void failedWriteIsAnError_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("three rows") << "select * from Table1";
        QTest::newRow("header only") << "select * from Table1 where ID = 0";
    }

    void failedWriteIsAnError()
    {
        QFETCH(QString, query);
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(kTool, {QStringLiteral("--db"), kPeers + QStringLiteral("/V2000_no-password.mdb"), query});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("Impossibile scrivere il risultato: spazio esaurito sul disco")),
                 qPrintable(err));
    }

    // Out of file descriptors the file is not called damaged: whichever
    // open of it finds none left, the message says what ran out.
    void tooManyOpenFiles()
    {
        const QStringList args = {QStringLiteral("--db"), kPeers + QStringLiteral("/V2000_no-password.mdb"),
                                  QStringLiteral("--tables")};
        int refused = 0;
        for (rlim_t limit = 3; limit <= 12; ++limit) {
            const Output o = run(kTool, args, {}, limit);
            QVERIFY2(!o.err.contains(QStringLiteral("danneggiato")) && !o.err.contains(QStringLiteral("non è un")),
                     qPrintable(o.err));
            // 127: the system's loader found no descriptor for the libraries.
            if (o.exitCode == 0 || o.exitCode == 127)
                continue;
            QCOMPARE(o.exitCode, 1);
            QVERIFY2(o.err.contains(QStringLiteral("troppi file aperti")), qPrintable(o.err));
            ++refused;
        }
        QVERIFY(refused > 0); // the lowest limits leave none
        QCOMPARE(run(kTool, args, {}, 12).exitCode, 0);
    }

    // The password from a file or from standard input, so that it does
    // not show in the process list.
    void passwordFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // of the password file; "<fifo>": a FIFO there
        QTest::addColumn<QStringList>("args");   // FILE: the password file
        QTest::addColumn<QByteArray>("input");   // standard input
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected"); // the output, or what the message holds
        const QString tables = QStringLiteral("Table1\n");
        QTest::newRow("line end") << QByteArray("password\n") << QStringList{"--password-file", "FILE", "--tables"}
                                  << QByteArray() << 0 << tables;
        QTest::newRow("no line end") << QByteArray("password") << QStringList{"--password-file", "FILE", "--tables"}
                                     << QByteArray() << 0 << tables;
        QTest::newRow("CR LF") << QByteArray("password\r\n") << QStringList{"--password-file", "FILE", "--tables"}
                               << QByteArray() << 0 << tables;
        QTest::newRow("standard input") << QByteArray() << QStringList{"--password-file", "-", "--tables"}
                                        << QByteArray("password\n") << 0 << tables;
        QTest::newRow("standard input, first line only")
            << QByteArray() << QStringList{"--password-file", "-", "--tables"} << QByteArray("password\naltro\n") << 0
            << tables;
        QTest::newRow("wrong password") << QByteArray("passwor\n") << QStringList{"--password-file", "FILE", "--tables"}
                                        << QByteArray() << 1 << "Password non valida.";
        QTest::newRow("first line only") << QByteArray("password\nsecondo rigo\n")
                                         << QStringList{"--password-file", "FILE", "--tables"} << QByteArray() << 0
                                         << tables;
        QTest::newRow("FIFO") << QByteArray("<fifo>") << QStringList{"--password-file", "FILE", "--tables"}
                              << QByteArray() << 1 << "non è un file ordinario";
        QTest::newRow("missing") << QByteArray("<none>") << QStringList{"--password-file", "FILE", "--tables"}
                                 << QByteArray() << 1 << "Impossibile leggere il file della password";
        QTest::newRow("both ways") << QByteArray("password\n")
                                   << QStringList{"--password-file", "FILE", "--password", "password", "--tables"}
                                   << QByteArray() << 1 << "non con entrambe";
        QTest::newRow("standard input for both") << QByteArray() << QStringList{"--password-file", "-", "-"}
                                                 << QByteArray("password\n") << 2 << "non entrambe";
    }

    void passwordFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("password"));
        if (content == "<fifo>")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (content != "<none>")
            QVERIFY(writeFile(file, content));
        args.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), file);
        const Output o = run(kTool, QStringList{"--db", kPeers + QStringLiteral("/V2000_with-password.mdb")} + args, input);
        QCOMPARE(o.exitCode, exitCode);
        if (exitCode == 0)
            QCOMPARE(QString::fromUtf8(o.out), expected);
        else
            QVERIFY2(o.err.contains(expected), qPrintable(o.err));
    }

    // Standard input is read up to the password's line end: a script that
    // writes the password and keeps the pipe open is not waited on.
    void passwordFromOpenPipe()
    {
        QProcess p;
        p.start(kTool, {"--db", kPeers + QStringLiteral("/V2000_with-password.mdb"), "--password-file", "-", "--tables"});
        QVERIFY(p.waitForStarted());
        p.write("password\n");
        const bool finished = p.waitForFinished(20000);
        if (!finished) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(finished, "virenta-query waited for the end of standard input");
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("Table1\n"));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString pw = kPeers + QStringLiteral("/V2000_with-password.mdb");
        QTest::newRow("wrong password") << QStringList{"--db", pw, "--password", "x", "select * from Table1"} << 1
                                        << "Password non valida.";
        QTest::newRow("no password") << QStringList{"--db", pw, "--tables"} << 1 << "Password non valida.";
        QTest::newRow("missing file") << QStringList{"--db", "/nessuno.mdb", "--tables"} << 1
                                      << "Impossibile trovare il file di database";
        QTest::newRow("missing table") << QStringList{"--db", pw, "--password", "password", "select * from T9"} << 1
                                       << "Impossibile trovare la tabella";
        QTest::newRow("bad query") << QStringList{"--db", pw, "--password", "password", "select * Table1"} << 1
                                   << "Errore di sintassi";
        QTest::newRow("no database") << QStringList{"select * from Table1"} << 2 << "Manca --db";
        QTest::newRow("nothing to do") << QStringList{"--db", pw} << 2 << "Indicare una sola query";
    }

    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Output o = run(kTool, args);
        QCOMPARE(o.exitCode, exitCode);
        QVERIFY(o.out.isEmpty());
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
    }
};

QTEST_GUILESS_MAIN(VirentaQuery)
#include "tst_virenta_query.moc"
