#include "CodePages.h"

#include <QStringDecoder>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace richtext {

int codePageForCharset(int charset)
{
    switch (charset) {
    case 0: return 1252; // ANSI: Western, whatever the document's page
    // The Mac's scripts.
    case 77: return 10000;  // Roman
    case 78: return 10001;  // Japanese
    case 79: return 10003;  // Korean
    case 80: return 10008;  // Simplified Chinese
    case 81: return 10002;  // Traditional Chinese
    case 82: return 1361;   // Korean, Johab
    case 83: return 10005;  // Hebrew
    case 84: return 10004;  // Arabic
    case 85: return 10006;  // Greek
    case 86: return 10081;  // Turkish
    case 87: return 10021;  // Thai
    case 88: return 10029;  // Central European
    case 89: return 10007;  // Cyrillic
    // Windows.
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177:
    case 181: return 1255;
    case 178:
    case 179:
    case 180: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0; // default, symbol, unknown: the document's code page
    }
}

// Adobe Symbol encoding, bytes 0x20-0xFF.
static const char16_t kSymbol[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, // 20
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, // 40
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, // 50
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, // 60
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, // 70
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // 80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // 90
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, // A0
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, // B0
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, // C0
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, // D0
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, // E0
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0x0000, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, // F0
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
};

char16_t symbolFontChar(unsigned byte)
{
    if (byte >= 0xF000 && byte <= 0xF0FF)
        byte -= 0xF000;
    if (byte < 0x20 || byte > 0xFF)
        return 0;
    return kSymbol[byte - 0x20];
}

char16_t wingdingsChar(unsigned byte)
{
    if (byte >= 0xF000 && byte <= 0xF0FF)
        byte -= 0xF000;
    switch (byte) {
    case 0x6C: return 0x25CF; // black circle
    case 0x6E: return 0x25A0; // black square
    case 0x6F: return 0x25A1; // white square
    case 0x71: return 0x2751; // shadowed square
    case 0x75: return 0x25C6; // black diamond
    case 0x76: return 0x2756; // diamond with a dot
    case 0x9F: return 0x2022;
    case 0xA7: return 0x25AA; // small square
    case 0xA8: return 0x25FB;
    case 0xD8: return 0x27A2; // arrowhead
    case 0xE0: return 0x2794;
    case 0xE8: return 0x2794;
    case 0xF0: return 0x21E8;
    case 0xFB: return 0x2717; // ballot x
    case 0xFC: return 0x2714; // check mark
    case 0xFE: return 0x2611;
    default: return 0;
    }
}

namespace {

// Lead bytes of the double-byte pages.
constexpr LeadBytes leadBytesIn(std::initializer_list<std::pair<int, int>> ranges)
{
    LeadBytes t;
    for (const auto &[first, last] : ranges)
        for (int b = first; b <= last; ++b)
            t.lead[b] = true;
    return t;
}
constexpr LeadBytes kShiftJisLeads = leadBytesIn({{0x81, 0x9F}, {0xE0, 0xFC}});
constexpr LeadBytes kDoubleByteLeads = leadBytesIn({{0x81, 0xFE}}); // GBK, Big5, Unified Hangul
constexpr LeadBytes kJohabLeads = leadBytesIn({{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}});
constexpr LeadBytes kNoLeads = {}; // UTF-8: a sequence never hides an ASCII byte

const LeadBytes *leadBytesOf(int codePage)
{
    switch (codePage) {
    case 932:
    case 10001: return &kShiftJisLeads;
    case 936:
    case 949:
    case 950:
    case 10002:
    case 10003:
    case 10008:
    case 54936: return &kDoubleByteLeads;
    case 1361: return &kJohabLeads;
    case 65001: return &kNoLeads;
    default: return nullptr;
    }
}

// The converter for a code page. The Mac's Far East pages are the
// Windows pages of the same scripts, give or take a few symbols.
QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 10001: return "windows-932";
    case 10002: return "windows-950";
    case 10003: return "windows-949";
    case 10008: return "windows-936";
    case 1361: return "johab";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

// Bytes 0x80-0xFF of a single-byte page, or null when no converter knows
// it. A byte the page leaves undefined (a C1 control or a private-use
// character, in the converter's tables) reads as U+FFFD.
std::unique_ptr<char16_t[]> makeSingleByteTable(int codePage)
{
    QStringDecoder decoder(converterName(codePage).constData());
    if (!decoder.isValid()) {
        decoder = QStringDecoder(("cp" + QByteArray::number(codePage)).constData());
        if (!decoder.isValid())
            return nullptr;
    }
    auto table = std::make_unique<char16_t[]>(128);
    for (int b = 0x80; b <= 0xFF; ++b) {
        decoder.resetState();
        const char byte = char(b);
        const QString s = decoder.decode(QByteArrayView(&byte, 1));
        char16_t c = s.size() == 1 ? s.front().unicode() : char16_t(0xFFFD);
        if ((c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c < 0xF8FF))
            c = 0xFFFD;
        table[b - 0x80] = c;
    }
    return table;
}

// The last resort, where no converter knows even Windows-1252.
constexpr struct Latin1 {
    char16_t upper[128] = {};
    constexpr Latin1()
    {
        for (int i = 0; i < 128; ++i)
            upper[i] = char16_t(0x80 + i);
    }
} kLatin1;

// Made once per page and process, kept for the process's life.
const char16_t *singleByteTable(int codePage)
{
    static std::mutex mutex;
    static std::unordered_map<int, std::unique_ptr<char16_t[]>> tables;
    const std::lock_guard lock(mutex);
    auto [it, made] = tables.try_emplace(codePage);
    if (made)
        it->second = makeSingleByteTable(codePage);
    return it->second.get();
}

} // namespace

void ByteDecoder::setCodePage(int codePage, FontEncoding encoding)
{
    m_encoding = encoding;
    if (codePage == m_codePage && m_upper)
        return;
    m_codePage = codePage;
    m_lead = leadBytesOf(codePage);
    m_converter = m_lead ? converterName(codePage) : QByteArray();
    m_upper = m_lead ? nullptr : singleByteTable(codePage);
    // Unknown pages, and the odd byte of a multi-byte page no converter
    // reads, go as Windows-1252.
    if (!m_upper)
        m_upper = singleByteTable(1252);
    if (!m_upper)
        m_upper = kLatin1.upper;
}

char16_t ByteDecoder::mapSpecial(unsigned char byte) const
{
    char16_t c = m_encoding == FontEncoding::Symbol ? symbolFontChar(byte) : wingdingsChar(byte);
    if (c)
        return c;
    return byte < 0x80 ? char16_t(byte) : char16_t(0xF000 + byte);
}

QString ByteDecoder::decode(const QByteArray &bytes) const
{
    QStringDecoder decoder(m_converter.constData());
    if (!decoder.isValid()) {
        QString s;
        s.reserve(bytes.size());
        for (char b : bytes)
            s.append(QChar(map(static_cast<unsigned char>(b))));
        return s;
    }
    return decoder.decode(bytes);
}

} // namespace richtext
