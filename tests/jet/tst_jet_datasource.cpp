// Data1 over a real Jet file (written by our Jet writer with the
// database password): opening, the cursor at both ends and on an empty
// result, RecordCount as the count line uses it, FindFirst, field names
// in any case, the signals bound views follow, and failures that keep
// the previous result.
#include "platform/jet/DataSource.h"
#include "testsupport/DamagedDatabases.h"
#include "testsupport/PlantFixtures.h"

#include <QFile>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using fixtures::Plant;

namespace {

const QString kLoad = QStringLiteral("select * from foglioprincipale order by NomeLatino");

QVector<Plant> plants()
{
    QVector<Plant> p = fixtures::samplePlants(); // Achillea, Calendula, Taraxacum, Zea (IDs 1..4)
    Plant twin;
    twin.ID = QStringLiteral("5");
    twin.Nomelatino = QStringLiteral("zea mays");
    twin.Proprieta = QStringLiteral("Doppione in minuscolo");
    p.append(twin);
    Plant bare; // every field Null but ID
    bare.ID = QStringLiteral("6");
    p.append(bare);
    return p;
}

} // namespace

class DataSourceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

    // A data source set up as the plant window's load step does.
    std::unique_ptr<jet::DataSource> opened(const QString &recordSource = kLoad, const QString &file = {})
    {
        auto ds = std::make_unique<jet::DataSource>();
        ds->DatabaseName = file.isEmpty() ? m_file : file;
        ds->Connect = QStringLiteral(";PWD=tulipero");
        ds->RecordSource = recordSource;
        if (!ds->open())
            qWarning() << ds->lastError();
        return ds;
    }

    static QString latin(const jet::DataSource &ds) { return ds.recordset().text(QStringLiteral("Nomelatino")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("Fogliopriprova.mdb"));
        QString error;
        QVERIFY2(fixtures::writePlantDb(m_file, plants(), QStringLiteral("tulipero"), &error), qPrintable(error));
    }

    void opensOnFirstRowSortedByLatinName()
    {
        auto ds = opened();
        QVERIFY(ds->isOpen());
        const jet::Recordset &rs = ds->recordset();
        QVERIFY(!rs.BOF() && !rs.EOF_());
        QCOMPARE(rs.RecordCount(), 6);
        QStringList names;
        for (const auto &row : rs.rows())
            names << row[rs.fieldNames().indexOf(QStringLiteral("Nomelatino"))].value_or(QStringLiteral("<Null>"));
        // Null first; equal names (case ignored) keep the table's order.
        QCOMPARE(names, QStringList({QStringLiteral("<Null>"), QStringLiteral("Achillea millefolium"),
                                     QStringLiteral("Calendula officinalis"), QStringLiteral("Taraxacum officinale"),
                                     QStringLiteral("Zea mays"), QStringLiteral("zea mays")}));
        QCOMPARE(rs.fieldNames().size(), 15);
        QCOMPARE(rs.text(QStringLiteral("ID")), QStringLiteral("6"));
    }

    void fieldNamesIgnoreCaseAndNullIsEmpty()
    {
        auto ds = opened(QStringLiteral("select * from foglioprincipale where ID = 4"));
        const jet::Recordset &rs = ds->recordset();
        QCOMPARE(rs.field(QStringLiteral("NomeLatino")), std::optional<QString>(QStringLiteral("Zea mays")));
        QCOMPARE(rs.field(QStringLiteral("nomelatino")), rs.field(QStringLiteral("NOMELATINO")));
        QCOMPARE(rs.text(QStringLiteral("PROPRIETÀ")), QStringLiteral("Diuretica."));
        QCOMPARE(rs.text(QStringLiteral("proprietà")), QStringLiteral("Diuretica."));
        QCOMPARE(rs.field(QStringLiteral("Habitat")), std::nullopt); // Null
        QCOMPARE(rs.text(QStringLiteral("Habitat")), QString());
        QCOMPARE(rs.field(QStringLiteral("Nessuno")), std::nullopt);

        ds->RecordSource = QStringLiteral("select * from foglioprincipale where ID = 6");
        QVERIFY(ds->Refresh());
        for (const QString &f : ds->recordset().fieldNames())
            if (f != QLatin1String("ID"))
                QCOMPARE(ds->recordset().text(f), QString());
    }

    void cursorAtBothEnds()
    {
        auto ds = opened();
        jet::Recordset &rs = ds->recordset();
        QSignalSpy moved(ds.get(), &jet::DataSource::moved);
        rs.MoveFirst();
        rs.MoveNext(); // Achillea
        QCOMPARE(latin(*ds), QStringLiteral("Achillea millefolium"));
        rs.MovePrevious();
        rs.MovePrevious(); // off the first row
        QVERIFY(rs.BOF() && !rs.EOF_() && !rs.hasCurrentRow());
        QCOMPARE(latin(*ds), QString());
        rs.MovePrevious(); // stays
        QVERIFY(rs.BOF());
        QCOMPARE(rs.position(), -1);
        rs.MoveNext(); // back on the first row
        QVERIFY(rs.hasCurrentRow());
        QCOMPARE(rs.text(QStringLiteral("ID")), QStringLiteral("6"));

        rs.MoveLast();
        QCOMPARE(latin(*ds), QStringLiteral("zea mays"));
        rs.MoveNext();
        QVERIFY(rs.EOF_() && !rs.BOF() && !rs.hasCurrentRow());
        rs.MoveNext();
        QVERIFY(rs.EOF_());
        QCOMPARE(rs.position(), 6);
        rs.MovePrevious();
        QCOMPARE(latin(*ds), QStringLiteral("zea mays"));
        QCOMPARE(moved.count(), 10); // every move call is announced
    }

    void countLineSequence()
    {
        // RecordCount, MoveLast, RecordCount, MoveFirst: the count line's steps.
        auto ds = opened(QStringLiteral(
            "select * from foglioprincipale where NomeLatino Like '*officin*' order by NomeLatino"));
        jet::Recordset &rs = ds->recordset();
        QVERIFY(rs.RecordCount() > 0);
        rs.MoveLast();
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(latin(*ds), QStringLiteral("Taraxacum officinale"));
        rs.MoveFirst();
        QCOMPARE(latin(*ds), QStringLiteral("Calendula officinalis"));
    }

    void emptyResult()
    {
        auto ds = opened(QStringLiteral(
            "select * from foglioprincipale where NomeLatino Like '*nessuna*' order by NomeLatino"));
        jet::Recordset &rs = ds->recordset();
        QVERIFY(rs.BOF() && rs.EOF_());
        QCOMPARE(rs.RecordCount(), 0);
        for (auto move : {&jet::Recordset::MoveNext, &jet::Recordset::MovePrevious, &jet::Recordset::MoveFirst,
                          &jet::Recordset::MoveLast}) {
            (rs.*move)();
            QVERIFY(rs.BOF() && rs.EOF_() && !rs.hasCurrentRow());
        }
        QCOMPARE(rs.text(QStringLiteral("ID")), QString());
        QVERIFY(!rs.FindFirst(QStringLiteral("[NomeLatino] = \"Zea mays\"")));
    }

    void refreshRunsTheNewRecordSourceFromItsFirstRow()
    {
        auto ds = opened();
        QSignalSpy refreshed(ds.get(), &jet::DataSource::refreshed);
        QSignalSpy moved(ds.get(), &jet::DataSource::moved);
        ds->recordset().MoveLast();
        ds->RecordSource = QStringLiteral(
            "select * from foglioprincipale where Indicazioni Like '*cistiti*' or  Indicazioni Like '*ferite*' "
            "order by NomeLatino");
        QVERIFY(ds->Refresh());
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(moved.count(), 2);
        QCOMPARE(ds->recordset().RecordCount(), 2);
        QCOMPARE(ds->recordset().position(), 0);
        QCOMPARE(latin(*ds), QStringLiteral("Achillea millefolium"));
    }

    void findFirst()
    {
        auto ds = opened();
        jet::Recordset &rs = ds->recordset();
        QSignalSpy moved(ds.get(), &jet::DataSource::moved);
        QVERIFY(rs.FindFirst(QStringLiteral("[NomeLatino] = \"ZEA MAYS\"")));
        QCOMPARE(rs.text(QStringLiteral("ID")), QStringLiteral("4")); // the first of the two, in list order
        QCOMPARE(moved.count(), 1);
        QVERIFY(rs.FindFirst(QStringLiteral("[NomeLatino] = \"Calendula officinalis\"")));
        QCOMPARE(rs.text(QStringLiteral("ID")), QStringLiteral("2"));

        // No match: the cursor stays.
        QVERIFY(!rs.FindFirst(QStringLiteral("[NomeLatino] = \"Mentha piperita\"")));
        QCOMPARE(rs.text(QStringLiteral("ID")), QStringLiteral("2"));
        // A name with a quote cannot break the criterion out.
        QVERIFY(!rs.FindFirst(QStringLiteral("[NomeLatino] = \"x\"\" or \"\"1\"\"=\"\"1\"")));
        QCOMPARE(rs.text(QStringLiteral("ID")), QStringLiteral("2"));

        // A criterion the dialect refuses: reported, cursor unchanged.
        QSignalSpy failed(ds.get(), &jet::DataSource::failed);
        QVERIFY(!rs.FindFirst(QStringLiteral("[NomeLatino] = \"Zea mays")));
        QCOMPARE(failed.count(), 1);
        QVERIFY(ds->lastError().contains(QStringLiteral("stringa non terminata")));
        QCOMPARE(rs.text(QStringLiteral("ID")), QStringLiteral("2"));

        // Searches only the current result.
        ds->RecordSource = QStringLiteral("select * from foglioprincipale where ID = 5");
        QVERIFY(ds->Refresh());
        QVERIFY(ds->recordset().FindFirst(QStringLiteral("[NomeLatino] = \"Zea mays\"")));
        QCOMPARE(ds->recordset().text(QStringLiteral("ID")), QStringLiteral("5"));
    }

    void badQueryKeepsThePreviousResult()
    {
        auto ds = opened();
        ds->recordset().MoveNext();
        QSignalSpy failed(ds.get(), &jet::DataSource::failed);
        QSignalSpy refreshed(ds.get(), &jet::DataSource::refreshed);
        ds->RecordSource = QStringLiteral(
            "select * from foglioprincipale where Indicazioni Like '*l'ipertensione*' order by NomeLatino");
        QVERIFY(!ds->Refresh());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(refreshed.count(), 0);
        QVERIFY(ds->lastError().startsWith(QStringLiteral("Errore di sintassi")));
        QCOMPARE(failed.first().first().toString(), ds->lastError());
        QCOMPARE(ds->recordset().RecordCount(), 6);
        QCOMPARE(latin(*ds), QStringLiteral("Achillea millefolium"));

        ds->RecordSource = kLoad;
        QVERIFY(ds->Refresh());
        QVERIFY(ds->lastError().isEmpty());
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("file"); // empty: the fixture
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("recordSource");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << QString() << ";PWD=tulipano" << kLoad << "Password non valida.";
        QTest::newRow("no password") << QString() << "" << kLoad << "Password non valida.";
        QTest::newRow("missing file") << "/nessuna/cartella/Fogliopriprova.mdb" << ";PWD=tulipero" << kLoad
                                      << "Impossibile trovare il file di database";
        QTest::newRow("missing table") << QString() << ";PWD=tulipero"
                                       << "select * from piante order by NomeLatino"
                                       << "Impossibile trovare la tabella o la query di input 'piante'";
    }

    void openFailures()
    {
        QFETCH(QString, file);
        QFETCH(QString, connect);
        QFETCH(QString, recordSource);
        QFETCH(QString, message);
        jet::DataSource ds;
        ds.DatabaseName = file.isEmpty() ? m_file : file;
        ds.Connect = connect;
        ds.RecordSource = recordSource;
        QSignalSpy failed(&ds, &jet::DataSource::failed);
        QVERIFY(!ds.open());
        QCOMPARE(failed.count(), 1);
        QVERIFY2(ds.lastError().startsWith(message), qPrintable(ds.lastError()));
        QVERIFY(ds.recordset().BOF() && ds.recordset().EOF_());
        QCOMPARE(ds.recordset().RecordCount(), 0);
    }

    // The plant window learns of a damaged database from its data source:
    // damage found at open fails the open; damage in a long text is
    // reported when that text is read or searched, while the list of
    // plants, which needs no long text, still opens whole.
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
        const QByteArray bytes = damaged::apply(damaged::plantDatabase(), d);
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Fogliopriprova.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();

        jet::DataSource ds;
        ds.DatabaseName = path;
        ds.Connect = QStringLiteral(";PWD=") + damaged::kPassword;
        ds.RecordSource = kLoad;
        QSignalSpy failed(&ds, &jet::DataSource::failed);
        if (damaged::foundAtOpen(d)) {
            QVERIFY(!ds.open());
            QVERIFY2(ds.lastError().contains(QStringLiteral("danneggiato")), qPrintable(ds.lastError()));
            QCOMPARE(failed.count(), 1);
            QCOMPARE(ds.recordset().RecordCount(), 0);
            return;
        }
        QVERIFY2(ds.open(), qPrintable(ds.lastError()));
        jet::Recordset &rs = ds.recordset();
        QCOMPARE(rs.RecordCount(), 40);
        const QVector<jet::Value> names = rs.columnValues(QStringLiteral("Nomelatino"));
        QCOMPARE(names.size(), 40);
        QCOMPARE(names.last(), jet::Value(QStringLiteral("Pianta 40")));
        QCOMPARE(failed.count(), 0);

        // Plant 7's indications lie in the damaged part.
        QVERIFY(rs.FindFirst(QStringLiteral("[NomeLatino] = \"Pianta 07\"")));
        QVERIFY(!rs.text(QStringLiteral("Proprietà")).isEmpty());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(rs.field(QStringLiteral("Indicazioni")), std::nullopt);
        QCOMPARE(failed.count(), 1);
        QVERIFY2(ds.lastError().contains(QStringLiteral("danneggiato")), qPrintable(ds.lastError()));

        // Every row at once: plant 7 cannot be read whole. Read again
        // afterwards, it is not a blank row: its name is there and its
        // indications fail again.
        QCOMPARE(rs.rows().size(), 40);
        QCOMPARE(failed.count(), 2);
        rs.MoveFirst();
        QVERIFY(rs.FindFirst(QStringLiteral("[NomeLatino] = \"Pianta 07\"")));
        QCOMPARE(rs.text(QStringLiteral("Nomelatino")), QStringLiteral("Pianta 07"));
        QCOMPARE(rs.value(6, QStringLiteral("Nomelatino")), jet::Value(QStringLiteral("Pianta 07")));
        QCOMPARE(failed.count(), 2);
        QCOMPARE(rs.field(QStringLiteral("Indicazioni")), std::nullopt);
        QCOMPARE(failed.count(), 3);

        // A search of that field reads it in every row: it fails, and the
        // list stays as it was.
        ds.RecordSource = QStringLiteral(
            "select * from foglioprincipale where Indicazioni Like '*tosse*' order by NomeLatino");
        QVERIFY(!ds.Refresh());
        QVERIFY2(ds.lastError().contains(QStringLiteral("danneggiato")), qPrintable(ds.lastError()));
        QCOMPARE(rs.RecordCount(), 40);

        // The same when the field was folded ahead, on its own thread,
        // while the words were being chosen: the search reports it, twice.
        for (int attempt = 0; attempt < 2; ++attempt) {
            ds.database()->prepareSearch(QStringLiteral("foglioprincipale"), QStringLiteral("Indicazioni"));
            QVERIFY(!ds.Refresh());
            QVERIFY2(ds.lastError().contains(QStringLiteral("danneggiato")), qPrintable(ds.lastError()));
            QCOMPARE(rs.RecordCount(), 40);
        }
    }

    // Every value through the cursor is the value in the table, long texts
    // included, whether read on the current row, by position, or all at once.
    void valuesReadWhenAskedAreTheTablesValues()
    {
        auto ds = opened();
        const jet::Recordset &rs = ds->recordset();
        const QVector<QVector<jet::Value>> all = rs.rows();
        QCOMPARE(all.size(), 6);
        const qsizetype indications = rs.fieldNames().indexOf(QStringLiteral("Indicazioni"));
        QVERIFY(indications >= 0);
        QCOMPARE(rs.columnValues(QStringLiteral("INDICAZIONI")).size(), 6);
        for (int row = 0; row < all.size(); ++row) {
            QCOMPARE(rs.value(row, QStringLiteral("indicazioni")), all[row][indications]);
            QCOMPARE(rs.columnValues(QStringLiteral("Indicazioni"))[row], all[row][indications]);
        }
        QCOMPARE(rs.value(6, QStringLiteral("Indicazioni")), std::nullopt); // past the end
        QCOMPARE(rs.value(0, QStringLiteral("Nessuno")), std::nullopt);
        ds->recordset().MoveLast();
        QCOMPARE(rs.field(QStringLiteral("Indicazioni")), all[5][indications]);
    }

    // A search finds the same plants whether its field was folded ahead
    // (the search panel asks for it while the words are typed) or at the
    // search itself; asking for a field that needs nothing, or twice,
    // changes nothing.
    void searchFoldedAheadFindsWhatASearchAloneFinds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("criterion");
        QTest::newRow("memo, words in any case") << "Indicazioni" << "Indicazioni Like '*DISTURBI*' or Indicazioni Like '*renale*'";
        QTest::newRow("memo, all words") << "Proprietà" << "Proprietà Like '*antinfiammatoria*' and Proprietà Like '*Lenitiva*'";
        QTest::newRow("memo with Null rows") << "Principiattivi" << "Principiattivi Like '*flavonoidi*'";
        QTest::newRow("memo, no plant") << "Indicazioni" << "Indicazioni Like '*nessuna*'";
        QTest::newRow("short text") << "NomeLatino" << "NomeLatino Like '*ZEA*'";
        QTest::newRow("no such field") << "Nessuno" << "NomeLatino Like '*a*'";
    }

    void searchFoldedAheadFindsWhatASearchAloneFinds()
    {
        QFETCH(QString, field);
        QFETCH(QString, criterion);
        const QString search = QStringLiteral("select * from foglioprincipale where ") + criterion +
                               QStringLiteral(" order by NomeLatino");
        const auto names = [](const jet::DataSource &ds) {
            return ds.recordset().columnValues(QStringLiteral("Nomelatino"));
        };
        auto alone = opened();
        alone->RecordSource = search;
        QVERIFY2(alone->Refresh(), qPrintable(alone->lastError()));

        auto ahead = opened();
        ahead->database()->prepareSearch(QStringLiteral("foglioprincipale"), field);
        ahead->database()->prepareSearch(QStringLiteral("FOGLIOPRINCIPALE"), field);
        ahead->RecordSource = search;
        QVERIFY2(ahead->Refresh(), qPrintable(ahead->lastError()));
        QCOMPARE(names(*ahead), names(*alone));
        QVERIFY(alone->recordset().RecordCount() > 0 || criterion.contains(QLatin1String("nessuna")));
        // And again, from the copy the first search kept.
        QVERIFY2(ahead->Refresh(), qPrintable(ahead->lastError()));
        QCOMPARE(names(*ahead), names(*alone));
    }

    // A large archive's field is folded in parts, one per core, side by
    // side: every row keeps its own text, across the parts' seams, with
    // Null rows and accented capitals among them.
    void largeFieldFoldedInPartsKeepsEveryRow()
    {
        constexpr int kPlants = 1500;
        QVector<Plant> many;
        QStringList expected;
        for (int n = 1; n <= kPlants; ++n) {
            Plant p;
            p.ID = QString::number(n);
            p.Nomelatino = QStringLiteral("Pianta %1").arg(n, 4, 10, QLatin1Char('0'));
            if (n % 13 == 0) {
                many.append(p); // indications Null
                continue;
            }
            QString text = QStringLiteral("Voce %1, %2.").arg(n).arg(QString(n % 50 + 20, QLatin1Char('x')));
            if (n % 7 == 0)
                text += QStringLiteral(" Tosse");
            if (n % 11 == 0)
                text += QStringLiteral(" EMICRANIA ÀCUTA");
            p.Indicazioni = text;
            if (n % 7 == 0 || n % 11 == 0)
                expected << *p.Nomelatino;
            many.append(p);
        }
        const QString file = m_dir.filePath(QStringLiteral("Molte.mdb"));
        QString error;
        QVERIFY2(fixtures::writePlantDb(file, many, QStringLiteral("tulipero"), &error), qPrintable(error));

        const QString search = QStringLiteral("select * from foglioprincipale where Indicazioni Like '*tosse*' "
                                              "or Indicazioni Like '*àcuta*' order by NomeLatino");
        for (const bool ahead : {false, true}) {
            auto ds = opened(kLoad, file);
            QVERIFY2(ds->isOpen(), qPrintable(ds->lastError()));
            if (ahead)
                ds->database()->prepareSearch(QStringLiteral("foglioprincipale"), QStringLiteral("Indicazioni"));
            ds->RecordSource = search;
            QVERIFY2(ds->Refresh(), qPrintable(ds->lastError()));
            QStringList found;
            for (const jet::Value &v : ds->recordset().columnValues(QStringLiteral("Nomelatino")))
                found << v.value_or(QString());
            QCOMPARE(found, expected);
        }
    }

    // Closing the archive while a field is still being folded ahead stops
    // the fold: nothing is left reading a file that is gone.
    void closingWhileAFieldIsFoldedAhead()
    {
        for (int i = 0; i < 20; ++i) {
            auto ds = opened();
            for (const char *field : {"Indicazioni", "Proprietà", "Principiattivi"})
                ds->database()->prepareSearch(QStringLiteral("foglioprincipale"), QString::fromUtf8(field));
            ds.reset();
        }
        auto ds = opened(); // the file is still whole and readable
        QCOMPARE(ds->recordset().RecordCount(), 6);
    }

    void passwordKeyIsCaseInsensitive()
    {
        jet::DataSource ds;
        ds.DatabaseName = m_file;
        ds.Connect = QStringLiteral("pwd=tulipero;");
        ds.RecordSource = kLoad;
        QVERIFY2(ds.open(), qPrintable(ds.lastError()));
    }
};

QTEST_GUILESS_MAIN(DataSourceTest)
#include "tst_jet_datasource.moc"
