// The archive replaced while the data source has it open: copied over in
// place (same inode, as cp does) or renamed over. Short fields live in
// the engine, long texts are read from the file when shown; a new version
// laid over the old places must never put one plant's text under
// another's name. The data source notices, reopens, keeps the plant, and
// says so once.
#include "tests/jet/ArchiveEditions.h"
#include "platform/jet/DataSource.h"

#include <QSignalSpy>
#include <QtTest>

using namespace editions;

namespace {

const QString kLoad = QStringLiteral("select * from foglioprincipale order by NomeLatino");

// Every long text shown belongs to the plant on the cursor's row (or is
// not shown at all, while the new version is being opened).
QString mixedText(const jet::Recordset &rs)
{
    if (!rs.hasCurrentRow())
        return {};
    const QString latin = rs.text(QStringLiteral("Nomelatino"));
    for (const QString &field : kLongFields) {
        const QString text = rs.text(field);
        if (!textOfPlant(text, latin))
            return QStringLiteral("%1 of %2 reads «%3»").arg(field, latin, text.left(60));
    }
    return {};
}

} // namespace

class ArchiveUpdateTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    QByteArray m_first;  // 128 plants
    QByteArray m_second; // 133: five new ones first, the 128 after them

    std::unique_ptr<jet::DataSource> opened()
    {
        auto ds = std::make_unique<jet::DataSource>();
        ds->DatabaseName = m_file;
        ds->Connect = QStringLiteral(";PWD=") + fixtures::kDefaultPassword;
        ds->RecordSource = kLoad;
        ds->setRowKey(QStringLiteral("ID"));
        if (!ds->open())
            qWarning() << ds->lastError();
        return ds;
    }

    static void moveTo(jet::Recordset &rs, const QString &latin)
    {
        rs.MoveFirst();
        while (rs.hasCurrentRow() && rs.text(QStringLiteral("Nomelatino")) != latin)
            rs.MoveNext();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("Fogliopriprova.mdb"));
        m_first = databaseBytes(edition(128, QStringLiteral("prima")));
        QVector<fixtures::Plant> second = edition(5, QStringLiteral("seconda"), 201);
        second += edition(128, QStringLiteral("seconda"));
        m_second = databaseBytes(second);
        QVERIFY(!m_first.isEmpty() && !m_second.isEmpty());
    }

    void init()
    {
        QFile::remove(m_file);
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(m_first) == m_first.size());
    }

    // The association's case: the new archive copied over the old one
    // while the window steps through the plants.
    void copiedInPlaceNeverMixesTexts()
    {
        auto ds = opened();
        jet::Recordset &rs = ds->recordset();
        QCOMPARE(rs.RecordCount(), 128);
        QSignalSpy updated(ds.get(), &jet::DataSource::updated);
        QSignalSpy failed(ds.get(), &jet::DataSource::failed);
        moveTo(rs, latinName(40));
        QVERIFY(rs.text(QStringLiteral("Posologia")).contains(QStringLiteral("[prima]")));

        QVERIFY(copyInPlace(m_file, m_second));
        for (int step = 0; step < 30; ++step) {
            rs.MoveNext();
            const QString mixed = mixedText(rs);
            QVERIFY2(mixed.isEmpty(), qPrintable(mixed));
            QCoreApplication::processEvents(); // where the data source reopens
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(rs.RecordCount(), 133);
        QVERIFY(rs.text(QStringLiteral("Posologia")).contains(QStringLiteral("[seconda]")));

        // A search then counts the new archive.
        ds->RecordSource = QStringLiteral("select * from foglioprincipale where Posologia Like '*Posologia*' "
                                          "order by Nomelatino");
        QVERIFY2(ds->Refresh(), qPrintable(ds->lastError()));
        QCOMPARE(rs.RecordCount(), 133);
        QCOMPARE(updated.count(), 1);
    }

    // The plant on the cursor stays there when the new version holds it,
    // whichever way the new version came; otherwise the cursor goes to the
    // first plant. A search right after the change runs on the new version.
    void updateKeepsThePlant_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("after");
        QTest::newRow("copied over, plant kept") << true << latinName(77) << latinName(77);
        QTest::newRow("renamed over, plant kept") << false << latinName(77) << latinName(77);
        QTest::newRow("renamed over, no row") << false << QString() << latinName(1);
    }

    void updateKeepsThePlant()
    {
        QFETCH(bool, inPlace);
        QFETCH(QString, plant);
        QFETCH(QString, after);
        auto ds = opened();
        jet::Recordset &rs = ds->recordset();
        QSignalSpy updated(ds.get(), &jet::DataSource::updated);
        QSignalSpy refreshed(ds.get(), &jet::DataSource::refreshed);
        if (plant.isEmpty())
            rs.MovePrevious(); // before the first row
        else
            moveTo(rs, plant);
        QVERIFY(!ds->checkForUpdate()); // nothing changed yet
        QCOMPARE(refreshed.count(), 0);

        QVERIFY(inPlace ? copyInPlace(m_file, m_second) : renameOver(m_file, m_second));
        QVERIFY(ds->checkForUpdate());
        QCOMPARE(updated.count(), 1);
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(rs.RecordCount(), 133);
        QCOMPARE(rs.text(QStringLiteral("Nomelatino")), after);
        QVERIFY(rs.text(QStringLiteral("TCM")).contains(QStringLiteral("[seconda]")));
        QVERIFY(!ds->checkForUpdate());
        QCOMPARE(updated.count(), 1);
    }

    // A file that changes while it is read is said to have changed, never
    // to be damaged: a long text, and a search that folds a memo field on
    // threads of its own, met with the file cut short halfway through a
    // copy.
    void changedWhileReadIsNotDamaged_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("long text of a row") << QString();
        QTest::newRow("search of a memo field") << "select ID from foglioprincipale where Indicazioni Like '*[prima]*'";
        QTest::newRow("sort by a memo field") << "select ID, TCM from foglioprincipale order by TCM";
    }

    void changedWhileReadIsNotDamaged()
    {
        QFETCH(QString, query);
        QString error;
        auto db = jet::Database::open(m_file, fixtures::kDefaultPassword, &error);
        QVERIFY2(db, qPrintable(error));
        jet::Database::Selection all;
        QVERIFY2(db->select(kLoad, &all, &error), qPrintable(error));
        QCOMPARE(db->fileChange(), jet::FileChange::None);

        QVERIFY(copyInPlace(m_file, m_second.left(m_second.size() / 2)));
        QCOMPARE(db->fileChange(), jet::FileChange::Content);
        bool read;
        if (query.isEmpty()) {
            jet::Value value;
            read = db->value(all.table, all.rowIds.value(60), all.columns.value(12), &value, &error);
        } else {
            jet::Database::Result result;
            read = db->run(query, &result, &error);
        }
        QVERIFY(!read);
        QVERIFY2(error.contains(QStringLiteral("modificato mentre veniva letto")), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("danneggiato")), qPrintable(error));
    }

    // A new version that cannot be read is reported once, not at every
    // look; once it is complete it is opened like any other.
    void unreadableVersionIsReportedOnce()
    {
        auto ds = opened();
        QSignalSpy failed(ds.get(), &jet::DataSource::updateFailed);
        QSignalSpy updated(ds.get(), &jet::DataSource::updated);
        QVERIFY(copyInPlace(m_file, QByteArray(4096, 'z')));
        QVERIFY(!ds->checkForUpdate());
        QVERIFY(!ds->checkForUpdate());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ds->lastError(), failed.value(0).value(0).toString());
        QVERIFY2(failed.value(0).value(0).toString().contains(QStringLiteral("non è un database Access valido")),
                 qPrintable(failed.value(0).value(0).toString()));
        QCOMPARE(updated.count(), 0);
        QCOMPARE(ds->recordset().RecordCount(), 128);

        QVERIFY(copyInPlace(m_file, m_second));
        QVERIFY(ds->checkForUpdate());
        QCOMPARE(updated.count(), 1);
        QCOMPARE(ds->recordset().RecordCount(), 133);
    }
};

QTEST_GUILESS_MAIN(ArchiveUpdateTest)
#include "tst_jet_archive_update.moc"
