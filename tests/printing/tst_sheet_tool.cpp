// virenta-sheet writes a plant's sheet to PDF: read back with poppler, the
// PDF must carry every field of the plant's row in full, the plate as a
// picture, the footer from the settings, on A4 with embedded fonts; a
// plant it does not know, a target it must not replace or an archive it
// cannot open stops it with an Italian message and leaves no file.
#include "PdfReadBack.h"
#include "SheetTool.h"

#include "archive/PlantRecord.h"
#include "archive/printing/ElementLegend.h"
#include "archive/printing/SheetSettings.h"
#include "platform/jet/Database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using sheettool::Home;

namespace {

// The demo archive's row of a plant, field by field, as our reader reads it.
QHash<QString, QString> demoRow(const QString &latinName)
{
    // Returns every column of the first row whose Nomelatino equals latinName exactly, with nulls
    // as empty strings. The hash is empty if no row matches. Failing to open or query stops the
    // whole run.
    QString error;
    auto db = jet::Database::open(sheettool::demoDatabase(), QStringLiteral("tulipero"), &error);
    if (!db)
        qFatal("%s", qPrintable(error));
    jet::Database::Result result;
    if (!db->run(QStringLiteral("select * from foglioprincipale order by NomeLatino"), &result, &error))
        qFatal("%s", qPrintable(error));
    const qsizetype latin = result.fields.indexOf(QStringLiteral("Nomelatino"));
    for (const auto &row : std::as_const(result.rows)) {
        // A null Latin name compares unequal to any name, so such rows are skipped.
        if (row[latin] != latinName)
            continue;
        QHash<QString, QString> fields;
        for (qsizetype i = 0; i < result.fields.size(); ++i)
            fields.insert(result.fields[i], row[i].value_or(QString()));
        return fields;
    }
    return {};
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // True only if the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // Gives an empty array if the file cannot be opened, so a missing file never equals expected
    // contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class SheetToolTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QStringList missing = pdf::missingTools(); !missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("poppler-utils missing: ") + missing.join(u' ')));
    }

    void hypericumCarriesEveryFieldInFull()
    {
        Home home;
        const QString out = QDir(home.path()).filePath(QStringLiteral("hyp.pdf"));
        // The date is taken before the run, so a run that crosses midnight still matches one of
        // the two dates checked below.
        const QDate before = QDate::currentDate();
        const sheettool::Run run = sheettool::run(
            home, {"--content-dir", sheettool::demoContentDir(), "--out", out, "Hypericum perforatum"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(run.errors, QString());

        const pdf::Info info = pdf::info(out);
        QVERIFY(info.ok);
        QCOMPARE(info.pages, 1);
        // A4 portrait: 210 x 297 mm.
        QVERIFY2(qAbs(info.pageSize.width() - 595.276) < 0.5 && qAbs(info.pageSize.height() - 841.89) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(info.pageSize.width()).arg(info.pageSize.height())));
        QCOMPARE(info.title, QStringLiteral("Hypericum perforatum"));

        const QHash<QString, QString> row = demoRow(QStringLiteral("Hypericum perforatum"));
        QVERIFY(!row.isEmpty());
        // The page text and each field both go through pdf::collapsed before comparing, so both
        // are normalised the same way.
        const QString text = pdf::collapsed(pdf::pageTexts(out).join(u' '));
        // Every non-empty field but the key and the photo name, in full.
        int checked = 0;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            // ID and path are never printed, and an empty field has nothing to show.
            if (it.key() == QLatin1String("ID") || it.key() == QLatin1String("path") || it.value().isEmpty())
                continue;
            // The common name is printed in capitals.
            const QString shown = it.key() == QLatin1String("Nomevolgare") ? it.value().toUpper() : it.value();
            QVERIFY2(text.contains(pdf::collapsed(shown)),
                     qPrintable(QStringLiteral("%1 missing or cut: %2").arg(it.key(), shown)));
            ++checked;
        }
        // The Hypericum row has 13 non-empty printed fields. This count stops the loop from
        // passing with nothing checked.
        QCOMPARE(checked, 13);
        // The title first, then the captions in the sheet's order.
        QVERIFY(text.startsWith(QStringLiteral("Hypericum perforatum IPERICO, ERBA DI SAN GIOVANNI")));
        // Each caption is searched from where the previous one was found, so the captions must
        // appear in this order.
        qsizetype from = 0;
        for (const char *caption : {"Famiglia", "Habitat", "Sapore", "Parti usate", "El. principale",
                                    "El. secondari", "Principi attivi", "Proprietà", "Indicazioni", "Posologia",
                                    "TCM", "Legenda dell'elemento principale"}) {
            const qsizetype at = text.indexOf(QString::fromUtf8(caption), from);
            QVERIFY2(at >= 0, caption);
            from = at;
        }
        // The legend of FUOCO YIN as its panel has it.
        const printing::ElementLegend legend = printing::elementLegend(row.value(QStringLiteral("Elementoprincipale")));
        QCOMPARE(legend.typeName, QStringLiteral("FUOCO YIN"));
        QVERIFY(text.contains(legend.typeLine));
        // A description over 200 characters makes the check below cover a long text that could
        // otherwise be cut.
        QVERIFY(legend.description.size() > 200);
        QVERIFY(text.contains(legend.description));
        // The footer: the settings' association, the page, the date.
        QVERIFY(text.contains(sheettool::kAssociation));
        QVERIFY(text.contains(sheettool::kAddress));
        QVERIFY(text.contains(QStringLiteral("Pagina 1 di 1")));
        QVERIFY(text.contains(printing::printedDate(before))
                || text.contains(printing::printedDate(QDate::currentDate())));

        // The plate is a picture, at the photo's own size.
        const QVector<pdf::Image> images = pdf::images(out);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].page, 1);
        // The plate keeps the photo's 600 x 450 pixels.
        QCOMPARE(QSize(images[0].width, images[0].height), QSize(600, 450));
        // Real text in embedded fonts.
        const QVector<pdf::Font> fonts = pdf::fonts(out);
        QVERIFY(!fonts.isEmpty());
        for (const pdf::Font &font : fonts)
            QVERIFY2(font.embedded, qPrintable(font.name));
        // Only the requested PDF is left in the home folder, with no stray temporary PDF beside
        // it.
        QCOMPARE(QDir(home.path()).entryList({"*.pdf"}, QDir::Files), QStringList{"hyp.pdf"});
    }

    // Several names: their sheets one after the other, in the order named,
    // the Latin name matched as the window's list matches it.
    void namedPlantsInTheOrderGiven()
    {
        Home home;
        const QString out = QDir(home.path()).filePath(QStringLiteral("due.pdf"));
        // "zea MAYS" is written in odd case but still found. Its sheet shows the archive's
        // spelling and comes first, because sheets follow the order named, not alphabetical order.
        const sheettool::Run run = sheettool::run(
            home, {"--content-dir", sheettool::demoContentDir(), "--out", out, "zea MAYS", "Achillea millefolium"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QStringList pages = pdf::pageTexts(out);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].startsWith(QStringLiteral("Zea mays\n")));
        QVERIFY(pages[1].startsWith(QStringLiteral("Achillea millefolium\n")));
        QVERIFY(pages[1].contains(QStringLiteral("Pagina 2 di 2")));
        QCOMPARE(pdf::images(out).size(), 2);
    }

    void unknownPlantLeavesNoFile()
    {
        Home home;
        const QString out = QDir(home.path()).filePath(QStringLiteral("nessuna.pdf"));
        // One known and one unknown plant: the whole run fails and no partial PDF is written.
        sheettool::Run run = sheettool::run(
            home, {"--content-dir", sheettool::demoContentDir(), "--out", out, "Hypericum perforatum", "Rosa inventata"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("nessuna pianta di nome latino «Rosa inventata»")),
                 qPrintable(run.errors));
        QVERIFY(!QFile::exists(out));
        // The pattern *.pdf* also catches files whose names extend the target's.
        QCOMPARE(QDir(home.path()).entryList({"*.pdf*"}, QDir::Files), QStringList());

        // A file already there stays as it was.
        QVERIFY(writeFile(out, "il PDF di ieri"));
        run = sheettool::run(home, {"--content-dir", sheettool::demoContentDir(), "--out", out, "Rosa inventata"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(readFile(out), QByteArray("il PDF di ieri"));
    }

    // The output replaces only a regular file, as virenta-mkdb's does.
    void refusesTargetsItMustNotReplace_data()
    {
        // kind picks the setup for the target, and message is the text the error must contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("FIFO") << "fifo" << "non è un file ordinario";
        QTest::newRow("folder") << "folder" << "non è un file ordinario";
        // A symbolic link that points to /dev/null.
        QTest::newRow("link to /dev/null") << "device" << "non è un file ordinario";
        QTest::newRow("folder without write permission") << "locked" << "impossibile creare il file";
        QTest::newRow("missing folder") << "nowhere" << "impossibile creare il file";
    }

    void refusesTargetsItMustNotReplace()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // root can write into any folder, so the locked case would not fail for root.
        if (kind == QLatin1String("locked") && ::geteuid() == 0)
            QSKIP("root writes into any folder");
        Home home;
        QDir dir(home.path());
        QString out = dir.filePath(QStringLiteral("target.pdf"));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(dir.mkdir(QStringLiteral("target.pdf")));
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), out));
        else if (kind == QLatin1String("locked")) {
            QVERIFY(dir.mkdir(QStringLiteral("locked")));
            // The owner can read and enter the folder but cannot write into it.
            QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                          QFile::ReadOwner | QFile::ExeOwner));
            out = dir.filePath(QStringLiteral("locked/target.pdf"));
        } else {
            // The parent folder does not exist.
            out = dir.filePath(QStringLiteral("manca/target.pdf"));
        }
        // The snapshot includes System entries, so the FIFO and the dangling-or-device link are
        // listed too. Comparing it afterwards shows nothing was added or removed.
        const QStringList before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        const sheettool::Run run = sheettool::run(
            home, {"--content-dir", sheettool::demoContentDir(), "--out", out, "Hypericum perforatum"});
        QCOMPARE(run.exitCode, 1);
        // The message must also name the path it refused.
        QVERIFY2(run.errors.contains(message) && run.errors.contains(out), qPrintable(run.errors));
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
        QFileInfo target(out);
        // Each target is left as it was: the FIFO still exists, the folder is still a folder, the
        // link still points to /dev/null, and in the other cases no file appears.
        if (kind == QLatin1String("fifo"))
            QVERIFY(!target.isFile() && target.exists());
        else if (kind == QLatin1String("folder"))
            QVERIFY(target.isDir());
        else if (kind == QLatin1String("device"))
            QCOMPARE(target.symLinkTarget(), QStringLiteral("/dev/null"));
        else
            QVERIFY(!target.exists());
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Without --out, the tool does not know where to write.
        QTest::newRow("no --out") << QStringList{"Hypericum perforatum"} << "manca --out";
        QTest::newRow("no plant") << QStringList{"--out", "x.pdf"} << "oppure --all";
        // Naming plants and --all together is refused like naming neither.
        QTest::newRow("plant and --all") << QStringList{"--out", "x.pdf", "--all", "Zea mays"} << "oppure --all";
    }

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Home home;
        const sheettool::Run run = sheettool::run(home, args);
        // Usage errors exit with 2; failures at run time exit with 1.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    }

    // The archive named by --db, its password read from a file or from
    // standard input, never from the command line.
    void archiveAndPassword_data()
    {
        QTest::addColumn<QString>("database"); // "" the demo
        QTest::addColumn<QString>("passwordFile"); // contents; "-" prefix: standard input
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("password file") << "" << "tulipero\n" << 0 << "";
        // A password given on standard input with a CRLF ending is still accepted, so the line
        // ending is stripped.
        QTest::newRow("password on stdin") << "" << "-tulipero\r\n" << 0 << "";
        QTest::newRow("wrong password") << "" << "margherita\n" << 1 << "Password non valida";
        // For a missing or unreadable archive, the message names the file.
        QTest::newRow("missing database") << "manca.mdb" << "" << 1 << "manca.mdb";
        QTest::newRow("not a database") << "testo.mdb" << "" << 1 << "testo.mdb";
    }

    void archiveAndPassword()
    {
        QFETCH(QString, database);
        QFETCH(QString, passwordFile);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        Home home;
        QDir dir(home.path());
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        QStringList args{"--content-dir", sheettool::demoContentDir(), "--out", out};
        if (!database.isEmpty()) {
            if (database == QLatin1String("testo.mdb"))
                QVERIFY(writeFile(dir.filePath(database), QByteArray(4096, 'x')));
            args << "--db" << dir.filePath(database);
        }
        QByteArray input;
        // A leading "-" sends the rest as standard input and passes "-" as the password file.
        if (passwordFile.startsWith(u'-')) {
            input = passwordFile.mid(1).toUtf8();
            args << "--password-file" << "-";
        } else if (!passwordFile.isEmpty()) {
            QVERIFY(writeFile(dir.filePath(QStringLiteral("pw")), passwordFile.toUtf8()));
            args << "--password-file" << dir.filePath(QStringLiteral("pw"));
        }
        args << "Zea mays";
        const sheettool::Run run = sheettool::run(home, args, input);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // The PDF exists exactly when the run succeeded.
        QCOMPARE(QFile::exists(out), exitCode == 0);
    }
};

QTEST_GUILESS_MAIN(SheetToolTest)
#include "tst_sheet_tool.moc"
