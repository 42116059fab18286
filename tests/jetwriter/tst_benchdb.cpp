// virenta-benchdb: the same seed gives the same file; the plants read back
// with realistic shapes (long memos, mostly unique Latin names, Nulls).
#include "testsupport/ReadBack.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool generate(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(VIRENTA_BENCHDB), args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class BenchDbTest : public QObject {
    Q_OBJECT

private slots:
    void sameSeedSameFile()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.mdb"), b = dir.filePath("b.mdb"), c = dir.filePath("c.mdb");
        QVERIFY(generate({"--out", a, "--plants", "150"}));
        QVERIFY(generate({"--out", b, "--plants", "150"}));
        QVERIFY(generate({"--out", c, "--plants", "150", "--seed", "7"}));
        QVERIFY(!digest(a).isEmpty());
        QCOMPARE(digest(a), digest(b));
        QVERIFY(digest(a) != digest(c));
    }

    void plantsLookReal()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("p.mdb");
        QVERIFY(generate({"--out", file, "--plants", "400", "--password", "segreta"}));
        readback::MdbReaderResult r;
        QString error;
        QVERIFY2(readback::withMdbReader(file, "segreta", &r, &error), qPrintable(error));
        QCOMPARE(r.password, readback::Value("segreta"));
        QCOMPARE(r.tableNames, QStringList{"foglioprincipale"});
        const readback::TableRows &t = r.tables[0];
        QCOMPARE(t.columns.size(), 15);
        QCOMPARE(t.rows.size(), 400);
        QSet<QString> latin;
        int longMemos = 0, nullTcm = 0;
        for (const auto &row : t.rows) {
            QVERIFY(row[2].has_value());
            latin.insert(*row[2]);
            QVERIFY(row[7] && row[7]->size() >= 100 && row[7]->size() <= 1500);
            if (row[10] && row[10]->size() > 2100)
                ++longMemos; // stored as a chain of long-value pieces
            if (!row[13])
                ++nullTcm;
            QVERIFY(row[14] && !row[14]->contains(' '));
        }
        QVERIFY2(latin.size() >= 390, qPrintable(QString::number(latin.size())));
        QVERIFY(longMemos > 50);
        QVERIFY(nullTcm > 40 && nullTcm < 200);
    }
};

QTEST_GUILESS_MAIN(BenchDbTest)
#include "tst_benchdb.moc"
