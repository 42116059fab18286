#include "RtfLexer.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace richtext {

namespace {
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
constexpr std::size_t kMaxWordLength = 32;

// The bytes that end a run of plain text.
struct Stops {
    bool stop[256] = {};
    constexpr Stops()
    {
        for (unsigned char c : {'\\', '{', '}', '\r', '\n'})
            stop[c] = true;
    }
};
constexpr Stops kTextStops;
} // namespace

Token RtfLexer::next()
{
    Token t;
    const std::size_t size = m_data.size();
    while (m_pos < size) {
        const char c = m_data[m_pos];
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c == '{') {
            ++m_pos;
            t.type = TokenType::GroupStart;
            return t;
        }
        if (c == '}') {
            ++m_pos;
            t.type = TokenType::GroupEnd;
            return t;
        }
        if (c == '\\')
            return controlWord();
        // A run of plain text up to the next special byte.
        const std::size_t start = m_pos;
        if (m_lead) {
            m_pos = endOfDoubleByteText(m_pos);
            t.type = TokenType::Text;
            t.text = m_data.substr(start, m_pos - start);
            return t;
        }
#ifdef __SSE2__
        // Sixteen bytes looked at a time while none of them is special.
        const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        while (size - m_pos >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_data.data() + m_pos));
            const __m128i special = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, open)),
                _mm_or_si128(_mm_cmpeq_epi8(v, close), _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
            const int mask = _mm_movemask_epi8(special);
            if (mask) {
                m_pos += std::size_t(__builtin_ctz(unsigned(mask)));
                break;
            }
            m_pos += 16;
        }
#endif
        while (m_pos < size && !kTextStops.stop[static_cast<unsigned char>(m_data[m_pos])])
            ++m_pos;
        t.type = TokenType::Text;
        t.text = m_data.substr(start, m_pos - start);
        return t;
    }
    t.type = TokenType::End;
    return t;
}

std::size_t RtfLexer::endOfDoubleByteText(std::size_t from) const
{
    const std::size_t size = m_data.size();
    std::size_t p = from;
    while (p < size) {
        const unsigned char b = static_cast<unsigned char>(m_data[p]);
        // A line end is never a second byte: there the writer broke the
        // line, and the character goes on after it.
        if (m_lead[b] && p + 1 < size && m_data[p + 1] != '\r' && m_data[p + 1] != '\n') {
            p += 2;
            continue;
        }
        if (kTextStops.stop[b])
            break;
        ++p;
    }
    return p;
}

Token RtfLexer::controlWord()
{
    Token t;
    const std::size_t size = m_data.size();
    ++m_pos; // backslash
    if (m_pos >= size) {
        t.type = TokenType::End;
        return t;
    }
    const char c = m_data[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            int hi = m_pos < size ? hexValue(m_data[m_pos]) : -1;
            int lo = m_pos + 1 < size ? hexValue(m_data[m_pos + 1]) : -1;
            if (hi >= 0 && lo >= 0) {
                m_pos += 2;
                t.type = TokenType::Hex;
                t.byte = static_cast<unsigned char>(hi * 16 + lo);
                return t;
            }
            // A broken escape: drop it (and a lone digit) and read on.
            if (hi >= 0)
                ++m_pos;
            t.type = TokenType::ControlSymbol;
            t.symbol = 0;
            return t;
        }
        t.type = TokenType::ControlSymbol;
        t.symbol = (c == '\r' || c == '\n') ? '\n' : c;
        return t;
    }
    const std::size_t start = m_pos;
    while (m_pos < size && isLetter(m_data[m_pos]))
        ++m_pos;
    t.type = TokenType::ControlWord;
    t.text = m_data.substr(start, m_pos - start);
    if (t.text.size() > kMaxWordLength)
        t.text = std::string_view(); // no such word: ignored by the reader
    if (m_pos < size && (m_data[m_pos] == '-' || isDigit(m_data[m_pos]))) {
        bool negative = false;
        std::size_t p = m_pos;
        if (m_data[p] == '-') {
            negative = true;
            ++p;
        }
        if (p < size && isDigit(m_data[p])) {
            std::int64_t value = 0;
            while (p < size && isDigit(m_data[p])) {
                if (value < 0x7fffffff)
                    value = value * 10 + (m_data[p] - '0');
                ++p;
            }
            if (value > 0x7fffffff)
                value = 0x7fffffff;
            t.param = static_cast<int>(negative ? -value : value);
            t.hasParam = true;
            m_pos = p;
        }
    }
    if (m_pos < size && m_data[m_pos] == ' ')
        ++m_pos;
    if (t.text == "bin") {
        // Raw bytes follow; a count beyond the input is clamped to it.
        std::size_t n = t.hasParam && t.param > 0 ? static_cast<std::size_t>(t.param) : 0;
        if (n > size - m_pos)
            n = size - m_pos;
        t.type = TokenType::Binary;
        t.text = m_data.substr(m_pos, n);
        m_pos += n;
    }
    return t;
}

void RtfLexer::skipGroup()
{
    const std::size_t size = m_data.size();
    std::size_t depth = 1;
    while (m_pos < size) {
        // Jump to the next byte that matters.
        const char *base = m_data.data() + m_pos;
        std::size_t n = size - m_pos;
        const char *p = base;
        const char *end = base + n;
        while (p < end && *p != '\\' && *p != '{' && *p != '}')
            ++p;
        m_pos += static_cast<std::size_t>(p - base);
        if (m_pos >= size)
            return;
        const char c = m_data[m_pos];
        if (c == '{') {
            ++depth;
            ++m_pos;
        } else if (c == '}') {
            ++m_pos;
            if (--depth == 0)
                return;
        } else {
            // Escapes and control words; \bin data may hold braces.
            std::size_t save = m_pos;
            Token t = controlWord();
            if (t.type == TokenType::End)
                return;
            if (m_pos == save)
                ++m_pos;
        }
    }
}

} // namespace richtext
