// virenta-rtf as a user runs it: the text of a document, and an exit code
// and an Italian message for every failure, in bounded time.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestVirentaRtf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void run_data();
    void run();

private:
    QString writeFile(const QString &name, const QByteArray &data);
    QTemporaryDir m_dir;
};

QString TestVirentaRtf::writeFile(const QString &name, const QByteArray &data)
{
    QFile f(m_dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return {};
    return f.fileName();
}

void TestVirentaRtf::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestVirentaRtf::run_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output");   // "/dev/full": standard output goes there
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("stdoutText");
    QTest::addColumn<QString>("stderrText"); // contained in standard error

    const QString doc = writeFile("acqua.rtf", "{\\rtf1\\ansi Acqua\\par {\\v nascosto}fine}");
    QTest::newRow("text") << QStringList{doc} << QString() << 0 << QByteArray("Acqua\nfine\n") << QString();
    QTest::newRow("hidden text") << QStringList{"--hidden", doc} << QString() << 0
                                 << QByteArray("Acqua\nnascostofine\n") << QString();

    // The failures that used to be reported as success, or never ended.
    QTest::newRow("output to a full disk") << QStringList{doc} << QStringLiteral("/dev/full") << 1 << QByteArray()
                                           << QStringLiteral("impossibile scrivere il risultato: spazio esaurito sul disco");
    const QString cut = writeFile("cut.rtf", "{\\rtf1\\ansi Acqua\\par {\\b grassetto");
    QTest::newRow("damaged: printed as far as readable") << QStringList{cut} << QString() << 3
                                                         << QByteArray("Acqua\ngrassetto\n")
                                                         << QStringLiteral("Il documento è danneggiato");
    const QString fifo = m_dir.filePath("fuoco.rtf");
    QVERIFY(QFile::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("fifo") << QStringList{fifo} << QString() << 1 << QByteArray()
                          << QStringLiteral("non è un documento ma una cartella, un dispositivo, una FIFO o un socket");
    const QString zero = m_dir.filePath("terra.rtf");
    QVERIFY(QFile::exists(zero) || QFile::link("/dev/zero", zero));
    QTest::newRow("link to /dev/zero") << QStringList{zero} << QString() << 1 << QByteArray()
                                       << QStringLiteral("non è un documento ma una cartella");
    QTest::newRow("missing") << QStringList{m_dir.filePath("legno.rtf")} << QString() << 1 << QByteArray()
                             << QStringLiteral("non è stato trovato");
    QTest::newRow("not rtf") << QStringList{writeFile("metallo.rtf", "testo semplice")} << QString() << 1
                             << QByteArray() << QStringLiteral("non è in formato RTF");
    QTest::newRow("no file named") << QStringList{} << QString() << 2 << QByteArray() << QStringLiteral("uso:");
}

void TestVirentaRtf::run()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, stdoutText);
    QFETCH(QString, stderrText);
    QProcess tool;
    if (!output.isEmpty())
        tool.setStandardOutputFile(output);
    tool.start(QStringLiteral(VIRENTA_RTF_TOOL), args);
    QVERIFY(tool.waitForFinished(60000)); // a FIFO once held it for ever
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    QVERIFY2(err.contains(stderrText), qPrintable(err));
    QCOMPARE(tool.exitCode(), exitCode);
    if (output.isEmpty())
        QCOMPARE(tool.readAllStandardOutput(), stdoutText);
}

QTEST_GUILESS_MAIN(TestVirentaRtf)
#include "tst_virenta_rtf.moc"
