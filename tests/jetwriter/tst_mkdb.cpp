// virenta-mkdb: tab-separated text in, a Jet file out; bad input stops it
// with a message naming the line and leaves no file behind.
#include "testsupport/ReadBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

using readback::Value;

namespace {

// The exit code is -1 when the tool did not exit normally; errors holds its standard error decoded
// as UTF-8.
struct Run {
    int exitCode = -1;
    QString errors;
};

// maxFileBytes: the file size limit the tool runs under (none when 0).
Run mkdb(const QStringList &args, const QByteArray &input = {}, rlim_t maxFileBytes = 0)
{
    QProcess p;
    // The modifier runs in the child before the tool starts, so RLIMIT_FSIZE limits only the
    // tool's writes. Soft and hard limits are equal, so the tool cannot raise the limit.
    if (maxFileBytes > 0)
        p.setChildProcessModifier([maxFileBytes] {
            const rlimit limit{maxFileBytes, maxFileBytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(QStringLiteral(VIRENTA_MKDB), args);
    // The whole input is written and standard input closed, so a tool reading "-" sees the end of
    // its input.
    p.write(input);
    p.closeWriteChannel();
    // Waits up to 60 seconds for the tool to finish.
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // Returns false when the file cannot be opened or not every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

class MkdbTest : public QObject {
    Q_OBJECT

private slots:
    void writesTablesFromText()
    {
        QTemporaryDir dir;
        const QString plants = dir.filePath(QStringLiteral("piante.tsv"));
        QVERIFY(writeFile(plants,
                          "\xef\xbb\xbfID:long\tNomelatino:text(40)\tProprietà:memo\r\n"
                          "1\tRosa canina\tVitamina C\\tfrutti\\nsecondo rigo\r\n"
                          "2\t\\N\tbarra \\\\ e \"virgolette\"\r\n"
                          "-3\tΑχιλλέα\t\\N\r\n"));
        // This second input comes through standard input via "-" and uses LF line ends. Its \r\n
        // escape becomes CR LF, an empty text field stays an empty string, and \N makes the long
        // NULL.
        const QByteArray other = "Nome:text\tN:long\n\\r\\n\t7\n\t\\N\n";
        const QString out = dir.filePath(QStringLiteral("db.mdb"));
        // The file input, given without --table, is stored as foglioprincipale, while "--table
        // Altro" names the input that follows it.
        const Run run = mkdb({"--out", out, "--password", "tulipero", plants, "--table", "Altro", "-"}, other);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

        readback::MdbReaderResult r;
        QString error;
        QVERIFY2(readback::withMdbReader(out, QStringLiteral("tulipero"), &r, &error), qPrintable(error));
        QCOMPARE(r.password, Value(QStringLiteral("tulipero")));
        // tables[0] is Altro and tables[1] the plants, in the order mdb-reader lists them.
        QCOMPARE(r.tableNames, (QStringList{"Altro", "foglioprincipale"}));
        QCOMPARE(r.tables[1].columns, (QStringList{"ID", "Nomelatino", "Proprietà"}));
        const QVector<QVector<Value>> expectedPlants = {
            {"1", "Rosa canina", "Vitamina C\tfrutti\nsecondo rigo"},
            {"2", std::nullopt, "barra \\ e \"virgolette\""},
            {"-3", "Αχιλλέα", std::nullopt},
        };
        QCOMPARE(r.tables[1].rows, expectedPlants);
        const QVector<QVector<Value>> expectedOther = {{"\r\n", "7"}, {"", std::nullopt}};
        QCOMPARE(r.tables[0].rows, expectedOther);

        readback::TableRows exported;
        QVERIFY2(readback::withMdbExport(out, QStringLiteral("foglioprincipale"), &exported, &error), qPrintable(error));
        QCOMPARE(exported.rows, expectedPlants);
        // Only the input file and db.mdb may be in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no stray temporary file
    }

    void stopsOnBadInput_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("extraArgs");
        QTest::addColumn<QString>("message");
        const QStringList none;
        QTest::newRow("bad type") << QByteArray("ID:long\tNome:texto\n1\ta\n") << none
                                  << QStringLiteral("riga 1: tipo di colonna sconosciuto «texto»");
        QTest::newRow("no type") << QByteArray("ID\n1\n") << none << QStringLiteral("riga 1: la colonna «ID» non ha la forma");
        QTest::newRow("text length 0") << QByteArray("A:text(0)\nx\n") << none << QStringLiteral("riga 1");
        QTest::newRow("too few fields") << QByteArray("ID:long\tNome:text\n1\ta\n2\n") << none
                                        << QStringLiteral("riga 3: 1 campi invece di 2");
        QTest::newRow("too many fields") << QByteArray("ID:long\tNome:text\n1\ta\tb\n") << none
                                         << QStringLiteral("riga 2: 3 campi invece di 2");
        QTest::newRow("invalid UTF-8") << QByteArray("ID:long\tNome:text\n1\tok\n2\tper\xe0\n") << none
                                       << QStringLiteral("riga 3: il testo non è UTF-8 valido");
        QTest::newRow("bad long") << QByteArray("ID:long\tNome:text\nuno\ta\n") << none
                                  << QStringLiteral("riga 2, colonna «ID»: «uno» non è un intero lungo");
        QTest::newRow("long overflow") << QByteArray("ID:long\n2147483648\n") << none
                                       << QStringLiteral("riga 2, colonna «ID»");
        // A leading space keeps the value from being read as a long.
        QTest::newRow("long with spaces") << QByteArray("ID:long\n 5\n") << none << QStringLiteral("riga 2, colonna «ID»");
        QTest::newRow("unknown escape") << QByteArray("Nome:text\na\\qb\n") << none
                                        << QStringLiteral("riga 2, colonna «Nome»: sequenza di escape sconosciuta");
        // A backslash at the end of a field starts an escape that never finishes.
        QTest::newRow("trailing backslash") << QByteArray("Nome:text\nab\\\n") << none << QStringLiteral("riga 2");
        QTest::newRow("text too long") << QByteArray("Nome:text(3)\nabcd\n") << none
                                       << QStringLiteral("riga 2, colonna «Nome»: il testo supera 3 caratteri");
        // With no bytes at all there is no header line.
        QTest::newRow("empty input") << QByteArray() << none << QStringLiteral("manca la riga di intestazione");
        // A and a clash, so column names are compared regardless of case.
        QTest::newRow("duplicate column") << QByteArray("A:text\ta:long\nx\t1\n") << none
                                          << QStringLiteral("compare due volte");
        // Twenty-one characters, one more than the writer accepts.
        QTest::newRow("password too long") << QByteArray("A:text\nx\n")
                                           << QStringList{"--password", "123456789012345678901"}
                                           << QStringLiteral("password");
    }

    void stopsOnBadInput()
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, extraArgs);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.tsv"));
        QVERIFY(writeFile(in, input));
        const QString out = dir.filePath(QStringLiteral("out.mdb"));
        const Run run = mkdb(QStringList{"--out", out} + extraArgs + QStringList{in});
        // Exit code 1 marks bad data; usageErrors expects 2 for bad arguments.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QVERIFY(!QFile::exists(out));
        // Not even a temporary file may be left beside the input.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("in.tsv")});

        // A database already there is not touched.
        QVERIFY(writeFile(out, "previous content"));
        // Second run with the same input, while out already holds other bytes that must survive.
        QCOMPARE(mkdb(QStringList{"--out", out} + extraArgs + QStringList{in}).exitCode, 1);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("previous content"));
    }

    // Inputs are read, and the output replaced, only when they are
    // regular files: a FIFO without a writer or a device is refused at
    // once, and a special file named as the output stays what it was.
    void specialFilesAreRefused_data()
    {
        QTest::addColumn<QString>("role"); // input or output
        QTest::addColumn<QString>("kind");
        QTest::newRow("input FIFO") << "input" << "fifo";
        QTest::newRow("input /dev/zero") << "input" << "/dev/zero";
        QTest::newRow("input folder") << "input" << "folder";
        QTest::newRow("output FIFO") << "output" << "fifo";
        QTest::newRow("output folder") << "output" << "folder";
        QTest::newRow("output link to /dev/null") << "output" << "link";
    }

    void specialFilesAreRefused()
    {
        QFETCH(QString, role);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString special = dir.filePath(QStringLiteral("speciale"));
        // Only the special file is created here; for /dev/zero the kind itself is the path passed
        // to the tool.
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(special).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("speciale")));
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), special));
        const QString named = kind.startsWith(u'/') ? kind : special;
        const QString in = dir.filePath(QStringLiteral("in.tsv"));
        QVERIFY(writeFile(in, "ID:long\n1\n"));
        // In the input role the special path is the table to read. In the output role it is the
        // --out target, and in.tsv supplies a valid table.
        const QStringList args = role == QLatin1String("input")
                                     ? QStringList{"--out", dir.filePath(QStringLiteral("out.mdb")), named}
                                     : QStringList{"--out", named, in};
        const Run run = mkdb(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("non è un file ordinario")), qPrintable(run.errors));
        // After the refused run the special file keeps its kind. The link still points to
        // /dev/null, the folder is still a folder, and the FIFO exists without being a regular
        // file.
        const QFileInfo after(special);
        if (kind == QLatin1String("link"))
            QVERIFY(after.isSymLink() && after.symLinkTarget() == QStringLiteral("/dev/null"));
        else if (kind == QLatin1String("folder"))
            QVERIFY(after.isDir());
        else if (kind == QLatin1String("fifo"))
            QVERIFY(!after.isFile() && after.exists());
        // In no role may out.mdb appear.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.mdb"))));
    }

    // The password given in a file (or on standard input) is the one the
    // database gets; the two ways at once, or standard input asked for
    // both the password and a table, are refused.
    void passwordFromFile_data()
    {
        QTest::addColumn<QByteArray>("file");       // the password file's content
        QTest::addColumn<QStringList>("passwordArgs"); // FILE: the password file, IN: the table
        QTest::addColumn<QByteArray>("input");      // standard input
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("result"); // the stored password, or the message
        // The table goes to standard input only in the row that asks for "-" as both the password
        // and the table.
        const QByteArray table = "ID:long\n1\n";
        // Success stores the file's first line without its line end.
        QTest::newRow("file") << QByteArray("segreta\n") << QStringList{"--password-file", "FILE", "IN"}
                              << QByteArray() << 0 << "segreta";
        QTest::newRow("standard input") << QByteArray() << QStringList{"--password-file", "-", "IN"}
                                        << QByteArray("segrèta\r\n") << 0 << "segrèta";
        QTest::newRow("both ways") << QByteArray("segreta\n")
                                   << QStringList{"--password-file", "FILE", "--password", "altra", "IN"} << QByteArray()
                                   << 2 << "non con entrambe";
        QTest::newRow("standard input for both") << QByteArray() << QStringList{"--password-file", "-", "-"} << table
                                                 << 2 << "non entrambe";
        QTest::newRow("first line only") << QByteArray("segreta\r\naltra\n")
                                         << QStringList{"--password-file", "FILE", "IN"} << QByteArray() << 0 << "segreta";
        // The file's bytes are not valid UTF-8, so the tool stops with exit code 1.
        QTest::newRow("not UTF-8") << QByteArray("segr\xe8ta\n") << QStringList{"--password-file", "FILE", "IN"}
                                   << QByteArray() << 1 << "non è testo UTF-8";
    }

    void passwordFromFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, passwordArgs);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, result);
        QTemporaryDir dir;
        const QString passwordFile = dir.filePath(QStringLiteral("password"));
        QVERIFY(writeFile(passwordFile, file));
        const QString in = dir.filePath(QStringLiteral("in.tsv"));
        QVERIFY(writeFile(in, "ID:long\n1\n"));
        const QString out = dir.filePath(QStringLiteral("out.mdb"));
        // FILE and IN match only whole arguments and become the temporary paths; other arguments,
        // such as "-", stay as they are.
        passwordArgs.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), passwordFile);
        passwordArgs.replaceInStrings(QRegularExpression(QStringLiteral("^IN$")), in);
        const QStringList args = QStringList{"--out", out} + passwordArgs;
        const Run run = mkdb(args, input);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode != 0) {
            QVERIFY2(run.errors.contains(result), qPrintable(run.errors));
            QVERIFY(!QFile::exists(out));
            return;
        }
        readback::MdbReaderResult r;
        QString error;
        // On success the stored password must open the file and be reported unchanged.
        QVERIFY2(readback::withMdbReader(out, result, &r, &error), qPrintable(error));
        QCOMPARE(r.password, Value(result));
    }

    // A disk that takes no more (here: the file size limit) stops the
    // writing with a non-zero exit and the cause in Italian; the file
    // already there stays as it was and nothing is left beside it.
    void fullDiskIsReported()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.tsv"));
        // The memo has 20000 characters, past the 1024-character compression limit, so it needs
        // about 40000 bytes. That is well over the file size limit below.
        QVERIFY(writeFile(in, "ID:long\tNome:memo\n1\t" + QByteArray(20000, 'a') + "\n"));
        const QString out = dir.filePath(QStringLiteral("out.mdb"));
        QVERIFY(writeFile(out, "previous content"));
        // 16 << 10 is 16384 bytes, the RLIMIT_FSIZE the tool runs under.
        const Run run = mkdb({"--out", out, in}, {}, 16 << 10);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("Impossibile scrivere il file")), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("il file supera la dimensione massima consentita")),
                 qPrintable(run.errors));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("previous content"));
        // QDir::Hidden also lists dot files, so a hidden temporary file would show here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("in.tsv"), QStringLiteral("out.mdb")}));
    }

    void usageErrors()
    {
        // No arguments, --out without a value, and an unknown option are each usage errors with
        // exit code 2.
        QCOMPARE(mkdb({}).exitCode, 2);
        QCOMPARE(mkdb({"--out"}).exitCode, 2);
        QCOMPARE(mkdb({"--out", "x.mdb", "--bogus"}).exitCode, 2);
        QCOMPARE(mkdb({"--out", "x.mdb", "a.tsv", "--table", "B"}).exitCode, 2); // B without its input
        // A missing input file is a data error, exit code 1, not a usage error.
        const Run missing = mkdb({"--out", QDir::temp().filePath("never.mdb"), "/nonexistent/in.tsv"});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.errors.contains("impossibile leggere"), qPrintable(missing.errors));
    }
};

QTEST_GUILESS_MAIN(MkdbTest)
#include "tst_mkdb.moc"
