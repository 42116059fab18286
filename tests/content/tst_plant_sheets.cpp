// The plant sheet format, the generator's refusals and its output on a
// small fixture folder.
#include "PlantIllustration.h"
#include "PlantPage.h"
#include "PlantSource.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A complete sheet; `override` replaces or removes ("-") single fields.
QString sheet(const QHash<QString, QString> &override = {})
{
    QList<QPair<QString, QString>> fields{
        {"Nomevolgare", "Achillea millefoglio"},
        {"Nomelatino", "Achillea millefolium"},
        {"Famiglia", "Asteraceae"},
        {"Habitat", "Prati e pascoli"},
        {"Sapore", "amaro, aromatico"},
        {"Partiusate", "sommità fiorite"},
        {"Principiattivi", "olio essenziale"},
        {"Elementoprincipale", "Legno Yin"},
        {"Elementisecondari", "Terra Yin"},
        {"Proprietà", "digestiva"},
        {"Indicazioni", "dispepsia"},
        {"Posologia", "Infuso: 2 g"},
        {"TCM", "Non compresa."},
        {"path", "achillea_millefolium"}};
    QString text = QStringLiteral("# scheda di prova\n");
    for (const auto &[name, value] : fields) {
        const QString v = override.value(name, value);
        if (v != QLatin1String("-"))
            text += name + QStringLiteral(": ") + v + QLatin1Char('\n');
    }
    return text;
}

bool writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

QString toolPath()
{
    return QStringLiteral(VIRENTA_CONTENT_TOOL);
}

} // namespace

class TestPlantSheets : public QObject {
    Q_OBJECT
private slots:
    void parsesCompleteSheet()
    {
        const QString text = sheet({{"Posologia", "Infuso: 2 g in una tazza.\n  Cautela: evitare in gravidanza.\n\n  Terza riga."}});
        content::Plant plant;
        QString error;
        QVERIFY2(content::parsePlant(text, "a.txt", &plant, &error), qPrintable(error));
        QCOMPARE(plant.values.size(), content::plantFieldNames().size());
        QCOMPARE(plant.latinName(), QStringLiteral("Achillea millefolium"));
        QCOMPARE(plant.value("Proprietà"), QStringLiteral("digestiva"));
        // continuation lines become CR LF separated lines, as Access stores them
        QCOMPARE(plant.value("Posologia"),
                 QStringLiteral("Infuso: 2 g in una tazza.\r\nCautela: evitare in gravidanza.\r\nTerza riga."));
        QVERIFY(plant.value("ID").isEmpty());
    }

    void acceptsCrLfAndFieldNamesInAnyCase()
    {
        QString text = sheet();
        text.replace("nomelatino", "NOMELATINO", Qt::CaseInsensitive);
        text.replace("\n", "\r\n");
        content::Plant plant;
        QString error;
        QVERIFY2(content::parsePlant(text, "a.txt", &plant, &error), qPrintable(error));
        QCOMPARE(plant.latinName(), QStringLiteral("Achillea millefolium"));
    }

    void refusesBadSheet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing field") << sheet({{"Sapore", "-"}}) << "Sapore";
        QTest::newRow("empty field") << sheet({{"TCM", ""}}) << "TCM";
        QTest::newRow("unknown field") << sheet() + "Colore: giallo\n" << "sconosciuto";
        QTest::newRow("ID is not written by hand") << sheet() + "ID: 7\n" << "sconosciuto";
        QTest::newRow("duplicate field") << sheet() + "Sapore: dolce\n" << "due volte";
        QTest::newRow("short field on two lines") << sheet({{"Habitat", "Prati\n  e pascoli"}}) << "una sola riga";
        QTest::newRow("short field too long") << sheet({{"Habitat", QString(256, 'x')}}) << "255";
        QTest::newRow("indented first line") << "  Nomevolgare: x\n" + sheet() << "rientrata";
        QTest::newRow("line without colon") << sheet() + "Sapore amaro\n" << "Campo: valore";
        QTest::newRow("element misspelt") << sheet({{"Elementoprincipale", "Tera Yin"}}) << "dieci tipi";
        QTest::newRow("element double blank") << sheet({{"Elementoprincipale", "Terra  Yin"}}) << "dieci tipi";
        QTest::newRow("two elements") << sheet({{"Elementoprincipale", "Terra Yin, Acqua Yang"}}) << "dieci tipi";
        QTest::newRow("slash in Latin name") << sheet({{"Nomelatino", "Achillea/millefolium"}}) << "barra";
        QTest::newRow("backslash in Latin name") << sheet({{"Nomelatino", "Achillea\\millefolium"}}) << "barra";
        QTest::newRow("Latin name climbing out") << sheet({{"Nomelatino", "../Achillea"}}) << "punto";
        QTest::newRow("hidden page name") << sheet({{"Nomelatino", ".Achillea"}}) << "punto";
        QTest::newRow("photo name with blank") << sheet({{"path", "Achillea millefolium"}}) << "path";
        QTest::newRow("photo name climbing out") << sheet({{"path", "../x"}}) << "path";
    }

    void refusesBadSheet()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        content::Plant plant;
        QString error;
        QVERIFY(!content::parsePlant(text, "scheda.txt", &plant, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(error.startsWith("scheda.txt"), qPrintable(error));
    }

    void elementInAnyCaseMatches_data()
    {
        QTest::addColumn<QString>("element");
        QTest::newRow("capitals") << "TERRA YIN";
        QTest::newRow("initials") << "Terra Yin";
        QTest::newRow("small") << "acqua yang";
        QTest::newRow("mixed") << "MeTaLLo YaNg";
    }

    void elementInAnyCaseMatches()
    {
        QFETCH(QString, element);
        content::Plant plant;
        QString error;
        QVERIFY2(content::parsePlant(sheet({{"Elementoprincipale", element}}), "a.txt", &plant, &error), qPrintable(error));
        QVERIFY(content::elementTypes().contains(plant.value("Elementoprincipale").toUpper()));
    }

    void folderRefusesDuplicates()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("a.txt"), sheet()));
        // same Latin name in other letters case, different photo
        QVERIFY(writeFile(dir.filePath("b.txt"), sheet({{"Nomelatino", "achillea MILLEFOLIUM"}, {"path", "b"}})));
        QVERIFY(writeFile(dir.filePath("c.txt"), sheet({{"Nomelatino", "Arnica montana"}})));
        QVERIFY(writeFile(dir.filePath("note.md"), "not a sheet"));
        QVector<content::Plant> plants;
        QStringList errors;
        QVERIFY(!content::readPlantFolder(dir.path(), &plants, &errors));
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors.at(0).contains("già usato in a.txt") && errors.at(0).startsWith("b.txt"), qPrintable(errors.at(0)));
        QVERIFY2(errors.at(1).contains("path") && errors.at(1).startsWith("c.txt"), qPrintable(errors.at(1)));
    }

    void htmlEscapesMarkup()
    {
        QCOMPARE(content::htmlEscape("a < b & \"c\" > d"), QStringLiteral("a &lt; b &amp; &quot;c&quot; &gt; d"));
    }

    void pageIsWellFormedAndShowsEveryField()
    {
        content::Plant plant;
        QString error;
        QVERIFY(content::parsePlant(sheet({{"Indicazioni", "tosse <secca> & catarro\n  seconda riga"}}), "a.txt", &plant, &error));
        const QString html = content::plantPageHtml(plant);
        QXmlStreamReader xml(html);
        QStringList paragraphs;
        QString imgSrc;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("img"))
                imgSrc = xml.attributes().value("src").toString();
            if (xml.isStartElement() && xml.name() == QLatin1String("p"))
                paragraphs << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(imgSrc, QStringLiteral("../jpg/achillea_millefolium.jpg"));
        QVERIFY(paragraphs.contains("tosse <secca> & catarro"));
        QVERIFY(paragraphs.contains("seconda riga"));
        QVERIFY(html.contains("lang=\"it\""));
        QVERIFY(html.contains("charset=\"utf-8\""));
    }

    void plateIsDeterministicAndPerPlant()
    {
        const QImage a = content::drawPlantPlate("Achillea millefolium", "Achillea", "Asteraceae");
        const QImage b = content::drawPlantPlate("Achillea millefolium", "Achillea", "Asteraceae");
        const QImage c = content::drawPlantPlate("Arnica montana", "Arnica", "Asteraceae");
        QCOMPARE(a.size(), QSize(content::kPlateWidth, content::kPlateHeight));
        QVERIFY(a == b);
        QVERIFY(a != c);
        // not a blank page: the drawing leaves dark ink somewhere
        int dark = 0;
        for (int y = 0; y < a.height(); y += 3)
            for (int x = 0; x < a.width(); x += 3)
                dark += qGray(a.pixel(x, y)) < 110;
        QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
    }

    void toolBuildsContentAndRemovesStaleFiles()
    {
        QTemporaryDir src, out;
        QVERIFY(writeFile(src.filePath("a.txt"), sheet()));
        QVERIFY(writeFile(src.filePath("zea.txt"), sheet({{"Nomelatino", "Zea mays"}, {"path", "zea_mays"}})));
        QVERIFY(QDir(out.path()).mkpath("html"));
        QVERIFY(writeFile(out.filePath("html/acqua.rtf"), "{\\rtf1 x}"));

        QProcess tool;
        tool.start(toolPath(), {"--plants", src.path(), "--out", out.path(), "--no-database"});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        QVERIFY(QFile::exists(out.filePath("html/Achillea millefolium.htm")));
        QVERIFY(!QFile::exists(out.filePath("html/Zea mays.htm")));
        QVERIFY(QFile::exists(out.filePath("html/Pagina non disponibile.htm")));
        QVERIFY(!QImage(out.filePath("jpg/zea_mays.jpg")).isNull());
        QVERIFY(!QImage(out.filePath("jpg/achillea_millefolium.jpg")).isNull());

        // renaming a plant removes its old page and plate, never other files
        QVERIFY(writeFile(src.filePath("a.txt"), sheet({{"Nomelatino", "Arnica montana"}, {"path", "arnica_montana"}})));
        tool.start(toolPath(), {"--plants", src.path(), "--out", out.path(), "--no-database"});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(QFile::exists(out.filePath("html/Arnica montana.htm")));
        QVERIFY(!QFile::exists(out.filePath("html/Achillea millefolium.htm")));
        QVERIFY(!QFile::exists(out.filePath("jpg/achillea_millefolium.jpg")));
        QVERIFY(QFile::exists(out.filePath("html/acqua.rtf")));
    }

    void toolRefusesUnsafeNameAndWritesNothing()
    {
        QTemporaryDir src, out;
        QVERIFY(writeFile(src.filePath("a.txt"), sheet({{"Nomelatino", "../../etc/passwd"}})));
        QProcess tool;
        tool.start(toolPath(), {"--plants", src.path(), "--out", out.path()});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        const QString message = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(message.contains("a.txt") && message.contains("nome latino"), qPrintable(message));
        QVERIFY(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_MAIN(TestPlantSheets)
#include "tst_plant_sheets.moc"
