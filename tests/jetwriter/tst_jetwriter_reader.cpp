// Our own reader (Data1 over libmdb and SQLite) reads what our writer
// wrote, and refuses a wrong database password.
#include "WriterCases.h"
#include "platform/jet/DataSource.h"
#include "testsupport/PlantFixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace cases;

namespace {

// Opens the table through jet::DataSource, passing the password in a ";PWD=" connect string and
// selecting every column. On failure it stores lastError() in error and returns false, leaving
// fields and rows untouched.
bool readAll(const QString &file, const QString &password, const QString &table,
             QStringList *fields, QVector<QVector<Value>> *rows, QString *error)
{
    jet::DataSource source;
    source.DatabaseName = file;
    source.Connect = QStringLiteral(";PWD=") + password;
    // The table name is appended without quoting, so callers pass plain names.
    source.RecordSource = QStringLiteral("select * from ") + table;
    if (!source.open()) {
        *error = source.lastError();
        return false;
    }
    *fields = source.recordset().fieldNames();
    *rows = source.recordset().rows();
    return true;
}

} // namespace

class JetWriterReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsWhatWeWrote_data()
    {
        QTest::addColumn<jet::Table>("table");
        QTest::newRow("nulls") << baseTable({
            {"1", std::nullopt, "b", "memo"},
            {"2", "testo", std::nullopt, std::nullopt},
            {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        });
        QTest::newRow("scripts and controls") << baseTable({
            {"1", "Proprietà, però", "àèéìòù", "Ελληνικά Кириллица 日本語 Ā"},
            {"2", "\"virgolette\" 'apici'", "tab\tx", "riga 1\nriga 2\r\nfine \\ barra"},
            {"3", "emoji 😀", "", ""},
        });
        {
            QVector<QVector<Value>> rows;
            int id = 0;
            // Memo sizes sit on both sides of the 64-byte inline limit, the 1024-character
            // compression limit and the one-row limit. The 20000-character memo takes several
            // pieces.
            for (int n : {64, 65, 1024, 1025, 2038, 2039, 20000})
                rows.append({QString::number(++id), "latin", "", textOf(n, kLatin, n)});
            rows.append({QString::number(++id), "greek", "", textOf(20000, kGreek, 3)});
            QTest::newRow("memo sizes") << baseTable(rows);
        }
        {
            QVector<QVector<Value>> rows;
            // Every fifth row, starting at i = 0, has a NULL memo. The third column holds 0 to 20
            // Greek characters.
            for (int i = 0; i < 10000; ++i)
                rows.append({QString::number(i), QStringLiteral("Pianta %1").arg(i), textOf(i % 21, kGreek, i),
                             i % 5 ? Value(textOf(i % 400, kLatin, i)) : Value()});
            QTest::newRow("10000 rows") << baseTable(rows);
        }
        QTest::newRow("text beginning with U+FEFF read as compressed") << byteOrderMarkTable();
    }

    void readsWhatWeWrote()
    {
        QFETCH(jet::Table, table);
        const QString file = m_dir.filePath(QStringLiteral("r.mdb"));
        QString error;
        // Each row is written with one password and read back with the same one.
        QVERIFY2(jet::writeJet4(file, {table}, {QStringLiteral("tulipero"), {}}, &error), qPrintable(error));
        QStringList fields;
        QVector<QVector<Value>> rows;
        QVERIFY2(readAll(file, QStringLiteral("tulipero"), table.name, &fields, &rows, &error), qPrintable(error));
        QCOMPARE(fields, columnNames(table));
        QString why;
        QVERIFY2(sameRows(table.rows, rows, &why), qPrintable(why));
    }

    void plantFixture()
    {
        const QString file = m_dir.filePath(QStringLiteral("piante.mdb"));
        const auto plants = fixtures::samplePlants();
        // writePlantDb writes the fixture plants; the table name and the password come from
        // fixtures constants.
        QVERIFY(fixtures::writePlantDb(file, plants));
        QStringList fields;
        QVector<QVector<Value>> rows;
        QString error;
        QVERIFY2(readAll(file, fixtures::kDefaultPassword, fixtures::kPlantTableName, &fields, &rows, &error),
                 qPrintable(error));
        QCOMPARE(fields, fixtures::plantFieldNames());
        QCOMPARE(rows.size(), plants.size());
        // Rows must come back in the order written, each equal to toRow of its plant.
        for (int i = 0; i < plants.size(); ++i)
            QCOMPARE(rows[i], fixtures::toRow(plants[i]));
    }

    void passwordIsChecked_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << "tulipero" << "tulipero" << true;
        // Passwords must match exactly: another case, a prefix or an empty password all fail
        // against a file that has one.
        QTest::newRow("wrong") << "tulipero" << "tulipano" << false;
        QTest::newRow("other case") << "tulipero" << "Tulipero" << false;
        QTest::newRow("prefix") << "tulipero" << "tulip" << false;
        QTest::newRow("missing") << "tulipero" << "" << false;
        QTest::newRow("accented right") << "pàsswörd" << "pàsswörd" << true;
        QTest::newRow("accented wrong") << "pàsswörd" << "password" << false;
        QTest::newRow("twenty characters") << "abcdefghij0123456789" << "abcdefghij0123456789" << true;
        // A file written without a password opens whatever password is given.
        QTest::newRow("file without password") << "" << "anything" << true;
    }

    void passwordIsChecked()
    {
        QFETCH(QString, written);
        QFETCH(QString, given);
        QFETCH(bool, accepted);
        const QString file = m_dir.filePath(QStringLiteral("pw.mdb"));
        QString error;
        QVERIFY2(jet::writeJet4(file, {baseTable({{"1", "a", "b", "c"}})}, {written, {}}, &error), qPrintable(error));
        QStringList fields;
        QVector<QVector<Value>> rows;
        // baseTable's table is read by the name foglioprincipale.
        const bool opened = readAll(file, given, QStringLiteral("foglioprincipale"), &fields, &rows, &error);
        QCOMPARE(opened, accepted);
        if (accepted) {
            QCOMPARE(rows.size(), 1);
        } else {
            // On refusal the error must mention the password, and rows must stay empty because
            // readAll leaves them untouched when it fails.
            QVERIFY2(error.contains(QStringLiteral("Password"), Qt::CaseInsensitive), qPrintable(error));
            QVERIFY(rows.isEmpty());
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(JetWriterReaderTest)
#include "tst_jetwriter_reader.moc"
