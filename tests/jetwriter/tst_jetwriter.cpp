// Files written by our Jet 4 writer must read back identically in readers
// we did not write: mdb-export (libmdb) and mdb-reader.
#include "WriterCases.h"
#include "platform/jet/writer/JetHeader.h"
#include "platform/jet/writer/JetWriter.h"
#include "testsupport/ReadBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <limits>
#include <sys/stat.h>

using readback::Value;
using namespace cases;


// Each slot writes a file with jet::writeJet4 and then checks it through mdb-export, mdb-reader or
// the raw bytes. All slots share m_dir, so a file name such as pw.mdb is rewritten by each data
// row that uses it.
class JetWriterTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip every other slot. A missing tool or a missing npm install
    // is then reported once, not as a failure in each read-back.
    void initTestCase()
    {
        QVERIFY2(!readback::mdbExportProgram().isEmpty(), "mdb-export (mdbtools) is not installed");
        QVERIFY2(!readback::nodeProgram().isEmpty(), "node is not installed");
        QVERIFY2(QFile::exists(QStringLiteral(VIRENTA_SOURCE_DIR "/tests/node/node_modules/mdb-reader/package.json")),
                 "mdb-reader missing: run npm ci in tests/node");
        QVERIFY(m_dir.isValid());
    }

    // Each row pairs a table with the password used to write it.
    void readBackIdentically_data()
    {
        QTest::addColumn<jet::Table>("table");
        QTest::addColumn<QString>("password");
        const QString pw = QStringLiteral("tulipero");

        // std::nullopt writes NULL, and the fourth row is NULL in every column, the ID included.
        QTest::newRow("nulls") << baseTable({
            {"1", std::nullopt, "b", "memo"},
            {"2", "testo", std::nullopt, std::nullopt},
            {std::nullopt, "senza ID", "x", "y"},
            {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        }) << pw;
        QTest::newRow("empty strings") << baseTable({{"1", "", "", ""}, {"2", "a", "", "b"}}) << pw;
        // Row 1 stays within Latin-1, while the later rows carry characters outside it. Row 5's
        // emoji are surrogate pairs, two UTF-16 units each.
        QTest::newRow("accents and scripts") << baseTable({
            {"1", "Proprietà, però, perché, così", "àèéìòù", "Ünïcödé ÀÈÉÌÒÙ ç ñ ß ø"},
            {"2", "Ελληνικά: φύλλα", "Кириллица", "Русский текст о растениях: корень, лист."},
            {"3", "日本語 中文 한국어", "漢字", "银杏叶提取物 — 薬草"},
            {"4", "Ā Đ Ł Ő ū (low byte zero: Ā is U+0100)", "ĀĀĀ", "Āāāā mix Latin"},
            {"5", "emoji 😀 🌿 outside the BMP", "🌿", "Arabic العربية, Hebrew עברית"},
            {"6", kMixed, "mix Ελλ abc", kMixed + kMixed},
            {"7", "α", "ab", "x"},
        }) << pw;
        // Quotes, separators, line breaks, tabs and backslashes are plain data here. The
        // two-character text \N in row 2 is a string, not a NULL marker.
        QTest::newRow("quotes and controls") << baseTable({
            {"1", "\"virgolette\" e 'apici'", "a,b;c|d", "riga 1\nriga 2\r\nriga 3\rfine"},
            {"2", "tab\tdentro", "\\N", "barra \\ rovesciata \\\\ doppia \\t non escape"},
            {"3", "  spazi  ", " ", "\n\n"},
        }) << pw;
        // These are the two ends of qint32. One past the maximum is refused in the "long out of
        // range" row of refusesBadInputWithoutLeavingAFile.
        QTest::newRow("long integers") << baseTable({
            {"0", "zero", "", ""},
            {"-1", "meno uno", "", ""},
            {QString::number(std::numeric_limits<qint32>::max()), "max", "", ""},
            {QString::number(std::numeric_limits<qint32>::min()), "min", "", ""},
        }) << pw;
        // Column 2 refuses 21 characters (see "text too long"), so 20 characters fill it exactly.
        QTest::newRow("text at its limits") << baseTable({
            {"1", textOf(255, kLatin), textOf(20, kLatin), "x"},
            {"2", textOf(255, QStringLiteral("日本語中文漢字")), textOf(20, kGreek), "y"},
        }) << pw;
        {
            // Around the inline limit (64 bytes), the compression limit
            // (1024 characters), the one-row limit (4076 bytes), the piece
            // size of chains (4072 bytes: 2, 3 pieces) and well beyond.
            QVector<QVector<Value>> rows;
            int id = 0;
            // Past 1024 characters a memo takes two bytes a character. So 2037, 2038 and 2039
            // characters make 4074, 4076 and 4078 bytes, around the one-row limit. 4072 and 4073
            // make 8144 and 8146 bytes: exactly two pieces, then just into a third. 6108 and 6109
            // make 12216 and 12218 bytes: three pieces, then just into a fourth.
            for (int n : {1, 31, 32, 33, 63, 64, 65, 1023, 1024, 1025, 2037, 2038, 2039, 4072, 4073,
                          4075, 4076, 4077, 6108, 6109, 20000, 30001})
                rows.append({QString::number(++id), QStringLiteral("latin %1").arg(n), "", textOf(n, kLatin, n)});
            // Greek is never compressed, so 31, 32 and 33 characters make 62, 64 and 66 bytes,
            // around the 64-byte inline limit. The IDs keep counting from the Latin loop.
            for (int n : {31, 32, 33, 2038, 2039, 20000, 25000})
                rows.append({QString::number(++id), QStringLiteral("greek %1").arg(n), "", textOf(n, kGreek, n)});
            rows.append({QString::number(++id), "mixed", "", textOf(21000, kMixed, 7)});
            QTest::newRow("memo sizes") << baseTable(rows) << pw;
        }
        // A table with columns and no rows must still read back with its column names and no rows.
        QTest::newRow("empty table") << baseTable({}) << pw;
        {
            QVector<QVector<Value>> rows;
            // The ID runs from -5000 to 24997 in steps of 3. Note is NULL when i is a multiple of
            // 7, and nome when i is a multiple of 11, so row 0 has both NULL. The third value's 0
            // to 20 characters fit column 2's 20-character limit.
            for (int i = 0; i < 10000; ++i) {
                const Value note = i % 7 == 0 ? Value() : Value(textOf(i % 300, kLatin, i));
                const Value nome = i % 11 == 0 ? Value() : Value(QStringLiteral("Pianta %1 · %2").arg(i).arg(textOf(i % 40, kGreek, i)));
                rows.append({QString::number(i * 3 - 5000), nome, textOf(i % 21, kLatin, i + 1), note});
            }
            QTest::newRow("10000 rows") << baseTable(rows) << pw;
        }
        // An empty password writes a file without one.
        QTest::newRow("no password") << baseTable({{"1", "a", "b", "c"}}) << QString();
        QTest::newRow("text beginning with U+FEFF read as compressed") << byteOrderMarkTable() << pw;
    }

    void readBackIdentically()
    {
        QFETCH(jet::Table, table);
        QFETCH(QString, password);
        // The data tag names the file, with spaces turned into underscores: the "memo sizes" row
        // writes memo_sizes.mdb.
        const QString file = m_dir.filePath(QStringLiteral("%1.mdb").arg(QTest::currentDataTag()).replace(' ', '_'));
        QString error;
        jet::WriteOptions options;
        options.password = password;
        QVERIFY2(jet::writeJet4(file, {table}, options, &error), qPrintable(error));

        readback::TableRows exported;
        // mdb-export is held to asLibmdbSees(table.rows), libmdb's view of the values. mdb-reader,
        // below, is held to the rows exactly as written.
        QVERIFY2(readback::withMdbExport(file, table.name, &exported, &error), qPrintable(error));
        QCOMPARE(exported.columns, columnNames(table));
        QString why;
        QVERIFY2(sameRows(asLibmdbSees(table.rows), exported.rows, &why), qPrintable("mdb-export: " + why));

        readback::MdbReaderResult reader;
        QVERIFY2(readback::withMdbReader(file, password, &reader, &error), qPrintable(error));
        QCOMPARE(reader.tableNames, QStringList{table.name});
        // Every row here uses baseTable, whose four columns must read back with these types in
        // this order.
        QCOMPARE(reader.types, (QStringList{"long", "text", "text", "memo"}));
        QCOMPARE(reader.tables[0].columns, columnNames(table));
        QVERIFY2(sameRows(table.rows, reader.tables[0].rows, &why), qPrintable("mdb-reader: " + why));
        // value_or turns an absent password into an empty string. The "no password" row therefore
        // passes whether mdb-reader reports nothing or an empty password.
        QCOMPARE(reader.password.value_or(QString()), password);
    }

    void randomTables_data()
    {
        QTest::addColumn<int>("seed");
        // Fixed seeds rebuild the same table on every run, so a failing seed can be replayed.
        for (int seed : {1, 2, 3, 4, 5, 6})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    // Random column sets and values from many scripts, including characters
    // that need care in the compressed form (low byte 0, U+00FF, controls).
    void randomTables()
    {
        QFETCH(int, seed);
        // The seed only sets the starting state. Each call of next mixes the state with three
        // shift-and-xor steps and returns it modulo bound, so the result is 0 to bound−1.
        quint64 state = quint64(seed) * 0x9e3779b97f4a7c15ull + 7;
        auto next = [&](int bound) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return int(state % quint64(bound));
        };
        // randomText draws characters one at a time from one of these alphabets. Several hold
        // characters whose UCS-2 low byte is 0, as well as U+00FF and control characters.
        const QStringList alphabets = {
            kLatin, kGreek, QStringLiteral("Кириллицаабвгд"), QStringLiteral("日本語中文漢字一丁"),
            QStringLiteral("ĀĐŁŐūŀ\u0100\u4e00\u0200"), QStringLiteral("\t\n\r\"'\\ÿ\u00a0~"),
            QStringLiteral("aÿĀ€\ufffd b"),
        };
        auto randomText = [&](int maxChars) {
            // The length is 0 to maxChars inclusive, so empty text occurs. About one character in
            // twenty switches to a randomly drawn alphabet, which may be the same one.
            const int n = next(maxChars + 1);
            QString s;
            QString alphabet = alphabets[next(int(alphabets.size()))];
            for (int i = 0; i < n; ++i) {
                if (next(20) == 0)
                    alphabet = alphabets[next(int(alphabets.size()))]; // change script mid-text
                s.append(alphabet[next(int(alphabet.size()))]);
            }
            return s;
        };
        jet::Table t;
        t.name = QStringLiteral("Casuale%1").arg(seed);
        // There are 1 to 14 columns, and each is Long, Text or Memo with equal odds before the cap
        // on Text columns below.
        const int columns = 1 + next(14);
        int texts = 0;
        for (int c = 0; c < columns; ++c) {
            int kind = next(3);
            // ++texts runs only when kind is 1, so texts counts only columns drawn as Text. The
            // ninth such column and any after it become Memo.
            if (kind == 1 && ++texts > 8)
                kind = 2; // keep the row within a page
            const auto type = kind == 0 ? jet::ColumnType::Long : kind == 1 ? jet::ColumnType::Text : jet::ColumnType::Memo;
            // Text columns get a length of 1 to 255; Long and Memo columns get 255.
            t.columns.append(col(QStringLiteral("C%1").arg(c), type, type == jet::ColumnType::Text ? 1 + next(255) : 255));
        }
        // There are 0 to 399 rows, so an empty table can occur.
        const int rows = next(400);
        for (int r = 0; r < rows; ++r) {
            QVector<Value> row;
            for (const jet::Column &c : t.columns) {
                // About one value in ten is NULL, whatever the column type.
                if (next(10) == 0) {
                    row.append(std::nullopt);
                } else if (c.type == jet::ColumnType::Long) {
                    // Multiplying by 4 and subtracting 1 in unsigned arithmetic spreads the values
                    // over all of qint32. For example, 0 wraps to 0xFFFFFFFF, read as -1;
                    // 0x20000000 gives 0x7FFFFFFF, the maximum; 0x20000001 gives 0x80000003, a
                    // negative number.
                    row.append(QString::number(qint32(quint32(next(1 << 30)) * 4u - 1u)));
                } else if (c.type == jet::ColumnType::Text) {
                    // Each Text value stays within both the column's length and 150 characters.
                    row.append(randomText(qMin(c.textLength, 150)));
                } else {
                    // Memos are usually up to 300 characters. With a chance of one in eight they
                    // run up to 9000, past the compression limit and the one-row limit.
                    row.append(randomText(next(8) == 0 ? 9000 : 300));
                }
            }
            t.rows.append(row);
        }
        // Each seed writes random.mdb, replacing the file written for the previous seed.
        const QString file = m_dir.filePath(QStringLiteral("random.mdb"));
        QString error;
        // Default options write no password, so mdb-reader below opens the file without one.
        QVERIFY2(jet::writeJet4(file, {t}, {}, &error), qPrintable(error));
        QString why;
        readback::MdbReaderResult reader;
        QVERIFY2(readback::withMdbReader(file, {}, &reader, &error), qPrintable(error));
        QCOMPARE(reader.tables.size(), 1);
        QVERIFY2(sameRows(t.rows, reader.tables[0].rows, &why), qPrintable("mdb-reader: " + why));
        readback::TableRows exported;
        QVERIFY2(readback::withMdbExport(file, t.name, &exported, &error), qPrintable(error));
        QVERIFY2(sameRows(asLibmdbSees(t.rows), exported.rows, &why), qPrintable("mdb-export: " + why));
    }

    void passwordAsAccessStoresIt_data()
    {
        QTest::addColumn<QString>("password");
        // Twenty characters is the longest password accepted; 21 is refused in
        // refusesBadInputWithoutLeavingAFile.
        QTest::newRow("tulipero") << QStringLiteral("tulipero");
        QTest::newRow("twenty characters") << QStringLiteral("abcdefghij0123456789");
        QTest::newRow("accented") << QStringLiteral("pàsswörd è");
        QTest::newRow("one character") << QStringLiteral("x");
    }

    void passwordAsAccessStoresIt()
    {
        QFETCH(QString, password);
        // The same file is rewritten for each creation time in the loop.
        const QString file = m_dir.filePath(QStringLiteral("pw.mdb"));
        QString error;
        // The mask depends on the creation date: try dates on both sides of
        // the epoch and a whole-day boundary.
        for (const QDateTime &when : {QDateTime(QDate(2026, 12, 13), QTime(9, 30)),
                                      QDateTime(QDate(1999, 1, 1), QTime(0, 0)),
                                      QDateTime(QDate(2003, 6, 30), QTime(23, 59, 59))}) {
            // WriteOptions takes the password first and the creation time second. Other slots
            // leave the time default-constructed.
            jet::WriteOptions options{password, when};
            QVERIFY2(jet::writeJet4(file, {baseTable({{"1", "a", "b", "c"}})}, options, &error), qPrintable(error));
            readback::MdbReaderResult reader;
            QVERIFY2(readback::withMdbReader(file, password, &reader, &error), qPrintable(error));
            QVERIFY(reader.password.has_value());
            // mdb-reader recovers the password from the masked header bytes. An equal value shows
            // the mask for that creation time was applied as the reader undoes it.
            QCOMPARE(*reader.password, password);
        }
    }

    // Files saved by Access itself: with the same password and creation
    // day, our header must hold the very same 40 bytes at 0x42.
    void passwordBytesMatchAccess_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("password");
        // Peer files live under VIRENTA_PEERS_DIR/mdb. The last row checks the same 40 bytes when
        // no password is set.
        QTest::newRow("Access 2000") << "V2000_with-password.mdb" << "password";
        QTest::newRow("Access 2003") << "V2003_with-password.mdb" << "password";
        QTest::newRow("Access 2000, no password") << "V2000_no-password.mdb" << "";
    }

    void passwordBytesMatchAccess()
    {
        QFETCH(QString, peer);
        QFETCH(QString, password);
        QFile peerFile(QStringLiteral(VIRENTA_PEERS_DIR "/mdb/") + peer);
        QVERIFY2(peerFile.open(QIODevice::ReadOnly), qPrintable(peerFile.fileName()));
        // Only page 0, 4096 bytes, is needed for the comparison.
        const QByteArray access = peerFile.read(4096);
        QCOMPARE(access.size(), 4096);

        // The creation date sits in the part of page 0 under the fixed RC4 key.
        const QByteArray key("\xc7\xda\x39\x6b", 4);
        // The 128 bytes from offset 0x18 are decrypted with the fixed key. The creation date, a
        // double, lies 0x72 − 0x18 = 0x5A bytes into the decrypted text.
        const QByteArray plain = jet::detail::rc4(key, access.mid(0x18, 128));
        double date = 0;
        std::memcpy(&date, plain.constData() + (0x72 - 0x18), sizeof date);
        // A wrong key or offset would give an arbitrary double, so the range check stops the test
        // before such a value is used as a date.
        QVERIFY2(date > 36000 && date < 60000, qPrintable(QString::number(date)));
        // Only whole days are kept, placed at noon, so our writer is given the same creation day
        // as the peer file.
        const QDateTime created(QDate(1899, 12, 30).addDays(qint64(date)), QTime(12, 0));

        const QString file = m_dir.filePath(QStringLiteral("likeaccess.mdb"));
        QString error;
        // An empty table suffices, since only page 0's header is compared.
        QVERIFY2(jet::writeJet4(file, {baseTable({})}, {password, created}, &error), qPrintable(error));
        QFile ours(file);
        QVERIFY(ours.open(QIODevice::ReadOnly));
        const QByteArray written = ours.read(4096);
        // Comparing hex strings makes the failure output show which bytes differ.
        QCOMPARE(written.mid(0x42, 40).toHex(), access.mid(0x42, 40).toHex());
        // These first 0x18 bytes come before the encrypted part and must match byte for byte.
        QCOMPARE(written.left(0x18), access.left(0x18)); // signature and version
    }

    void severalTables()
    {
        // Three tables of different shapes share one file. The second holds memos of 3000 to 3299
        // Greek characters: over 1024 characters, so uncompressed, and over 4072 bytes, so more
        // than one piece each.
        jet::Table plants = baseTable({{"1", "Rosa canina", "rosa", "frutti"}});
        jet::Table other;
        other.name = QStringLiteral("Elementi");
        other.columns = {col("Nome", jet::ColumnType::Text), col("Testo", jet::ColumnType::Memo),
                         col("N", jet::ColumnType::Long)};
        for (int i = 0; i < 300; ++i)
            other.rows.append({QStringLiteral("Elemento %1").arg(i), textOf(3000 + i, kGreek, i), QString::number(i)});
        jet::Table onlyLong;
        onlyLong.name = QStringLiteral("SoloNumeri");
        onlyLong.columns = {col("A", jet::ColumnType::Long), col("B", jet::ColumnType::Long)};
        for (int i = 0; i < 1000; ++i)
            onlyLong.rows.append({QString::number(i), i % 2 ? Value() : Value(QString::number(-i))});

        const QString file = m_dir.filePath(QStringLiteral("several.mdb"));
        QString error;
        QVERIFY2(jet::writeJet4(file, {plants, other, onlyLong}, {}, &error), qPrintable(error));
        readback::MdbReaderResult reader;
        QVERIFY2(readback::withMdbReader(file, {}, &reader, &error), qPrintable(error));
        QCOMPARE(reader.tableNames.size(), 3);
        // With no password given, mdb-reader must report none.
        QVERIFY(!reader.password);
        QString why;
        for (const jet::Table &t : {plants, other, onlyLong}) {
            // Tables are found by name, so the order in which mdb-reader lists them does not
            // matter.
            const int at = indexOf(reader, t.name);
            QVERIFY2(at >= 0, qPrintable(t.name));
            QVERIFY2(sameRows(t.rows, reader.tables[at].rows, &why), qPrintable(t.name + ": " + why));
            readback::TableRows exported;
            QVERIFY2(readback::withMdbExport(file, t.name, &exported, &error), qPrintable(error));
            QVERIFY2(sameRows(asLibmdbSees(t.rows), exported.rows, &why), qPrintable(t.name + ": " + why));
        }
    }

    void wideTableDefinitionSpansPages()
    {
        // 200 columns with 64-character names: the definition takes several pages.
        jet::Table t;
        t.name = QStringLiteral("Larghissima");
        QVector<Value> first, second;
        for (int c = 0; c < 200; ++c) {
            const auto type = c % 3 == 0 ? jet::ColumnType::Long : c % 3 == 1 ? jet::ColumnType::Text : jet::ColumnType::Memo;
            // Names such as Colonna_007_ are padded to 64 characters with α. The text length of 10
            // holds the first row's 0 to 9 Greek characters.
            t.columns.append(col(QStringLiteral("Colonna_%1_").arg(c, 3, 10, QLatin1Char('0')).leftJustified(64, QChar(0x3b1)), type, 10));
            first.append(type == jet::ColumnType::Long ? Value(QString::number(c)) : Value(textOf(c % 10, kGreek, c)));
            // The second row repeats the first row's value in even columns and is NULL in odd
            // ones.
            second.append(c % 2 ? Value() : first.last());
        }
        t.rows = {first, second};
        const QString file = m_dir.filePath(QStringLiteral("wide.mdb"));
        QString error;
        QVERIFY2(jet::writeJet4(file, {t}, {}, &error), qPrintable(error));
        // The file must span at least 12 pages of 4096 bytes.
        QVERIFY(QFileInfo(file).size() >= 12 * 4096);
        QString why;
        readback::MdbReaderResult reader;
        QVERIFY2(readback::withMdbReader(file, {}, &reader, &error), qPrintable(error));
        QCOMPARE(reader.tables[0].columns, columnNames(t));
        QVERIFY2(sameRows(t.rows, reader.tables[0].rows, &why), qPrintable("mdb-reader: " + why));
        readback::TableRows exported;
        QVERIFY2(readback::withMdbExport(file, t.name, &exported, &error), qPrintable(error));
        QCOMPARE(exported.columns, columnNames(t));
        QVERIFY2(sameRows(asLibmdbSees(t.rows), exported.rows, &why), qPrintable("mdb-export: " + why));
    }

    void compressesWhereItApplies()
    {
        // Latin text is stored in the compressed form (FF FE + one byte a
        // character); text with characters outside Latin-1 in plain UCS-2.
        const QString latin = QStringLiteral("Achillea millefolium");
        const QString greek = QStringLiteral("Αχιλλέα");
        // 1500 characters is past the 1024-character compression limit for memos.
        const QString longMemo = textOf(1500, QStringLiteral("xyz"), 3);
        const QString file = m_dir.filePath(QStringLiteral("compressed.mdb"));
        QString error;
        QVERIFY2(jet::writeJet4(file, {baseTable({{"1", latin, greek, longMemo}})}, {}, &error), qPrintable(error));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Compressed Latin text appears as the FF FE marker followed by one byte a character.
        QVERIFY(bytes.contains(QByteArray("\xff\xfe") + latin.toLatin1()));
        // The same text stored as two bytes a character must not occur anywhere in the file.
        QVERIFY(!bytes.contains(QByteArray(reinterpret_cast<const char *>(latin.utf16()), latin.size() * 2)));
        QVERIFY(bytes.contains(QByteArray(reinterpret_cast<const char *>(greek.utf16()), greek.size() * 2)));
        // Memos over 1024 characters are never compressed.
        QVERIFY(!bytes.contains(longMemo.left(200).toLatin1()));
        QVERIFY(bytes.contains(QByteArray(reinterpret_cast<const char *>(longMemo.utf16()), 400)));
    }

    void refusesBadInputWithoutLeavingAFile_data()
    {
        // Each row gives the tables to write, the password, and a piece of Italian text the error
        // message must contain.
        QTest::addColumn<QVector<jet::Table>>("tables");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // The second row's "12x" is refused, and the message names row 2 and column «ID».
        QTest::newRow("bad long") << QVector<jet::Table>{baseTable({{"1", "a", "", ""}, {"12x", "b", "", ""}})}
                                  << QString() << QStringLiteral("riga 2, colonna «ID»");
        // 2147483648 is one past the qint32 maximum.
        QTest::newRow("long out of range") << QVector<jet::Table>{baseTable({{"2147483648", "a", "", ""}})}
                                           << QString() << QStringLiteral("non è un intero lungo");
        // Column 2 takes at most 20 characters, so 21 fails.
        QTest::newRow("text too long") << QVector<jet::Table>{baseTable({{"1", "a", textOf(21, kLatin), ""}})}
                                       << QString() << QStringLiteral("supera 20 caratteri");
        // The row has two values against the table's four columns.
        QTest::newRow("wrong value count") << QVector<jet::Table>{baseTable({{"1", "a"}})}
                                           << QString() << QStringLiteral("2 valori invece di 4");
        jet::Table dup = baseTable({});
        // Column 2, renamed "nome", clashes with column 1's «Nome», so duplicate names are found
        // regardless of case.
        dup.columns[2].name = QStringLiteral("nome");
        QTest::newRow("duplicate column") << QVector<jet::Table>{dup} << QString() << QStringLiteral("compare due volte");
        jet::Table dotted = baseTable({});
        dotted.columns[1].name = QStringLiteral("Nome.latino");
        QTest::newRow("dot in a column name") << QVector<jet::Table>{dotted} << QString() << QStringLiteral("non ammesso");
        jet::Table bracket = baseTable({});
        bracket.name = QStringLiteral("piante[1]");
        QTest::newRow("bracket in a table name") << QVector<jet::Table>{bracket} << QString() << QStringLiteral("non ammesso");
        // Both tables come from baseTable and so carry the same name.
        QTest::newRow("duplicate table") << QVector<jet::Table>{baseTable({}), baseTable({})}
                                         << QString() << QStringLiteral("ripetuto");
        // Twenty-one characters, one more than the longest password accepted in
        // passwordAsAccessStoresIt.
        QTest::newRow("password too long") << QVector<jet::Table>{baseTable({})}
                                           << QStringLiteral("abcdefghij0123456789x") << QStringLiteral("password");
        jet::Table wide;
        wide.name = QStringLiteral("Larga");
        QVector<Value> row;
        // Greek stays in UCS-2, so each column takes 255 × 2 = 510 bytes and the row 5100 bytes.
        // That is beyond the 4076-byte one-row limit.
        for (int i = 0; i < 10; ++i) {
            wide.columns.append(col(QStringLiteral("T%1").arg(i), jet::ColumnType::Text));
            row.append(textOf(255, kGreek, i));
        }
        wide.rows = {row};
        QTest::newRow("row too long") << QVector<jet::Table>{wide} << QString() << QStringLiteral("troppo lunga");
        // Compressed text has no way to write a character whose low byte
        // is 0, and plain text after U+FEFF reads as compressed.
        QTest::newRow("U+FEFF then U+4E00")
            << QVector<jet::Table>{baseTable({{"1", "a", "", QString(QChar(0xFEFF)) + QStringLiteral("一")}})} << QString()
            << QStringLiteral("colonna «Note»: un testo che inizia con il carattere U+FEFF non può contenere caratteri "
                              "come «一» (U+4e00)");
        // Ā is U+0100; its low byte is 0, so it has no compressed form. The message must name row
        // 1 and column «Nome».
        QTest::newRow("U+FEFF then U+0100")
            << QVector<jet::Table>{baseTable({{"1", QString(QChar(0xFEFF)) + QStringLiteral("Āb"), "", ""}})} << QString()
            << QStringLiteral("riga 1, colonna «Nome»");
        // A table name may not begin with U+FEFF either.
        jet::Table marked = baseTable({});
        marked.name = QString(QChar(0xFEFF)) + QStringLiteral("piante");
        QTest::newRow("table name beginning with U+FEFF") << QVector<jet::Table>{marked} << QString()
                                                          << QStringLiteral("U+FEFF");
    }

    // The target is replaced only if it is a regular file or absent: a
    // folder, a FIFO, or a link to a device stays as it was.
    void targetThatIsNotARegularFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to /dev/null") << "device link";
    }

    void targetThatIsNotARegularFileIsLeftAlone()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("bersaglio.mdb"));
        // The target is created as a folder, a FIFO or a symbolic link to /dev/null before the
        // write is attempted.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bersaglio.mdb")));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), target));
        // Taken before the write so the type flags can be compared after it.
        const QFileInfo before(target);
        QString error;
        QVERIFY(!jet::writeJet4(target, {baseTable({{"1", "a", "b", "c"}})}, {}, &error));
        QVERIFY2(error.contains(QStringLiteral("non è un file ordinario")), qPrintable(error));
        const QFileInfo after(target);
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        // QDir::System lists FIFOs and links to devices too, so a leftover temporary file of any
        // kind would show as a second entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QStringLiteral("bersaglio.mdb")}); // no temporary file left beside it
    }

    void refusesBadInputWithoutLeavingAFile()
    {
        QFETCH(QVector<jet::Table>, tables);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The fresh path does not exist yet, and a refused write must not create it.
        const QString fresh = dir.filePath(QStringLiteral("nuovo.mdb"));
        QString error;
        QVERIFY(!jet::writeJet4(fresh, tables, {password, {}}, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(!QFile::exists(fresh));

        // An existing file is left as it was.
        const QString existing = dir.filePath(QStringLiteral("esistente.mdb"));
        // This write uses valid input and succeeds. Its bytes are kept to compare after the
        // refused write over the same file.
        QVERIFY(jet::writeJet4(existing, {baseTable({{"1", "vecchio", "", ""}})}, {}, &error));
        QFile before(existing);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray original = before.readAll();
        before.close();
        QVERIFY(!jet::writeJet4(existing, tables, {password, {}}, &error));
        QFile after(existing);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), original);
        // Only esistente.mdb may remain; a temporary file from the refused write would show up
        // here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("esistente.mdb")});
    }

    void unwritableFolderIsReported()
    {
        QString error;
        // The folder manca does not exist inside m_dir, so the file cannot be created.
        QVERIFY(!jet::writeJet4(m_dir.filePath(QStringLiteral("manca/x.mdb")), {baseTable({})}, {}, &error));
        QVERIFY2(error.contains(QStringLiteral("Impossibile")), qPrintable(error));
    }

private:
    // A single temporary folder serves the whole class and is checked in initTestCase. Slots write
    // into it and reuse file names.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(JetWriterTest)
#include "tst_jetwriter.moc"
