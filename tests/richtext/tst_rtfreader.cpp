// The RTF reader on small documents: formatting, text, code pages, tables,
// pictures, links, and damaged input.
#include "richtext/PlainText.h"
#include "richtext/RtfReader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <sys/stat.h>

using namespace richtext;

namespace {

QString readText(const QByteArray &rtf, ReadOptions options = {})
{
    // Builds a fresh document and ignores the read result. Default options leave hidden text out,
    // as hiddenText shows.
    QTextDocument doc;
    readRtf(rtf, &doc, options);
    return plainText(&doc);
}

// The cursor placed inside the first occurrence of text.
QTextCursor cursorInside(QTextDocument &doc, const QString &text)
{
    // find returns a selection over the match, or a null cursor when the text is absent.
    QTextCursor c = doc.find(text);
    if (c.isNull())
        return c;
    // Moving one character into the match clears the selection. charFormat then gives the format
    // of the match's first character rather than that of the text before it.
    c.setPosition(c.selectionStart() + 1);
    return c;
}

QByteArray pngBytes(int w, int h)
{
    // A solid red picture encoded as PNG in memory; pictures() checks that the red survives the
    // round trip.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

quint32 crc32(const QByteArray &data)
{
    // Bitwise CRC-32 as PNG chunks carry it. The mask 0u - (crc & 1u) is all ones only when the
    // low bit is set, so the polynomial is applied only then.
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims a picture far larger than its data.
QByteArray pngClaiming(quint32 w, quint32 h)
{
    // Writes a value big-endian, as PNG wants; 0x01020304 becomes the bytes 01 02 03 04.
    auto be = [](quint32 v) {
        QByteArray b(4, 0);
        b[0] = char(v >> 24); b[1] = char(v >> 16); b[2] = char(v >> 8); b[3] = char(v);
        return b;
    };
    auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        // Each chunk is length, type, data and the CRC of type plus data. The checksum is right,
        // so the reader gets past it to the oversized header.
        return be(quint32(data.size())) + type + data + be(crc32(type + data));
    };
    QByteArray ihdr = be(w) + be(h) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // qCompress puts a four-byte length before the zlib stream; mid(4) drops it. 64 zero bytes are
    // far less data than the claimed size needs.
    QByteArray idat = qCompress(QByteArray(64, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat)
        + chunk("IEND", QByteArray());
}

// The text of every cell of every table in the document, row by row.
QStringList tableCells(QTextDocument &doc, int *tables = nullptr)
{
    // Only direct children of the root frame are visited, so nested tables are not counted. A cell
    // holding several paragraphs comes back with QChar::ParagraphSeparator between them.
    QStringList cells;
    int count = 0;
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        ++count;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columns(); ++c) {
                QTextCursor cur = table->cellAt(r, c).firstCursorPosition();
                // Selects from the cell's first to its last cursor position, which gives the
                // cell's whole text.
                cur.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                row << cur.selectedText();
            }
            cells << row.join(u'|');
        }
    }
    // tables is optional; callers that need the number of tables pass a pointer.
    if (tables)
        *tables = count;
    return cells;
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void characterFormat_data();
    void characterFormat();
    void paragraphFormat_data();
    void paragraphFormat();
    void text_data();
    void text();
    void codePages_data();
    void codePages();
    void hiddenText();
    void table();
    void tableCellsKeepTheirContent_data();
    void tableCellsKeepTheirContent();
    void pictures();
    void hyperlink();
    void pageBreak();
    void damaged_data();
    void damaged();
    void notRtf();
    void missingFile();
    void specialFileRefusedAtOnce_data();
    void specialFileRefusedAtOnce();
    void formatsStayFewAtScale_data();
    void formatsStayFewAtScale();
    void manyFontsEachShown();
    void longTableHasEveryCell();
    void tableCellsOnlyAsWritten_data();
    void tableCellsOnlyAsWritten();
    void readingMakesTheDocumentAnew();

private:
    // Holds the FIFO, the link and the oversized file of the special-file rows.
    QTemporaryDir m_dir;
};

void TestRtfReader::characterFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // In the colour table the first entry is empty, so \cf1 is the first listed colour (#ff0000)
    // and \highlight2 the second (#0000ff).
    const QByteArray fonts = "{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
                             "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    QTest::newRow("bold") << QByteArray("{\\rtf1 a {\\b grassetto} c}") << "grassetto" << "bold" << QVariant(true);
    QTest::newRow("bold ends with group") << QByteArray("{\\rtf1 a {\\b grassetto} dopo}") << "dopo" << "bold" << QVariant(false);
    QTest::newRow("bold off with b0") << QByteArray("{\\rtf1 \\b uno \\b0 due}") << "due" << "bold" << QVariant(false);
    QTest::newRow("italic") << QByteArray("{\\rtf1 {\\i corsivo}}") << "corsivo" << "italic" << QVariant(true);
    QTest::newRow("underline") << QByteArray("{\\rtf1 {\\ul sotto}}") << "sotto" << "underline" << QVariant(int(QTextCharFormat::SingleUnderline));
    QTest::newRow("underline dotted") << QByteArray("{\\rtf1 {\\uld punti}}") << "punti" << "underline" << QVariant(int(QTextCharFormat::DotLine));
    QTest::newRow("underline wave") << QByteArray("{\\rtf1 {\\ulwave onda}}") << "onda" << "underline" << QVariant(int(QTextCharFormat::WaveUnderline));
    QTest::newRow("ulnone") << QByteArray("{\\rtf1 \\ul a\\ulnone niente}") << "niente" << "underline" << QVariant(int(QTextCharFormat::NoUnderline));
    QTest::newRow("strike") << QByteArray("{\\rtf1 {\\strike barrato}}") << "barrato" << "strike" << QVariant(true);
    // \fs counts half-points: 28 gives 14.0 points.
    QTest::newRow("font size") << QByteArray("{\\rtf1 {\\fs28 grande}}") << "grande" << "size" << QVariant(14.0);
    // With no \fs at all the size reads as 12 points.
    QTest::newRow("default size 12") << QByteArray("{\\rtf1 normale}") << "normale" << "size" << QVariant(12.0);
    QTest::newRow("plain resets") << QByteArray("{\\rtf1 \\b\\i\\fs40 x\\plain semplice}") << "semplice" << "bold" << QVariant(false);
    QTest::newRow("plain resets size") << QByteArray("{\\rtf1 \\b\\i\\fs40 x\\plain semplice}") << "semplice" << "size" << QVariant(12.0);
    QTest::newRow("font family") << QByteArray("{\\rtf1\\deff0" + fonts + " {\\f1 arial} }") << "arial" << "family" << QVariant("Arial");
    QTest::newRow("default font") << QByteArray("{\\rtf1\\deff0" + fonts + " times}") << "times" << "family" << QVariant("Times New Roman");
    QTest::newRow("colour") << QByteArray("{\\rtf1" + fonts + " {\\cf1 rosso}}") << "rosso" << "color" << QVariant("#ff0000");
    QTest::newRow("highlight") << QByteArray("{\\rtf1" + fonts + " {\\highlight2 blu}}") << "blu" << "background" << QVariant("#0000ff");
    QTest::newRow("superscript") << QByteArray("{\\rtf1 x{\\super 2}}") << "2" << "valign" << QVariant(int(QTextCharFormat::AlignSuperScript));
    QTest::newRow("subscript") << QByteArray("{\\rtf1 H{\\sub 2}O}") << "2" << "valign" << QVariant(int(QTextCharFormat::AlignSubScript));
    QTest::newRow("nosupersub") << QByteArray("{\\rtf1 \\super a\\nosupersub b}") << "b" << "valign" << QVariant(int(QTextCharFormat::AlignNormal));
    // \pard resets only the paragraph format; the bold set before it carries into the next
    // paragraph.
    QTest::newRow("pard keeps character format") << QByteArray("{\\rtf1 \\b a\\par\\pard dopo}") << "dopo" << "bold" << QVariant(true);
}

void TestRtfReader::characterFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, fragment);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, &doc).ok);
    // The cursor sits inside the fragment, so the format read is the fragment's own.
    QTextCursor c = cursorInside(doc, fragment);
    QVERIFY2(!c.isNull(), qPrintable(plainText(&doc)));
    const QTextCharFormat f = c.charFormat();
    QVariant actual;
    // The property column picks the accessor. A name that matches none leaves actual invalid, and
    // the comparison fails.
    if (property == "bold") actual = f.fontWeight() >= QFont::Bold;
    else if (property == "italic") actual = f.fontItalic();
    else if (property == "underline") actual = int(f.underlineStyle());
    else if (property == "strike") actual = f.fontStrikeOut();
    else if (property == "size") actual = f.fontPointSize();
    else if (property == "family") actual = f.fontFamilies().toStringList().value(0);
    else if (property == "color") actual = f.foreground().color().name();
    else if (property == "background") actual = f.background().color().name();
    else if (property == "valign") actual = int(f.verticalAlignment());
    QCOMPARE(actual, expected);
}

void TestRtfReader::paragraphFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // Indents and spacing are in twips, 15 to a pixel: 720 gives 48, 300 gives 20, -360 gives -24,
    // 240 gives 16 and 120 gives 8.
    QTest::newRow("centre") << QByteArray("{\\rtf1 \\qc centro\\par}") << "centro" << "align" << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("right") << QByteArray("{\\rtf1 \\qr destra\\par}") << "destra" << "align" << QVariant(int(Qt::AlignRight));
    QTest::newRow("justify") << QByteArray("{\\rtf1 \\qj giusto\\par}") << "giusto" << "align" << QVariant(int(Qt::AlignJustify));
    QTest::newRow("pard resets alignment") << QByteArray("{\\rtf1 \\qc a\\par\\pard sinistra\\par}") << "sinistra" << "align" << QVariant(int(Qt::AlignLeft));
    // The last paragraph takes its alignment even without a closing \par.
    QTest::newRow("alignment of last paragraph") << QByteArray("{\\rtf1 a\\par\\qr ultimo}") << "ultimo" << "align" << QVariant(int(Qt::AlignRight));
    QTest::newRow("left indent") << QByteArray("{\\rtf1 \\li720 rientro\\par}") << "rientro" << "left" << QVariant(48.0);
    QTest::newRow("right indent") << QByteArray("{\\rtf1 \\ri300 rientro\\par}") << "rientro" << "right" << QVariant(20.0);
    QTest::newRow("hanging indent") << QByteArray("{\\rtf1 \\li720\\fi-360 voce\\par}") << "voce" << "indent" << QVariant(-24.0);
    QTest::newRow("space before") << QByteArray("{\\rtf1 \\sb240 spazio\\par}") << "spazio" << "top" << QVariant(16.0);
    QTest::newRow("space after") << QByteArray("{\\rtf1 \\sa120 spazio\\par}") << "spazio" << "bottom" << QVariant(8.0);
    // Closing the group restores the paragraph format in force before it, so "b" is left-aligned
    // again.
    QTest::newRow("group restores paragraph") << QByteArray("{\\rtf1 {\\qc a\\par}b\\par}") << "b" << "align" << QVariant(int(Qt::AlignLeft));
}

void TestRtfReader::paragraphFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, fragment);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    // The read result is not checked here; a missing fragment fails the find below.
    readRtf(rtf, &doc);
    QTextCursor c = doc.find(fragment);
    QVERIFY2(!c.isNull(), qPrintable(plainText(&doc)));
    const QTextBlockFormat f = c.block().blockFormat();
    QVariant actual;
    // Only the horizontal bits are kept, so a vertical or absolute flag in the alignment does not
    // change the comparison.
    if (property == "align") actual = int(f.alignment() & Qt::AlignHorizontal_Mask);
    else if (property == "left") actual = f.leftMargin();
    else if (property == "right") actual = f.rightMargin();
    else if (property == "indent") actual = f.textIndent();
    else if (property == "top") actual = f.topMargin();
    else if (property == "bottom") actual = f.bottomMargin();
    QCOMPARE(actual, expected);
}

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 uno\\par due\\par tre}") << "uno\ndue\ntre";
    // Raw CR and LF in the source are ignored. The closing \par leaves an empty last line, hence
    // "unodue\n".
    QTest::newRow("line ends in source ignored") << QByteArray("{\\rtf1 uno\r\ndue\n\\par}") << "unodue\n";
    // A backslash followed by a newline acts as \par.
    QTest::newRow("backslash newline is a paragraph") << QByteArray("{\\rtf1 uno\\\ndue}") << "uno\ndue";
    // The first space after a control word only ends the word; the second is text.
    QTest::newRow("control word eats one blank") << QByteArray("{\\rtf1 \\b  due blank}") << " due blank";
    QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << "a\nb\tc";
    QTest::newRow("escapes") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << "{x}\\";
    QTest::newRow("special characters") << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~}")
                                        << QString::fromUtf8("—–•‘’“”\u00a0");
    QTest::newRow("unicode with fallback") << QByteArray("{\\rtf1 \\u8364?x}") << QString::fromUtf8("€x");
    QTest::newRow("unicode negative") << QByteArray("{\\rtf1 \\u-4064?}") << QString(QChar(0xF020));
    QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1 \\uc2\\u233\\'e9\\'e9x}") << QString::fromUtf8("éx");
    QTest::newRow("uc0 skips none") << QByteArray("{\\rtf1 \\uc0\\u233 x}") << QString::fromUtf8("éx");
    QTest::newRow("uc is scoped by group") << QByteArray("{\\rtf1 {\\uc0 a}\\u233?}") << QString::fromUtf8("aé");
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u55357?\\u56832?}") << QString::fromUtf8("😀");
    QTest::newRow("cp1252 default") << QByteArray("{\\rtf1\\ansi \\'80 \\'e8 \\'93x\\'94}") << QString::fromUtf8("€ è “x”");
    QTest::newRow("ansicpg1250") << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'e8}") << QString::fromUtf8("šč");
    QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}") << QString::fromUtf8("Аб");
    QTest::newRow("font charset 238") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}\\f0 \\'e8{\\f1 \\'e8}}") << QString::fromUtf8("èč");
    QTest::newRow("font charset 161") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset161 Arial Greek;}}{\\f1 \\'e1}}") << QString::fromUtf8("α");
    QTest::newRow("mac roman") << QByteArray("{\\rtf1\\mac \\'8e}") << QString::fromUtf8("é");
    QTest::newRow("shift-jis") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset128 MS Mincho;}}{\\f1 \\'82\\'a0}}") << QString::fromUtf8("あ");
    QTest::newRow("symbol font") << QByteArray("{\\rtf1{\\fonttbl{\\f2\\fcharset2 Symbol;}}{\\f2 \\'b7 a}}") << QString::fromUtf8("• α");
    QTest::newRow("wingdings bullet") << QByteArray("{\\rtf1{\\fonttbl{\\f3\\fcharset2 Wingdings;}}{\\f3 \\'a7}}") << QString::fromUtf8("▪");
    QTest::newRow("font table not text") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl;\\red1\\green2\\blue3;}testo}") << "testo";
    QTest::newRow("stylesheet and info skipped") << QByteArray("{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titolo}{\\author Io}}testo}") << "testo";
    // A \* destination the reader does not know is skipped with all its nested groups.
    QTest::newRow("unknown optional destination") << QByteArray("{\\rtf1 a{\\*\\sconosciuto {b} c}d}") << "ad";
    // An unknown control word without \* is dropped, but the text around it stays.
    QTest::newRow("unknown plain word ignored") << QByteArray("{\\rtf1 a\\sconosciuto b}") << "ab";
    QTest::newRow("headers and footnotes skipped") << QByteArray("{\\rtf1{\\header testa}a{\\footnote nota}b{\\footer piede}}") << "ab";
    // \bin4 takes the next four bytes raw, here "}}{x". The following "}" closes the picture, so
    // only "a" and "b" remain as text.
    QTest::newRow("bin data skipped in picture") << QByteArray("{\\rtf1 a{\\pict\\wmetafile8\\bin4 }}{x}b}") << "ab";
    // The label in \pntext is kept as text, bullet and tab included.
    QTest::newRow("wordpad bullets") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
                                                  "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'B7}}\\fi-360\\li720 uno\\par"
                                                  "{\\pntext\\f1\\'B7\\tab}due\\par\\pard fine}")
                                     << QString::fromUtf8("•\tuno\n•\tdue\nfine");
    // \listtext labels are kept; the final \par leaves an empty last line.
    QTest::newRow("word numbered list") << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'02\\'00.;}}\\listid1}}"
                                                     "\\pard\\ls1\\fi-360\\li720{\\listtext 1.\\tab}primo\\par{\\listtext 2.\\tab}secondo\\par}")
                                        << QString::fromUtf8("1.\tprimo\n2.\tsecondo\n");
    // Runs longer than the sixteen bytes read at a time, with what must
    // leave that path at every place in them.
    QTest::newRow("long run, raw accented bytes")
        << QByteArray("{\\rtf1\\ansi abcdefghijklmno\xE8" "pqrstuvwxyz0123456789\xE0" "ABCDEFGHIJKLMNOPQRSTUVWXYZ}")
        << QString::fromUtf8("abcdefghijklmnoèpqrstuvwxyz0123456789àABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::newRow("long run, tab and control bytes")
        << QByteArray("{\\rtf1 abcdefghijklmnopq\tstuvwxyz\x01" "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x7F" "0123456789}")
        << QString::fromUtf8("abcdefghijklmnopq\tstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\x7F" "0123456789");
    QTest::newRow("long run, line ends and braces")
        << QByteArray("{\\rtf1 abcdefghijklmnopqrstu\r\nvwxyz0123456789ABCDEFGHIJ{KLMNOPQRSTUVWXYZ}abcdefghijklmnopqrstuvwxyz}")
        << QString::fromUtf8("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QTest::newRow("long run, line ends not counted as fallback bytes")
        << QByteArray("{\\rtf1 \\uc2\\u233 a\r\nbcdefghijklmnopqrstuvwxyz0123456789}")
        << QString::fromUtf8("écdefghijklmnopqrstuvwxyz0123456789");
    QTest::newRow("long run, symbol font")
        << QByteArray("{\\rtf1{\\fonttbl{\\f2\\fcharset2 Symbol;}}{\\f2 aaaaaaaaaaaaaaaaaaaaaaaaa}}")
        << QString(25, QChar(0x03B1));
    QTest::newRow("long paragraph, line break and euro")
        << QByteArray("{\\rtf1 abcdefghijklmnopqrstuvwxyz\\line ABCDEFGHIJKLMNOPQRSTUVWXYZ\\u8364?0123456789abcdefghij}")
        << QString::fromUtf8("abcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ€0123456789abcdefghij");
    // Only the field result is shown; the instruction text is dropped.
    QTest::newRow("field result shown") << QByteArray("{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}") << "3";
    // The picture inside \shppict is read; its data "00" is no picture and is left out. The
    // \nonshppict group is skipped entirely.
    QTest::newRow("shppict taken, nonshppict skipped") << QByteArray("{\\rtf1 a{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict testo}b}") << "ab";
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    // Compares the whole plain text, paragraph breaks included.
    QCOMPARE(readText(rtf), expected);
}

// Text is decoded in the code page of the font in force (its \cpg, else
// its \fcharset), else the document's: fonts of the Mac's scripts, an ANSI
// font in a double-byte document and a double-byte font in a single-byte
// one, \cpg on fonts. Second bytes of double-byte characters that are a
// backslash or a brace, escaped or not, stay with their first.
void TestRtfReader::codePages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    const QByteArray mac = "{\\rtf1\\mac\\deff0{\\fonttbl{\\f0\\fnil Times;}{\\f1\\fcharset89 Cyrillic;}"
                           "{\\f2\\fcharset85 Greek;}{\\f3\\fcharset88 CE;}{\\f4\\fcharset86 Turkish;}"
                           "{\\f5\\fcharset78 Osaka;}{\\f6\\fcharset81 Apple LiSung;}}";
    QTest::newRow("mac document") << mac + "\\f0 caf\\'8e \\'d2x\\'d3}" << QString::fromUtf8("café “x”");
    QTest::newRow("mac cyrillic font") << mac + "\\f1 \\'8f\\'e8\\'f0}" << QString::fromUtf8("Пир");
    QTest::newRow("mac greek font") << mac + "\\f2 \\'e1\\'e2\\'e3}" << QString::fromUtf8("αβψ");
    QTest::newRow("mac central european font") << mac + "\\f3 \\'88\\'89}" << QString::fromUtf8("ąČ");
    QTest::newRow("mac turkish font") << mac + "\\f4 \\'da\\'db}" << QString::fromUtf8("Ğğ");
    QTest::newRow("mac japanese font") << mac + "\\f5 \\'93\\'fa\\'96\\'7b}" << QString::fromUtf8("日本");
    QTest::newRow("mac traditional chinese font") << mac + "\\f6 \\'a4\\'a4}" << QString::fromUtf8("中");

    const QByteArray japanese = "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fcharset128 MS Mincho;}"
                                "{\\f1\\fcharset0 Times New Roman;}{\\f2\\fcharset204 Arial Cyr;}}";
    QTest::newRow("japanese document") << japanese + "\\f0 \\'93\\'fa\\'96\\'7b}" << QString::fromUtf8("日本");
    QTest::newRow("ansi font in a japanese document")
        << japanese + "\\f1 Caf\\'e9 na\\'efve \\'80}" << QString::fromUtf8("Café naïve €");
    QTest::newRow("cyrillic font in a japanese document") << japanese + "\\f2 \\'cf\\'f0}" << QString::fromUtf8("Пр");
    // Closing the font group brings back the document's double-byte code page for the bytes after
    // it.
    QTest::newRow("back to the document's page after a group")
        << japanese + "{\\f1 \\'e9}\\'93\\'fa}" << QString::fromUtf8("é日");
    QTest::newRow("raw double-byte text, backslash and brace second bytes")
        << japanese + "\\f0 \x95\x5c\x8e\xa6\x93\xfa\x96\x7b}" << QString::fromUtf8("表示日本");
    QTest::newRow("escaped backslash as second byte") << japanese + "\\f0 \\'95\\\\\\'8e\\'a6}" << QString::fromUtf8("表示");
    // A CR LF between the two bytes of a character is ignored, so they still pair.
    QTest::newRow("double-byte text across a line end")
        << japanese + "\\f0 \x93\r\n\xfa" "a}" << QString::fromUtf8("日a");

    const QByteArray western = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}"
                               "{\\f1\\fcharset134 SimSun;}{\\f2\\fcharset129 Gulim;}}";
    QTest::newRow("chinese font in a western document")
        << western + "\\f0 \\'e8 {\\f1 \\'d6\\'d0\\'ce\\'c4} \\'e8}" << QString::fromUtf8("è 中文 è");
    QTest::newRow("korean font in a western document") << western + "\\f2 \\'c7\\'d1}" << QString::fromUtf8("한");

    QTest::newRow("cpg on a font") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg1251 Cyr;}}\\f0 \\'cf\\'f0}")
                                   << QString::fromUtf8("Пр");
    QTest::newRow("cpg of a mac page on a font")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg10007 MacCyr;}}\\f0 \\'8f\\'e8}") << QString::fromUtf8("Пи");
    // The \cpg decides even though \fcharset0 comes first.
    QTest::newRow("cpg before fcharset")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1253 Greek;}}\\f0 \\'e1}") << QString::fromUtf8("α");
    QTest::newRow("double-byte cpg on a font")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg932 Jp;}}\\f0 \\'93\\'fa}") << QString::fromUtf8("日");
}

void TestRtfReader::codePages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

void TestRtfReader::hiddenText()
{
    // \v marks hidden text. By default it is left out, and only the space before the group remains
    // between the words.
    const QByteArray rtf = "{\\rtf1 visibile {\\v nascosto}fine}";
    QCOMPARE(readText(rtf), QString("visibile fine"));
    ReadOptions all;
    all.includeHiddenText = true;
    QCOMPARE(readText(rtf, all), QString("visibile nascostofine"));
}

void TestRtfReader::table()
{
    // As Word writes it: the row definition before and after the cells.
    const QByteArray rtf = "{\\rtf1 prima\\par"
                           "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a1\\cell b1\\cell c1\\cell"
                           "{\\trowd\\cellx2000\\cellx4000\\cellx6000\\row}"
                           "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a2\\cell {\\b b2}\\par seconda riga\\cell c2\\cell\\row"
                           "\\pard dopo\\par}";
    QTextDocument doc;
    readRtf(rtf, &doc);
    QTextTable *table = nullptr;
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(frame);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    auto cellText = [&](int r, int c) {
        QTextCursor cur = table->cellAt(r, c).firstCursorPosition();
        cur.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        // selectedText separates paragraphs with QChar::ParagraphSeparator; it is turned into '\n'
        // for a readable comparison.
        return cur.selectedText().replace(QChar::ParagraphSeparator, u'\n');
    };
    QCOMPARE(cellText(0, 0), QString("a1"));
    QCOMPARE(cellText(0, 2), QString("c1"));
    QCOMPARE(cellText(1, 1), QString("b2\nseconda riga"));
    QCOMPARE(cellText(1, 2), QString("c2"));
    // In plain text every cell stands on a line of its own.
    QCOMPARE(plainText(&doc), QString("prima\na1\nb1\nc1\na2\nb2\nseconda riga\nc2\ndopo\n"));
    // Column widths follow \cellx (twips, 15 to a pixel).
    const auto widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    // \cellx2000 gives a fixed width of 2000 / 15, about 133.3 pixels.
    QCOMPARE(widths[0].rawValue(), 2000 / 15.0);
}

// A table is recorded while it is read and written out when it ends:
// what its cells hold must come out as it went in.
void TestRtfReader::tableCellsKeepTheirContent_data()
{
    QTest::addColumn<QByteArray>("cell");      // RTF of the first cell
    QTest::addColumn<QString>("text");         // its text, paragraphs joined by '|'
    QTest::addColumn<QString>("boldWord");     // a word that must be bold, or empty
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("alignment");        // of the cell's last paragraph

    QTest::newRow("plain") << QByteArray("uno") << "uno" << QString() << 0 << int(Qt::AlignLeft);
    QTest::newRow("bold run") << QByteArray("a {\\b grassetto} b") << "a grassetto b" << "grassetto" << 0
                              << int(Qt::AlignLeft);
    QTest::newRow("two paragraphs") << QByteArray("primo\\par\\qc secondo") << "primo|secondo" << QString() << 0
                                    << int(Qt::AlignHCenter);
    QTest::newRow("centred, then plain") << QByteArray("\\qc primo\\par\\pard\\intbl secondo") << "primo|secondo"
                                         << QString() << 0 << int(Qt::AlignLeft);
    QTest::newRow("picture") << QByteArray("x{\\pict\\pngblip " + pngBytes(2, 2).toHex() + "}y")
                             << QStringLiteral("x\uFFFCy") // the picture's place
                             << QString() << 1 << int(Qt::AlignLeft);
    QTest::newRow("empty") << QByteArray("") << "" << QString() << 0 << int(Qt::AlignLeft);
}

void TestRtfReader::tableCellsKeepTheirContent()
{
    QFETCH(QByteArray, cell);
    QFETCH(QString, text);
    QFETCH(QString, boldWord);
    QFETCH(int, pictures);
    QFETCH(int, alignment);
    QTextDocument doc;
    // The cell under test is the first of a two-column row, followed by "dopo" and the paragraph
    // "fine" after the table.
    readRtf("{\\rtf1\\trowd\\cellx2000\\cellx4000\\pard\\intbl " + cell + "\\cell dopo\\cell\\row\\pard fine\\par}", &doc);
    QStringList cells = tableCells(doc);
    QCOMPARE(cells.size(), 1);
    // tableCells joins a cell's paragraphs with ParagraphSeparator, so '|' in the expected text is
    // replaced to match before "|dopo" is added.
    QCOMPARE(cells[0], text.replace(u'|', QChar::ParagraphSeparator) + "|dopo");

    QTextTable *table = qobject_cast<QTextTable *>(doc.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    const QTextTableCell first = table->cellAt(0, 0);
    int images = 0;
    QTextBlock last;
    // Walks the blocks of the first cell until one starts past the cell's last position.
    for (QTextBlock b = first.firstCursorPosition().block(); b.isValid() && b.position() <= first.lastPosition();
         b = b.next()) {
        last = b;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            images += f.isImageFormat();
            // The named word must be bold and every other text fragment must not be, which catches
            // bold leaking out of its group.
            if (!boldWord.isEmpty() && it.fragment().text().contains(boldWord))
                QVERIFY(f.fontWeight() >= QFont::Bold);
            else if (!f.isImageFormat())
                QVERIFY(f.fontWeight() < QFont::Bold);
        }
    }
    QCOMPARE(images, pictures);
    // The alignment of the cell's last paragraph. In "centred, then plain", \pard\intbl brings it
    // back to left.
    QCOMPARE(int(last.blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
    // "fine" lies outside the table, because the table ended at \row and \pard.
    QVERIFY(!doc.find("fine").currentTable());
}

void TestRtfReader::pictures()
{
    const QByteArray png = pngBytes(4, 2);
    // The same PNG comes once as hex and once raw after \bin. The JPEG data "0102" and the
    // metafile cannot be shown.
    const QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip\\picw4\\pich2\\picwgoal1500\\pichgoal750 " + png.toHex()
        + "}b{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}c"
        "{\\pict\\jpegblip 0102}d{\\pict\\wmetafile8 0102}e}";
    QTextDocument doc;
    readRtf(rtf, &doc);
    QCOMPARE(plainText(&doc), QString("abcde"));
    QList<QTextImageFormat> images;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.append(it.fragment().charFormat().toImageFormat());
    QCOMPARE(images.size(), 2); // the broken JPEG and the metafile are left out
    // \picwgoal1500 is 1500 / 15 = 100 pixels and \pichgoal750 is 50. Without a goal the picture
    // keeps its own 4 pixels.
    QCOMPARE(images[0].width(), 100.0); // \picwgoal 1500 twips
    QCOMPARE(images[0].height(), 50.0);
    QCOMPARE(images[1].width(), 4.0); // no goal: the picture's own size
    // The picture is stored as a document resource under the name in its image format.
    const QImage first = doc.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    QCOMPARE(first.size(), QSize(4, 2));
    QCOMPARE(first.pixelColor(0, 0), QColor(Qt::red));
}

void TestRtfReader::hyperlink()
{
    // The first field gives its URL in quotes. The second uses the \l switch, which makes an
    // anchor within the document, "#cap2".
    const QByteArray rtf = "{\\rtf1 vai a {\\field{\\*\\fldinst{HYPERLINK \"https://verbenia.example/\" }}"
                           "{\\fldrslt{\\ul\\cf1 il sito}}} e {\\field{\\*\\fldinst HYPERLINK \\\\l \"cap2\"}{\\fldrslt qui}} fine}";
    QTextDocument doc;
    readRtf(rtf, &doc);
    QCOMPARE(plainText(&doc), QString("vai a il sito e qui fine"));
    QTextCharFormat link = cursorInside(doc, "il sito").charFormat();
    QVERIFY(link.isAnchor());
    QCOMPARE(link.anchorHref(), QString("https://verbenia.example/"));
    QCOMPARE(cursorInside(doc, "qui").charFormat().anchorHref(), QString("#cap2"));
    // The link ends with its field; the text after it has no anchor.
    QVERIFY(!cursorInside(doc, "fine").charFormat().isAnchor());
}

void TestRtfReader::pageBreak()
{
    QTextDocument doc;
    // \page starts a new paragraph, and the break is put on the paragraph that follows it.
    readRtf("{\\rtf1 uno\\page due\\par}", &doc);
    QCOMPARE(plainText(&doc), QString("uno\ndue\n"));
    const QTextBlock second = doc.findBlockByNumber(1);
    QCOMPARE(second.text(), QString("due"));
    QVERIFY(second.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    // The first paragraph gets no break before it.
    QVERIFY(!(doc.begin().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
}

void TestRtfReader::damaged_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expectedText");
    // reportsDamage means a non-empty message, which must then say "danneggiato".
    QTest::addColumn<bool>("reportsDamage");

    // Truncated input keeps the text read so far, and the damage is reported.
    QTest::newRow("truncated") << QByteArray("{\\rtf1 abc {\\b def") << "abc def" << true;
    QTest::newRow("truncated in escape") << QByteArray("{\\rtf1 abc\\'4") << "abc" << true;
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 abc\\") << "abc" << true;
    QTest::newRow("only the header") << QByteArray("{\\rtf") << "" << true;
    // Text after the brace that closes the document is ignored, without a report.
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}} b") << "a" << false;
    // The second "}" closes the document early, so "c" is not read.
    QTest::newRow("closing brace inside") << QByteArray("{\\rtf1 a{b}}c}") << "ab" << false;
    QByteArray deep = "{\\rtf1 a";
    // 200000 opening braces and as many closing ones around "x" must still give "axb" with no
    // damage reported.
    deep += QByteArray(200000, '{') + "x" + QByteArray(200000, '}') + "b}";
    QTest::newRow("absurd nesting") << deep << "axb" << false;
    QTest::newRow("absurd nesting, unclosed") << QByteArray("{\\rtf1 a") + QByteArray(300000, '{') + "x" << "ax" << true;
    // A \bin count larger than what is left of the input is reported as damage, and "b" is not
    // read.
    QTest::newRow("huge bin count") << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin999999999999 }}b}") << "a" << true;
    // A negative \bin count is ignored, and the text goes on.
    QTest::newRow("negative bin count") << QByteArray("{\\rtf1 a{\\pict\\bin-5 }b}") << "ab" << false;
    QTest::newRow("huge parameters") << QByteArray("{\\rtf1 \\fs99999999999999\\li-9999999999\\sl99999999999 a\\par}") << "a\n" << false;
    QTest::newRow("huge uc") << QByteArray("{\\rtf1 {\\uc999999\\u233 abc}d}") << QString::fromUtf8("éd") << false;
    // The invalid escape vanishes, but "zz" stays as text.
    QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb" << false;
    // The length 11 is passed explicitly because the NUL byte would end a plain C string; the NUL
    // is then dropped from the text.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 11) << "ab" << false;
    // A control word of 10000 letters is dropped with its delimiting space.
    QTest::newRow("long control word") << QByteArray("{\\rtf1 a\\") + QByteArray(10000, 'x') + " b}" << "ab" << false;
    // \cell outside any table still ends a paragraph, giving two empty lines; \row adds nothing.
    QTest::newRow("cell without table") << QByteArray("{\\rtf1 \\cell\\cell\\row\\row x}") << "\n\nx" << false;
    // The expected text is 500 lines of "x" and a final empty line, built as 64 plus 436.
    QTest::newRow("many columns") << QByteArray("{\\rtf1 \\trowd\\intbl ") + QByteArray("x\\cell ").repeated(500) + "\\row}"
                                  << QString("x\n").repeated(64).chopped(1) + QString("\nx").repeated(436) + "\n" << false;
    // The header claims 100000 by 100000 pixels with only a few bytes of data. The picture is left
    // out, the text stays, and no damage is reported.
    QTest::newRow("picture bomb") << QByteArray("{\\rtf1 a{\\pict\\pngblip " + pngClaiming(100000, 100000).toHex() + "}b}") << "ab" << false;
    QTest::newRow("field without result") << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}}a}") << "a" << false;
    QTest::newRow("fldinst outside a field") << QByteArray("{\\rtf1 {\\*\\fldinst HYPERLINK}a}") << "a" << false;
}

void TestRtfReader::damaged()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expectedText);
    QFETCH(bool, reportsDamage);
    QTextDocument doc;
    QElapsedTimer timer;
    timer.start();
    const ReadResult result = readRtf(rtf, &doc);
    // Damaged input still reads successfully; the damage only shows in the message.
    QVERIFY(result.ok);
    QCOMPARE(plainText(&doc), expectedText);
    QCOMPARE(!result.message.isEmpty(), reportsDamage);
    if (reportsDamage)
        QVERIFY(result.message.contains(QStringLiteral("danneggiato")));
    // Nothing grows beyond the input.
    QVERIFY(doc.characterCount() <= rtf.size() + 1);
}

void TestRtfReader::notRtf()
{
    for (const QByteArray &data : {QByteArray(), QByteArray("Solo testo."), QByteArray("\x89PNG\r\n\x1a\n", 8),
                                   QByteArray("{\\rt"), QByteArray("<html><body>x</body></html>")}) {
        QTextDocument doc;
        doc.setPlainText("contenuto precedente");
        const ReadResult result = readRtf(data, &doc);
        QVERIFY(!result.ok);
        QCOMPARE(result.message, QStringLiteral("Il documento non è in formato RTF e non può essere mostrato."));
        QCOMPARE(doc.toPlainText(), result.message);
    }
    // Blanks and a byte-order mark before the header are accepted.
    QCOMPARE(readText("\xEF\xBB\xBF \r\n{\\rtf1 ok}"), QString("ok"));
}

void TestRtfReader::missingFile()
{
    QTextDocument doc;
    const QString path = QStringLiteral("/nessuna/cartella/acqua.rtf");
    // The message names the path and becomes the document's only text.
    const ReadResult result = readRtfFile(path, &doc);
    QVERIFY(!result.ok);
    QVERIFY(result.message.contains(path));
    QCOMPARE(doc.toPlainText(), result.message);
}

// Documents are opened as regular files only: a FIFO would block the
// reader for ever, and a device (a link to /dev/zero) has no size to
// check and never ends.
void TestRtfReader::specialFileRefusedAtOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // Each special file is created only if it is not there yet, so running the data function again
    // on the same folder does not fail.
    QVERIFY(m_dir.isValid());
    const QString fifo = m_dir.filePath("fuoco.rtf");
    QVERIFY(QFile::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString zero = m_dir.filePath("terra.rtf");
    QVERIFY(QFile::exists(zero) || QFile::link("/dev/zero", zero));
    const QString large = m_dir.filePath("acqua.rtf");
    {
        QFile f(large);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 ");
        // resize pads the file with zero bytes to 4194305, one byte over 4 * 1024 * 1024. The
        // header is present, so only the size can cause the refusal.
        QVERIFY(f.resize(4 * 1024 * 1024 + 1)); // one byte past the limit
    }
    const QString notDocument = QStringLiteral("\"%1\" non è un documento ma una cartella, un dispositivo, "
                                               "una FIFO o un socket, e non viene aperto.");
    QTest::newRow("fifo") << fifo << notDocument.arg(fifo);
    QTest::newRow("link to /dev/zero") << zero << notDocument.arg(zero);
    QTest::newRow("folder") << m_dir.path() << notDocument.arg(m_dir.path());
    QTest::newRow("past the size limit") << large
        << QStringLiteral("Il documento \"%1\" è troppo grande per essere mostrato (il limite è 4 MB).").arg(large);
    const QString missing = m_dir.filePath("nessuno/legno.rtf");
    QTest::newRow("missing") << missing << QStringLiteral("Il documento \"%1\" non è stato trovato.").arg(missing);
}

void TestRtfReader::specialFileRefusedAtOnce()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    QTextDocument doc;
    doc.setPlainText("contenuto precedente");
    // Whatever the refusal, the previous content is replaced by the message.
    const ReadResult result = readRtfFile(path, &doc);
    QVERIFY(!result.ok);
    QCOMPARE(result.message, message);
    QCOMPARE(doc.toPlainText(), message);
}

// The document's formats depend on what the text looks like, not on how
// much of it there is: rows, paragraphs and font numbers reuse them.
void TestRtfReader::formatsStayFewAtScale_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("paragraphs");

    auto table = [](int rows) {
        QByteArray rtf = "{\\rtf1 ";
        for (int r = 0; r < rows; ++r)
            rtf += "\\trowd\\cellx2000\\cellx4000\\pard\\intbl {\\b r" + QByteArray::number(r) + "}\\cell x\\cell\\row\n";
        return rtf + "\\pard fine\\par}";
    };
    // Each row gives two lines of cell text, and "fine" adds one: 10 rows give 21 paragraphs.
    QTest::newRow("table of 10 rows") << table(10) << 10 * 2 + 1;
    QTest::newRow("table of 3000 rows") << table(3000) << 3000 * 2 + 1;

    QByteArray fonts = "{\\rtf1{\\fonttbl";
    for (int f = 0; f < 5000; ++f)
        fonts += "{\\f" + QByteArray::number(f) + " Carattere " + QByteArray::number(f % 3) + ";}";
    QByteArray usingAll = fonts + "}";
    for (int f = 0; f < 5000; ++f)
        usingAll += "{\\f" + QByteArray::number(f) + " t}\\par\n";
    QTest::newRow("5000 font numbers, three families, all used") << QByteArray(usingAll + "}") << 5000;
    // 5000 fonts are defined, but only two paragraphs use any.
    QTest::newRow("5000 fonts defined, two used") << QByteArray(fonts + "}{\\f1 a}\\par{\\f2 b}\\par}") << 2;

    QByteArray toggled = "{\\rtf1 ";
    for (int i = 0; i < 10000; ++i)
        toggled += "a {\\b b} {\\i c} {\\ul d}\\par\n";
    QTest::newRow("10000 paragraphs of toggled styles") << QByteArray(toggled + "}") << 10000;
}

void TestRtfReader::formatsStayFewAtScale()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, paragraphs);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, &doc).ok);
    // Every paragraph ends in '\n'. The check amounts to the number of line breaks equalling the
    // number of paragraphs: 21 for the table of 10 rows.
    QCOMPARE(plainText(&doc).count(u'\n') + 1, paragraphs + 1);
    // A handful of character and paragraph formats, plus a cell format for
    // each piece of a long table (every 200 rows).
    QVERIFY2(doc.allFormats().size() < 64, qPrintable(QString::number(doc.allFormats().size())));
}

// 16,000 fonts, each used once: every run shows its own.
void TestRtfReader::manyFontsEachShown()
{
    constexpr int kFonts = 16000;
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int f = 0; f < kFonts; ++f)
        rtf += "{\\f" + QByteArray::number(f) + " Carattere" + QByteArray::number(f) + ";}";
    rtf += "}";
    for (int f = 0; f < kFonts; ++f)
        rtf += "{\\f" + QByteArray::number(f) + " testo" + QByteArray::number(f) + "}\\par\n";
    QTextDocument doc;
    QVERIFY(readRtf(rtf + "}", &doc).ok);
    // The final \par leaves an empty last block, hence kFonts + 1.
    QCOMPARE(doc.blockCount(), kFonts + 1);
    // Samples the first, the second, one in the middle and the last run.
    for (int f : {0, 1, 7999, kFonts - 1}) {
        const QTextBlock block = doc.findBlockByNumber(f);
        QCOMPARE(block.text(), QStringLiteral("testo%1").arg(f));
        QCOMPARE(block.begin().fragment().charFormat().fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Carattere%1").arg(f)});
    }
}

// A table of 20,000 rows: every cell in its place, in order, and the
// text after it outside the table. Long tables come as several tables
// of the same columns, one after the other.
void TestRtfReader::longTableHasEveryCell()
{
    constexpr int kRows = 20000;
    QByteArray rtf = "{\\rtf1 prima\\par\n";
    QStringList expected;
    for (int r = 0; r < kRows; ++r) {
        const QByteArray n = QByteArray::number(r);
        rtf += "\\trowd\\cellx1500\\cellx3000\\cellx4500\\pard\\intbl a" + n + "\\cell b" + n + "\\cell c" + n + "\\cell\\row\n";
        expected << QStringLiteral("a%1|b%1|c%1").arg(r);
    }
    rtf += "\\pard dopo\\par}";
    QTextDocument doc;
    QVERIFY(readRtf(rtf, &doc).ok);
    int tables = 0;
    // Rows must come back in order across all the pieces, with nothing lost or repeated at the
    // joins.
    QCOMPARE(tableCells(doc, &tables), expected);
    // 20000 rows at 200 per piece make 100 tables.
    QCOMPARE(tables, kRows / 200);
    const QString text = plainText(&doc);
    // plainText lists cells in order, one per line, after the paragraph before the table.
    QVERIFY(text.startsWith("prima\na0\nb0\nc0\na1\n"));
    QVERIFY(text.endsWith("c19999\ndopo\n"));
    QVERIFY(!doc.find("dopo").currentTable());
}

// Rows of different widths are kept as tables of their own: padding the
// short ones let 16 bytes ("\\intbl x\\cell\\row") make 64 cells (a 4 MB
// document took 1.8 GB), and one wide row widened every row before it.
void TestRtfReader::tableCellsOnlyAsWritten_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("tables");
    QTest::addColumn<QStringList>("rows");

    QByteArray wide = "{\\rtf1\\trowd";
    for (int c = 1; c <= 64; ++c)
        wide += "\\cellx" + QByteArray::number(c * 100);
    // One definition of 64 columns, then 3001 one-cell rows. They give 3001 cells in 16 tables: 15
    // pieces of 200 and one of a single row.
    wide += "\\intbl x\\cell\\row" + QByteArray("\\intbl x\\cell\\row\n").repeated(3000) + "}";
    QTest::newRow("short rows after a wide definition") << wide << 3001 << 16 << QStringList(3001, "x");

    QByteArray narrow = "{\\rtf1 ";
    QStringList narrowRows;
    for (int r = 0; r < 100; ++r) {
        narrow += "\\trowd\\cellx1500\\cellx3000\\cellx4500\\pard\\intbl a\\cell b\\cell c\\cell\\row\n";
        narrowRows << "a|b|c";
    }
    // The last row has a single \cellx but 64 cells. It forms a table of its own, giving 100 * 3 +
    // 64 = 364 cells in 2 tables.
    narrow += "\\trowd\\cellx1000\\intbl " + QByteArray("z\\cell ").repeated(64) + "\\row\\pard fine\\par}";
    narrowRows << QStringList(64, "z").join(u'|');
    QTest::newRow("one wide row after narrow ones") << narrow << 300 + 64 << 2 << narrowRows;

    // One title cell, then two rows of three: 7 cells in 2 tables.
    QTest::newRow("title row of one cell over rows of three")
        << QByteArray("{\\rtf1\\trowd\\cellx4500\\intbl Titolo\\cell\\row"
                      "\\trowd\\cellx1500\\cellx3000\\cellx4500\\intbl a\\cell b\\cell c\\cell\\row"
                      "\\trowd\\cellx1500\\cellx3000\\cellx4500\\intbl d\\cell e\\cell f\\cell\\row}")
        << 7 << 2 << QStringList{"Titolo", "a|b|c", "d|e|f"};
}

void TestRtfReader::tableCellsOnlyAsWritten()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, cells);
    QFETCH(int, tables);
    QFETCH(QStringList, rows);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, &doc).ok);
    int tableCount = 0;
    QCOMPARE(tableCells(doc, &tableCount), rows);
    QCOMPARE(tableCount, tables);
    int cellCount = 0;
    // rows times columns counts every cell the tables hold, so any padding of short rows would
    // show up as extra cells.
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            cellCount += table->rows() * table->columns();
    QCOMPARE(cellCount, cells);
}

// The reader empties the document and fills it in one edit that reports
// it as new content from its start: a view then lays it out a piece at a
// time and shows the top at once, instead of laying it all out first.
void TestRtfReader::readingMakesTheDocumentAnew()
{
    for (const QByteArray &rtf : {QByteArray("{\\rtf1 uno\\par due}"),
                                  QByteArray("{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\row\\pard b\\par}")}) {
        QTextDocument doc;
        doc.documentLayout(); // laid out, as in a view: changes are reported
        doc.setTextWidth(400);
        // The previous text is longer than the new one, so a change that removed it piece by piece
        // would show a removed count.
        doc.setPlainText("contenuto precedente, piu' lungo del nuovo");
        QSignalSpy changes(&doc, &QTextDocument::contentsChange);
        QVERIFY(readRtf(rtf, &doc).ok);
        QVERIFY(!changes.isEmpty());
        // The last change must start at 0, remove nothing and add the whole new document,
        // characterCount included.
        const QList<QVariant> last = changes.constLast();
        QCOMPARE(last.at(0).toInt(), 0);                      // from
        QCOMPARE(last.at(1).toInt(), 0);                      // removed: nothing of the new document
        QCOMPARE(last.at(2).toInt(), doc.characterCount());   // added: all of it
    }
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
