#include "JetText.h"

#include <cstdint>
#include <cstring>
#include <iconv.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <vector>

namespace jet {

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
} // namespace

CodePage::CodePage(int codePage)
{
    if (codePage <= 0 || codePage == 1252)
        return;
    const QByteArray name = "CP" + QByteArray::number(codePage);
    iconv_t cd = iconv_open("UTF-16LE", name.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return; // unknown code page: keep the Windows default
    m_iconv = cd;
    m_number = codePage;
}

CodePage::~CodePage()
{
    if (m_iconv)
        iconv_close(static_cast<iconv_t>(m_iconv));
}

QString CodePage::decode(const char *data, std::size_t size) const
{
    if (!m_iconv) {
        QString out(qsizetype(size), Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(out.data());
        for (std::size_t i = 0; i < size; ++i) {
            const unsigned char c = static_cast<unsigned char>(data[i]);
            d[i] = (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : char16_t(c);
        }
        return out;
    }
    iconv_t cd = static_cast<iconv_t>(m_iconv);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> buffer(size * 4 + 4);
    char *in = const_cast<char *>(data);
    std::size_t inLeft = size;
    char *out = buffer.data();
    std::size_t outLeft = buffer.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != std::size_t(-1))
            break;
        // A byte the code page does not define: show a replacement character.
        ++in;
        --inLeft;
        if (outLeft < 2)
            break;
        *out++ = char(0xFD);
        *out++ = char(0xFF);
        outLeft -= 2;
    }
    const std::size_t written = buffer.size() - outLeft;
    return QString(reinterpret_cast<const QChar *>(buffer.data()), qsizetype(written / 2));
}

void CodePage::toUtf8(const char *data, std::size_t size, std::string *out) const
{
    out->clear();
    if (!m_iconv) {
        for (std::size_t i = 0; i < size; ++i) {
            const unsigned char c = static_cast<unsigned char>(data[i]);
            if (c < 0x80) {
                out->push_back(char(c));
                continue;
            }
            const char16_t u = c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c);
            if (u < 0x800) {
                out->push_back(char(0xC0 | (u >> 6)));
                out->push_back(char(0x80 | (u & 0x3F)));
            } else {
                out->push_back(char(0xE0 | (u >> 12)));
                out->push_back(char(0x80 | ((u >> 6) & 0x3F)));
                out->push_back(char(0x80 | (u & 0x3F)));
            }
        }
        return;
    }
    const QByteArray utf8 = decode(data, size).toUtf8();
    out->assign(utf8.constData(), std::size_t(utf8.size()));
}

namespace {

// Writes UTF-8 into a buffer sized for the worst case (two output bytes
// per input byte), pairing surrogates.
class Utf8Writer {
public:
    explicit Utf8Writer(char *out) : m_begin(out), m_p(out) {}
    void put(char16_t u)
    {
        if (m_high) {
            const char16_t high = m_high;
            m_high = 0;
            if (u >= 0xDC00 && u <= 0xDFFF) {
                code(0x10000 + ((char32_t(high) - 0xD800) << 10) + (u - 0xDC00));
                return;
            }
            code(0xFFFD); // a lone high surrogate
        }
        if (u < 0x80) {
            *m_p++ = char(u);
            return;
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            m_high = u;
            return;
        }
        code(u >= 0xDC00 && u <= 0xDFFF ? char32_t(0xFFFD) : char32_t(u));
    }
    bool pending() const { return m_high != 0; }
    // Copies the bytes from 0x01 to 0x7F at the start of compressed text
    // (one byte a character, 00 switching modes); returns how many.
    std::size_t compressedAsciiRun(const unsigned char *data, std::size_t size)
    {
        std::size_t i = 0;
#ifdef __SSE2__
        while (i + 16 <= size) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            // A set high bit, or a zero byte, ends the run.
            const int stop = _mm_movemask_epi8(bytes) | _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
            if (stop != 0)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(m_p), bytes);
            m_p += 16;
            i += 16;
        }
#endif
        while (i < size && data[i] != 0 && data[i] < 0x80)
            *m_p++ = char(data[i++]);
        return i;
    }

    // Copies the UCS-2 characters below 0x80 at the start of data, eight
    // or four at a time; returns the bytes taken.
    std::size_t asciiRun(const unsigned char *data, std::size_t size)
    {
        std::size_t i = 0;
#ifdef __SSE2__
        const __m128i high = _mm_set1_epi16(int16_t(0xff80));
        while (i + 16 <= size) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chars, high), _mm_setzero_si128())) != 0xffff)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(m_p), _mm_packus_epi16(chars, chars));
            m_p += 8;
            i += 16;
        }
#endif
        uint64_t four;
        while (i + 8 <= size && (std::memcpy(&four, data + i, 8), (four & 0xff80ff80ff80ff80ull) == 0)) {
            m_p[0] = char(four);
            m_p[1] = char(four >> 16);
            m_p[2] = char(four >> 32);
            m_p[3] = char(four >> 48);
            m_p += 4;
            i += 8;
        }
        return i;
    }
    std::size_t finish()
    {
        if (m_high)
            code(0xFFFD);
        m_high = 0;
        return std::size_t(m_p - m_begin);
    }

private:
    void code(char32_t c)
    {
        if (c < 0x80) {
            *m_p++ = char(c);
        } else if (c < 0x800) {
            *m_p++ = char(0xC0 | (c >> 6));
            *m_p++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *m_p++ = char(0xE0 | (c >> 12));
            *m_p++ = char(0x80 | ((c >> 6) & 0x3F));
            *m_p++ = char(0x80 | (c & 0x3F));
        } else {
            *m_p++ = char(0xF0 | (c >> 18));
            *m_p++ = char(0x80 | ((c >> 12) & 0x3F));
            *m_p++ = char(0x80 | ((c >> 6) & 0x3F));
            *m_p++ = char(0x80 | (c & 0x3F));
        }
    }
    char *m_begin;
    char *m_p;
    char16_t m_high = 0;
};

} // namespace

std::size_t jet4TextToUtf8(const unsigned char *data, std::size_t size, char *out)
{
    Utf8Writer w(out);
    if (size >= 2 && data[0] == 0xff && data[1] == 0xfe) {
        bool compressed = true;
        std::size_t i = 2;
        while (i < size) {
            if (data[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                if (!w.pending() && data[i] < 0x80)
                    i += w.compressedAsciiRun(data + i, size - i);
                else
                    w.put(char16_t(data[i++]));
            } else if (i + 1 < size) {
                w.put(char16_t(data[i] | (data[i + 1] << 8)));
                i += 2;
            } else {
                break;
            }
        }
    } else {
        // Long texts are mostly plain ASCII: four characters at a time are
        // copied straight while they are, the rest goes through the writer.
        std::size_t i = 0;
        while (i + 1 < size) {
            if (!w.pending()) {
                i += w.asciiRun(data + i, size - i);
                if (i + 1 >= size)
                    break;
            }
            w.put(char16_t(data[i] | (data[i + 1] << 8)));
            i += 2;
        }
    }
    return w.finish();
}

void jet4TextToUtf8(const unsigned char *data, std::size_t size, std::string *out)
{
    out->resize(size * 2 + 4);
    out->resize(jet4TextToUtf8(data, size, out->data()));
}

void jet4TextToUtf8(const unsigned char *data, std::size_t size, QByteArray *out)
{
    // QByteArray leaves the room it adds uninitialised: nothing is written twice.
    out->resize(qsizetype(size * 2 + 4));
    out->resize(qsizetype(jet4TextToUtf8(data, size, out->data())));
}

} // namespace jet
