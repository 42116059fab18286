// Files written by other programs: every table of every peer database
// reads the same as mdb-export (libmdb's own export) and mdb-reader show
// it, passwords are checked as the engine checks them, page-encoded files
// read like plain ones, and broken files get a clear message.
#include "platform/jet/Database.h"
#include "platform/jet/JetHeader.h"
#include "testsupport/ReadBack.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

const QString kPeers = QStringLiteral(VIRENTA_PEERS_DIR "/mdb");
const QString kPeerPassword = QStringLiteral("password");

// Turns a cell into mdb-export's text form so both sides can be compared as strings. A null Value
// becomes \N. Backslash, tab, newline and carriage return each become a backslash plus a letter,
// so a tab inside a cell cannot be read as a column separator. For example, the text C:\x comes
// out as C:\\x.
QString escaped(const jet::Value &v)
{
    if (!v)
        return QStringLiteral("\\N");
    QString out;
    for (const QChar c : *v) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// mdb-export prints every date with the full format; the engine's general
// date leaves out a midnight time and shows day zero as a time alone.
QString generalDate(const QString &full)
{
    // Null passes through unchanged, so the caller's check for \N still matches after this call.
    if (full == QLatin1String("\\N"))
        return full;
    // Day zero such as "30/12/1899 08:15:00" starts with 11 characters of date and a space, so
    // mid(11) leaves "08:15:00". Day zero at midnight also takes this branch and becomes
    // "00:00:00".
    if (full.startsWith(QLatin1String("30/12/1899 ")))
        return full.mid(11);
    // Chopping the 9 characters " 00:00:00" turns "01/02/2003 00:00:00" into "01/02/2003".
    if (full.endsWith(QLatin1String(" 00:00:00")))
        return full.chopped(9);
    return full;
}

// Returns mdb-export's lines for one table, header first. It passes a tab delimiter, \N as the
// null text, hex for binaries and the same day/month/year format for dates and times, so the cells
// line up with what escaped() and generalDate() produce.
bool mdbExport(const QString &file, const QString &table, QStringList *lines, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("mdb-export"),
            {QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\\t"), QStringLiteral("-e"),
             QStringLiteral("-0"), QStringLiteral("\\N"), QStringLiteral("-b"), QStringLiteral("hex"),
             QStringLiteral("-T"), QStringLiteral("%d/%m/%Y %H:%M:%S"), QStringLiteral("-D"),
             QStringLiteral("%d/%m/%Y %H:%M:%S"), file, table});
    // A run that does not finish within 60 seconds, or that exits non-zero, fails with
    // mdb-export's stderr as the message.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    *lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    // Splitting on the final newline leaves one empty string at the end. Dropping it keeps the
    // count equal to the header plus the data rows.
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return true;
}

QStringList peerFiles()
{
    // Lists only regular files ending in .mdb, sorted by name. This keeps the data rows, and the
    // order in which damagedCopies draws its random numbers, stable from run to run.
    return QDir(kPeers).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
}

// Protection is judged only from the file name, so the protected peer files must have
// "with-password" in their names.
bool isProtected(const QString &file) { return file.contains(QLatin1String("with-password")); }

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, not an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Succeeds only when the whole buffer is written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Page 0 from byte 0x18 is scrambled with a fixed RC4 key.
void scrambleHeader(QByteArray &bytes)
{
    static const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
    // A zero byte at 0x14 scrambles 126 bytes, anything else 128, starting at 0x18. RC4 XORs a
    // keystream, so a second call with the same key restores the bytes. jet3Password and
    // encodedPages use this to unscramble, patch and scramble again.
    const int length = bytes.at(0x14) == 0 ? 126 : 128;
    jet::rc4(key, 4, reinterpret_cast<unsigned char *>(bytes.data()) + 0x18, std::size_t(length));
}

} // namespace

class PeerFiles : public QObject {
    Q_OBJECT

private slots:
    // Stops early if the peer directory holds no .mdb files (the message names the directory) or
    // mdb-export is not on PATH, since every comparison needs both.
    void initTestCase()
    {
        QVERIFY2(!peerFiles().isEmpty(), qPrintable(kPeers));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("mdb-export")).isEmpty(), "mdb-export missing");
    }

    // Adds one data row per peer file and table. Before any rows are added for a file, our table
    // list must equal mdb-tables' list exactly, in names and order.
    void tablesMatchMdbExport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        for (const QString &file : peerFiles()) {
            QProcess p;
            p.start(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), kPeers + u'/' + file});
            QVERIFY(p.waitForFinished());
            // mdb-tables -1 prints one name per line, and SkipEmptyParts drops the empty piece
            // after the last newline.
            const QStringList tables = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            QString error;
            auto db = jet::Database::open(kPeers + u'/' + file, kPeerPassword, &error);
            QVERIFY2(db, qPrintable(error));
            QCOMPARE(db->tableNames(), tables);
            for (const QString &t : tables)
                QTest::addRow("%s/%s", qPrintable(file), qPrintable(t)) << file << t;
        }
    }

    void tablesMatchMdbExport()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        const QString path = kPeers + u'/' + file;
        QString error;
        auto db = jet::Database::open(path, kPeerPassword, &error);
        QVERIFY2(db, qPrintable(error));
        jet::Database::Result ours;
        // Brackets around the name let tables with spaces or other odd characters parse.
        QVERIFY2(db->run(QStringLiteral("select * from [%1]").arg(table), &ours, &error), qPrintable(error));

        QStringList lines;
        QVERIFY2(mdbExport(path, table, &lines, &error), qPrintable(error));
        QVERIFY(!lines.isEmpty());
        // The first export line holds the column names. takeFirst leaves only data rows, which
        // must then match ours.rows in count and order.
        QCOMPARE(ours.fields, lines.takeFirst().split(u'\t'));
        QCOMPARE(ours.rows.size(), lines.size());
        for (qsizetype r = 0; r < lines.size(); ++r) {
            const QStringList theirs = lines[r].split(u'\t');
            QCOMPARE(theirs.size(), ours.fields.size());
            for (qsizetype c = 0; c < theirs.size(); ++c) {
                QString expected = theirs[c];
                // Only Date columns are rewritten, from mdb-export's full format into the
                // general-date form expected from run().
                if (ours.kinds[c] == jet::ColumnKind::Date)
                    expected = generalDate(expected);
                QString actual = escaped(ours.rows[r][c]);
                // libmdb cannot tell a zero-length text from Null; mdb-reader
                // settles those below.
                if (actual.isEmpty() && expected == QLatin1String("\\N")) {
                    continue;
                }
                // Only the first 200 characters of each side go into the failure message, so long
                // memo or hex values stay readable.
                if (actual != expected)
                    QFAIL(qPrintable(QStringLiteral("row %1, %2: ours «%3», mdb-export «%4»")
                                         .arg(r).arg(ours.fields[c], actual.left(200), expected.left(200))));
            }
        }

        // Nulls and texts exactly as mdb-reader reads them.
        readback::MdbReaderResult reader;
        // mdb-reader gets the password only for protected files.
        QVERIFY2(readback::withMdbReader(path, isProtected(file) ? kPeerPassword : QString(), &reader, &error),
                 qPrintable(error));
        // The table is looked up by name in reader.tableNames, and the same index then selects its
        // rows in reader.tables.
        const qsizetype t = reader.tableNames.indexOf(table);
        QVERIFY(t >= 0);
        const readback::TableRows &rows = reader.tables[t];
        QCOMPARE(rows.columns, ours.fields);
        QCOMPARE(rows.rows.size(), ours.rows.size());
        for (qsizetype r = 0; r < rows.rows.size(); ++r) {
            for (qsizetype c = 0; c < ours.fields.size(); ++c) {
                const jet::Value &mine = ours.rows[r][c];
                const readback::Value &theirs = rows.rows[r][c];
                // Nullness must agree in every cell. This settles the empty-versus-Null cases that
                // the mdb-export loop skipped.
                QCOMPARE(mine.has_value(), theirs.has_value());
                // Text is compared only in Text columns with a non-empty field name, and only for
                // values that do not start with a brace.
                if (mine && ours.kinds[c] == jet::ColumnKind::Text && !ours.fields[c].isEmpty()
                    && !mine->startsWith(u'{')) // replication ids are braced GUIDs in libmdb
                    QCOMPARE(*mine, *theirs);
            }
        }
    }

    void passwords_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        // Makes four attempts per file. The right password always opens it. No password, a change
        // of case, or a different word open only unprotected files, which shows that protected
        // files compare the password case-sensitively.
        for (const QString &file : peerFiles()) {
            const bool prot = isProtected(file);
            QTest::addRow("%s right", qPrintable(file)) << file << kPeerPassword << true;
            QTest::addRow("%s none", qPrintable(file)) << file << QString() << !prot;
            QTest::addRow("%s case", qPrintable(file)) << file << QStringLiteral("Password") << !prot;
            QTest::addRow("%s other", qPrintable(file)) << file << QStringLiteral("tulipero") << !prot;
        }
    }

    void passwords()
    {
        QFETCH(QString, file);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QString error;
        auto db = jet::Database::open(kPeers + u'/' + file, password, &error);
        // A refused open must also leave exactly this message, which keeps password failures apart
        // from the broken-file messages.
        QCOMPARE(bool(db), accepted);
        if (!accepted)
            QCOMPARE(error, QStringLiteral("Password non valida."));
    }

    // A Jet 3 file with a database password, made from the peer file by
    // writing the password into its header; mdb-reader must see it too.
    void jet3Password()
    {
        // Unscrambles the header, writes the password at 0x42 and scrambles it again, so the copy
        // differs from the peer file only in that field.
        QByteArray bytes = readAll(kPeers + QStringLiteral("/testV1997.mdb"));
        QVERIFY(bytes.size() > 4096);
        scrambleHeader(bytes); // now plain
        const QByteArray secret = "Erbè";
        // Converted to Latin-1, each of the four characters takes one byte, so the password fills
        // 4 of the 20 bytes cleared at 0x42 and the rest stay zero.
        QByteArray latin1 = QString::fromUtf8(secret).toLatin1();
        std::memset(bytes.data() + 0x42, 0, 20);
        std::memcpy(bytes.data() + 0x42, latin1.constData(), std::size_t(latin1.size()));
        scrambleHeader(bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("jet3pw.mdb"));
        QVERIFY(writeFile(path, bytes));

        QString error;
        // This differs from the real password only in the case of its first letter, and it must be
        // refused.
        QVERIFY(!jet::Database::open(path, QStringLiteral("erbè"), &error));
        QCOMPARE(error, QStringLiteral("Password non valida."));
        auto db = jet::Database::open(path, QString::fromUtf8(secret), &error);
        QVERIFY2(db, qPrintable(error));
        jet::Database::Result r;
        QVERIFY2(db->run(QStringLiteral("select * from Table1"), &r, &error), qPrintable(error));
        QCOMPARE(r.rows.size(), 2);

        readback::MdbReaderResult reader;
        QVERIFY2(readback::withMdbReader(path, QString(), &reader, &error), qPrintable(error));
        // Even when opened without a password, mdb-reader must read back exactly the text written
        // into the header.
        QCOMPARE(reader.password, std::optional<QString>(QString::fromUtf8(secret)));
    }

    // RC4-encoded pages (the engine's "encrypted" databases) read like the
    // plain file they came from.
    void encodedPages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::newRow("jet4") << QStringLiteral("V2003_with-password.mdb") << QStringLiteral("Table1");
        QTest::newRow("jet4 memo") << QStringLiteral("test2V2000.mdb") << QStringLiteral("MSP_PROJECTS");
        QTest::newRow("jet3") << QStringLiteral("testV1997.mdb") << QStringLiteral("Table1");
    }

    void encodedPages()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QByteArray bytes = readAll(kPeers + u'/' + file);
        // Page size comes from byte 0x14, as in scrambleHeader, and the file must hold a whole
        // number of pages.
        const int pageSize = bytes.at(0x14) == 0 ? 2048 : 4096;
        QVERIFY(bytes.size() % pageSize == 0);
        const quint32 key = 0x5a17c3e9;
        // The key goes at 0x3e, inside the scrambled part of page 0, so the header is unscrambled,
        // patched and scrambled again.
        scrambleHeader(bytes);
        std::memcpy(bytes.data() + 0x3e, &key, 4);
        scrambleHeader(bytes);
        // Page 0 stays as it is. Each later page n is coded with the 4 bytes of key XOR n as its
        // own key, so page 2, for example, uses 0x5a17c3eb.
        for (qsizetype page = 1; page < bytes.size() / pageSize; ++page) {
            const quint32 pageKey = key ^ quint32(page);
            jet::rc4(reinterpret_cast<const unsigned char *>(&pageKey), 4,
                     reinterpret_cast<unsigned char *>(bytes.data()) + page * pageSize, std::size_t(pageSize));
        }
        QTemporaryDir dir;
        const QString encoded = dir.filePath(QStringLiteral("encoded.mdb"));
        QVERIFY(writeFile(encoded, bytes));

        QString error;
        auto plain = jet::Database::open(kPeers + u'/' + file, kPeerPassword, &error);
        QVERIFY2(plain, qPrintable(error));
        // The coded copy opens only if the key is found in its header and every page is decoded as
        // it is read.
        auto coded = jet::Database::open(encoded, kPeerPassword, &error);
        QVERIFY2(coded, qPrintable(error));
        jet::Database::Result a, b;
        const QString q = QStringLiteral("select * from %1").arg(table);
        QVERIFY2(plain->run(q, &a, &error), qPrintable(error));
        QVERIFY2(coded->run(q, &b, &error), qPrintable(error));
        // The table must hold at least one row, so that the comparison below checks decoded data
        // and not just two empty results.
        QVERIFY(!a.rows.isEmpty());
        QCOMPARE(b.fields, a.fields);
        QCOMPARE(b.rows, a.rows);
    }

    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("message");
        // Every case except "missing" and "text" is built from this valid peer file.
        const QByteArray peer = readAll(kPeers + QStringLiteral("/V2000_no-password.mdb"));
        QByteArray newer = peer;
        newer[0x14] = 3;
        QByteArray ace = peer;
        std::memcpy(ace.data() + 4, "Standard ACE DB", 15);
        const QString notValid = QStringLiteral("non è un database Access valido oppure è danneggiato");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("Impossibile trovare il file di database");
        // Repeating the 25-byte text 200 times gives 5000 bytes, more than one page, so the file's
        // size alone cannot reject it.
        QTest::newRow("text") << QByteArray("ID;Nomelatino\n1;Zea mays\n").repeated(200) << notValid;
        QTest::newRow("one byte") << QByteArray(1, '\0') << notValid;
        QTest::newRow("header only") << peer.left(4096) << notValid;
        // 9000 bytes is a whole number of neither 2048 nor 4096.
        QTest::newRow("cut short") << peer.left(9000) << notValid;
        QTest::newRow("access 2010") << newer << QStringLiteral("non è supportato");
        QTest::newRow("accdb signature") << ace << QStringLiteral("non è supportato");
    }

    void brokenFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.mdb"));
        // Empty bytes leave no file at the path, which gives the "missing" case.
        if (!bytes.isEmpty())
            QVERIFY(writeFile(path, bytes));
        QString error;
        QVERIFY(!jet::Database::open(path, QString(), &error));
        // Messages are checked as substrings, so the text around them may vary.
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // Damaged copies of every peer file (bytes overwritten here and there,
    // whole pages wiped): opening and reading each table ends, with rows or
    // with a message, and never takes the program down.
    void damagedCopies()
    {
        // The fixed seed makes every run damage the same bytes in the same order, so a failure can
        // be repeated.
        QRandomGenerator rng(1997);
        QTemporaryDir dir;
        int opened = 0, refused = 0, tablesRead = 0, tablesRefused = 0;
        for (const QString &file : peerFiles()) {
            const QByteArray original = readAll(kPeers + u'/' + file);
            const int pageSize = original.at(0x14) == 0 ? 2048 : 4096;
            const int pages = int(original.size() / pageSize);
            for (int variant = 0; variant < 40; ++variant) {
                QByteArray bytes = original;
                // Variants 3, 7, 11 and so on each wipe one whole page other than page 0, to 0xff
                // when variant % 8 is 3 and to zero otherwise. The other variants overwrite 12
                // random bytes past page 0, so page 0 is never touched.
                if (variant % 4 == 3) {
                    // bounded(pages - 1) returns 0 to pages - 2, so page falls between 1 and pages
                    // - 1.
                    const int page = 1 + int(rng.bounded(pages - 1));
                    std::memset(bytes.data() + qsizetype(page) * pageSize, variant % 8 == 3 ? 0xff : 0, std::size_t(pageSize));
                } else {
                    for (int k = 0; k < 12; ++k)
                        bytes[qsizetype(pageSize + rng.bounded(int(bytes.size() - pageSize)))] = char(rng.bounded(256));
                }
                // The same path is rewritten for each variant, since WriteOnly truncates the file.
                const QString path = dir.filePath(QStringLiteral("damaged.mdb"));
                QVERIFY(writeFile(path, bytes));
                QString error;
                auto db = jet::Database::open(path, kPeerPassword, &error);
                if (!db) {
                    QVERIFY(!error.isEmpty());
                    ++refused;
                    continue;
                }
                ++opened;
                // Every table is read in full. A failed read must carry a message, and it is
                // counted rather than failed.
                for (const QString &table : db->tableNames()) {
                    jet::Database::Result r;
                    if (db->run(QStringLiteral("select * from [%1]").arg(table), &r, &error)) {
                        ++tablesRead;
                    } else {
                        QVERIFY(!error.isEmpty());
                        ++tablesRefused;
                    }
                }
            }
        }
        qInfo("damaged copies: %d opened, %d refused; tables: %d read, %d refused", opened, refused, tablesRead,
              tablesRefused);
        // Some copies and some tables must still read, so that damage which made every copy
        // unreadable does not pass.
        QVERIFY(opened > 0 && tablesRead > 0);
    }

    void directoryIsNotADatabase()
    {
        QTemporaryDir dir;
        QString error;
        // A directory given as the database path must be refused with this message, not with a
        // read error.
        QVERIFY(!jet::Database::open(dir.path(), QString(), &error));
        QVERIFY2(error.contains(QStringLiteral("non è un file ordinario")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(PeerFiles)
#include "tst_jet_peers.moc"
