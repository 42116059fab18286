// The plant sheet format, the generator's refusals and its output on a
// small fixture folder: pages, and plates drawn from the plant's traits.
#include "demo/PlantPage.h"
#include "demo/PlantSource.h"
#include "demo/UsedParts.h"
#include "demo/plates/PlantIllustration.h"
#include "demo/plates/PlateKit.h"
#include "testsupport/PixelCounts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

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
    // A leading line starting with '#' that the parser must accept.
    QString text = QStringLiteral("# scheda di prova\n");
    for (const auto &[name, value] : fields) {
        // A value of "-" drops the field. An empty string keeps a "Name: " line with nothing after
        // it. A value holding "\n  " produces indented continuation lines.
        const QString v = override.value(name, value);
        if (v != QLatin1String("-"))
            text += name + QStringLiteral(": ") + v + QLatin1Char('\n');
    }
    return text;
}

bool writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    // False when the file cannot be opened or the write reports an error (-1).
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

QString toolPath()
{
    // Path of the content tool binary, fixed at build time.
    return QStringLiteral(VIRENTA_CONTENT_TOOL);
}

// The plate fields of a herb with every trait stated; `override` replaces
// or removes ("-") single fields. They follow the table fields, from line 16.
QString plateFields(const QHash<QString, QString> &override = {})
{
    QList<QPair<QString, QString>> fields{
        {"Portamento", "erba perenne"},
        {"Altezza", "30-60 cm"},
        {"Foglie", "semplici"},
        {"Formafoglie", "ovate"},
        {"Marginefoglie", "seghettato"},
        {"Disposizionefoglie", "opposte"},
        {"Infiorescenza", "fiori solitari"},
        {"Colorefiori", "giallo"}};
    QString text;
    for (const auto &[name, value] : fields) {
        const QString v = override.value(name, value);
        if (v != QLatin1String("-"))
            text += name + QStringLiteral(": ") + v + QLatin1Char('\n');
    }
    // Overrides naming fields not in the list above are appended after them. They follow QHash
    // iteration order, so with two or more extra keys their order is not fixed.
    for (auto it = override.cbegin(); it != override.cend(); ++it)
        if (it.value() != QLatin1String("-")
            && !std::any_of(fields.cbegin(), fields.cend(), [&it](const auto &f) { return f.first == it.key(); }))
            text += it.key() + QStringLiteral(": ") + it.value() + QLatin1Char('\n');
    return text;
}

// partsUsed replaces Partiusate because several drawings depend on the parts used. A refused
// fixture only logs a warning and returns whatever plant holds afterwards, so such a mistake
// surfaces as a failed drawing check.
content::Plant plantWith(const QHash<QString, QString> &plate, const QString &partsUsed = QStringLiteral("foglie"))
{
    content::Plant plant;
    QString error;
    if (!content::parsePlant(sheet({{"Partiusate", partsUsed}}) + plateFields(plate), "a.txt", &plant, &error))
        qWarning("fixture refused: %s", qPrintable(error));
    return plant;
}

// The plate above its lettering: what the plant's traits draw.
QImage drawing(const content::Plant &plant)
{
    // Drawn at full size, then cut to the top 350 rows, which excludes the lettering.
    return content::drawPlantPlate(plant).copy(0, 0, content::kPlateWidth, 350);
}

using pixels::pixelsNear;

// How far the plate's antialiasing may drift from a colour it paints.
constexpr int kDrawnTolerance = 14;

// The box round the green of the drawing: the foliage.
QRect greenExtent(const QImage &image)
{
    // A pixel counts as green when its green channel beats both red and blue by more than 20:
    // (60,120,50) counts, (100,110,100) does not. The result is the union of all such pixels,
    // empty when there are none.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > c.red() + 20 && c.green() > c.blue() + 20)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Every drawing differs from every other one; names the first pair that does not.
QString firstIdenticalPair(const QStringList &names, const QList<QImage> &images)
{
    // Compares every pair with i < j and returns "first = second" for the first identical pair, or
    // an empty string when all differ. names must be index-aligned with images.
    for (int i = 0; i < images.size(); ++i)
        for (int j = i + 1; j < images.size(); ++j)
            if (images.at(i) == images.at(j))
                return names.at(i) + " = " + names.at(j);
    return {};
}

QByteArray jpegBytes(const QImage &image)
{
    // Encodes at quality 85 into memory, to check that equal images give equal JPEG files.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

} // namespace

class TestPlantSheets : public QObject {
    Q_OBJECT
private slots:
    void parsesCompleteSheet()
    {
        // Posologia gets two indented continuation lines with a blank line between them.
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
        // ID is part of the value list but stays empty; the database assigns it.
        QVERIFY(plant.value("ID").isEmpty());
    }

    void acceptsCrLfAndFieldNamesInAnyCase()
    {
        QString text = sheet();
        // Only the Latin name's field is re-cased, to NOMELATINO, so a mismatch on the name would
        // show which lookup is case-sensitive.
        text.replace("nomelatino", "NOMELATINO", Qt::CaseInsensitive);
        // Every line ending becomes CR LF.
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
        // reason is a substring of the expected message, so the rows pin the cause without fixing
        // the exact wording.
        QTest::newRow("missing field") << sheet({{"Sapore", "-"}}) << "Sapore";
        // An empty override still writes "TCM: ", a field present but blank.
        QTest::newRow("empty field") << sheet({{"TCM", ""}}) << "TCM";
        QTest::newRow("unknown field") << sheet() + "Colore: giallo\n" << "sconosciuto";
        // ID is rejected as an unknown field, so a sheet can never set it.
        QTest::newRow("ID is not written by hand") << sheet() + "ID: 7\n" << "sconosciuto";
        QTest::newRow("duplicate field") << sheet() + "Sapore: dolce\n" << "due volte";
        QTest::newRow("short field on two lines") << sheet({{"Habitat", "Prati\n  e pascoli"}}) << "una sola riga";
        // 256 characters is one past the 255 accepted for short fields.
        QTest::newRow("short field too long") << sheet({{"Habitat", QString(256, 'x')}}) << "255";
        // A leading indented line has no field before it to continue.
        QTest::newRow("indented first line") << "  Nomevolgare: x\n" + sheet() << "rientrata";
        QTest::newRow("line without colon") << sheet() + "Sapore amaro\n" << "Campo: valore";
        QTest::newRow("element misspelt") << sheet({{"Elementoprincipale", "Tera Yin"}}) << "dieci tipi";
        QTest::newRow("element double blank") << sheet({{"Elementoprincipale", "Terra  Yin"}}) << "dieci tipi";
        QTest::newRow("two elements") << sheet({{"Elementoprincipale", "Terra Yin, Acqua Yang"}}) << "dieci tipi";
        QTest::newRow("slash in Latin name") << sheet({{"Nomelatino", "Achillea/millefolium"}}) << "barra";
        QTest::newRow("backslash in Latin name") << sheet({{"Nomelatino", "Achillea\\millefolium"}}) << "barra";
        // Names with leading dots are refused, so a name cannot climb out of the page folder or
        // make a hidden file.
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
        // The file name given here must start the error message.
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
        // The element is accepted in any casing; below, its upper-case form must be one of
        // elementTypes.
        QVERIFY2(content::parsePlant(sheet({{"Elementoprincipale", element}}), "a.txt", &plant, &error), qPrintable(error));
        QVERIFY(content::elementTypes().contains(plant.value("Elementoprincipale").toUpper()));
    }

    void folderRefusesDuplicates()
    {
        // Four files: note.md is not a .txt and is ignored, which is why exactly two errors come
        // back.
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("a.txt"), sheet()));
        // same Latin name in other letters case, different photo
        QVERIFY(writeFile(dir.filePath("b.txt"), sheet({{"Nomelatino", "achillea MILLEFOLIUM"}, {"path", "b"}})));
        // c.txt has a new Latin name but keeps a.txt's path, so the photo name is the duplicate.
        QVERIFY(writeFile(dir.filePath("c.txt"), sheet({{"Nomelatino", "Arnica montana"}})));
        QVERIFY(writeFile(dir.filePath("note.md"), "not a sheet"));
        QVector<content::Plant> plants;
        QStringList errors;
        QVERIFY(!content::readPlantFolder(dir.path(), &plants, &errors));
        // The errors come in file-name order, each starting with the later file's name.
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
        // The value holds markup characters and a continuation line, so the page must both escape
        // the markup and give each line its own paragraph.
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
        // The picture link is built from the path field, not from the Latin name.
        QCOMPARE(imgSrc, QStringLiteral("../jpg/achillea_millefolium.jpg"));
        QVERIFY(paragraphs.contains("tosse <secca> & catarro"));
        QVERIFY(paragraphs.contains("seconda riga"));
        QVERIFY(html.contains("lang=\"it\""));
        QVERIFY(html.contains("charset=\"utf-8\""));
    }

    void plateIsDeterministicAndPerPlant()
    {
        content::Plant achillea, arnica;
        QString error;
        // Both plants share every plate field; only the Latin name differs, yet their plates must
        // differ.
        QVERIFY(content::parsePlant(sheet() + plateFields(), "a.txt", &achillea, &error));
        QVERIFY(content::parsePlant(sheet({{"Nomelatino", "Arnica montana"}}) + plateFields(), "b.txt", &arnica, &error));
        const QImage a = content::drawPlantPlate(achillea);
        const QImage b = content::drawPlantPlate(achillea);
        const QImage c = content::drawPlantPlate(arnica);
        QCOMPARE(a.size(), QSize(content::kPlateWidth, content::kPlateHeight));
        QVERIFY(a == b);
        // Beyond equal pixels, encoding must also be deterministic, so rebuilding leaves the file
        // unchanged.
        QCOMPARE(jpegBytes(a), jpegBytes(b)); // the same sheet gives the same file
        QVERIFY(a != c);
        // not a blank page: the drawing leaves dark ink somewhere
        int dark = 0;
        // Samples every third pixel in each direction; a sample counts as ink when its grey level
        // is under 110.
        for (int y = 0; y < a.height(); y += 3)
            for (int x = 0; x < a.width(); x += 3)
                dark += qGray(a.pixel(x, y)) < 110;
        QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
        // "Tavola illustrativa" is lettered in the bottom right corner
        int lettering = 0;
        // A box of 105×17 pixels where the caption sits; more than 40 dark pixels show the
        // lettering was drawn.
        for (int y = 415; y < 432; ++y)
            for (int x = 470; x < 575; ++x)
                lettering += qGray(a.pixel(x, y)) < 120;
        QVERIFY2(lettering > 40, qPrintable(QString::number(lettering)));
    }

    void parsesGrowthForm_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("lifeSpan");
        QTest::addColumn<bool>("creeping");
        QTest::addColumn<bool>("woodyClimber");
        QTest::addColumn<bool>("succulent");
        using F = content::GrowthForm;
        using L = content::LifeSpan;
        // Enums go through int so QTest can compare the columns and print them.
        QTest::newRow("tree") << "albero" << int(F::Tree) << int(L::Unknown) << false << false << false;
        QTest::newRow("herb and its life span") << "erba biennale" << int(F::Herb) << int(L::Biennial) << false << false << false;
        // Case and runs of blanks in the value do not matter.
        QTest::newRow("capitals and blanks") << "  Erba   ANNUALE " << int(F::Herb) << int(L::Annual) << false << false << false;
        QTest::newRow("creeping shrub") << "arbusto strisciante" << int(F::Shrub) << int(L::Unknown) << true << false << false;
        QTest::newRow("creeping perennial herb") << "erba perenne strisciante" << int(F::Herb) << int(L::Perennial) << true << false << false;
        // A woody climber is taken as perennial without saying so.
        QTest::newRow("woody climber is perennial") << "rampicante legnoso" << int(F::Climber) << int(L::Perennial) << false << true << false;
        QTest::newRow("seaweed") << "alga" << int(F::Alga) << int(L::Unknown) << false << false << false;
        QTest::newRow("succulent perennial herb") << "erba perenne succulenta" << int(F::Herb) << int(L::Perennial) << false << false << true;
        QTest::newRow("creeping succulent subshrub") << "suffrutice strisciante succulenta" << int(F::Subshrub) << int(L::Unknown) << true << false << true;
    }

    void parsesGrowthForm()
    {
        QFETCH(QString, value);
        content::Plant plant;
        QString error;
        // Portamento is the only plate field given, so each plate field can stand alone.
        QVERIFY2(content::parsePlant(sheet() + "Portamento: " + value + "\n", "a.txt", &plant, &error), qPrintable(error));
        QTEST(int(plant.traits.form), "form");
        QTEST(int(plant.traits.lifeSpan), "lifeSpan");
        QTEST(plant.traits.creeping, "creeping");
        QTEST(plant.traits.woodyClimber, "woodyClimber");
        QTEST(plant.traits.succulent, "succulent");
    }

    void parsesHeight_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("minCm");
        QTest::addColumn<double>("maxCm");
        // Metres are multiplied by 100: "0,5-1,5 m" gives 50 and 150. A single number sets both
        // ends.
        QTest::newRow("range in centimetres") << "30-60 cm" << 30.0 << 60.0;
        QTest::newRow("range in metres, decimal comma") << "0,5-1,5 m" << 50.0 << 150.0;
        QTest::newRow("en dash and blanks") << "20 – 30 m" << 2000.0 << 3000.0;
        QTest::newRow("one number") << "2 m" << 200.0 << 200.0;
        QTest::newRow("decimal point") << "1.5 m" << 150.0 << 150.0;
    }

    void parsesHeight()
    {
        QFETCH(QString, value);
        content::Plant plant;
        QString error;
        QVERIFY2(content::parsePlant(sheet() + "Altezza: " + value + "\n", "a.txt", &plant, &error), qPrintable(error));
        // QTEST compares the doubles with Qt's fuzzy comparison.
        QTEST(plant.traits.minHeightCm, "minCm");
        QTEST(plant.traits.maxHeightCm, "maxCm");
    }

    void parsesPlateTerms_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("compound leaves") << "Foglie" << "composte ternate" << int(content::LeafComposition::Ternate);
        QTest::newRow("leaf shape") << "Formafoglie" << "Palmatolobate" << int(content::LeafShape::PalmatelyLobed);
        QTest::newRow("margin") << "Marginefoglie" << "crenato" << int(content::LeafMargin::Crenate);
        QTest::newRow("rosette") << "Disposizionefoglie" << "rosetta  basale" << int(content::LeafArrangement::BasalRosette);
        QTest::newRow("globular head") << "Infiorescenza" << "capolino globoso" << int(content::Inflorescence::GlobularHead);
        QTest::newRow("head") << "Infiorescenza" << "capolino" << int(content::Inflorescence::Head);
        QTest::newRow("fruit") << "Frutto" << "cinorrodo" << int(content::Fruit::Hip);
        QTest::newRow("petals") << "Petali" << "4" << 4;
        QTest::newRow("no petals, only stamens") << "Petali" << "0" << 0;
        QTest::newRow("simple umbel") << "Infiorescenza" << "ombrella" << int(content::Inflorescence::Umbel);
        QTest::newRow("compound umbel") << "Infiorescenza" << "ombrella composta" << int(content::Inflorescence::CompoundUmbel);
        QTest::newRow("artichoke's head") << "Infiorescenza" << "capolino globoso grande" << int(content::Inflorescence::LargeGlobularHead);
        QTest::newRow("lime's bracted cyme") << "Infiorescenza" << "cima con brattea" << int(content::Inflorescence::BractedCyme);
        QTest::newRow("maize's tassel and ears") << "Infiorescenza" << "pannocchia e spighe ascellari" << int(content::Inflorescence::TasselAndEars);
        QTest::newRow("globose cremocarp") << "Frutto" << "diachenio globoso" << int(content::Fruit::GlobularCremocarp);
        QTest::newRow("taproot") << "Radice" << "Fittone" << int(content::RootKind::Taproot);
        QTest::newRow("fibrous roots") << "Radice" << "fascicolata" << int(content::RootKind::Fibrous);
        QTest::newRow("leaf tint") << "Colorefoglie" << "Verde  scuro" << int(content::LeafTint::Dark);
        QTest::newRow("silvery leaves") << "Colorefoglie" << "argenteo" << int(content::LeafTint::Silvery);
        QTest::newRow("crown") << "Chioma" << "espansa" << int(content::CrownShape::Spreading);
        QTest::newRow("lipped corolla") << "Corolla" << "labiata" << int(content::Corolla::Lipped);
        QTest::newRow("pea flower") << "Corolla" << "Papilionacea" << int(content::Corolla::Papilionaceous);
        QTest::newRow("birch's bark") << "Corteccia" << "Bianca" << int(content::Bark::White);
        QTest::newRow("eucalyptus's cap") << "Corolla" << "opercolo" << int(content::Corolla::Operculum);
        QTest::newRow("leaves of flowering shoots") << "Fogliefioriti" << "ovate" << int(content::LeafShape::Ovate);
    }

    void parsesPlateTerms()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        content::Plant plant;
        QString error;
        // fields said only of a plant that has another trait
        const QHash<QString, QString> besides{{"Chioma", "Portamento: albero\n"},
                                              {"Fogliefioriti", "Formafoglie: palmatolobate\n"},
                                              {"Corteccia", "Portamento: albero\n"},
                                              {"Corolla", value == "opercolo" ? "Petali: 0\n" : ""}};
        QVERIFY2(content::parsePlant(sheet() + besides.value(field) + field + ": " + value + "\n", "a.txt", &plant, &error),
                 qPrintable(error));
        const content::PlantTraits &t = plant.traits;
        // Maps each field name to the trait it sets. Petali is stored as a plain count, which is
        // why the petal rows expect 4 and 0 rather than enum values.
        const QHash<QString, int> read{
            {"Foglie", int(t.leaves)},          {"Formafoglie", int(t.leafShape)},
            {"Marginefoglie", int(t.leafMargin)}, {"Disposizionefoglie", int(t.arrangement)},
            {"Infiorescenza", int(t.inflorescence)}, {"Frutto", int(t.fruit)}, {"Petali", t.petals},
            {"Radice", int(t.root)},            {"Colorefoglie", int(t.leafTint)},
            {"Chioma", int(t.crown)},           {"Corolla", int(t.corolla)},
            {"Fogliefioriti", int(t.fertileLeafShape)}, {"Corteccia", int(t.bark)}};
        QTEST(read.value(field), "expected");
    }

    void inflorescenceOnItsOwnScape_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("onScape");
        using I = content::Inflorescence;
        QTest::newRow("ginger's spike") << "spiga su scapo" << int(I::Spike) << true;
        // Case and doubled blanks around "su scapo" do not matter.
        QTest::newRow("capitals and blanks") << "Racemo  SU  scapo " << int(I::Raceme) << true;
        QTest::newRow("on the leafy stem") << "spiga" << int(I::Spike) << false;
        // The kind before "su scapo" may be two words long.
        QTest::newRow("two-word kind on a scape") << "capolino globoso su scapo" << int(I::GlobularHead) << true;
    }

    void inflorescenceOnItsOwnScape()
    {
        QFETCH(QString, value);
        content::Plant plant;
        QString error;
        QVERIFY2(content::parsePlant(sheet() + "Infiorescenza: " + value + "\n", "a.txt", &plant, &error), qPrintable(error));
        QTEST(int(plant.traits.inflorescence), "kind");
        QTEST(plant.traits.onScape, "onScape");
    }

    void parsesFlowerColours_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("colours");
        QTest::newRow("one") << "giallo" << QStringList{"giallo"};
        // The separators "e" and "," both split the colours, and names are lower-cased: "Viola e
        // giallo" gives viola, giallo.
        QTest::newRow("two with e") << "Viola e giallo" << QStringList{"viola", "giallo"};
        QTest::newRow("two with comma") << "rosso, nero" << QStringList{"rosso", "nero"};
    }

    void parsesFlowerColours()
    {
        QFETCH(QString, value);
        content::Plant plant;
        QString error;
        QVERIFY2(content::parsePlant(sheet() + "Colorefiori: " + value + "\n", "a.txt", &plant, &error), qPrintable(error));
        QTEST(plant.traits.flowerColours, "colours");
    }

    void sheetWithoutPlateFieldsDrawsNeutrally()
    {
        content::Plant plant;
        QString error;
        // A sheet without plate fields parses, leaving the form Unknown, no flower colours and no
        // height.
        QVERIFY(content::parsePlant(sheet(), "a.txt", &plant, &error));
        QCOMPARE(int(plant.traits.form), int(content::GrowthForm::Unknown));
        QVERIFY(plant.traits.flowerColours.isEmpty());
        QVERIFY(!plant.traits.hasHeight());
    }

    void refusesBadPlateField_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("reason");
        // the fields start on line 16 of the fixture
        QTest::newRow("unknown form") << "Portamento: erbaccia\n" << "riga 16: portamento \"erbaccia\"";
        QTest::newRow("unknown life span") << "Portamento: erba eterna\n" << "riga 16: portamento";
        QTest::newRow("annual tree") << "Portamento: albero annuale\n" << "perenni";
        QTest::newRow("woody herb") << "Portamento: erba legnosa\n" << "riga 16";
        QTest::newRow("creeping tree") << "Portamento: albero strisciante\n" << "strisciante";
        QTest::newRow("two life spans") << "Portamento: erba annuale perenne\n" << "una durata sola";
        QTest::newRow("height without unit") << "Altezza: 30-60\n" << "riga 16: altezza";
        QTest::newRow("height in feet") << "Altezza: 3 ft\n" << "altezza";
        QTest::newRow("height upside down") << "Altezza: 60-30 cm\n" << "supera il secondo";
        QTest::newRow("height zero") << "Altezza: 0 cm\n" << "fuori misura";
        QTest::newRow("height beyond any tree") << "Altezza: 150 m\n" << "fuori misura";
        QTest::newRow("leaves neither simple nor compound") << "Foglie: doppie\n" << "riga 16: tipo di foglie";
        QTest::newRow("unknown shape") << "Formafoglie: stellate\n" << "forma delle foglie \"stellate\"";
        QTest::newRow("unknown margin") << "Marginefoglie: liscio\n" << "margine";
        QTest::newRow("unknown arrangement") << "Disposizionefoglie: sparse\n" << "disposizione";
        QTest::newRow("unknown inflorescence") << "Infiorescenza: grappolo\n" << "infiorescenza \"grappolo\"";
        QTest::newRow("unknown colour") << "Colorefiori: fucsia\n" << "colore \"fucsia\" sconosciuto";
        QTest::newRow("three colours") << "Colorefiori: viola, giallo e bianco\n" << "al più due colori";
        QTest::newRow("one colour twice") << "Colorefiori: giallo e giallo\n" << "due volte";
        QTest::newRow("petals not a number") << "Petali: cinque\n" << "fra 3 e 10";
        QTest::newRow("too many petals") << "Petali: 24\n" << "fra 3 e 10";
        QTest::newRow("unknown fruit") << "Frutto: pomodoro\n" << "frutto \"pomodoro\"";
        QTest::newRow("two fruit colours") << "Frutto: bacca\nColorefrutto: rosso e nero\n" << "riga 17: colore del frutto";
        QTest::newRow("empty plate field") << "Colorefiori:\n" << "vuoto";
        QTest::newRow("plate field on two lines") << "Colorefiori: giallo\n  e viola\n" << "una sola riga";
        // The repeat is reported on the line where it appears, not the first one.
        QTest::newRow("plate field twice") << "Petali: 4\nPetali: 5\n" << "riga 17: il campo Petali compare due volte";
        QTest::newRow("fruit colour without fruit") << "Colorefrutto: rosso\n" << "riga 16: Colorefrutto senza Frutto";
        QTest::newRow("leaflets divided") << "Foglie: composte pennate\nFormafoglie: pennatosette\n" << "riga 17: con foglie composte";
        QTest::newRow("seaweed in flower") << "Portamento: alga\nInfiorescenza: spiga\n" << "riga 16: un'alga";
        QTest::newRow("one petal") << "Petali: 1\n" << "fra 3 e 10, o 0";
        QTest::newRow("unknown root") << "Radice: carnosa\n" << "riga 16: radice \"carnosa\"";
        QTest::newRow("seaweed with roots") << "Portamento: alga\nRadice: rizoma\n" << "riga 17: un'alga non ha radici";
        QTest::newRow("bulb under a shrub") << "Portamento: arbusto\nRadice: bulbo\n" << "riga 17: un bulbo è di un'erba";
        QTest::newRow("succulent tree") << "Portamento: albero succulenta\n" << "riga 16: portamento \"albero succulenta\": \"succulenta\"";
        QTest::newRow("succulent twice") << "Portamento: erba succulenta succulenta\n" << "una volta";
        QTest::newRow("catkin on a scape") << "Infiorescenza: amento su scapo\n" << "riga 16: infiorescenza \"amento su scapo\": \"su scapo\"";
        QTest::newRow("unknown kind on a scape") << "Infiorescenza: grappolo su scapo\n" << "infiorescenza \"grappolo su scapo\" non riconosciuta";
        QTest::newRow("fruit shape misspelt") << "Frutto: diachenio rotondo\n" << "frutto \"diachenio rotondo\"";
        QTest::newRow("unknown leaf tint") << "Colorefoglie: verdolino\n" << "riga 16: colore delle foglie \"verdolino\"";
        QTest::newRow("crown of a herb") << "Chioma: espansa\n" << "riga 16: la chioma si dice soltanto di un albero";
        QTest::newRow("crown of a cypress")
            << "Portamento: albero\nFormafoglie: squamiformi\nChioma: ovoidale\n" << "riga 18: le foglie squamiformi";
        QTest::newRow("unknown crown") << "Portamento: albero\nChioma: a ombrello\n" << "riga 17: chioma \"a ombrello\"";
        QTest::newRow("lipped catkin") << "Infiorescenza: amento\nCorolla: labiata\n" << "riga 17: Corolla vuole fiori con petali";
        QTest::newRow("pea flower without petals") << "Petali: 0\nCorolla: papilionacea\n" << "riga 17: Corolla";
        QTest::newRow("unknown corolla") << "Corolla: a campana\n" << "riga 16: corolla \"a campana\"";
        QTest::newRow("bark of a shrub") << "Portamento: arbusto\nCorteccia: bianca\n" << "riga 17: la corteccia si dice soltanto";
        QTest::newRow("unknown bark") << "Portamento: albero\nCorteccia: a scaglie\n" << "riga 17: corteccia \"a scaglie\"";
        QTest::newRow("cap over petals") << "Corolla: opercolo\n" << "riga 16: l'opercolo";
        QTest::newRow("flowering shoots' leaves alone") << "Fogliefioriti: ovate\n" << "riga 16: Fogliefioriti vuole anche Formafoglie";
        QTest::newRow("flowering shoots' leaves the same")
            << "Formafoglie: ovate\nFogliefioriti: ovate\n" << "riga 17: Fogliefioriti si scrive solo se differisce";
    }

    void refusesBadPlateField()
    {
        QFETCH(QString, fields);
        QFETCH(QString, reason);
        content::Plant plant;
        QString error;
        QVERIFY(!content::parsePlant(sheet() + fields, "scheda.txt", &plant, &error));
        // Plate-field errors also carry the line number after the file name.
        QVERIFY2(error.startsWith("scheda.txt, riga "), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void usedPartsFromTheSheetsWords_data()
    {
        QTest::addColumn<QString>("partsUsed");
        QTest::addColumn<QList<int>>("parts");
        using P = content::UsedPart;
        // Remarks after the part, such as "solo per uso esterno", add nothing.
        QTest::newRow("root") << "radice, solo per uso esterno" << QList<int>{int(P::Root)};
        // Root and rhizome together yield only Root, and the rhizome-first row yields only
        // Rhizome: the first named of the two wins.
        QTest::newRow("root and rhizome count once") << "radice e rizoma" << QList<int>{int(P::Root)};
        QTest::newRow("rhizome and roots") << "rizoma e radici" << QList<int>{int(P::Rhizome)};
        QTest::newRow("bark") << "corteccia dei rami di 2-3 anni" << QList<int>{int(P::Bark)};
        QTest::newRow("seeds and bark") << "semi, corteccia" << QList<int>{int(P::Seed), int(P::Bark)};
        // Words in brackets are ignored, so "(semi)" adds no Seed.
        QTest::newRow("remark in brackets") << "frutti (semi)" << QList<int>{int(P::Fruit)};
        QTest::newRow("flowering tops") << "foglie e sommità fiorite, olio essenziale" << QList<int>{int(P::Leaf), int(P::FloweringTop)};
        QTest::newRow("flowering aerial part") << "parte aerea fiorita (succo fresco) e radice" << QList<int>{int(P::FloweringTop), int(P::Root)};
        QTest::newRow("aerial part") << "parte aerea verde, frutti (cariossidi)" << QList<int>{int(P::AerialPart), int(P::Fruit)};
        QTest::newRow("peel is the fruit") << "scorza del frutto, fiori" << QList<int>{int(P::Fruit), int(P::Flower)};
        QTest::newRow("heads are flowers") << "capolini" << QList<int>{int(P::Flower)};
        QTest::newRow("needles are leaves") << "gemme, aghi e rametti (olio essenziale)" << QList<int>{int(P::AerialPart), int(P::Leaf)};
        QTest::newRow("bulb") << "bulbo" << QList<int>{int(P::Bulb)};
        QTest::newRow("corn silk") << "stimmi (barba di mais)" << QList<int>{int(P::Stigmas)};
        // A part the plates cannot draw gives an empty list.
        QTest::newRow("nothing drawable") << "resina" << QList<int>{};
    }

    void usedPartsFromTheSheetsWords()
    {
        QFETCH(QString, partsUsed);
        QList<int> found;
        // Parts come back in the order the text names them.
        for (const content::UsedPart p : content::usedPartsOf(partsUsed))
            found << int(p);
        QTEST(found, "parts");
    }

    void eachGrowthFormDrawsDifferently()
    {
        // "-" leaves Portamento out, so the unstated form must also draw differently from every
        // named one.
        const QStringList forms{"albero", "arbusto", "suffrutice", "erba annuale", "erba biennale", "erba perenne",
                                "rampicante perenne", "rampicante legnoso", "erba perenne strisciante",
                                "erba perenne succulenta", "-"};
        QList<QImage> images;
        for (const QString &form : forms)
            images << drawing(plantWith({{"Portamento", form}}));
        // the seaweed has neither leaves nor flowers
        images << drawing(plantWith({{"Portamento", "alga"}, {"Foglie", "-"}, {"Infiorescenza", "-"}}));
        // "alga" is appended to the names to stay aligned with the twelve images.
        const QString same = firstIdenticalPair(forms + QStringList{"alga"}, images);
        QVERIFY2(same.isEmpty(), qPrintable(same));
    }

    // The trunk takes the bark's colour the sheet names, and only the trunk.
    void trunkTakesItsBark_data()
    {
        QTest::addColumn<QString>("bark");
        QTest::newRow("white") << "bianca";
        QTest::newRow("grey") << "grigia";
        QTest::newRow("reddish") << "rossastra";
    }

    void trunkTakesItsBark()
    {
        QFETCH(QString, bark);
        // Both plants are trees of unstated height with bark as the part used; they differ only in
        // Corteccia.
        const content::Plant plant = plantWith({{"Portamento", "albero"}, {"Altezza", "-"}, {"Corteccia", bark}}, "corteccia");
        const content::Plant plain = plantWith({{"Portamento", "albero"}, {"Altezza", "-"}}, "corteccia");
        const content::plate::Look look(plant.traits);
        QVERIFY(look.bark != content::plate::Look(plain.traits).bark);
        // the foot of the trunk, just above the soil line
        const QImage foot = content::drawPlantPlate(plant).copy(285, 260, 30, 60);
        const int painted = pixelsNear(foot, look.bark, 10);
        QVERIFY2(painted > 200, qPrintable(QString::number(painted)));
        QCOMPARE(look.wood, content::plate::Look(plain.traits).wood); // limbs and twigs keep the wood's colour
    }

    void treesAndShrubsStandOnWood_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("woody");
        QTest::newRow("tree") << "albero" << true;
        QTest::newRow("shrub") << "arbusto" << true;
        QTest::newRow("herb") << "erba perenne" << false;
        QTest::newRow("form not stated") << "-" << false;
    }

    void treesAndShrubsStandOnWood()
    {
        QFETCH(QString, form);
        QFETCH(bool, woody);
        const content::Plant plant = plantWith({{"Portamento", form}, {"Altezza", "-"}});
        // the foot of the plant, just above the soil line
        const QImage foot = content::drawPlantPlate(plant).copy(270, 296, 60, 36);
        const int wood = pixelsNear(foot, content::plate::Look(plant.traits).wood, 10);
        if (woody)
            QVERIFY2(wood > 120, qPrintable(QString::number(wood)));
        else
            QVERIFY2(wood < 20, qPrintable(QString::number(wood)));
    }

    void eachLeafArrangementDrawsDifferently()
    {
        // "-" leaves the arrangement out; that too must differ from each named one.
        const QStringList arrangements{"alterne", "opposte", "verticillate", "rosetta basale", "-"};
        QList<QImage> images;
        for (const QString &a : arrangements)
            images << drawing(plantWith({{"Disposizionefoglie", a}}));
        const QString same = firstIdenticalPair(arrangements, images);
        QVERIFY2(same.isEmpty(), qPrintable(same));
    }

    void eachInflorescenceDrawsDifferently()
    {
        // Nineteen kinds, including "-" for none, must give nineteen different drawings.
        const QStringList kinds{"fiori solitari", "fiori ascellari", "ombrella", "capolino", "capolino globoso",
                                "spiga", "racemo", "amento", "pannocchia", "cima", "corimbo", "verticillastri",
                                "cono", "ombrella composta", "capolino globoso grande", "cima con brattea",
                                "pannocchia e spighe ascellari", "spiga su scapo", "-"};
        QList<QImage> images;
        for (const QString &k : kinds)
            images << drawing(plantWith({{"Infiorescenza", k}}));
        const QString same = firstIdenticalPair(kinds, images);
        QVERIFY2(same.isEmpty(), qPrintable(same));
    }

    // A broad-leaved tree takes the crown the sheet names: each outline
    // differs, and the spreading crown is the widest for its height, the
    // ovoid one the narrowest.
    void eachCrownShapeDrawsDifferently()
    {
        const QStringList crowns{"tondeggiante", "ovoidale", "espansa", "pendula", "irregolare", "-"};
        QList<QImage> images;
        QHash<QString, double> aspect;
        for (const QString &crown : crowns) {
            // Height and parts used are fixed, so only Chioma changes between the images.
            const QImage image = drawing(plantWith({{"Portamento", "albero"}, {"Altezza", "20 m"}, {"Chioma", crown}}, "corteccia"));
            images << image;
            const QRect foliage = greenExtent(image);
            // Width over height of the green box: a box 300 wide and 200 tall gives 1.5.
            aspect.insert(crown, double(foliage.width()) / foliage.height());
        }
        const QString same = firstIdenticalPair(crowns, images);
        QVERIFY2(same.isEmpty(), qPrintable(same));
        // Each step must be more than 15% apart: with a round crown at 1.0, the spreading one must
        // exceed 1.15.
        QVERIFY2(aspect.value("espansa") > aspect.value("tondeggiante") * 1.15,
                 qPrintable(QString("%1 %2").arg(aspect.value("espansa")).arg(aspect.value("tondeggiante"))));
        QVERIFY2(aspect.value("tondeggiante") > aspect.value("ovoidale") * 1.15,
                 qPrintable(QString("%1 %2").arg(aspect.value("tondeggiante")).arg(aspect.value("ovoidale"))));
    }

    void leafTintFollowsTheSheet_data()
    {
        QTest::addColumn<QString>("tint");
        QTest::newRow("light") << "verde chiaro";
        QTest::newRow("dark") << "verde scuro";
        QTest::newRow("grey-green") << "grigioverde";
        QTest::newRow("glaucous") << "glauco";
        QTest::newRow("silvery") << "argenteo";
    }

    void leafTintFollowsTheSheet()
    {
        QFETCH(QString, tint);
        const content::Plant plant = plantWith({{"Colorefoglie", tint}});
        const QImage image = drawing(plant);
        // Tolerance 4 is tight, so only pixels painted in the tint's own colour count.
        const int tinted = pixelsNear(image, content::plate::Look(plant.traits).leaf, 4);
        QVERIFY2(tinted > 300, qPrintable(QString::number(tinted)));
        // plantWith({}) has no Colorefoglie, so this is the default leaf colour, which must nearly
        // vanish once a tint is named.
        const int common = pixelsNear(image, content::plate::Look(plantWith({}).traits).leaf, 4);
        QVERIFY2(common < 30, qPrintable(QString::number(common)));
    }

    void plainGreenIsTheNeutralLeafColour()
    {
        // Naming plain green draws the same image as naming no tint.
        QVERIFY(drawing(plantWith({{"Colorefoglie", "verde"}})) == drawing(plantWith({})));
    }

    // Lipped and pea flowers are drawn from the side in every kind of
    // inflorescence, still in the flowers' colour.
    void corollaDrawsDifferently_data()
    {
        QTest::addColumn<QString>("inflorescence");
        QTest::newRow("whorls") << "verticillastri";
        QTest::newRow("spike") << "spiga";
        QTest::newRow("raceme") << "racemo";
        QTest::newRow("single flowers") << "fiori solitari";
        QTest::newRow("axillary flowers") << "fiori ascellari";
    }

    void corollaDrawsDifferently()
    {
        QFETCH(QString, inflorescence);
        const QStringList corollas{"labiata", "papilionacea", "-"};
        QList<QImage> images;
        for (const QString &corolla : corollas) {
            // Every run uses violet flowers and flowers as the part used, so only the corolla
            // changes between images.
            const QImage image = drawing(plantWith({{"Infiorescenza", inflorescence}, {"Corolla", corolla}, {"Colorefiori", "viola"}}, "fiori"));
            const int violet = pixelsNear(image, content::plate::paletteColour("viola"), kDrawnTolerance);
            // small side views in a spike are mostly outline: a few dozen pixels
            QVERIFY2(violet > 15, qPrintable(corolla + ": " + QString::number(violet)));
            images << image;
        }
        const QString same = firstIdenticalPair(corollas, images);
        QVERIFY2(same.isEmpty(), qPrintable(same));
    }

    // A flower without petals opens by shedding its cap: beside the stamens
    // a bud still closed by it.
    void capDrawsABudBesideTheStamens()
    {
        // Apetalous tree flowers; Petali 0 is required, since "opercolo" is refused beside petals.
        const QHash<QString, QString> apetalous{{"Portamento", "albero"}, {"Petali", "0"}, {"Infiorescenza", "fiori ascellari"},
                                                {"Colorefiori", "bianco"}};
        QHash<QString, QString> capped = apetalous;
        capped.insert("Corolla", "opercolo");
        // Adding the cap must change the drawing.
        QVERIFY(drawing(plantWith(apetalous)) != drawing(plantWith(capped)));
    }

    // Ivy: the flowering shoot at the top has leaves of its own blade, the
    // climbing stem below keeps its lobed ones.
    void floweringShootsTakeTheirOwnLeaves()
    {
        // The base ivy: woody climber, lobed alternate leaves, an umbel.
        const QHash<QString, QString> ivy{{"Portamento", "rampicante legnoso"}, {"Formafoglie", "palmatolobate"},
                                          {"Disposizionefoglie", "alterne"}, {"Infiorescenza", "ombrella"}};
        QHash<QString, QString> flowering = ivy;
        flowering.insert("Fogliefioriti", "ovate");
        const QImage plain = drawing(plantWith(ivy));
        const QImage twoLeaves = drawing(plantWith(flowering));
        // The top 150 rows, where the flowering shoot is drawn, must change with Fogliefioriti.
        QVERIFY(plain.copy(0, 0, content::kPlateWidth, 150) != twoLeaves.copy(0, 0, content::kPlateWidth, 150));
        // Rows 230 to 350, the climbing stem, must stay identical.
        QVERIFY(plain.copy(0, 230, content::kPlateWidth, 120) == twoLeaves.copy(0, 230, content::kPlateWidth, 120));
    }

    // Each root kind draws its own organ under the soil and leaves the plant
    // above it as it was; a bulb makes the plant a leafless scape over
    // leaves rising from the ground.
    void eachRootKindDrawsItsOwnOrganUnderTheSoil()
    {
        const QStringList kinds{"fittone", "rizoma", "bulbo", "tubero", "fascicolata", "-"};
        QList<QImage> soil, above;
        for (const QString &kind : kinds) {
            // Uses the full plate because the soil strip lies below the 350 rows drawing() keeps.
            const QImage plate = content::drawPlantPlate(plantWith({{"Radice", kind}}));
            // A 200×22 strip under the soil line; each root kind must fill it differently.
            soil << plate.copy(200, 337, 200, 22);
            // The last entry, "-", is the plant with no root named; every plate's upper part is
            // compared with it.
            above << plate.copy(0, 0, content::kPlateWidth, 325);
        }
        const QString same = firstIdenticalPair(kinds, soil);
        QVERIFY2(same.isEmpty(), qPrintable(same));
        for (int i = 0; i < kinds.size(); ++i) {
            const bool bulb = kinds.at(i) == QLatin1String("bulbo");
            // For every kind but bulb the upper part must equal the no-root plate; for bulb it
            // must differ. The "-" entry compares with itself and passes.
            QVERIFY2((above.at(i) == above.last()) != bulb, qPrintable(kinds.at(i)));
        }
    }

    void rootFromThePartsUsed_data()
    {
        QTest::addColumn<QString>("partsUsed");
        QTest::addColumn<int>("root");
        using R = content::RootKind;
        QTest::newRow("rhizome and roots") << "rizoma e radici" << int(R::Rhizome);
        // Stolons are read as a rhizome.
        QTest::newRow("stolons grow from a rhizome") << "radice e stoloni" << int(R::Rhizome);
        QTest::newRow("bulb") << "bulbo" << int(R::Bulb);
        // A bare "radice" leaves the root kind Unknown.
        QTest::newRow("a root says nothing of its form") << "radice" << int(R::Unknown);
        // Bracketed words are ignored even when they name a root kind.
        QTest::newRow("remark in brackets") << "foglie (non il rizoma)" << int(R::Unknown);
    }

    void rootFromThePartsUsed()
    {
        QFETCH(QString, partsUsed);
        QTEST(int(content::rootKindNamedIn(partsUsed)), "root");
    }

    void partsUsedNameTheRootWhenTheSheetDoesNot()
    {
        const QImage named = content::drawPlantPlate(plantWith({}, "rizoma"));
        const QImage stated = content::drawPlantPlate(plantWith({{"Radice", "rizoma"}}, "rizoma"));
        const QImage otherwise = content::drawPlantPlate(plantWith({{"Radice", "fittone"}}, "rizoma"));
        // With no Radice field, the parts used supply the rhizome, giving the same plate as
        // stating it.
        QVERIFY(named == stated);
        // A stated Radice overrides the parts used.
        QVERIFY(otherwise != stated); // the sheet's own Radice comes first
    }

    void petalCountDrawsDifferently()
    {
        // "-" omits Petali; 0 draws stamens only. All four must differ.
        const QStringList counts{"0", "4", "6", "-"};
        QList<QImage> images;
        for (const QString &count : counts) {
            const QImage image = drawing(plantWith({{"Petali", count}, {"Colorefiori", "rosso"}}, "fiori"));
            // the petals or, without them, the stamens carry the flower's colour
            const int red = pixelsNear(image, content::plate::paletteColour("rosso"), kDrawnTolerance);
            // Red must exceed 150 pixels even with no petals, since the stamens then carry the
            // colour.
            QVERIFY2(red > 150, qPrintable(count + ": " + QString::number(red)));
            images << image;
        }
        const QString same = firstIdenticalPair(counts, images);
        QVERIFY2(same.isEmpty(), qPrintable(same));
    }

    void eachFruitDrawsDifferently()
    {
        // Sixteen entries including "-"; each fruit, with fruits as the part used, must draw
        // uniquely.
        const QStringList fruits{"bacca", "drupa", "capsula", "achenio", "diachenio", "diachenio globoso", "legume",
                                 "siliquetta", "cariosside", "cinorrodo", "esperidio", "peponide", "galbulo", "cono",
                                 "ghianda", "-"};
        QList<QImage> images;
        for (const QString &fruit : fruits)
            images << drawing(plantWith({{"Frutto", fruit}}, "frutti"));
        const QString same = firstIdenticalPair(fruits, images);
        QVERIFY2(same.isEmpty(), qPrintable(same));
    }

    void flowerColourFollowsTheSheet_data()
    {
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QString>("absent");
        QTest::newRow("yellow, not purple") << "giallo" << "viola";
        QTest::newRow("purple, not yellow") << "viola" << "giallo";
        QTest::newRow("red with a black eye") << "rosso e nero" << "giallo";
        QTest::newRow("sky blue") << "azzurro" << "rosa";
        QTest::newRow("pink with purple veins") << "rosa e porpora" << "azzurro";
    }

    void flowerColourFollowsTheSheet()
    {
        QFETCH(QString, colours);
        QFETCH(QString, absent);
        const content::Plant plant = plantWith({{"Colorefiori", colours}}, "fiori");
        const QImage image = drawing(plant);
        // Iterates the parsed colours, so "rosso e nero" checks both red and black.
        for (const QString &name : plant.traits.flowerColours) {
            const int painted = pixelsNear(image, content::plate::paletteColour(name), kDrawnTolerance);
            QVERIFY2(painted > 150, qPrintable(name + ": " + QString::number(painted)));
        }
        const int other = pixelsNear(image, content::plate::paletteColour(absent), kDrawnTolerance);
        // The absent colour may cover at most 9 pixels.
        QVERIFY2(other < 10, qPrintable(absent + ": " + QString::number(other)));
    }

    void flowersWithoutColourStayUnpainted()
    {
        // no colour stated: no palette colour is invented
        const QImage image = drawing(plantWith({{"Colorefiori", "-"}}, "fiori"));
        // Every palette colour except the four skipped below must be nearly absent when no flower
        // colour is given.
        for (const QString &name : content::paletteNames()) {
            if (name == QLatin1String("bianco") || name == QLatin1String("crema") || name == QLatin1String("verde")
                || name == QLatin1String("bruno"))
                continue; // paper, leaves and wood share these tones
            const int n = pixelsNear(image, content::plate::paletteColour(name), kDrawnTolerance);
            QVERIFY2(n < 10, qPrintable(name + ": " + QString::number(n)));
        }
    }

    void toolBuildsContentAndRemovesStaleFiles()
    {
        // src holds the sheets and out the tool's output; both are deleted when the test ends.
        QTemporaryDir src, out;
        QVERIFY(writeFile(src.filePath("a.txt"), sheet()));
        // Zea mays gets its own sheet and path, so it has a separate page and plate to check.
        QVERIFY(writeFile(src.filePath("zea.txt"), sheet({{"Nomelatino", "Zea mays"}, {"path", "zea_mays"}})));
        QVERIFY(QDir(out.path()).mkpath("html"));
        // A document the tool did not make, placed beside the pages to prove cleanup leaves it
        // alone.
        QVERIFY(writeFile(out.filePath("html/acqua.rtf"), "{\\rtf1 x}"));

        QProcess tool;
        // Each run passes --no-database; the checks that follow look only at pages and plates.
        tool.start(toolPath(), {"--plants", src.path(), "--out", out.path(), "--no-database"});
        QVERIFY(tool.waitForFinished(60000));
        // On failure the tool's standard error becomes the test message.
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        QVERIFY(QFile::exists(out.filePath("html/Achillea millefolium.htm")));
        QVERIFY(!QFile::exists(out.filePath("html/Zea mays.htm")));
        // The placeholder page is written alongside the plant pages.
        QVERIFY(QFile::exists(out.filePath("html/Pagina non disponibile.htm")));
        QVERIFY(!QImage(out.filePath("jpg/zea_mays.jpg")).isNull());
        QVERIFY(!QImage(out.filePath("jpg/achillea_millefolium.jpg")).isNull());

        // the same sheets give the same plate, byte for byte
        QFile plate(out.filePath("jpg/achillea_millefolium.jpg"));
        QVERIFY(plate.open(QIODevice::ReadOnly));
        const QByteArray first = plate.readAll();
        plate.close();
        // A second run over the same output folder must rewrite an identical plate.
        tool.start(toolPath(), {"--plants", src.path(), "--out", out.path(), "--no-database"});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(plate.open(QIODevice::ReadOnly));
        QCOMPARE(plate.readAll(), first);
        plate.close();

        // renaming a plant removes its old page and plate, never other files
        QVERIFY(writeFile(src.filePath("a.txt"), sheet({{"Nomelatino", "Arnica montana"}, {"path", "arnica_montana"}})));
        tool.start(toolPath(), {"--plants", src.path(), "--out", out.path(), "--no-database"});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(QFile::exists(out.filePath("html/Arnica montana.htm")));
        QVERIFY(!QFile::exists(out.filePath("html/Achillea millefolium.htm")));
        QVERIFY(!QFile::exists(out.filePath("jpg/achillea_millefolium.jpg")));
        // The foreign RTF survives the cleanup.
        QVERIFY(QFile::exists(out.filePath("html/acqua.rtf")));
    }

    void checkNamesFileAndLineOfBadPlateField()
    {
        QTemporaryDir src;
        QVERIFY(writeFile(src.filePath("a.txt"), sheet() + plateFields({{"Colorefiori", "giallo, viola e bianco"}})));
        QProcess tool;
        // --check is given no output folder; a bad field must make the exit code 1.
        tool.start(toolPath(), {"--plants", src.path(), "--check"});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 1);
        const QString message = QString::fromUtf8(tool.readAllStandardError());
        // The message carries the file name, the line, the field's label, the value and the
        // reason.
        QVERIFY2(message.contains("a.txt, riga 23: colore dei fiori \"giallo, viola e bianco\": al più due colori"),
                 qPrintable(message));
    }

    void toolRefusesUnsafeNameAndWritesNothing()
    {
        QTemporaryDir src, out;
        // A Latin name that climbs out of the output folder.
        QVERIFY(writeFile(src.filePath("a.txt"), sheet({{"Nomelatino", "../../etc/passwd"}})));
        QProcess tool;
        tool.start(toolPath(), {"--plants", src.path(), "--out", out.path()});
        QVERIFY(tool.waitForFinished(60000));
        // A normal exit with code 1 means the tool refused the sheet rather than crashing.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        const QString message = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(message.contains("a.txt") && message.contains("nome latino"), qPrintable(message));
        // The output folder must stay empty: the sheets are checked before anything is written.
        QVERIFY(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_MAIN(TestPlantSheets)
#include "tst_plant_sheets.moc"
