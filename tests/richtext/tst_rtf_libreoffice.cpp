// Our reading of real RTF documents against LibreOffice's: the word
// processor files under peers/rtf, our own small documents in the code
// pages of other word processors (fixtures/codepages), and every document
// the project ships (content/documents). Plain text must equal LibreOffice's text export;
// bold, italic, underline, font size and list items must match what
// LibreOffice's HTML export shows; and each table cell of the shipped
// documents, shown in our view, takes no more lines than in LibreOffice's
// PDF (read back with pdftotext).
#include "platform/richtext/DocumentProperties.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RichTextView.h"
#include "platform/richtext/RtfReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QTextTable>
#include <QXmlStreamReader>

using namespace richtext;

namespace {

bool isBullet(char32_t c)
{
    switch (c) {
    case 0x2022: case 0x25E6: case 0x2043: case 0x25AA: case 0x25A0: case 0x25CF:
    case 0x25CB: case 0x25C6: case 0x2023: case 0x2219: case 0x00B7: case 0xF0B7:
    case 0xF0A7: case 0xF0D8: case 0x27A2: case 0x2013: case 0x2751: case 0x2756:
        return true;
    default:
        return false;
    }
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space;
}

// Line ends, runs of blanks, blanks at line ends, and the glyph chosen for
// bullets (LibreOffice draws list levels with its own bullet characters)
// are normalised; so are blank lines at the very end.
QString normalise(const QString &text)
{
    QString s = text;
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    QStringList lines = s.split(u'\n');
    for (QString &line : lines) {
        QString out;
        bool blank = false;
        for (QChar c : std::as_const(line)) {
            if (c == QChar(0x00AD))
                continue;
            if (isBlank(c)) {
                blank = true;
                continue;
            }
            if (blank && !out.isEmpty())
                out.append(u' ');
            blank = false;
            out.append(isBullet(c.unicode()) ? QChar(0x2022) : c);
        }
        line = out;
    }
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

struct Word {
    QString text;
    bool bold = false, italic = false, underline = false;
    double size = 0; // 0: not given
};

// The words of a document with the format of their first character;
// list labels are left out (HTML lists carry no label text).
QList<Word> words(const QTextDocument &doc)
{
    QList<Word> out;
    Word current;
    bool inWord = false;
    auto endWord = [&] {
        if (inWord && !current.text.isEmpty())
            out.append(current);
        current = Word();
        inWord = false;
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int labelLength = b.blockFormat().intProperty(kListLabelLengthProperty);
        int index = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            for (QChar c : frag.text()) {
                const bool inLabel = index++ < labelLength;
                if (inLabel || isBlank(c) || c == QChar::LineSeparator || c == QChar::ObjectReplacementCharacter
                    || c == QChar(0x00AD)) {
                    endWord();
                    continue;
                }
                if (!inWord) {
                    inWord = true;
                    current.bold = f.fontWeight() >= QFont::Bold;
                    current.italic = f.fontItalic();
                    current.underline = f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline;
                    current.size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 0;
                }
                current.text.append(isBullet(c.unicode()) ? QChar(0x2022) : c);
            }
        }
        endWord();
    }
    return out;
}

QString describe(const Word &w)
{
    return QStringLiteral("\"%1\"%2%3%4 %5pt").arg(w.text, w.bold ? " grassetto" : "", w.italic ? " corsivo" : "",
                                                   w.underline ? " sottolineato" : "").arg(w.size);
}

} // namespace

class TestRtfLibreOffice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void plainTextEqualsLibreOffice_data();
    void plainTextEqualsLibreOffice();
    void formattingMatchesLibreOffice_data();
    void formattingMatchesLibreOffice();
    void tableCellsBreakAsLibreOffice_data();
    void tableCellsBreakAsLibreOffice();

private:
    bool convert(const QString &filter, const QString &outDir);
    void addRows();

    QTemporaryDir m_work;
    QString m_soffice;
    // input name in the work folder -> original path
    QList<std::pair<QString, QString>> m_documents;
};

bool TestRtfLibreOffice::convert(const QString &filter, const QString &outDir)
{
    QStringList args{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_work.filePath("profile")).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                     QStringLiteral("--outdir"), outDir};
    for (const auto &doc : std::as_const(m_documents))
        args << m_work.filePath("in/" + doc.first);
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(m_soffice, args);
    if (!soffice.waitForFinished(240000)) {
        soffice.kill();
        soffice.waitForFinished();
        qWarning() << "soffice did not finish";
        return false;
    }
    return true;
}

void TestRtfLibreOffice::initTestCase()
{
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (m_soffice.isEmpty())
        QSKIP("soffice (LibreOffice, Debian package libreoffice-writer-nogui) is not installed: "
              "the comparison with LibreOffice's export cannot run");
    QVERIFY(m_work.isValid());
    QDir work(m_work.path());
    QVERIFY(work.mkpath("in"));

    QStringList sources;
    QDirIterator peers(QStringLiteral(VIRENTA_PEERS_DIR "/rtf"), {"*.rtf"}, QDir::Files);
    while (peers.hasNext())
        sources << peers.next();
    QVERIFY2(!sources.isEmpty(), "no RTF files under peers/rtf");
    // Small documents of our own in the code pages other word processors
    // write: the Mac's, double-byte fonts in single-byte documents and the
    // reverse, \cpg on fonts, raw double-byte text.
    QDirIterator codePages(QStringLiteral(VIRENTA_SOURCE_DIR "/tests/richtext/fixtures/codepages"), {"*.rtf"},
                           QDir::Files);
    while (codePages.hasNext())
        sources << codePages.next();
    std::sort(sources.begin(), sources.end());
    QStringList shippedSources;
    // Whatever the project ships, at any depth.
    QDirIterator shipped(QStringLiteral(VIRENTA_SOURCE_DIR "/content/documents"), {"*.rtf", "*.RTF"}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (shipped.hasNext())
        shippedSources << shipped.next();
    std::sort(shippedSources.begin(), shippedSources.end());
    sources += shippedSources;
    // Linked under unique names so one soffice call converts them all.
    int n = 0;
    for (const QString &source : std::as_const(sources)) {
        const QString name = QStringLiteral("%1-%2").arg(++n, 3, 10, QLatin1Char('0')).arg(QFileInfo(source).fileName());
        QVERIFY(QFile::link(source, m_work.filePath("in/" + name)));
        m_documents.append({name, source});
    }
    QVERIFY(convert(QStringLiteral("txt:Text (encoded):UTF8"), m_work.filePath("txt")));
    QVERIFY(convert(QStringLiteral("html:HTML (StarWriter)"), m_work.filePath("html")));
    QVERIFY(convert(QStringLiteral("pdf"), m_work.filePath("pdf")));
}

void TestRtfLibreOffice::addRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    for (const auto &doc : std::as_const(m_documents))
        QTest::newRow(qPrintable(QDir(VIRENTA_SOURCE_DIR).relativeFilePath(doc.second))) << doc.first << doc.second;
}

void TestRtfLibreOffice::plainTextEqualsLibreOffice_data()
{
    addRows();
}

void TestRtfLibreOffice::plainTextEqualsLibreOffice()
{
    QFETCH(QString, name);
    QFETCH(QString, source);
    QFile exported(m_work.filePath("txt/" + QFileInfo(name).completeBaseName() + ".txt"));
    QVERIFY2(exported.open(QIODevice::ReadOnly), qPrintable("LibreOffice could not read " + source));
    const QString theirs = normalise(QString::fromUtf8(exported.readAll()));

    QTextDocument doc;
    ReadOptions options;
    options.includeHiddenText = true; // text exports keep hidden text
    const ReadResult result = readRtfFile(source, &doc, options);
    QVERIFY2(result.ok, qPrintable(result.message));
    const QString ours = normalise(plainText(&doc));

    if (ours != theirs) {
        const QStringList a = ours.split(u'\n'), b = theirs.split(u'\n');
        for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (a.value(i) != b.value(i)) {
                QFAIL(qPrintable(QStringLiteral("line %1 differs:\n  ours:        \"%2\"\n  LibreOffice: \"%3\"")
                                     .arg(i + 1).arg(a.value(i), b.value(i))));
            }
        }
    }
    QCOMPARE(ours, theirs);
}

void TestRtfLibreOffice::formattingMatchesLibreOffice_data()
{
    addRows();
}

void TestRtfLibreOffice::formattingMatchesLibreOffice()
{
    QFETCH(QString, name);
    QFETCH(QString, source);
    QFile exported(m_work.filePath("html/" + QFileInfo(name).completeBaseName() + ".html"));
    QVERIFY2(exported.open(QIODevice::ReadOnly), qPrintable("LibreOffice could not read " + source));
    QTextDocument theirDoc;
    theirDoc.setHtml(QString::fromUtf8(exported.readAll()));

    QTextDocument ourDoc;
    ReadOptions options;
    options.includeHiddenText = true;
    QVERIFY(readRtfFile(source, &ourDoc, options).ok);

    const QList<Word> ours = words(ourDoc);
    const QList<Word> theirs = words(theirDoc);
    QVERIFY(!theirs.isEmpty());
    for (int i = 0; i < std::min(ours.size(), theirs.size()); ++i) {
        const Word &a = ours[i];
        const Word &b = theirs[i];
        const bool same = a.text == b.text && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
            && (b.size == 0 || qAbs(a.size - b.size) < 0.51);
        QVERIFY2(same, qPrintable(QStringLiteral("word %1: ours %2, LibreOffice %3").arg(i + 1).arg(describe(a), describe(b))));
    }
    QCOMPARE(ours.size(), theirs.size());

    // List items: our paragraphs with a label, LibreOffice's list paragraphs.
    int ourItems = 0, theirItems = 0;
    for (QTextBlock b = ourDoc.begin(); b.isValid(); b = b.next())
        ourItems += b.blockFormat().intProperty(kListLabelLengthProperty) > 0;
    for (QTextBlock b = theirDoc.begin(); b.isValid(); b = b.next())
        theirItems += b.textList() != nullptr;
    QCOMPARE(ourItems, theirItems);
}

namespace {

// A word LibreOffice placed on a page, and the line it stands on.
struct PlacedWord {
    QString text;
    int page = 0;
    double bottom = 0; // words of one line share it
    double left = 0;
    bool sameLine(const PlacedWord &o) const { return page == o.page && qAbs(bottom - o.bottom) < 0.5; }
    bool below(const PlacedWord &o) const { return page > o.page || (page == o.page && bottom > o.bottom + 0.5); }
};

// pdftotext -bbox: every word of the PDF with its box, in reading order.
QList<PlacedWord> placedWords(const QString &pdftotext, const QString &pdf, QString *error)
{
    QProcess tool;
    tool.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        *error = QStringLiteral("pdftotext could not read ") + pdf;
        return {};
    }
    QList<PlacedWord> words;
    QXmlStreamReader xml(tool.readAllStandardOutput());
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page"))
            ++page;
        else if (xml.name() == QLatin1String("word")) {
            PlacedWord w;
            w.page = page;
            w.bottom = xml.attributes().value(QLatin1String("yMax")).toDouble();
            w.left = xml.attributes().value(QLatin1String("xMin")).toDouble();
            w.text = xml.readElementText();
            words.append(w);
        }
    }
    return words;
}

// Each place where LibreOffice wrote a cell's words, as the number of
// lines they take there. Its PDF lists a table line by line across the
// cells, so a cell's words are picked out by their place: each on the line
// of the one before, further right, or on a line below starting where the
// cell's first word does.
QList<int> linesInLibreOffice(const QList<PlacedWord> &theirs, const QStringList &words)
{
    QList<int> placed;
    for (qsizetype first = 0; first < theirs.size(); ++first) {
        if (theirs[first].text != words[0])
            continue;
        int lines = 1;
        qsizetype previous = first;
        for (qsizetype k = 1; k < words.size() && previous >= 0; ++k) {
            qsizetype found = -1;
            for (qsizetype m = previous + 1; m < theirs.size() && m < previous + 200 && found < 0; ++m) {
                const PlacedWord &w = theirs[m];
                if (w.text != words[k])
                    continue;
                if (w.sameLine(theirs[previous]) && w.left > theirs[previous].left)
                    found = m;
                else if (w.below(theirs[previous]) && qAbs(w.left - theirs[first].left) < 1) {
                    found = m;
                    ++lines;
                }
            }
            previous = found;
        }
        if (previous >= 0)
            placed.append(lines);
    }
    return placed;
}

// A cell of one of our tables: its words and the lines our view gives it.
struct ShownCell {
    QStringList words;
    int lines = 0;
};

QList<ShownCell> shownCells(QTextDocument *doc)
{
    // The view lays a document out a piece at a time; all of it, now.
    doc->documentLayout()->documentSize();
    doc->size();
    QList<ShownCell> cells;
    QList<QTextTable *> seen;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextTable *table = QTextCursor(b).currentTable();
        if (!table || seen.contains(table))
            continue;
        seen.append(table);
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                ShownCell shown;
                for (QTextBlock in = doc->findBlock(cell.firstPosition());
                     in.isValid() && in.position() <= cell.lastPosition(); in = in.next()) {
                    const QStringList words = in.text().simplified().split(u' ', Qt::SkipEmptyParts);
                    if (words.isEmpty())
                        continue;
                    shown.words += words;
                    shown.lines += in.layout()->lineCount();
                }
                if (!shown.words.isEmpty())
                    cells.append(shown);
            }
    }
    return cells;
}

} // namespace

void TestRtfLibreOffice::tableCellsBreakAsLibreOffice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    // The documents the program shows in its element viewer.
    for (const auto &doc : std::as_const(m_documents))
        if (doc.second.contains(QLatin1String("/content/documents/elements/")))
            QTest::newRow(qPrintable(QDir(VIRENTA_SOURCE_DIR).relativeFilePath(doc.second))) << doc.first << doc.second;
}

// Tables take the widths the document sets, and a line breaks only between
// words: a header word is never cut in two, and a name that fits its column
// in LibreOffice fits it here.
void TestRtfLibreOffice::tableCellsBreakAsLibreOffice()
{
    QFETCH(QString, name);
    QFETCH(QString, source);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed");
    QString error;
    const QList<PlacedWord> theirs =
        placedWords(pdftotext, m_work.filePath("pdf/" + QFileInfo(name).completeBaseName() + ".pdf"), &error);
    QVERIFY2(!theirs.isEmpty(), qPrintable(error));

    // As the element viewer shows it.
    RichTextView view;
    view.resize(617, 417);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QFile file(source);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(view.loadRtf(file.readAll()));
    const QList<ShownCell> ours = shownCells(view.document());
    QVERIFY2(ours.size() > 10, "no tables");

    for (const ShownCell &cell : ours) {
        const QList<int> placed = linesInLibreOffice(theirs, cell.words);
        QVERIFY2(!placed.isEmpty(), qPrintable("not in LibreOffice's PDF: " + cell.words.join(u' ')));
        // Never more lines than there: text that fits its column in
        // LibreOffice fits it here (a line that LibreOffice breaks for a
        // fraction of a point may fit whole here).
        const int most = *std::max_element(placed.begin(), placed.end());
        QVERIFY2(cell.lines <= most, qPrintable(QStringLiteral("\"%1\": %2 lines here, %3 in LibreOffice")
                                                    .arg(cell.words.join(u' ')).arg(cell.lines).arg(most)));
    }
}

QTEST_MAIN(TestRtfLibreOffice)
#include "tst_rtf_libreoffice.moc"
