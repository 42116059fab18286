// virenta-sheet --all: the archive as a booklet. Read back with poppler: a
// title page, contents whose page numbers lead to each plant's sheet, one
// sheet per plant in Latin-name order, every footer counting the pages.
#include "PdfReadBack.h"
#include "PlantFixtures.h"
#include "SheetTool.h"

#include "platform/jet/Database.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using sheettool::Home;

namespace {

// Opens the archive with the fixtures' default password and lists each row's Nomelatino in the
// order the query sorts them. A failure to open or to query ends the whole test run through
// qFatal, not just the current test. A null column becomes an empty string, so a plant without a
// Latin name still keeps its place in the list.
QStringList latinNamesInListOrder(const QString &database)
{
    QString error;
    auto db = jet::Database::open(database, fixtures::kDefaultPassword, &error);
    if (!db)
        qFatal("%s", qPrintable(error));
    jet::Database::Result result;
    if (!db->run(QStringLiteral("select Nomelatino from foglioprincipale order by NomeLatino"), &result, &error))
        qFatal("%s", qPrintable(error));
    QStringList names;
    for (const auto &row : std::as_const(result.rows))
        names << row[0].value_or(QString());
    return names;
}

// names and pages are parallel lists: entry i's name and the page number its contents line points
// to.
struct Contents {
    QStringList names;
    QVector<int> pages;
};

// The contents as laid out on paper: "Name ..... page" per line, after the
// heading "Indice".
Contents readContents(const QStringList &layoutPages, int first, int last)
{
    // Matches a name that starts and ends with a non-blank, then at least two blanks, then a
    // number ending the line. For example, "Achillea millefolium      3" gives "Achillea
    // millefolium" and 3. The two-blank minimum keeps the single spaces inside a name within the
    // captured name.
    static const QRegularExpression entry(QStringLiteral("^\\s*(\\S.*\\S)\\s{2,}(\\d+)\\s*$"));
    Contents contents;
    // first and last are 1-based page numbers, hence page - 1. Footer lines starting with
    // Associazione, Piazza or Pagina would otherwise match the pattern, so they are dropped.
    for (int page = first; page <= last; ++page)
        for (const QString &line : layoutPages[page - 1].split(u'\n')) {
            const QRegularExpressionMatch m = entry.match(line);
            if (m.hasMatch() && !m.captured(1).startsWith(QLatin1String("Associazione"))
                && !m.captured(1).startsWith(QLatin1String("Piazza")) && !m.captured(1).startsWith(QLatin1String("Pagina"))) {
                contents.names << m.captured(1);
                contents.pages << m.captured(2).toInt();
            }
        }
    return contents;
}

// Returns the text before the first newline, or the whole page if it has none. The tests use it to
// check that a sheet opens with its plant's name.
QString firstLine(const QString &page)
{
    return page.section(u'\n', 0, 0);
}

} // namespace

class SheetBookletTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without the poppler tools nothing can be read back, so every test in the class is
        // skipped.
        if (const QStringList missing = pdf::missingTools(); !missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("poppler-utils missing: ") + missing.join(u' ')));
    }

    void demoArchiveBooklet()
    {
        Home home;
        const QString out = QDir(home.path()).filePath(QStringLiteral("fascicolo.pdf"));
        const sheettool::Run run =
            sheettool::run(home, {"--content-dir", sheettool::demoContentDir(), "--all", "--out", out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // Not on a terminal: no progress line.
        QCOMPARE(run.errors, QString());

        // The names come straight from the archive, in the order the contents must follow; the
        // demo archive holds 128 of them.
        const QStringList names = latinNamesInListOrder(sheettool::demoDatabase());
        QCOMPARE(names.size(), 128);
        const QStringList pages = pdf::pageTexts(out);
        // The second call, with true, gives the page text that readContents parses.
        const QStringList layout = pdf::pageTexts(out, true);
        // The page count from the PDF's info must equal the number of extracted pages, or the page
        // indexes below would not line up.
        QCOMPARE(pdf::info(out).pages, pages.size());

        // Title page, contents, then one page per plant (the demo sheets
        // each fit on one).
        QVERIFY(pages[0].contains(QStringLiteral("Schede delle piante")));
        QVERIFY(pages[0].contains(QStringLiteral("128 piante in ordine di nome latino")));
        QVERIFY(pages[0].contains(sheettool::kAssociation));
        // The title page carries no page footer.
        QVERIFY(!pages[0].contains(QStringLiteral("Pagina 1")));
        QVERIFY(pages[1].startsWith(QStringLiteral("Indice")));
        // Whatever is left after the title page and the 128 one-page sheets is contents. For
        // example, 133 pages gives 133 - 1 - 128 = 4.
        const int contentsPages = pages.size() - 1 - 128;
        QVERIFY2(contentsPages >= 1 && contentsPages <= 4, qPrintable(QString::number(pages.size())));
        // The contents run from page 2 to page 1 + contentsPages, both 1-based.
        const Contents contents = readContents(layout, 2, 1 + contentsPages);
        QCOMPARE(contents.names, names);
        for (int i = 0; i < names.size(); ++i) {
            // Plant i sits after the title page and the contents. With 2 contents pages, the first
            // plant is on page 4. The 1-based page number is then turned into an index with - 1.
            QCOMPARE(contents.pages[i], 2 + contentsPages + i);
            QCOMPARE(firstLine(pages[contents.pages[i] - 1]), names[i]);
        }
        // From page 2 on, every footer gives its own page and the total. The title page was
        // checked above to have none.
        for (int page = 2; page <= pages.size(); ++page)
            QVERIFY2(pages[page - 1].contains(QStringLiteral("Pagina %1 di %2").arg(page).arg(pages.size())),
                     qPrintable(QString::number(page)));
        // Every plant's plate, each on its own sheet.
        const QVector<pdf::Image> images = pdf::images(out);
        // There is one plate per plant, and the i-th image lies on the i-th plant's page.
        QCOMPARE(images.size(), 128);
        for (int i = 0; i < images.size(); ++i)
            QCOMPARE(images[i].page, 2 + contentsPages + i);
    }

    // Sheets of different lengths: the contents must count each one's
    // pages, and a plant without a Latin name still has its line.
    void contentsCountLongSheets()
    {
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("piante.mdb"));
        QString longText;
        // 400 sentences, far more than one page holds.
        for (int i = 0; i < 400; ++i)
            longText += QStringLiteral("Frase %1 di un testo molto lungo che non sta in una pagina sola. ").arg(i);
        // Plant 3 has no Latin name, and plants 1 and 4 carry long texts that spill over several
        // pages.
        QVERIFY(fixtures::writePlantDb(database, {
            {.ID = "1", .Nomelatino = "Borago officinalis", .Indicazioni = longText},
            {.ID = "2", .Nomelatino = "Achillea millefolium"},
            {.ID = "3", .Nomevolgare = "senza nome latino"},
            {.ID = "4", .Nomelatino = "Calendula officinalis", .Posologia = longText, .TCM = longText},
        }));
        Home home;
        const QString out = dir.filePath(QStringLiteral("fascicolo.pdf"));
        const sheettool::Run run = sheettool::run(home, {"--content-dir", dir.path(), "--db", database, "--all", "--out", out});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QStringList pages = pdf::pageTexts(out);
        // Only page 2 is read as contents, so these four lines must fit on a single page.
        const Contents contents = readContents(pdf::pageTexts(out, true), 2, 2);
        // The nameless plant comes first and is listed under its common name in capitals; the
        // others follow in Latin-name order.
        QCOMPARE(contents.names, (QStringList{"SENZA NOME LATINO", "Achillea millefolium", "Borago officinalis",
                                              "Calendula officinalis"}));
        // The three one-page sheets follow each other, starting just after the title page and the
        // single contents page.
        QCOMPARE(contents.pages[0], 3);
        QCOMPARE(contents.pages[1], 4);
        QCOMPARE(contents.pages[2], 5);
        // Borago starts on page 5, so with two or more pages Calendula starts on page 7 or later.
        QVERIFY(contents.pages[3] >= contents.pages[2] + 2); // Borago's text took pages
        QVERIFY(pages.size() >= contents.pages[3] + 3);    // and Calendula's two long texts more
        // i starts at 1 because the nameless plant's title is checked on its own below.
        for (int i = 1; i < 4; ++i)
            QCOMPARE(firstLine(pages[contents.pages[i] - 1]), contents.names[i]);
        // No Latin name: an empty title, the common name under it.
        QCOMPARE(firstLine(pages[contents.pages[0] - 1]), QStringLiteral("SENZA NOME LATINO"));
        for (int page = 2; page <= pages.size(); ++page)
            QVERIFY(pages[page - 1].contains(QStringLiteral("Pagina %1 di %2").arg(page).arg(pages.size())));
    }

    // On a terminal a progress line says how far the booklet has come.
    void progressOnATerminal()
    {
        // script from util-linux runs the tool under a pseudo-terminal, so the tool sees a
        // terminal on its output.
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty())
            QSKIP("script (util-linux) is not installed");
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("piante.mdb"));
        QVERIFY(fixtures::writePlantDb(database, fixtures::samplePlants()));
        Home home;
        const QString out = dir.filePath(QStringLiteral("f.pdf"));
        // Each path is single-quoted, because script passes the command to a shell.
        const QString command = QStringLiteral("'%1' --content-dir '%2' --db '%3' --all --out '%4'")
                                    .arg(QStringLiteral(VIRENTA_SHEET), dir.path(), database, out);
        QProcess p;
        p.setProcessEnvironment(home.environment());
        // -q keeps script's own messages out, -e returns the tool's exit code and -c gives the
        // command. The typescript goes to /dev/null, so no file is left behind.
        p.start(script, {"-qec", command, "/dev/null"});
        // Two minutes for the whole booklet.
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // What the tool wrote to the terminal arrives on script's standard output.
        const QString terminal = QString::fromUtf8(p.readAllStandardOutput());
        const int n = int(fixtures::samplePlants().size());
        // The last state of the progress line counts every sample plant: n of n at 100%.
        QVERIFY2(terminal.contains(QStringLiteral("Scrittura: %1 di %1 piante (100%)").arg(n)), qPrintable(terminal));
        // A carriage return means the progress line is rewritten in place rather than repeated on
        // new lines.
        QVERIFY(terminal.contains(u'\r'));
        QVERIFY(QFile::exists(out));
    }
};

QTEST_GUILESS_MAIN(SheetBookletTest)
#include "tst_sheet_booklet.moc"
