// The printed sheet itself, drawn by the renderer into a PDF and read back
// with poppler: what odd values become on paper, which plates print, and
// how long texts flow from page to page.
#include "PdfReadBack.h"

#include "archive/PlantRecord.h"
#include "archive/printing/Booklet.h"
#include "archive/printing/PrintedPlant.h"
#include "archive/printing/SheetWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using Fields = QHash<QString, QString>;

class Plants : public printing::PlantSource {
public:
    explicit Plants(QVector<Fields> plants) : m_plants(std::move(plants)) {}
    int count() const override { return int(m_plants.size()); }
    bool read(int index, printing::PrintedPlant *plant, QString *) override
    {
        *plant = printing::PrintedPlant::fromFields([&](const QString &field) { return m_plants[index].value(field); });
        return true;
    }

private:
    QVector<Fields> m_plants;
};

// Writes the sheets of plants to dir/sheet.pdf, the plates from dir/jpg.
QString printSheets(const QTemporaryDir &dir, const QVector<Fields> &plants)
{
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QPdfWriter pdf(path);
    printing::preparePdfWriter(&pdf, QStringLiteral("prova"), QStringLiteral("test"));
    printing::SheetWriter writer(&pdf, {dir.path(), QStringLiteral("Associazione di prova"),
                                        QStringLiteral("Via di prova 1"), QDate(2026, 3, 21)});
    Plants source(plants);
    QString error;
    if (!printing::writeSheets(writer, source, &error))
        qFatal("%s", qPrintable(error));
    return path;
}

QString allText(const QString &pdfFile)
{
    return pdf::collapsed(pdf::pageTexts(pdfFile).join(u' '));
}

// Where text may lie on an A4 page, in points: the body and the footer.
const QRectF kBody(25 / 25.4 * 72, 15 / 25.4 * 72, 170 / 25.4 * 72, 252 / 25.4 * 72);
const QRectF kFooter(25 / 25.4 * 72, 273 / 25.4 * 72, 170 / 25.4 * 72, 14 / 25.4 * 72);

bool inside(const QRectF &area, const QRectF &box)
{
    return area.adjusted(-1, -1, 1, 1).contains(box);
}

// A text of so many words; texts of different topics share no run of words.
QString sentences(int words, const QString &topic = QStringLiteral("Pianta"))
{
    static const QStringList pool{"foglie", "radice", "infuso", "decotto", "tintura", "amaro", "tonico",
                                  "digestivo", "fresco", "essiccato", "tazza", "giorno"};
    QString text;
    for (int i = 0; i < words; ++i)
        text += (i % 13 == 0 ? topic : pool[i % pool.size()]) + (i % 13 == 12 ? QStringLiteral(". ") : QStringLiteral(" "));
    return text.trimmed();
}

const QStringList kSectionCaptions{"Principi attivi", "Proprietà", "Indicazioni", "Posologia", "TCM",
                                   "Legenda dell'elemento principale"};

} // namespace

class PrintedSheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QStringList missing = pdf::missingTools(); !missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("poppler-utils missing: ") + missing.join(u' ')));
    }

    // What a value becomes on paper.
    void valuesAsPrinted_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("printed"); // collapsed text that must appear
        QTest::addColumn<QString>("absent");  // text that must not
        QTest::newRow("common name upper-cased")
            << "Nomevolgare" << "malva, erba già nota" << "MALVA, ERBA GIÀ NOTA" << "malva";
        QTest::newRow("line ends and control characters")
            << "Indicazioni" << QString::fromUtf8("riga uno\r\nriga due\tcon\x01 segni\rriga tre")
            << "riga uno riga due con segni riga tre" << "";
        QTest::newRow("legend in small letters") << "Elementoprincipale" << "terra yin"
                                                 << "Legenda dell'elemento principale TERRA YIN" << "";
        QTest::newRow("legend of the text panel") << "Elementoprincipale" << "Acqua Yang"
                                                  << "ACQUA YANG Simpaticotonico - Ipersurrenalico - Ipergonadico" << "";
        QTest::newRow("two blanks: no legend") << "Elementoprincipale" << "Terra  Yin" << "El. principale Terra Yin"
                                               << "Legenda";
        QTest::newRow("leading blank: no legend") << "Elementoprincipale" << " TERRA YIN" << "TERRA YIN" << "Legenda";
        QTest::newRow("markup stays text") << "Famiglia" << "<b>Rosaceae</b> & co." << "<b>Rosaceae</b> & co." << "";
    }

    void valuesAsPrinted()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, printed);
        QFETCH(QString, absent);
        QTemporaryDir dir;
        const QString text = allText(printSheets(dir, {{{"Nomelatino", "Planta probans"}, {field, value}}}));
        QVERIFY2(text.contains(printed), qPrintable(text));
        if (!absent.isEmpty())
            QVERIFY2(!text.contains(absent), qPrintable(text));
    }

    // A word longer than a line breaks where it must, and nothing of it is lost.
    void wordLongerThanALine()
    {
        QTemporaryDir dir;
        const QString word(3000, u'x');
        const QString text = pdf::pageTexts(printSheets(dir, {{{"Nomelatino", "Planta longa"}, {"TCM", word}}})).join(u' ');
        QCOMPARE(text.count(u'x'), 3000);
    }

    // The plate prints when the plant's photo is a picture in the folder
    // jpg; anything else prints the sheet without it, at once.
    void plates_data()
    {
        QTest::addColumn<QString>("photo"); // what lies at jpg/foto.jpg
        QTest::addColumn<QString>("name");  // the field path
        QTest::addColumn<int>("images");
        QTest::newRow("picture") << "picture" << "foto" << 1;
        QTest::newRow("large picture, scaled") << "large" << "foto" << 1;
        QTest::newRow("missing") << "" << "foto" << 0;
        QTest::newRow("no photo name") << "picture" << "" << 0;
        QTest::newRow("damaged") << "damaged" << "foto" << 0;
        QTest::newRow("FIFO") << "fifo" << "foto" << 0;
        QTest::newRow("outside the folder") << "picture" << "../foto" << 0;
    }

    void plates()
    {
        QFETCH(QString, photo);
        QFETCH(QString, name);
        QFETCH(int, images);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("jpg"));
        const QString file = dir.filePath(QStringLiteral("jpg/foto.jpg"));
        if (photo == QLatin1String("picture") || photo == QLatin1String("large")) {
            const int width = photo == QLatin1String("large") ? 4000 : 300;
            QImage image(width, width * 3 / 4, QImage::Format_RGB32);
            image.fill(QColor(40, 120, 60));
            QVERIFY(image.save(file, "JPEG"));
            QVERIFY(image.save(dir.filePath(QStringLiteral("foto.jpg")), "JPEG"));
        } else if (photo == QLatin1String("damaged")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\xff\xd8\xff\xe0 non una foto");
        } else if (photo == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        }
        const QString out = printSheets(dir, {{{"Nomelatino", "Planta picta"}, {"path", name}}});
        const QVector<pdf::Image> found = pdf::images(out);
        QCOMPARE(found.size(), images);
        if (photo == QLatin1String("large"))
            QVERIFY2(found[0].width < 1000, qPrintable(QString::number(found[0].width))); // 300 dpi at its printed size
        QVERIFY(allText(out).startsWith(QStringLiteral("Planta picta")));
    }

    // Long texts flow from page to page: every line lies whole inside the
    // body of one page, the footers below, and every word comes once.
    void longTextsFlowOntoNextPages()
    {
        QTemporaryDir dir;
        const QString indications = sentences(900, QStringLiteral("Indicazione"));
        const QString dosage = sentences(700, QStringLiteral("Dose"));
        const QString out = printSheets(dir, {{{"Nomelatino", "Planta prolixa"},
                                               {"Indicazioni", indications},
                                               {"Posologia", dosage},
                                               {"Elementoprincipale", "Legno Yang"}}});
        const int pages = pdf::info(out).pages;
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QStringList body; // the words of the pages' bodies, footers left out
        for (const pdf::Word &word : pdf::words(out)) {
            if (inside(kBody, word.box))
                body << word.text;
            QVERIFY2(inside(kBody, word.box) || inside(kFooter, word.box),
                     qPrintable(QStringLiteral("page %1: \"%2\" at %3,%4-%5,%6")
                                    .arg(word.page)
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.top())
                                    .arg(word.box.right())
                                    .arg(word.box.bottom())));
        }
        const QString text = body.join(u' ');
        QCOMPARE(text.count(pdf::collapsed(indications)), 1);
        QCOMPARE(text.count(pdf::collapsed(dosage)), 1);
        const QString withFooters = allText(out);
        for (int page = 1; page <= pages; ++page)
            QVERIFY(withFooters.contains(QStringLiteral("Pagina %1 di %2").arg(page).arg(pages)));
    }

    // A caption never closes a page with its text on the next one: the
    // text before it grows a few words at a time, so that one of these
    // sheets would put each caption at a page's end.
    void captionsStayWithTheirText()
    {
        for (int words = 560; words <= 760; words += 5) {
            QTemporaryDir dir;
            const QString out = printSheets(dir, {{{"Nomelatino", "Planta ordinata"},
                                                   {"Principiattivi", sentences(words)},
                                                   {"Proprietà", sentences(40)},
                                                   {"Indicazioni", sentences(40)},
                                                   {"Elementoprincipale", "Fuoco Yang"}}});
            QMap<int, QMap<int, QStringList>> lines; // page -> line top -> words
            for (const pdf::Word &word : pdf::words(out))
                if (inside(kBody, word.box))
                    lines[word.page][qRound(word.box.bottom())] << word.text;
            for (auto page = lines.cbegin(); page != lines.cend(); ++page) {
                if (page.key() == lines.lastKey())
                    continue;
                const QString last = page.value().last().join(u' ');
                QVERIFY2(!kSectionCaptions.contains(last),
                         qPrintable(QStringLiteral("%1 words: page %2 ends with \"%3\"").arg(words).arg(page.key()).arg(last)));
            }
        }
    }
};

QTEST_MAIN(PrintedSheetTest)
#include "tst_printed_sheet.moc"
