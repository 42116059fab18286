// The demo archive as the build leaves it beside the program: the plant
// sheets, Fogliopriprova.mdb read back by programs we did not write
// (mdb-export, mdb-schema, the npm package mdb-reader), the plant pages,
// the plates and the element documents.
#include "demo/PlantSource.h"
#include "demo/plates/PlateKit.h"
#include "platform/jet/DataSource.h"
#include "testsupport/PixelCounts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Build-time location of the generated archive; every archive file the tests open is resolved
// against it through contentPath, while kSheets points at the plant sheets in the source tree.
const QString kContent = QStringLiteral(VIRENTA_CONTENT_DIR);
const QString kSheets = QStringLiteral(VIRENTA_SOURCE_DIR "/content/archive/plants");

QString contentPath(const QString &relative)
{
    // Plain concatenation with '/', so relative may hold subfolders, as in "jpg/name.jpg" or
    // "html/name.htm"; nothing is normalised or checked.
    return kContent + QLatin1Char('/') + relative;
}

// mdb-export's CSV: comma separated, double quotes doubled inside quoted
// values, line breaks kept inside quoted values.
QVector<QStringList> parseCsv(const QString &text)
{
    // A small state machine over the characters, with quoted marking whether the scanner is inside
    // double quotes. For example, the input a,"b ""c""",d followed by a newline gives one row of
    // three cells: a, b "c" and d.
    QVector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote stands for one literal quote: append it and skip
                // the second character.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    // A single quote closes the quoted part. Characters that follow it still go
                    // into the same cell until the next comma or newline.
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens quoting even in the middle of an unquoted cell; the quote character
            // itself is never stored.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << cell;
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
        } else {
            cell += c;
        }
    }
    // Stores a last row that has no trailing newline. Text ending in a newline adds nothing here,
    // so no empty row follows the data.
    if (!cell.isEmpty() || !row.isEmpty())
        rows << (row << cell);
    return rows;
}

QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    // Only standard output is read back. Standard error is dropped, and a program that cannot
    // start ends up in the early return below.
    QProcess p;
    p.start(program, args);
    // Waits up to two minutes. On timeout or failure to start, the result is an empty string and
    // *exitCode is left as the caller set it, so callers preset it to -1 to make such a run fail
    // the exit-code check.
    if (!p.waitForFinished(120000))
        return {};
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

using pixels::pixelsNear;

// How far a plate's JPEG may drift from a colour it painted.
constexpr int kJpegTolerance = 22;

} // namespace

// initTestCase parses the sheet folder once into m_plants. Every other test measures the built
// archive (pages, plates, database) against those parsed sheets.
class TestContentArchive : public QObject {
    Q_OBJECT

    QVector<content::Plant> m_plants;

private slots:
    void initTestCase()
    {
        QStringList errors;
        // If this fails, the join of errors names each refused sheet, and Qt Test runs none of the
        // other tests.
        QVERIFY2(content::readPlantFolder(kSheets, &m_plants, &errors), qPrintable(errors.join('\n')));
    }

    void sheetsAreCompleteAndEnough()
    {
        // The archive must hold at least 120 plants; the message prints the actual count.
        QVERIFY2(m_plants.size() >= 120, qPrintable(QString::number(m_plants.size())));
        QSet<QString> latin;
        for (const content::Plant &plant : m_plants) {
            // Starts at 1 because index 0 is ID, which a sheet never fills (parsesCompleteSheet in
            // the sheet tests shows it stays empty).
            for (qsizetype i = 1; i < content::plantFieldNames().size(); ++i)
                QVERIFY2(!plant.values.at(i).trimmed().isEmpty(),
                         qPrintable(plant.sourceFile + ": " + content::plantFieldNames().at(i)));
            // The sheet value is upper-cased before the lookup, so the casing of the element in a
            // sheet does not matter here.
            QVERIFY2(content::elementTypes().contains(plant.value("Elementoprincipale").toUpper()),
                     qPrintable(plant.sourceFile));
            latin.insert(plant.latinName());
        }
        // The set drops duplicates, so equal sizes prove that no two sheets share a Latin name
        // (compared case-sensitively here).
        QCOMPARE(latin.size(), m_plants.size());
        // Each name listed as having no page must belong to an existing sheet; a stale entry fails
        // here.
        for (const QString &name : content::plantsWithoutPage())
            QVERIFY2(latin.contains(name), qPrintable(name));
    }

    // The hover box unrolls only past 24 (common name) or 36 characters:
    // the archive must show both sides of each limit.
    void fieldLengthsCoverTheHoverBox_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        QTest::newRow("Nomevolgare") << "Nomevolgare" << 24;
        QTest::newRow("Habitat") << "Habitat" << 36;
        QTest::newRow("Partiusate") << "Partiusate" << 36;
        QTest::newRow("Elementisecondari") << "Elementisecondari" << 36;
    }

    void fieldLengthsCoverTheHoverBox()
    {
        QFETCH(QString, field);
        QFETCH(int, limit);
        // Each plant falls on exactly one side. The test is a strict greater-than, so a value of
        // exactly the limit counts as shorter: a 24-character common name is short for the limit
        // of 24.
        int longer = 0, shorter = 0;
        for (const content::Plant &plant : m_plants)
            ++(plant.value(field).size() > limit ? longer : shorter);
        // Requires at least three plants on each side of the limit for every field in the data
        // table.
        QVERIFY2(longer >= 3 && shorter >= 3, qPrintable(QStringLiteral("%1 lunghi, %2 corti").arg(longer).arg(shorter)));
    }

    void everyPlantHasItsPlate()
    {
        for (const content::Plant &plant : m_plants) {
            // Plates are named by the sheet's path field (photoName), not by the Latin name that
            // pages use.
            const QString file = contentPath("jpg/" + plant.photoName() + ".jpg");
            QImage image(file);
            QVERIFY2(!image.isNull(), qPrintable(file));
            // Accepts widths from 400 to 640 and heights from 300 to 480, both inclusive.
            QVERIFY2(image.width() >= 400 && image.width() <= 640 && image.height() >= 300 && image.height() <= 480,
                     qPrintable(file));
        }
    }

    // Every sheet describes its plant for the plate: at least its growth
    // form and, unless it is a seaweed, its leaves.
    void everySheetDescribesItsPlant()
    {
        for (const content::Plant &plant : m_plants) {
            const content::PlantTraits &t = plant.traits;
            // Unknown here means the sheet has no usable Portamento.
            QVERIFY2(t.form != content::GrowthForm::Unknown, qPrintable(plant.sourceFile));
            if (t.form != content::GrowthForm::Alga)
                QVERIFY2(t.leafShape != content::LeafShape::Unknown || t.leaves != content::LeafComposition::Unknown,
                         qPrintable(plant.sourceFile));
        }
    }

    // Plates a reader can check at a glance, as the build wrote them.
    void platesShowThePlantsOwnTraits_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<QString>("absent");
        QTest::addColumn<bool>("woody");
        QTest::newRow("St John's wort in yellow") << "hypericum_perforatum" << QStringList{"giallo"} << "viola" << false;
        QTest::newRow("fennel in yellow") << "foeniculum_vulgare" << QStringList{"giallo"} << "viola" << false;
        QTest::newRow("mallow pink with purple veins") << "malva_sylvestris" << QStringList{"rosa", "porpora"} << "giallo" << false;
        QTest::newRow("heartsease violet and yellow") << "viola_tricolor" << QStringList{"viola", "giallo"} << "rosso" << false;
        QTest::newRow("oak, a tree") << "quercus_robur" << QStringList{} << "viola" << true;
        QTest::newRow("horse chestnut, a tree") << "aesculus_hippocastanum" << QStringList{} << "viola" << true;
    }

    void platesShowThePlantsOwnTraits()
    {
        QFETCH(QString, photo);
        QFETCH(QStringList, colours);
        QFETCH(QString, absent);
        QFETCH(bool, woody);
        // Reads the JPEG the build wrote into the archive, not a fresh drawing, so this checks
        // that colours survive compression.
        const QImage plate(contentPath("jpg/" + photo + ".jpg"));
        QVERIFY2(!plate.isNull(), qPrintable(photo));
        // Keeps only the top 350 rows, the drawing above the lettering, so caption ink does not
        // count.
        const QImage drawing = plate.copy(0, 0, plate.width(), 350);
        for (const QString &name : colours) {
            const int n = pixelsNear(drawing, content::plate::paletteColour(name), kJpegTolerance);
            // Each stated colour needs more than 60 pixels within the JPEG tolerance, and the
            // colour that must be absent needs fewer than 15.
            QVERIFY2(n > 60, qPrintable(name + ": " + QString::number(n)));
        }
        const int other = pixelsNear(drawing, content::plate::paletteColour(absent), kJpegTolerance);
        QVERIFY2(other < 15, qPrintable(absent + ": " + QString::number(other)));
        // a tree stands on a trunk: wood at the foot of the drawing
        const int wood = pixelsNear(plate.copy(280, 296, 40, 36), content::plate::Look(content::PlantTraits()).wood, 16);
        if (woody)
            QVERIFY2(wood > 200, qPrintable(QString::number(wood)));
        else
            QVERIFY2(wood < 30, qPrintable(QString::number(wood)));
    }

    void pagesExistExactlyForPlantsWithPages()
    {
        // The placeholder page must exist; it is the single extra page counted below.
        QVERIFY(QFile::exists(contentPath("html/Pagina non disponibile.htm")));
        int pages = 0;
        for (const content::Plant &plant : m_plants) {
            const bool withoutPage = content::plantsWithoutPage().contains(plant.latinName());
            const QString file = contentPath("html/" + plant.latinName() + ".htm");
            // Holds only when a plant with a page has its file and a plant without a page has
            // none.
            QVERIFY2(QFile::exists(file) != withoutPage, qPrintable(file));
            pages += !withoutPage;
        }
        const QStringList onDisk = QDir(contentPath("html")).entryList({"*.htm"}, QDir::Files);
        // Pages counted from the sheets plus the placeholder. Any other .htm in the folder breaks
        // the equality.
        QCOMPARE(onDisk.size(), pages + 1); // no stale page of a removed plant
    }

    void pagesAreWellFormedAndLinkTheirPlate()
    {
        QStringList files = QDir(contentPath("html")).entryList({"*.htm"}, QDir::Files);
        QVERIFY(!files.isEmpty());
        // Pointers into m_plants stay valid because the vector is not changed while this test
        // runs.
        QHash<QString, const content::Plant *> byLatin;
        for (const content::Plant &plant : m_plants)
            byLatin.insert(plant.latinName(), &plant);
        for (const QString &name : files) {
            QFile file(contentPath("html/" + name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // Decoding invalid UTF-8 yields U+FFFD, so this catches a page saved in another
            // encoding. A page that really contained that character would fail too.
            QVERIFY2(!QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter), qPrintable(name));
            // Reading with an XML parser requires each page to be well-formed, with every element
            // closed and every entity valid.
            QXmlStreamReader xml(bytes);
            QString img, h1, lang;
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("html"))
                    lang = xml.attributes().value("lang").toString();
                else if (xml.name() == QLatin1String("img"))
                    img = xml.attributes().value("src").toString();
                else if (xml.name() == QLatin1String("h1"))
                    h1 = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
            // Any parse error, such as an unclosed tag, stops the reader early; the message gives
            // the file and the reason.
            QVERIFY2(!xml.hasError(), qPrintable(name + ": " + xml.errorString()));
            QCOMPARE(lang, QStringLiteral("it"));
            // Drops ".htm" to recover the Latin name the page was named after.
            const QString latin = name.chopped(4);
            // The placeholder page belongs to no plant, so only its well-formedness and language
            // are checked.
            if (latin == content::missingPageName())
                continue;
            const content::Plant *plant = byLatin.value(latin);
            QVERIFY2(plant, qPrintable(name));
            QCOMPARE(h1, latin);
            // The image link is relative to the html folder, climbing one level into jpg.
            QCOMPARE(img, "../jpg/" + plant->photoName() + ".jpg");
            // Resolves the link from the html folder, so the page's picture must really exist.
            QVERIFY(QFile::exists(QDir(contentPath("html")).filePath(img)));
        }
    }

    void databaseHoldsTheSheets()
    {
        const QString mdb = contentPath("Fogliopriprova.mdb");
        QVERIFY2(QFile::exists(mdb), "Fogliopriprova.mdb is missing");
        if (QStandardPaths::findExecutable("mdb-export").isEmpty())
            QSKIP("mdb-export not installed");

        const QString tables = run("mdb-tables", {"-1", mdb});
        // With -1 each table name is on its own line, so the list must contain the exact table
        // name.
        QVERIFY2(tables.split('\n').contains("foglioprincipale"), qPrintable(tables));

        // column types: ID a Long Integer, the five long texts Memo, the rest Text
        const QString schema = run("mdb-schema", {"-T", "foglioprincipale", mdb, "access"});
        for (const QString &field : content::plantFieldNames()) {
            // For Habitat the pattern matches text such as [Habitat] followed by Text (255). The
            // capture stops at the parenthesis, leaving "Text " before trimming and "Text" after
            // it.
            const QRegularExpression column("\\[" + QRegularExpression::escape(field) + "\\]\\s+([A-Za-z ]+)");
            const auto match = column.match(schema);
            QVERIFY2(match.hasMatch(), qPrintable(field + "\n" + schema));
            const QString type = match.captured(1).trimmed();
            // ID must be exactly Long Integer; for the other fields only the first word is
            // checked, so any trailing words after Memo or Text still pass.
            if (field == "ID")
                QCOMPARE(type, QStringLiteral("Long Integer"));
            else if (content::isLongField(field))
                QVERIFY2(type.startsWith("Memo"), qPrintable(field + ": " + type));
            else
                QVERIFY2(type.startsWith("Text"), qPrintable(field + ": " + type));
        }

        int code = -1;
        // code starts at -1, so a run that times out or never starts fails the comparison below.
        const QVector<QStringList> rows = parseCsv(run("mdb-export", {mdb, "foglioprincipale"}, &code));
        QCOMPARE(code, 0);
        QVERIFY(!rows.isEmpty());
        // The header must list the fields in the same order as plantFieldNames, so column i of
        // each row lines up with index i of Plant::values.
        QCOMPARE(rows.first(), content::plantFieldNames());
        // One row per sheet, after subtracting the header row.
        QCOMPARE(rows.size() - 1, m_plants.size());

        QHash<QString, const content::Plant *> byLatin;
        for (const content::Plant &plant : m_plants)
            byLatin.insert(plant.latinName(), &plant);
        QSet<QString> ids;
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const QStringList &row = rows.at(r);
            QCOMPARE(row.size(), content::plantFieldNames().size());
            for (const QString &value : row)
                QVERIFY2(!value.isEmpty(), qPrintable(row.join('|')));
            // IDs are collected only to prove below that they are distinct.
            ids.insert(row.at(0));
            // Column 2 holds the Latin name, the same index the sheets' values use. A row whose
            // name has no sheet fails here.
            const content::Plant *plant = byLatin.value(row.at(2));
            QVERIFY2(plant, qPrintable(row.at(2)));
            // From 1 on, since the ID is not in the sheets. Every other cell must equal the
            // sheet's value exactly, including CR LF line breaks in long fields.
            for (qsizetype i = 1; i < row.size(); ++i)
                QCOMPARE(row.at(i), plant->values.at(i));
            QVERIFY(content::elementTypes().contains(row.at(8).toUpper()));
        }
        // All IDs must differ, one per plant.
        QCOMPARE(ids.size(), m_plants.size());
    }

    // A reader written in another language finds the password the program
    // opens the file with.
    void databasePasswordIsTheSettingsDefault()
    {
        const QString mdb = contentPath("Fogliopriprova.mdb");
        // The reader is a module installed under tests/node, outside the build tree.
        const QString reader = QStringLiteral(VIRENTA_SOURCE_DIR "/tests/node/node_modules/mdb-reader/lib/node/index.js");
        QVERIFY2(QFile::exists(mdb), "Fogliopriprova.mdb is missing");
        if (!QFile::exists(reader) || QStandardPaths::findExecutable("node").isEmpty())
            QSKIP("node or mdb-reader not installed (tests/node: npm ci)");
        // The script runs as an ES module so it can await dynamic imports. With -e,
        // process.argv[1] and [2] are the reader's URL and the database path passed after the
        // script.
        const QString script = QStringLiteral(
            "const {default: MDBReader} = await import(process.argv[1]);"
            "const fs = await import('node:fs');"
            "const r = new MDBReader(fs.readFileSync(process.argv[2]));"
            "const t = r.getTable('foglioprincipale');"
            "console.log(JSON.stringify({password: r.getPassword(), rows: t.rowCount}));");
        int code = -1;
        // The reader path is passed as a file URL because dynamic import resolves module URLs, not
        // plain file paths.
        const QString out = run("node", {"--input-type=module", "-e", script, QUrl::fromLocalFile(reader).toString(), mdb}, &code);
        QCOMPARE(code, 0);
        // Output must match exactly: the password the reader finds and a row count equal to the
        // number of sheets.
        const QString expected = QStringLiteral("{\"password\":\"tulipero\",\"rows\":%1}").arg(m_plants.size());
        QCOMPARE(out.trimmed(), expected);
    }

    // The archive as the plant window opens it: same settings, same queries.
    void programReadsTheArchive()
    {
        const QString mdb = contentPath("Fogliopriprova.mdb");
        QVERIFY2(QFile::exists(mdb), "Fogliopriprova.mdb is missing");
        jet::DataSource data;
        // These properties mirror those the plant window sets: the file, a Connect string carrying
        // the password, and a SELECT statement as the record source.
        data.DatabaseName = mdb;
        data.Connect = ";PWD=tulipero";
        data.RecordSource = "select * from foglioprincipale order by NomeLatino";
        // open() runs the RecordSource query; lastError gives the reason when it fails.
        QVERIFY2(data.open(), qPrintable(data.lastError()));
        jet::Recordset &rs = data.recordset();
        QCOMPARE(rs.RecordCount(), m_plants.size());
        QStringList names;
        // Walks the recordset from the first record until EOF_ reports the end.
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            names << rs.text("Nomelatino");
        QStringList sorted = names;
        // The names must already be in case-insensitive order, as the query's ORDER BY returned
        // them.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(names, sorted);

        // each of the eight plants without a page is found by its exact name
        for (const QString &name : content::plantsWithoutPage()) {
            // The criterion quotes the name in double quotes, so a match needs the exact name, and
            // the current record then moves to it.
            QVERIFY2(rs.FindFirst("[NomeLatino] = \"" + name + "\""), qPrintable(name));
            QCOMPARE(rs.text("Nomelatino"), name);
            QVERIFY(!rs.text("path").isEmpty());
        }

        // a search as the search panel writes it finds plants by indication
        data.RecordSource = "select * from foglioprincipale where Indicazioni Like '*tosse*' "
                            "or Proprietà Like '*espettorante*' order by Nomelatino";
        // Refresh re-runs the query with the new RecordSource on the same open connection.
        QVERIFY2(data.Refresh(), qPrintable(data.lastError()));
        QVERIFY2(data.recordset().RecordCount() >= 10, qPrintable(QString::number(data.recordset().RecordCount())));

        // a wrong password is refused
        jet::DataSource wrong;
        wrong.DatabaseName = mdb;
        wrong.Connect = ";PWD=sbagliata";
        wrong.RecordSource = "select * from foglioprincipale order by NomeLatino";
        // Same file and query; only the password in Connect differs, so the failure comes from the
        // password alone.
        QVERIFY(!wrong.open());
    }

    void elementDocumentsAreCopied()
    {
        const QDir sources(QStringLiteral(VIRENTA_SOURCE_DIR "/content/documents/elements"));
        const QStringList docs = sources.entryList({"*.rtf"}, QDir::Files);
        // Exactly five RTF documents must sit in the source folder.
        QCOMPARE(docs.size(), 5);
        for (const QString &doc : docs) {
            QFile a(sources.filePath(doc)), b(contentPath("html/" + doc));
            QVERIFY2(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly), qPrintable(doc));
            // The copies in html must match the sources byte for byte.
            QVERIFY2(a.readAll() == b.readAll(), qPrintable(doc));
        }
    }
};

QTEST_MAIN(TestContentArchive)
#include "tst_content_archive.moc"
