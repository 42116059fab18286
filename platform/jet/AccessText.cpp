#include "AccessText.h"

#include <QStringDecoder>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <array>
#include <cstring>

namespace jet::text {

namespace {

struct Weight {
    char32_t primary = 0;
    char32_t secondary = 0;
};

constexpr char32_t kTableSize = 0x250; // Latin, Latin-1 and Latin Extended-A/B

char32_t foldChar(char32_t c)
{
    return QChar::toCaseFolded(c);
}

std::array<Weight, kTableSize> buildWeights()
{
    std::array<Weight, kTableSize> table{};
    for (char32_t c = 0; c < kTableSize; ++c) {
        char32_t base = c;
        char32_t mark = 0;
        // Follow canonical decompositions down to the base letter.
        for (int depth = 0; depth < 4; ++depth) {
            const QChar qc{char16_t(base)};
            if (qc.decompositionTag() != QChar::Canonical)
                break;
            const QString dec = qc.decomposition();
            if (dec.isEmpty())
                break;
            if (dec.size() > 1 && mark == 0)
                mark = dec.at(dec.size() - 1).unicode();
            base = dec.at(0).unicode();
        }
        table[c] = {foldChar(base), mark};
    }
    return table;
}

const std::array<Weight, kTableSize> &weights()
{
    static const std::array<Weight, kTableSize> table = buildWeights();
    return table;
}

Weight weightOf(char32_t c)
{
    if (c < kTableSize)
        return weights()[c];
    return {foldChar(c), 0};
}

// Decodes one UTF-8 sequence; invalid bytes stand for themselves.
char32_t nextCodePoint(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int extra = 0;
    char32_t cp = 0;
    if ((b & 0xe0) == 0xc0) { extra = 1; cp = b & 0x1f; }
    else if ((b & 0xf0) == 0xe0) { extra = 2; cp = b & 0x0f; }
    else if ((b & 0xf8) == 0xf0) { extra = 3; cp = b & 0x07; }
    else return b;
    if (end - p < extra)
        return b;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xc0) != 0x80)
            return b;
        cp = (cp << 6) | (p[i] & 0x3f);
    }
    p += extra;
    return cp;
}

void decodeUtf8(const char *s, std::size_t n, std::u32string *out)
{
    out->clear();
    const auto *p = reinterpret_cast<const unsigned char *>(s);
    const auto *end = p + n;
    while (p < end)
        out->push_back(nextCodePoint(p, end));
}

bool lessEq(Weight a, Weight b)
{
    return a.primary != b.primary ? a.primary < b.primary : a.secondary <= b.secondary;
}

} // namespace

QString fromUtf8(const char *utf8, std::size_t size)
{
    if (size < 3 || std::memcmp(utf8, "\xef\xbb\xbf", 3) != 0)
        return QString::fromUtf8(utf8, qsizetype(size));
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8, qsizetype(size)));
}

QString fold(QStringView s)
{
    return s.toString().toCaseFolded();
}

QByteArray foldUtf8(const char *utf8, std::size_t size)
{
    QByteArray out(qsizetype(foldedCapacity(size)), Qt::Uninitialized);
    out.resize(qsizetype(foldUtf8(utf8, size, out.data())));
    return out;
}

std::size_t foldUtf8(const char *utf8, std::size_t size, char *out)
{
    // Folding one character at a time is what QString::toCaseFolded does
    // (simple case folding), without the round trip through UTF-16.
    char *o = out;
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    const auto *end = p + size;
    while (p < end) {
#ifdef __SSE2__
        // Sixteen ASCII bytes at a time: capitals get 0x20 added.
        while (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            if (_mm_movemask_epi8(bytes) != 0)
                break;
            const __m128i capital = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                                  _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o),
                             _mm_add_epi8(bytes, _mm_and_si128(capital, _mm_set1_epi8(0x20))));
            p += 16;
            o += 16;
        }
        if (p >= end)
            break;
#endif
        const unsigned char b = *p;
        if (b < 0x80) {
            *o++ = char(b >= 'A' && b <= 'Z' ? b + 32 : b);
            ++p;
            continue;
        }
        // A well-formed multi-byte sequence; anything else (never in our
        // own texts) takes the slow way, which replaces it as Qt does.
        int extra = (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : -1;
        bool wellFormed = extra > 0 && end - p > extra;
        char32_t c = wellFormed ? char32_t(b & (0x3f >> extra)) : 0;
        for (int i = 1; wellFormed && i <= extra; ++i) {
            wellFormed = (p[i] & 0xc0) == 0x80;
            c = (c << 6) | (p[i] & 0x3f);
        }
        if (!wellFormed) {
            // Never in our own texts: the slow way, which replaces bad
            // bytes as Qt does.
            const QByteArray slow = fromUtf8(utf8, size).toCaseFolded().toUtf8();
            std::memcpy(out, slow.constData(), std::size_t(slow.size()));
            return std::size_t(slow.size());
        }
        p += extra + 1;
        c = QChar::toCaseFolded(c);
        if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xc0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            *o++ = char(0xe0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3f));
            *o++ = char(0x80 | (c & 0x3f));
        } else {
            *o++ = char(0xf0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3f));
            *o++ = char(0x80 | ((c >> 6) & 0x3f));
            *o++ = char(0x80 | (c & 0x3f));
        }
    }
    return std::size_t(o - out);
}

int compareUtf8(const char *a, std::size_t na, const char *b, std::size_t nb)
{
    const auto *pa = reinterpret_cast<const unsigned char *>(a);
    const auto *ea = pa + na;
    const auto *pb = reinterpret_cast<const unsigned char *>(b);
    const auto *eb = pb + nb;
    int accent = 0;
    while (pa < ea && pb < eb) {
        const Weight wa = weightOf(nextCodePoint(pa, ea));
        const Weight wb = weightOf(nextCodePoint(pb, eb));
        if (wa.primary != wb.primary)
            return wa.primary < wb.primary ? -1 : 1;
        if (accent == 0 && wa.secondary != wb.secondary)
            accent = wa.secondary < wb.secondary ? -1 : 1;
    }
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    return accent;
}

int compare(QStringView a, QStringView b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return compareUtf8(ua.constData(), std::size_t(ua.size()), ub.constData(), std::size_t(ub.size()));
}

bool LikePattern::compile(QStringView rawPattern)
{
    m_tokens.clear();
    const QString folded = fold(rawPattern);
    std::u32string p;
    const QByteArray utf8 = folded.toUtf8();
    decodeUtf8(utf8.constData(), std::size_t(utf8.size()), &p);

    for (std::size_t i = 0; i < p.size(); ++i) {
        Token t;
        const char32_t c = p[i];
        if (c == U'*') {
            if (!m_tokens.empty() && m_tokens.back().kind == Token::Star)
                continue;
            t.kind = Token::Star;
        } else if (c == U'?') {
            t.kind = Token::Any;
        } else if (c == U'#') {
            t.kind = Token::Digit;
        } else if (c == U'[') {
            const std::size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos)
                return false;
            std::size_t j = i + 1;
            if (close == j) { // "[]" matches the empty string
                i = close;
                continue;
            }
            t.kind = Token::Set;
            if (p[j] == U'!' && j + 1 < close) {
                t.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                if (j + 2 < close && p[j + 1] == U'-') {
                    t.ranges.emplace_back(p[j], p[j + 2]);
                    j += 2;
                } else {
                    t.ranges.emplace_back(p[j], p[j]);
                }
            }
            i = close;
        } else {
            t.kind = Token::Char;
            t.c = c;
        }
        m_tokens.push_back(std::move(t));
    }

    // Literal text, maybe between stars, matches by plain byte search.
    std::size_t first = 0, last = m_tokens.size();
    m_leadingStar = first < last && m_tokens[first].kind == Token::Star;
    if (m_leadingStar)
        ++first;
    m_trailingStar = last > first && m_tokens[last - 1].kind == Token::Star;
    if (m_trailingStar)
        --last;
    m_simple = true;
    std::u32string literal;
    for (std::size_t k = first; k < last; ++k) {
        if (m_tokens[k].kind != Token::Char) {
            m_simple = false;
            break;
        }
        literal.push_back(m_tokens[k].c);
    }
    if (m_simple)
        m_literal = QString::fromUcs4(literal.data(), qsizetype(literal.size())).toUtf8().toStdString();
    return true;
}

bool LikePattern::setContains(const Token &t, char32_t c) const
{
    bool in = false;
    for (const auto &[lo, hi] : t.ranges) {
        if (lo == hi ? c == lo : (lessEq(weightOf(lo), weightOf(c)) && lessEq(weightOf(c), weightOf(hi)))) {
            in = true;
            break;
        }
    }
    return in != t.negated;
}

bool LikePattern::matchTokens(const std::u32string &s) const
{
    // Greedy matching with backtracking to the last star: linear in
    // practice, quadratic at worst, never exponential.
    std::size_t ti = 0, si = 0;
    std::size_t starToken = std::string::npos, starText = 0;
    const std::size_t nt = m_tokens.size();
    while (si < s.size()) {
        if (ti < nt && m_tokens[ti].kind == Token::Star) {
            starToken = ti++;
            starText = si;
            continue;
        }
        bool ok = false;
        if (ti < nt) {
            const Token &t = m_tokens[ti];
            const char32_t c = s[si];
            switch (t.kind) {
            case Token::Char: ok = c == t.c; break;
            case Token::Any: ok = true; break;
            case Token::Digit: ok = c >= U'0' && c <= U'9'; break;
            case Token::Set: ok = setContains(t, c); break;
            case Token::Star: break;
            }
        }
        if (ok) {
            ++ti;
            ++si;
        } else if (starToken != std::string::npos) {
            ti = starToken + 1;
            si = ++starText;
        } else {
            return false;
        }
    }
    while (ti < nt && m_tokens[ti].kind == Token::Star)
        ++ti;
    return ti == nt;
}

bool LikePattern::matches(const char *utf8, std::size_t size) const
{
    if (m_simple) {
        const std::size_t n = m_literal.size();
        if (size < n)
            return false;
        if (m_leadingStar && m_trailingStar)
            return n == 0 || memmem(utf8, size, m_literal.data(), n) != nullptr;
        if (m_leadingStar)
            return std::memcmp(utf8 + size - n, m_literal.data(), n) == 0;
        if (m_trailingStar)
            return std::memcmp(utf8, m_literal.data(), n) == 0;
        return size == n && std::memcmp(utf8, m_literal.data(), n) == 0;
    }
    thread_local std::u32string text;
    decodeUtf8(utf8, size, &text);
    return matchTokens(text);
}

bool LikePattern::matches(QStringView folded) const
{
    const QByteArray u = folded.toUtf8();
    return matches(u.constData(), std::size_t(u.size()));
}

} // namespace jet::text
