// The constitution texts of the ten element panels keep the exact row
// structure the plant window shows: row counts, the first two rows, row
// widths, the Legno type lines and the closing single-blank rows.
#include <QFile>
#include <QtTest>

namespace {

// Builds the path by literal concatenation, so VIRENTA_SOURCE_DIR must expand to a string literal
// at compile time. For example, "ListTerraYin" becomes
// ".../content/documents/panels/ListTerraYin.txt".
QString panelPath(const QString &name)
{
    return QStringLiteral(VIRENTA_SOURCE_DIR "/content/documents/panels/") + name + QStringLiteral(".txt");
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened comes back empty, so to callers it looks like an empty file.
    // listPanels catches both cases with one isEmpty check, which names the path.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

class TestPanels : public QObject {
    Q_OBJECT
private slots:
    void listPanels_data();
    void listPanels();
    void acquaYangText();
};

void TestPanels::listPanels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("thirdStart"); // Legno: the type line
    QTest::addColumn<bool>("blankLast");
    QTest::addColumn<int>("maxWidth");

    // Columns in order are file name, row count, first row, second row, type-line prefix, whether
    // the last row is a single space, and the widest row allowed. Rows are compared exactly, so
    // trailing spaces such as "TERRA YANG " must be in the file.
    QTest::newRow("TerraYin") << "ListTerraYin" << 19 << "TERRA YIN"
        << "Parasimpaticotonico - Iperpancreatico - Ipotiroideo - Ipogonadico " << QString() << true << 81;
    QTest::newRow("TerraYang") << "ListTerraYang" << 28 << "TERRA YANG "
        << "Insuff. del Parasimpatico - Ipopancreatico - Ipergonadico " << QString() << false << 81;
    QTest::newRow("MetalloYin") << "ListMetalloYin" << 31 << "METALLO YIN"
        << "Parasimpaticotonico - Ipotiroideo - Iperparatiroideo - Ipoluteinico " << QString() << true << 81;
    QTest::newRow("MetalloYang") << "ListMetalloYang" << 34 << "METALLO YANG"
        << "Insufficienza del Parasimpatico - Normocrino" << QString() << false << 81;
    QTest::newRow("FuocoYin") << "ListFuocoYin" << 31 << "FUOCO YIN "
        << "Insuff. del Simpatico - Ipofisario" << QString() << false << 81;
    QTest::newRow("FuocoYang") << "ListFuocoYang" << 38 << "FUOCO YANG "
        << "Simpaticotonico - Iperipofisario" << QString() << false << 81;
    // In the Legno rows the second row must be empty, and the type line moves to the third row.
    // These two panels also allow rows up to 90 wide instead of 81. "ListlegnoYin" is the file
    // name as it stands.
    QTest::newRow("LegnoYin") << "ListlegnoYin" << 35 << "LEGNO YIN" << ""
        << "Insuff. del Simpatico - Ipoparatiroideo - Ipofolicolinico " << false << 90;
    QTest::newRow("LegnoYang") << "ListLegnoYang" << 30 << "LEGNO YANG" << ""
        << "Simpaticotonico - Ipertiroideo - Ipoparatiroideo - Iperfollicolinico " << false << 90;
    QTest::newRow("AcquaYin") << "ListAcquaYin" << 25 << "ACQUA YIN"
        << "Insufficienza del Simpatico - Ipossurrenalico - Ipogonadico" << QString() << true << 81;
}

void TestPanels::listPanels()
{
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, thirdStart);
    QFETCH(bool, blankLast);
    QFETCH(int, maxWidth);

    const QByteArray data = readAll(panelPath(name));
    QVERIFY2(!data.isEmpty(), qPrintable(panelPath(name)));
    // A CR LF file would leave a CR at the end of every row, so the equality checks and width
    // checks would all be off by one character.
    QVERIFY2(!data.contains('\r'), "list panels keep one row per LF-ended line");
    QVERIFY(data.endsWith('\n'));
    // Requiring the final LF makes chopped(1) drop exactly that LF. Without it, split would add an
    // empty last row: "A\nB\n" gives two rows, not three.
    const QStringList lines = QString::fromUtf8(data.chopped(1)).split(QLatin1Char('\n'));

    QCOMPARE(lines.size(), rows);
    QCOMPARE(lines.at(0), first);
    QCOMPARE(lines.at(1), second);
    // Only rows with a type-line prefix check the third row, and that row must hold more than the
    // prefix alone.
    if (!thirdStart.isEmpty()) {
        QVERIFY(lines.at(2).startsWith(thirdStart));
        QVERIFY2(lines.at(2).size() > thirdStart.size(), "the description follows the type line");
    }
    // Works both ways: a blankLast panel must end in exactly " ", and any other panel must not.
    QCOMPARE(lines.last() == QLatin1String(" "), blankLast);
    // Width and blankness are checked from the third row on; the first two rows are already
    // compared exactly. Failure messages give the 1-based row number, i + 1. The single-space last
    // row is the one row allowed to be blank.
    for (int i = 2; i < lines.size(); ++i) {
        QVERIFY2(lines.at(i).size() <= maxWidth, qPrintable(QString::number(i + 1)));
        if (!(blankLast && i == lines.size() - 1))
            QVERIFY2(!lines.at(i).trimmed().isEmpty(), qPrintable(QString::number(i + 1)));
    }
}

void TestPanels::acquaYangText()
{
    const QByteArray data = readAll(panelPath(QStringLiteral("TextAcquaYang")));
    const QString text = QString::fromUtf8(data);
    // The count is in UTF-16 code units of the decoded text, not bytes, so accented letters count
    // once.
    QCOMPARE(text.size(), 1633);
    QVERIFY(text.endsWith(QLatin1String("\r\n")));
    // Because the text ends in CR LF, split leaves one empty element after it.
    QStringList lines = text.split(QLatin1String("\r\n"));
    QCOMPARE(lines.takeLast(), QString()); // after the final CR LF
    QCOMPARE(lines.size(), 43);
    QCOMPARE(lines.at(0), QStringLiteral("ACQUA YANG"));
    QCOMPARE(lines.at(1), QStringLiteral("Simpaticotonico - Ipersurrenalico - "));
    QCOMPARE(lines.at(2), QStringLiteral("Ipergonadico"));
    // Each of the 43 rows must fit 44 characters. A lone CR or LF inside a row would mean a break
    // that is not a full CR LF pair.
    for (const QString &line : lines) {
        QVERIFY2(line.size() <= 44, qPrintable(line));
        QVERIFY(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    }
}

QTEST_GUILESS_MAIN(TestPanels)
#include "tst_panels.moc"
