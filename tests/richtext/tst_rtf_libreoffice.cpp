// Our reading of real RTF documents against LibreOffice's: the word
// processor files under peers/rtf, our own small documents in the code
// pages of other word processors (fixtures/codepages), and every document
// the project ships (content/documents). Plain text must equal LibreOffice's text export;
// bold, italic, underline, font size and list items must match what
// LibreOffice's HTML export shows.
#include "richtext/DocumentProperties.h"
#include "richtext/PlainText.h"
#include "richtext/RtfReader.h"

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

using namespace richtext;

namespace {

// Returns true for any code point in a fixed set of bullet glyphs, private-use ones included. Both
// our text and LibreOffice's go through it, so a list drawn with different bullet characters still
// compares equal. A new glyph only compares as a bullet once it is listed here.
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
    // Space, tab and any Unicode space separator (for example the no-break space, category Zs)
    // count as blanks, so runs of them collapse the same way on both sides.
    return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space;
}

// Line ends, runs of blanks, blanks at line ends, and the glyph chosen for
// bullets (LibreOffice draws list levels with its own bullet characters)
// are normalised; so are blank lines at the very end.
QString normalise(const QString &text)
{
    QString s = text;
    // LibreOffice's UTF-8 text export may start with a byte-order mark; it is dropped so the first
    // line compares.
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    // CRLF must be replaced before lone CR, or each "\r\n" would turn into two line breaks and add
    // an empty line.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    QStringList lines = s.split(u'\n');
    for (QString &line : lines) {
        QString out;
        bool blank = false;
        for (QChar c : std::as_const(line)) {
            // Soft hyphens are removed outright rather than treated as blanks, so "ab" + U+00AD +
            // "c" compares as "abc".
            if (c == QChar(0x00AD))
                continue;
            // A blank is only remembered here. One space is written before the next visible
            // character, and only if the line already holds something. Leading and trailing blanks
            // vanish, and "  a \t b  " becomes "a b".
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
    // Only the empty lines at the very end go; empty lines between paragraphs stay and must match.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

// One word and the bold, italic, underline and size of its first character; the later characters
// of the word are not checked.
struct Word {
    QString text;
    bool bold = false, italic = false, underline = false;
    double size = 0; // 0: not given
};

// The words of a document with the format of their first character;
// list labels are left out (HTML lists carry no label text).
QList<Word> words(const QTextDocument &doc)
{
    // Walks every block and fragment, character by character, cutting words at blanks, line
    // separators, object replacement characters, soft hyphens and block ends.
    QList<Word> out;
    Word current;
    bool inWord = false;
    // Appends only a word that was started and holds text, then resets. Consecutive separators
    // therefore add nothing, and the next word starts with a clean format.
    auto endWord = [&] {
        if (inWord && !current.text.isEmpty())
            out.append(current);
        current = Word();
        inWord = false;
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The number of leading characters our reader marks as the list label. The HTML-loaded
        // document does not carry this property, so intProperty gives 0 there and nothing is
        // skipped.
        const int labelLength = b.blockFormat().intProperty(kListLabelLengthProperty);
        int index = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            for (QChar c : frag.text()) {
                // index counts across all fragments of the block, so a label may span fragments of
                // different formats. With a label length of 3, "1.\t" is skipped whatever its
                // formats are.
                const bool inLabel = index++ < labelLength;
                if (inLabel || isBlank(c) || c == QChar::LineSeparator || c == QChar::ObjectReplacementCharacter
                    || c == QChar(0x00AD)) {
                    endWord();
                    continue;
                }
                if (!inWord) {
                    inWord = true;
                    // The format is read once, at the word's first character. Weights at or above
                    // Bold count as bold, so heavier weights match LibreOffice's bold too.
                    current.bold = f.fontWeight() >= QFont::Bold;
                    current.italic = f.fontItalic();
                    // Either the underline flag or any underline style counts, since the HTML
                    // import and our reader may set only one of them.
                    current.underline = f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline;
                    // An inherited size that the fragment does not set itself reads as 0, "not
                    // given", which the comparison then ignores on LibreOffice's side.
                    current.size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 0;
                }
                current.text.append(isBullet(c.unicode()) ? QChar(0x2022) : c);
            }
        }
        // Every block end closes the current word, so words never join across paragraphs.
        endWord();
    }
    return out;
}

// Renders a word for failure messages, for example "\"ciao\" grassetto 12pt". Unset flags leave
// their slot empty.
QString describe(const Word &w)
{
    return QStringLiteral("\"%1\"%2%3%4 %5pt").arg(w.text, w.bold ? " grassetto" : "", w.italic ? " corsivo" : "",
                                                   w.underline ? " sottolineato" : "").arg(w.size);
}

} // namespace

// Data-driven test with one row per document. initTestCase links all inputs and runs LibreOffice
// twice up front, so each row only reads the file exported for it.
class TestRtfLibreOffice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void plainTextEqualsLibreOffice_data();
    void plainTextEqualsLibreOffice();
    void formattingMatchesLibreOffice_data();
    void formattingMatchesLibreOffice();

private:
    // Converts every document in m_documents with one soffice call into outDir. It returns false
    // only on timeout; a document LibreOffice cannot read shows up later, when its row finds no
    // export.
    bool convert(const QString &filter, const QString &outDir);
    void addRows();

    // Holds the LibreOffice profile and the in, txt and html folders for the whole run. The folder
    // is removed when the test object is destroyed.
    QTemporaryDir m_work;
    // The soffice found on PATH. When it is empty, the whole test case is skipped.
    QString m_soffice;
    // input name in the work folder -> original path
    QList<std::pair<QString, QString>> m_documents;
};

bool TestRtfLibreOffice::convert(const QString &filter, const QString &outDir)
{
    // The user-installation URL points LibreOffice at a profile folder inside the temporary work
    // directory, so the run reads and writes its settings only there.
    QStringList args{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_work.filePath("profile")).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                     QStringLiteral("--outdir"), outDir};
    for (const auto &doc : std::as_const(m_documents))
        args << m_work.filePath("in/" + doc.first);
    QProcess soffice;
    // Output is merged but never read; it is only drained so the process cannot stall on a full
    // pipe.
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(m_soffice, args);
    // 240000 ms, four minutes, covers all documents together. On timeout the process is killed and
    // waited for, so it does not outlive the test.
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
    // findExecutable searches PATH.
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
    // Sorting fixes the numbering, and with it the row order, across runs. The peer and code-page
    // documents are sorted together, and the shipped ones are appended after them.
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
        // Numbered names keep files with the same name from different folders apart. Source 7,
        // "lettera.rtf", becomes "007-lettera.rtf", exported as "007-lettera.txt" and
        // "007-lettera.html".
        const QString name = QStringLiteral("%1-%2").arg(++n, 3, 10, QLatin1Char('0')).arg(QFileInfo(source).fileName());
        // Symbolic links, not copies, so LibreOffice reads the very files our reader reads.
        QVERIFY(QFile::link(source, m_work.filePath("in/" + name)));
        m_documents.append({name, source});
    }
    // Text export as UTF-8 first, then the HTML export. Both calls must succeed for any row to
    // run.
    QVERIFY(convert(QStringLiteral("txt:Text (encoded):UTF8"), m_work.filePath("txt")));
    QVERIFY(convert(QStringLiteral("html:HTML (StarWriter)"), m_work.filePath("html")));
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
    // completeBaseName strips only the last suffix, matching the export's file name, for example
    // "007-a.b.rtf" to "007-a.b.txt".
    QFile exported(m_work.filePath("txt/" + QFileInfo(name).completeBaseName() + ".txt"));
    QVERIFY2(exported.open(QIODevice::ReadOnly), qPrintable("LibreOffice could not read " + source));
    const QString theirs = normalise(QString::fromUtf8(exported.readAll()));

    QTextDocument doc;
    ReadOptions options;
    options.includeHiddenText = true; // text exports keep hidden text
    const ReadResult result = readRtfFile(source, &doc, options);
    QVERIFY2(result.ok, qPrintable(result.message));
    const QString ours = normalise(plainText(&doc));

    // Lines are compared one by one so a failure names the first differing line. value(i) yields
    // an empty string past the end of the shorter list.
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
    // LibreOffice's HTML is loaded into a QTextDocument, so both sides go through the same words()
    // and the same format accessors.
    theirDoc.setHtml(QString::fromUtf8(exported.readAll()));

    QTextDocument ourDoc;
    ReadOptions options;
    options.includeHiddenText = true;
    QVERIFY(readRtfFile(source, &ourDoc, options).ok);

    const QList<Word> ours = words(ourDoc);
    const QList<Word> theirs = words(theirDoc);
    QVERIFY(!theirs.isEmpty());
    // Compared word by word up to the shorter list, so the first mismatch is reported by number; a
    // difference in count alone is caught after the loop.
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

QTEST_MAIN(TestRtfLibreOffice)
#include "tst_rtf_libreoffice.moc"
