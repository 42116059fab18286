#include "RtfReader.h"

#include "CodePages.h"
#include "DocumentBuilder.h"
#include "DocumentProperties.h"
#include "RtfKeywords.h"
#include "RtfLexer.h"
#include "RtfState.h"

#include "files/RegularFile.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>

#include <unordered_map>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace richtext {

namespace {

// Deeper nesting than any word processor writes; beyond it groups are only
// counted, so absurd input cannot grow the stack.
constexpr std::size_t kMaxDepth = 256;
// Pictures compress well: a few bytes of PNG can stand for a huge bitmap.
// One picture, and all of a document's together, stay within these.
constexpr int kMaxImagePixels = 25'000'000;
constexpr qint64 kMaxDocumentImagePixels = 60'000'000;
// A reference document is text with a picture or two: the largest the
// program ships is about 60 KB, a page of text takes 2 to 4 KB, and a
// picture written out in hexadecimal twice its own size. 4 MB holds a
// thousand pages or a few photos, and bounds what a hostile file costs:
// a million empty paragraphs or cells are read in seconds, in a few
// hundred megabytes at most.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
constexpr double kTwipsPerPixel = 15.0;

enum class Dest : std::uint8_t { Text, FontTable, ColorTable, FieldInst, Pict };

struct Group {
    CharState chr;
    ParaState para;
    Dest dest = Dest::Text;
    bool label = false; // list label (\listtext, \pntext): keeps the paragraph as it is
    int uc = 1;
};

struct Font {
    QString family;
    int codePage = 0; // 0: the document's
    FontEncoding encoding = FontEncoding::Text;
};

struct Field {
    std::size_t depth = 0;
    QString instruction;
};

enum class PictType { None, Png, Jpeg, Other };

struct Picture {
    std::size_t depth = 0;
    PictType type = PictType::None;
    int width = 0, height = 0;         // \picw \pich
    int goalWidth = 0, goalHeight = 0; // \picwgoal \pichgoal, twips
    int scaleX = 100, scaleY = 100;
    QByteArray data;
    int nibble = -1;
};

QString hyperlinkTarget(const QString &instruction)
{
    // HYPERLINK "url" [\l "bookmark"] [\o "tip"] ...
    QStringView s(instruction);
    s = s.trimmed();
    if (!s.startsWith(u"HYPERLINK", Qt::CaseInsensitive))
        return {};
    s = s.mid(9);
    QString url, bookmark;
    bool nextIsBookmark = false;
    bool skipNext = false;
    while (!s.isEmpty()) {
        s = s.trimmed();
        if (s.isEmpty())
            break;
        QString token;
        if (s.front() == u'"') {
            const qsizetype end = s.indexOf(u'"', 1);
            token = (end < 0 ? s.mid(1) : s.mid(1, end - 1)).toString();
            s = end < 0 ? QStringView() : s.mid(end + 1);
        } else {
            qsizetype end = 0;
            while (end < s.size() && !s[end].isSpace())
                ++end;
            token = s.left(end).toString();
            s = s.mid(end);
            if (token.startsWith(u'\\')) {
                // \l names a bookmark; \o (tip) and \t (frame) take an
                // argument that is no part of the target.
                nextIsBookmark = token.compare(u"\\l", Qt::CaseInsensitive) == 0;
                skipNext = token.compare(u"\\o", Qt::CaseInsensitive) == 0
                    || token.compare(u"\\t", Qt::CaseInsensitive) == 0;
                continue;
            }
        }
        if (skipNext) {
            skipNext = false;
            continue;
        }
        token.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        if (nextIsBookmark) {
            bookmark = token;
            nextIsBookmark = false;
        } else if (url.isEmpty()) {
            url = token;
        }
    }
    if (!bookmark.isEmpty())
        url += u'#' + bookmark;
    return url;
}

// For the tables of formats made, by state.
struct StateHash {
    static std::size_t mix(std::size_t h, std::size_t v) { return (h ^ v) * 0x100000001b3ull; }
    std::size_t operator()(const CharState &c) const noexcept
    {
        std::size_t h = 0xcbf29ce484222325ull;
        for (int v : {c.font, c.halfPoints, c.color, c.background, c.link})
            h = mix(h, std::size_t(unsigned(v)));
        const unsigned flags = unsigned(c.bold) | unsigned(c.italic) << 1 | unsigned(c.strike) << 2
            | unsigned(c.hidden) << 3 | unsigned(c.underline) << 4 | unsigned(c.vertical) << 8
            | unsigned(c.caps) << 12;
        return mix(h, flags);
    }
    std::size_t operator()(const ParaState &p) const noexcept
    {
        std::size_t h = 0xcbf29ce484222325ull;
        for (int v : {p.leftIndent, p.rightIndent, p.firstIndent, p.spaceBefore, p.spaceAfter, p.lineSpacing})
            h = mix(h, std::size_t(unsigned(v)));
        const unsigned flags = unsigned(p.lineMultiple) | unsigned(p.inTable) << 1 | unsigned(p.pageBreakBefore) << 2
            | unsigned(p.rightToLeft) << 3 | unsigned(p.align) << 4 | unsigned(p.tabCount) << 8;
        h = mix(h, flags);
        for (int i = 0; i < p.tabCount; ++i)
            h = mix(h, std::size_t(unsigned(p.tabs[std::size_t(i)])));
        return h;
    }
};

class Reader {
public:
    Reader(QTextDocument *doc, const ReadOptions &options)
        : m_options(options), m_builder(doc) {}
    ReadResult run(std::string_view data);

private:
    Group &group() { return m_stack.back(); }
    void startGroup();
    void endGroup();
    void skipGroup();
    void word(const Token &t);
    void symbol(char c);
    void text(std::string_view bytes);
    void byte(unsigned char b);
    void binary(std::string_view bytes);
    void character(char16_t c);
    void flushBytes();
    void updateDecoder();
    // Whether t is a byte of double-byte text: an escaped backslash or
    // brace may be the second byte of a character begun before it.
    bool continuesBytes(const Token &t) const
    {
        return t.type == TokenType::ControlSymbol && continuesBytes(t.symbol);
    }
    bool continuesBytes(char symbol) const
    {
        const Dest dest = m_stack.back().dest;
        return (symbol == '\\' || symbol == '{' || symbol == '}') && m_decoder.isMultiByte()
            && (dest == Dest::Text || dest == Dest::FieldInst);
    }
    void refreshCharFormat();
    // The format of the paragraph being ended, and its serial number
    // (-1 for one of its own, as list paragraphs have).
    QTextBlockFormat blockFormat(int *serial = nullptr)
    {
        QTextBlockFormat f = blockFormat(group().para);
        if (serial)
            *serial = m_paraSerial;
        if (m_labelChars) {
            f.setProperty(kListLabelLengthProperty, m_labelChars);
            m_labelChars = 0;
            if (serial)
                *serial = -1;
        }
        return f;
    }
    QTextBlockFormat blockFormat(const ParaState &p);
    void paragraph();
    void fontTableText(std::string_view bytes);
    void commitFont();
    void finishPicture();
    bool startDestination(Keyword k);
    void charKeyword(Keyword k, const Token &t);
    bool paraKeyword(Keyword k, const Token &t);

    ReadOptions m_options;
    DocumentBuilder m_builder;
    RtfLexer *m_lexer = nullptr;

    std::vector<Group> m_stack;
    std::size_t m_overflow = 0;
    bool m_star = false;
    int m_skip = 0;

    int m_docCodePage = 1252;
    int m_defaultFont = -1;
    QHash<int, Font> m_fonts;
    QList<QColor> m_colors;
    QList<QString> m_links;

    // Font table entry being read.
    int m_fontNumber = -1;
    int m_fontCharset = -1;
    int m_fontCpg = 0;
    QByteArray m_fontName;
    // Colour table entry being read.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;

    std::vector<Field> m_fields;
    Picture m_pict;
    bool m_inPict = false;
    qint64 m_imagePixels = 0;

    ByteDecoder m_decoder;
    bool m_decoderDirty = true;
    QByteArray m_pendingBytes; // multi-byte code pages decode whole runs

    bool m_charDirty = true;
    CharState m_builtChar;
    bool m_charBuilt = false;
    int m_charSerial = 0;
    // Every format made is kept for its state and handed out again: the
    // document recognises a copy of a format it stored at once, but
    // compares an equal format made anew property by property, at every
    // insertion. Few states recur in a document; the bound keeps a hostile
    // one from growing the tables without end.
    struct CachedFormat {
        QTextCharFormat format;
        int serial;
    };
    struct CachedBlockFormat {
        QTextBlockFormat format;
        int serial;
    };
    static constexpr std::size_t kMaxCachedFormats = 4096;
    std::unordered_map<CharState, CachedFormat, StateHash> m_formatCache;
    std::unordered_map<ParaState, CachedBlockFormat, StateHash> m_blockFormatCache;
    void forgetFormats()
    {
        m_charBuilt = false;
        m_charDirty = true;
        m_formatCache.clear();
        m_builtFormat = m_previousFormat = nullptr;
    }
    // The entries of the current state and of the one before it.
    const CachedFormat *m_builtFormat = nullptr;
    CharState m_previousChar;
    const CachedFormat *m_previousFormat = nullptr;
    ParaState m_builtPara;
    ParaState m_rootPara;
    int m_paraSerial = 0;   // serial of the paragraph format last given out
    int m_paraSerials = 0;  // serials given so far
    int m_labelChars = 0; // list label written in the current paragraph
    QTextBlockFormat m_blockFormat;
    bool m_paraBuilt = false;
};

ReadResult Reader::run(std::string_view data)
{
    ReadResult result;
    RtfLexer lexer(data);
    m_lexer = &lexer;
    m_stack.reserve(64);
    m_stack.emplace_back();
    bool closed = false;
    while (!closed) {
        // The lexer must know a double-byte font before it reads its text.
        if (m_decoderDirty)
            updateDecoder();
        const Token t = lexer.next();
        if (t.type != TokenType::Text && t.type != TokenType::Hex && !continuesBytes(t))
            flushBytes();
        switch (t.type) {
        case TokenType::End:
            goto done;
        case TokenType::GroupStart:
            m_star = false;
            startGroup();
            continue;
        case TokenType::GroupEnd:
            m_star = false;
            endGroup();
            closed = m_stack.size() <= 1;
            continue;
        case TokenType::ControlWord:
            word(t);
            break;
        case TokenType::ControlSymbol:
            symbol(t.symbol);
            break;
        case TokenType::Text:
            text(t.text);
            break;
        case TokenType::Hex:
            byte(t.byte);
            break;
        case TokenType::Binary:
            binary(t.text);
            break;
        }
        if (t.type != TokenType::ControlSymbol || t.symbol != '*')
            m_star = false;
        if (m_stack.size() <= 1 && m_overflow == 0)
            closed = true; // a skipped group was the root
    }
done:
    flushBytes();
    // The last paragraph has the properties the document ended with.
    m_builder.finish(blockFormat(closed ? m_rootPara : group().para));
    m_lexer = nullptr;
    result.ok = true;
    if (!closed || m_overflow)
        result.message = QStringLiteral("Il documento è danneggiato: viene mostrata solo la parte leggibile.");
    return result;
}

void Reader::startGroup()
{
    m_skip = 0;
    if (m_stack.size() >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    m_stack.push_back(m_stack.back());
}

void Reader::endGroup()
{
    m_skip = 0;
    if (m_overflow) {
        --m_overflow;
        return;
    }
    if (m_stack.size() <= 1)
        return;
    const Dest leaving = group().dest;
    if (leaving == Dest::FontTable && m_fontNumber >= 0 && !m_fontName.isEmpty())
        commitFont();
    const CharState before = group().chr;
    if (m_stack.size() == 2)
        m_rootPara = group().para;
    m_stack.pop_back();
    if (!(group().chr == before)) {
        m_charDirty = true;
        if (group().chr.font != before.font)
            m_decoderDirty = true;
    }
    if (m_inPict && m_stack.size() < m_pict.depth) {
        m_inPict = false;
        finishPicture();
    }
    while (!m_fields.empty() && m_stack.size() < m_fields.back().depth)
        m_fields.pop_back();
}

// Leaves out the rest of the current group without looking at it.
void Reader::skipGroup()
{
    m_lexer->skipGroup();
    endGroup();
}

// Text is read in the code page of the font in force, else the document's.
void Reader::updateDecoder()
{
    m_decoderDirty = false;
    const int f = group().chr.font >= 0 ? group().chr.font : m_defaultFont;
    const auto it = m_fonts.constFind(f);
    if (it == m_fonts.constEnd())
        m_decoder.setCodePage(m_docCodePage, FontEncoding::Text);
    else
        m_decoder.setCodePage(it->codePage ? it->codePage : m_docCodePage, it->encoding);
    const LeadBytes *lead = m_decoder.leadBytes();
    if (m_lexer)
        m_lexer->setLeadBytes(lead ? lead->lead : nullptr);
}

void Reader::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    const QString s = m_decoder.decode(m_pendingBytes);
    m_pendingBytes.clear();
    for (QChar c : s)
        character(c.unicode());
}

void Reader::refreshCharFormat()
{
    m_charDirty = false;
    const CharState &c = group().chr;
    if (m_charBuilt && c == m_builtChar)
        return;
    // Most changes go back to the state before (a bold word ends).
    if (m_previousFormat && c == m_previousChar) {
        std::swap(m_previousChar, m_builtChar);
        std::swap(m_previousFormat, m_builtFormat);
        m_builder.setCharFormat(m_builtFormat->format, m_builtFormat->serial);
        return;
    }
    m_previousChar = m_builtChar;
    m_previousFormat = m_charBuilt ? m_builtFormat : nullptr;
    m_builtChar = c;
    m_charBuilt = true;
    if (const auto cached = m_formatCache.find(c); cached != m_formatCache.end()) {
        m_builtFormat = &cached->second;
        m_builder.setCharFormat(m_builtFormat->format, m_builtFormat->serial);
        return;
    }
    QTextCharFormat f;
    const int fontNumber = c.font >= 0 ? c.font : m_defaultFont;
    const auto font = m_fonts.constFind(fontNumber);
    if (font != m_fonts.constEnd() && !font->family.isEmpty()) {
        f.setFontFamilies(QStringList{font->family});
        f.setProperty(kFamilyKeyProperty, font->family);
    }
    f.setFontPointSize(c.halfPoints / 2.0);
    if (c.bold)
        f.setFontWeight(QFont::Bold);
    if (c.italic)
        f.setFontItalic(true);
    if (c.strike)
        f.setFontStrikeOut(true);
    switch (c.underline) {
    case Underline::None: break;
    case Underline::Single:
    case Underline::Double: f.setUnderlineStyle(QTextCharFormat::SingleUnderline); break;
    case Underline::Dotted: f.setUnderlineStyle(QTextCharFormat::DotLine); break;
    case Underline::Dash: f.setUnderlineStyle(QTextCharFormat::DashUnderline); break;
    case Underline::DashDot: f.setUnderlineStyle(QTextCharFormat::DashDotLine); break;
    case Underline::DashDotDot: f.setUnderlineStyle(QTextCharFormat::DashDotDotLine); break;
    case Underline::Wave: f.setUnderlineStyle(QTextCharFormat::WaveUnderline); break;
    }
    if (c.vertical == VerticalPos::Super)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.vertical == VerticalPos::Sub)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (c.caps == Caps::All)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (c.caps == Caps::Small)
        f.setFontCapitalization(QFont::SmallCaps);
    if (c.color > 0 && c.color < m_colors.size() && m_colors[c.color].isValid())
        f.setForeground(m_colors[c.color]);
    if (c.background > 0 && c.background < m_colors.size() && m_colors[c.background].isValid())
        f.setBackground(m_colors[c.background]);
    if (c.link >= 0 && c.link < m_links.size()) {
        f.setAnchor(true);
        f.setAnchorHref(m_links[c.link]);
    }
    if (m_formatCache.size() >= kMaxCachedFormats) {
        m_formatCache.clear();
        m_previousFormat = nullptr;
    }
    m_builtFormat = &m_formatCache.emplace(c, CachedFormat{f, ++m_charSerial}).first->second;
    m_builder.setCharFormat(f, m_charSerial);
}

QTextBlockFormat Reader::blockFormat(const ParaState &p)
{
    if (m_paraBuilt && p == m_builtPara)
        return m_blockFormat;
    m_builtPara = p;
    m_paraBuilt = true;
    if (const auto cached = m_blockFormatCache.find(p); cached != m_blockFormatCache.end()) {
        m_paraSerial = cached->second.serial;
        m_blockFormat = cached->second.format;
        return m_blockFormat;
    }
    m_paraSerial = ++m_paraSerials;
    QTextBlockFormat f;
    switch (p.align) {
    case Align::Left: break; // a paragraph's alignment when none is set
    case Align::Center: f.setAlignment(Qt::AlignHCenter); break;
    case Align::Right: f.setAlignment(Qt::AlignRight); break;
    case Align::Justify: f.setAlignment(Qt::AlignJustify); break;
    }
    if (p.leftIndent)
        f.setLeftMargin(p.leftIndent / kTwipsPerPixel);
    if (p.rightIndent)
        f.setRightMargin(p.rightIndent / kTwipsPerPixel);
    if (p.firstIndent)
        f.setTextIndent(p.firstIndent / kTwipsPerPixel);
    if (p.spaceBefore)
        f.setTopMargin(p.spaceBefore / kTwipsPerPixel);
    if (p.spaceAfter)
        f.setBottomMargin(p.spaceAfter / kTwipsPerPixel);
    if (p.lineSpacing > 0 && p.lineMultiple)
        f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.lineSpacing > 0)
        f.setLineHeight(p.lineSpacing / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
    else if (p.lineSpacing < 0)
        f.setLineHeight(-p.lineSpacing / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    if (p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.rightToLeft)
        f.setLayoutDirection(Qt::RightToLeft);
    // Tab stops count from where the first line starts; RTF gives them from
    // the page margin. A hanging indent works as a tab stop at the left
    // indent, as in word processors.
    QList<QTextOption::Tab> tabs;
    const int lineStart = p.leftIndent + p.firstIndent;
    if (p.firstIndent < 0 && p.leftIndent > 0)
        tabs.append(QTextOption::Tab(-p.firstIndent / kTwipsPerPixel, QTextOption::LeftTab));
    for (int i = 0; i < p.tabCount; ++i) {
        const double x = (p.tabs[i] - lineStart) / kTwipsPerPixel;
        if (x > 0 && (tabs.isEmpty() || x > tabs.back().position))
            tabs.append(QTextOption::Tab(x, QTextOption::LeftTab));
    }
    if (!tabs.isEmpty())
        f.setTabPositions(tabs);
    m_blockFormat = f;
    if (m_blockFormatCache.size() >= kMaxCachedFormats)
        m_blockFormatCache.clear();
    m_blockFormatCache.emplace(p, CachedBlockFormat{f, m_paraSerial});
    return f;
}

void Reader::character(char16_t c)
{
    Group &g = group();
    switch (g.dest) {
    case Dest::Text:
        if (g.chr.hidden && !m_options.includeHiddenText)
            return;
        if (m_charDirty)
            refreshCharFormat();
        m_builder.setInTable(g.para.inTable);
        m_builder.appendChar(QChar(c));
        if (g.label)
            ++m_labelChars;
        return;
    case Dest::FieldInst:
        if (!m_fields.empty() && m_fields.back().instruction.size() < 4096)
            m_fields.back().instruction.append(QChar(c));
        return;
    case Dest::FontTable:
    case Dest::ColorTable:
    case Dest::Pict:
        return;
    }
}

void Reader::text(std::string_view bytes)
{
    Group &g = group();
    switch (g.dest) {
    case Dest::FontTable:
        fontTableText(bytes);
        return;
    case Dest::ColorTable:
        for (char c : bytes) {
            if (c == ';') {
                m_colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
                forgetFormats();
                m_red = m_green = m_blue = 0;
                m_colorGiven = false;
            }
        }
        return;
    case Dest::Pict:
        for (char c : bytes) {
            int v;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            else continue;
            if (m_pict.nibble < 0) {
                m_pict.nibble = v;
            } else {
                m_pict.data.append(char(m_pict.nibble * 16 + v));
                m_pict.nibble = -1;
            }
        }
        return;
    case Dest::Text:
    case Dest::FieldInst:
        break;
    }
    std::size_t i = 0;
    while (m_skip > 0 && i < bytes.size()) {
        --m_skip;
        ++i;
    }
    if (i >= bytes.size())
        return;
    if (m_decoderDirty)
        updateDecoder();
    if (m_decoder.isMultiByte()) {
        m_pendingBytes.append(bytes.data() + i, qsizetype(bytes.size() - i));
        return;
    }
    if (g.dest == Dest::Text) {
        if (g.chr.hidden && !m_options.includeHiddenText)
            return;
        if (m_charDirty)
            refreshCharFormat();
        m_builder.setInTable(g.para.inTable);
        // Written straight into the run: most of a document's characters
        // pass here, one by one.
        QString &run = m_builder.run();
        const qsizetype before = run.size();
        run.resize(before + qsizetype(bytes.size() - i));
        char16_t *const first = reinterpret_cast<char16_t *>(run.data()) + before;
        char16_t *out = first;
        auto decode = [&](std::size_t end) {
            for (; i < end; ++i) {
                const unsigned char b = static_cast<unsigned char>(bytes[i]);
                if (b >= 0x20)
                    *out++ = m_decoder.map(b);
                else if (b == '\t')
                    *out++ = u'\t';
            }
        };
#ifdef __SSE2__
        if (m_decoder.keepsAscii()) {
            // Printable ASCII, most of a document's text, reads the same in
            // every single-byte code page: sixteen bytes widened at a time.
            const __m128i control = _mm_set1_epi8(0x1F);
            const __m128i zero = _mm_setzero_si128();
            while (bytes.size() - i >= 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes.data() + i));
                // Signed: bytes from 0x80 up compare as negative.
                if (_mm_movemask_epi8(_mm_cmpgt_epi8(v, control)) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(v, zero));
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(v, zero));
                    out += 16;
                    i += 16;
                } else {
                    decode(i + 16);
                }
            }
        }
#endif
        decode(bytes.size());
        run.truncate(before + (out - first));
        if (g.label)
            m_labelChars += int(out - first);
        return;
    }
    for (; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 || b == '\t')
            character(m_decoder.map(b));
    }
}

void Reader::byte(unsigned char b)
{
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (group().dest) {
    case Dest::FontTable:
        m_fontName.append(char(b));
        return;
    case Dest::Text:
    case Dest::FieldInst:
        break;
    default:
        return;
    }
    if (m_decoderDirty)
        updateDecoder();
    if (m_decoder.isMultiByte()) {
        m_pendingBytes.append(char(b));
        return;
    }
    character(m_decoder.map(b));
}

void Reader::binary(std::string_view bytes)
{
    if (group().dest == Dest::Pict)
        m_pict.data.append(bytes.data(), qsizetype(bytes.size()));
}

void Reader::fontTableText(std::string_view bytes)
{
    for (char c : bytes) {
        if (c == ';') {
            commitFont();
        } else if (m_fontNumber >= 0) {
            if (m_fontName.size() < 256)
                m_fontName.append(c);
        }
    }
}

void Reader::commitFont()
{
    if (m_fontNumber < 0)
        return;
    Font font;
    int cp = m_fontCpg ? m_fontCpg : codePageForCharset(m_fontCharset);
    ByteDecoder decoder;
    decoder.setCodePage(cp ? cp : m_docCodePage, FontEncoding::Text);
    QString name;
    if (decoder.isMultiByte()) {
        name = decoder.decode(m_fontName);
    } else {
        for (char b : std::as_const(m_fontName))
            name.append(QChar(decoder.map(static_cast<unsigned char>(b))));
    }
    name = name.trimmed();
    if (name.contains(QLatin1String("wingdings"), Qt::CaseInsensitive)) {
        font.encoding = FontEncoding::Wingdings;
    } else if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) {
        font.encoding = FontEncoding::Symbol;
    } else {
        font.family = name;
        font.codePage = cp;
    }
    m_fonts.insert(m_fontNumber, font);
    m_fontNumber = -1;
    m_fontName.clear();
    m_fontCharset = -1;
    m_fontCpg = 0;
    m_decoderDirty = true;
    forgetFormats();
}

void Reader::finishPicture()
{
    const Picture p = std::move(m_pict);
    m_pict = Picture();
    if ((p.type != PictType::Png && p.type != PictType::Jpeg) || p.data.isEmpty())
        return;
    if (group().dest != Dest::Text)
        return;
    QBuffer buffer;
    buffer.setData(p.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, p.type == PictType::Png ? "png" : "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0
        || qint64(size.width()) * size.height() > kMaxImagePixels
        || m_imagePixels + qint64(size.width()) * size.height() > kMaxDocumentImagePixels) {
        return;
    }
    m_imagePixels += qint64(size.width()) * size.height();
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return;
    double w = p.goalWidth > 0 ? p.goalWidth / kTwipsPerPixel : image.width();
    double h = p.goalHeight > 0 ? p.goalHeight / kTwipsPerPixel : image.height();
    w = w * std::clamp(p.scaleX, 1, 1000) / 100.0;
    h = h * std::clamp(p.scaleY, 1, 1000) / 100.0;
    w = std::clamp(w, 1.0, 4000.0);
    h = std::clamp(h, 1.0, 4000.0);
    if (m_charDirty)
        refreshCharFormat();
    m_builder.setInTable(group().para.inTable);
    m_builder.insertImage(image, w, h);
}

void Reader::paragraph()
{
    if (group().dest != Dest::Text)
        return;
    if (m_charDirty)
        refreshCharFormat();
    m_builder.setInTable(group().para.inTable);
    int serial = 0;
    const QTextBlockFormat f = blockFormat(&serial);
    m_builder.endParagraph(f, serial);
}

void Reader::symbol(char c)
{
    switch (c) {
    case '*':
        m_star = true;
        return;
    case '\\':
    case '{':
    case '}':
        if (continuesBytes(c)) {
            byte(static_cast<unsigned char>(c)); // may be the second byte of a character
            return;
        }
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (group().dest == Dest::FontTable) {
            m_fontName.append(c);
            return;
        }
        character(char16_t(c));
        return;
    case '~': character(0x00A0); return;
    case '-': character(0x00AD); return;
    case '_': character(0x2011); return;
    case '\n': paragraph(); return;
    case '\t': character(u'\t'); return;
    default: return;
    }
}

bool Reader::startDestination(Keyword k)
{
    Group &g = group();
    switch (k) {
    case Keyword::fonttbl:
        g.dest = Dest::FontTable;
        m_fontNumber = -1;
        m_fontName.clear();
        return true;
    case Keyword::colortbl:
        g.dest = Dest::ColorTable;
        m_red = m_green = m_blue = 0;
        m_colorGiven = false;
        return true;
    case Keyword::pict:
        if (g.dest != Dest::Text) {
            skipGroup();
            return true;
        }
        g.dest = Dest::Pict;
        m_pict = Picture();
        m_pict.depth = m_stack.size();
        m_inPict = true;
        return true;
    case Keyword::field:
        if (g.dest != Dest::Text) {
            skipGroup();
            return true;
        }
        if (m_fields.size() < kMaxDepth)
            m_fields.push_back(Field{m_stack.size(), QString()});
        return true;
    case Keyword::fldinst:
        if (m_fields.empty() || g.dest != Dest::Text) {
            skipGroup();
            return true;
        }
        g.dest = Dest::FieldInst;
        return true;
    case Keyword::fldrslt:
        if (!m_fields.empty()) {
            const QString href = hyperlinkTarget(m_fields.back().instruction);
            if (!href.isEmpty()) {
                m_links.append(href);
                g.chr.link = int(m_links.size() - 1);
                m_charDirty = true;
            }
        }
        return true;
    case Keyword::listtext:
    case Keyword::pntext:
        g.label = true;
        return true;
    case Keyword::shppict:
    case Keyword::shprslt:
    case Keyword::result:
    case Keyword::object:
    case Keyword::shp:
    case Keyword::upr:
        return true;
    default:
        break;
    }
    if (isSkippedDestination(k)) {
        skipGroup();
        return true;
    }
    return false;
}

void Reader::charKeyword(Keyword k, const Token &t)
{
    CharState &c = group().chr;
    const bool on = !t.hasParam || t.param != 0;
    switch (k) {
    case Keyword::b: c.bold = on; break;
    case Keyword::i: c.italic = on; break;
    case Keyword::strike:
    case Keyword::striked: c.strike = on; break;
    case Keyword::v: c.hidden = on; break;
    case Keyword::caps: c.caps = on ? Caps::All : Caps::None; break;
    case Keyword::scaps: c.caps = on ? Caps::Small : Caps::None; break;
    case Keyword::ul:
    case Keyword::ulw:
    case Keyword::ulth: c.underline = on ? Underline::Single : Underline::None; break;
    case Keyword::uldb: c.underline = on ? Underline::Double : Underline::None; break;
    case Keyword::uld:
    case Keyword::ulthd: c.underline = on ? Underline::Dotted : Underline::None; break;
    case Keyword::uldash:
    case Keyword::ulldash:
    case Keyword::ulthdash:
    case Keyword::ulthldash: c.underline = on ? Underline::Dash : Underline::None; break;
    case Keyword::uldashd:
    case Keyword::ulthdashd: c.underline = on ? Underline::DashDot : Underline::None; break;
    case Keyword::uldashdd:
    case Keyword::ulthdashdd: c.underline = on ? Underline::DashDotDot : Underline::None; break;
    case Keyword::ulwave:
    case Keyword::ulhwave:
    case Keyword::ululdbwave: c.underline = on ? Underline::Wave : Underline::None; break;
    case Keyword::ulnone: c.underline = Underline::None; break;
    case Keyword::fs:
        if (t.hasParam && t.param > 0)
            c.halfPoints = std::min(t.param, 3276);
        else
            c.halfPoints = 24;
        break;
    case Keyword::f:
        c.font = t.hasParam ? t.param : -1;
        m_decoderDirty = true;
        break;
    case Keyword::cf: c.color = t.hasParam ? t.param : 0; break;
    case Keyword::highlight:
    case Keyword::cb:
    case Keyword::chcbpat: c.background = t.hasParam ? t.param : 0; break;
    case Keyword::super: c.vertical = VerticalPos::Super; break;
    case Keyword::sub: c.vertical = VerticalPos::Sub; break;
    case Keyword::nosupersub: c.vertical = VerticalPos::Normal; break;
    case Keyword::plain: {
        const int link = c.link;
        c = CharState();
        c.link = link;
        m_decoderDirty = true;
        break;
    }
    default:
        return;
    }
    m_charDirty = true;
}

bool Reader::paraKeyword(Keyword k, const Token &t)
{
    Group &g = group();
    ParaState &p = g.para;
    const int v = t.hasParam ? std::clamp(t.param, -31680, 31680) : 0;
    switch (k) {
    case Keyword::pard:
        if (!g.label)
            p = ParaState();
        return true;
    case Keyword::ql: p.align = Align::Left; return true;
    case Keyword::qc: p.align = Align::Center; return true;
    case Keyword::qr: p.align = Align::Right; return true;
    case Keyword::qj:
    case Keyword::qd: p.align = Align::Justify; return true;
    case Keyword::li:
    case Keyword::lin: if (!g.label) p.leftIndent = v; return true;
    case Keyword::ri:
    case Keyword::rin: if (!g.label) p.rightIndent = v; return true;
    case Keyword::fi: if (!g.label) p.firstIndent = v; return true;
    case Keyword::sb: p.spaceBefore = std::max(v, 0); return true;
    case Keyword::sa: p.spaceAfter = std::max(v, 0); return true;
    case Keyword::sl: p.lineSpacing = v; return true;
    case Keyword::slmult: p.lineMultiple = !t.hasParam || t.param != 0; return true;
    case Keyword::intbl: if (!g.label) p.inTable = true; return true;
    case Keyword::pagebb: p.pageBreakBefore = !t.hasParam || t.param != 0; return true;
    case Keyword::rtlpar: p.rightToLeft = true; return true;
    case Keyword::ltrpar: p.rightToLeft = false; return true;
    case Keyword::tx:
    case Keyword::tb:
        if (p.tabCount < kMaxTabStops && v > 0)
            p.tabs[p.tabCount++] = v;
        return true;
    default:
        return false;
    }
}

void Reader::word(const Token &t)
{
    const Keyword k = lookupKeyword(t.text);
    const bool star = m_star;
    m_star = false;
    if (k == Keyword::None) {
        if (star)
            skipGroup(); // an optional destination this reader does not know
        return;
    }
    if (isDestination(k)) {
        startDestination(k);
        return;
    }
    if (star) {
        skipGroup();
        return;
    }
    Group &g = group();
    switch (g.dest) {
    case Dest::FontTable:
        switch (k) {
        case Keyword::f:
            if (m_fontNumber >= 0 && !m_fontName.isEmpty())
                commitFont();
            m_fontNumber = t.hasParam ? t.param : -1;
            m_fontName.clear();
            m_fontCharset = -1;
            m_fontCpg = 0;
            return;
        case Keyword::fcharset: m_fontCharset = t.param; return;
        case Keyword::cpg: m_fontCpg = t.param; return;
        default: return;
        }
    case Dest::ColorTable: {
        const int v = std::clamp(t.param, 0, 255);
        switch (k) {
        case Keyword::red: m_red = v; m_colorGiven = true; return;
        case Keyword::green: m_green = v; m_colorGiven = true; return;
        case Keyword::blue: m_blue = v; m_colorGiven = true; return;
        default: return;
        }
    }
    case Dest::Pict:
        switch (k) {
        case Keyword::pngblip: m_pict.type = PictType::Png; return;
        case Keyword::jpegblip: m_pict.type = PictType::Jpeg; return;
        case Keyword::wmetafile:
        case Keyword::emfblip:
        case Keyword::macpict:
        case Keyword::dibitmap:
        case Keyword::wbitmap: m_pict.type = PictType::Other; return;
        case Keyword::picw: m_pict.width = t.param; return;
        case Keyword::pich: m_pict.height = t.param; return;
        case Keyword::picwgoal: m_pict.goalWidth = std::clamp(t.param, 0, 60000); return;
        case Keyword::pichgoal: m_pict.goalHeight = std::clamp(t.param, 0, 60000); return;
        case Keyword::picscalex: m_pict.scaleX = t.param; return;
        case Keyword::picscaley: m_pict.scaleY = t.param; return;
        default: return;
        }
    case Dest::Text:
    case Dest::FieldInst:
        break;
    }

    switch (k) {
    case Keyword::ansi: m_docCodePage = 1252; m_decoderDirty = true; return;
    case Keyword::mac: m_docCodePage = 10000; m_decoderDirty = true; return;
    case Keyword::pc: m_docCodePage = 437; m_decoderDirty = true; return;
    case Keyword::pca: m_docCodePage = 850; m_decoderDirty = true; return;
    case Keyword::ansicpg:
        if (t.hasParam && t.param > 0)
            m_docCodePage = t.param;
        m_decoderDirty = true;
        return;
    case Keyword::deff:
        m_defaultFont = t.param;
        m_decoderDirty = true;
        return;
    case Keyword::uc:
        g.uc = std::clamp(t.param, 0, 16);
        return;
    case Keyword::u: {
        if (!t.hasParam)
            return;
        int v = t.param;
        if (v < 0)
            v += 65536;
        char16_t c = char16_t(v & 0xFFFF);
        if (c >= 0xF020 && c <= 0xF0FF) {
            if (m_decoderDirty)
                updateDecoder();
            // Symbol fonts write their characters as private-use code points.
            const auto f = m_fonts.constFind(g.chr.font >= 0 ? g.chr.font : m_defaultFont);
            if (f != m_fonts.constEnd() && f->encoding != FontEncoding::Text) {
                const char16_t mapped = f->encoding == FontEncoding::Symbol ? symbolFontChar(c)
                                                                            : wingdingsChar(c);
                if (mapped)
                    c = mapped;
            }
        }
        character(c);
        m_skip = g.uc;
        return;
    }
    case Keyword::par:
        paragraph();
        return;
    case Keyword::sect:
    case Keyword::column:
        paragraph();
        return;
    case Keyword::page:
        if (g.dest == Dest::Text) {
            if (m_charDirty)
                refreshCharFormat();
            m_builder.setInTable(g.para.inTable);
            int serial = 0;
            const QTextBlockFormat f = blockFormat(&serial);
            m_builder.pageBreak(f, serial);
        }
        return;
    case Keyword::line:
    case Keyword::softline: character(0x2028); return;
    case Keyword::tab: character(u'\t'); return;
    case Keyword::emdash: character(0x2014); return;
    case Keyword::endash: character(0x2013); return;
    case Keyword::bullet: character(0x2022); return;
    case Keyword::lquote: character(0x2018); return;
    case Keyword::rquote: character(0x2019); return;
    case Keyword::ldblquote: character(0x201C); return;
    case Keyword::rdblquote: character(0x201D); return;
    case Keyword::emspace: character(0x2003); return;
    case Keyword::enspace: character(0x2002); return;
    case Keyword::qmspace: character(0x2005); return;
    case Keyword::zwj: character(0x200D); return;
    case Keyword::zwnj: character(0x200C); return;
    case Keyword::ltrmark: character(0x200E); return;
    case Keyword::rtlmark: character(0x200F); return;
    case Keyword::cell:
        if (g.dest == Dest::Text) {
            if (m_charDirty)
                refreshCharFormat();
            m_builder.endCell(blockFormat());
        }
        return;
    case Keyword::nestcell:
        paragraph();
        return;
    case Keyword::row:
        if (g.dest == Dest::Text)
            m_builder.endRow();
        return;
    case Keyword::trowd:
        // A row definition starts a table row even where \intbl is missing.
        m_builder.startRowDefinition();
        if (!g.label)
            g.para.inTable = true;
        return;
    case Keyword::cellx:
        m_builder.addCellBoundary(t.param);
        return;
    default:
        break;
    }
    if (paraKeyword(k, t))
        return;
    charKeyword(k, t);
}

} // namespace

bool looksLikeRtf(const QByteArray &data)
{
    qsizetype i = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

ReadResult readRtf(const QByteArray &data, QTextDocument *doc)
{
    return readRtf(data, doc, ReadOptions());
}

ReadResult readRtf(const QByteArray &data, QTextDocument *doc, const ReadOptions &options)
{
    doc->setUndoRedoEnabled(false);
    if (!looksLikeRtf(data)) {
        ReadResult result;
        result.message = QStringLiteral("Il documento non è in formato RTF e non può essere mostrato.");
        doc->setPlainText(result.message);
        return result;
    }
    qsizetype start = data.indexOf('{');
    Reader reader(doc, options);
    return reader.run(std::string_view(data.constData() + start, size_t(data.size() - start)));
}

ReadResult readRtfFile(const QString &path, QTextDocument *doc)
{
    return readRtfFile(path, doc, ReadOptions());
}

ReadResult readRtfFile(const QString &path, QTextDocument *doc, const ReadOptions &options)
{
    ReadResult result;
    QByteArray data;
    if (path.startsWith(u':')) {
        // A document stored with the program.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        else
            result.message = QStringLiteral("Il documento \"%1\" non è stato trovato.").arg(path);
    } else {
        // A document from outside: a regular file only, never waited on,
        // and never read past the limit, whatever size it claims.
        files::FileRead file = files::readRegularFile(path, kMaxFileSize);
        data = std::move(file.data);
        switch (file.problem) {
        case files::FileProblem::None:
            break;
        case files::FileProblem::Missing:
            result.message = QStringLiteral("Il documento \"%1\" non è stato trovato.").arg(path);
            break;
        case files::FileProblem::NotRegular:
            result.message = QStringLiteral("\"%1\" non è un documento ma una cartella, un dispositivo, "
                                            "una FIFO o un socket, e non viene aperto.").arg(path);
            break;
        case files::FileProblem::TooLarge:
            result.message = QStringLiteral("Il documento \"%1\" è troppo grande per essere mostrato "
                                            "(il limite è %2 MB).").arg(path).arg(kMaxFileSize / (1024 * 1024));
            break;
        case files::FileProblem::Unreadable:
            result.message = file.detail.isEmpty()
                ? QStringLiteral("Il documento \"%1\" non può essere letto.").arg(path)
                : QStringLiteral("Il documento \"%1\" non può essere letto: %2.").arg(path, file.detail);
            break;
        }
    }
    if (result.message.isEmpty())
        return readRtf(data, doc, options);
    doc->setUndoRedoEnabled(false);
    doc->setPlainText(result.message);
    return result;
}

} // namespace richtext
