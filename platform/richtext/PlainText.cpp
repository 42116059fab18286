#include "PlainText.h"

#include "DocumentProperties.h"

#include "files/Pages.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace richtext {

QString plainText(const QTextDocument *doc)
{
    // Paragraphs that only hold a table's place are told by their format,
    // each format looked at once rather than copied out for every paragraph.
    const QList<QTextFormat> formats = doc->allFormats();
    std::vector<signed char> placeholderFormat(std::size_t(formats.size()), -1);
    auto isPlaceholder = [&](const QTextBlock &block) {
        const int index = block.blockFormatIndex();
        if (index < 0 || index >= formats.size())
            return false;
        signed char &known = placeholderFormat[std::size_t(index)];
        if (known < 0)
            known = formats.at(index).boolProperty(kPlaceholderProperty) ? 1 : 0;
        return known == 1;
    };

    // Written into a buffer of the text's size, allocated once (a document's
    // text in one piece would be a second copy of it, in fresh memory).
    QString out;
    out.reserve(doc->characterCount());
    files::preparePages(out.data(), std::size_t(out.capacity()) * sizeof(QChar));
    bool first = true;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (isPlaceholder(block))
            continue;
        if (!first)
            out.append(u'\n');
        first = false;
        // Copied in stretches between the few characters that change.
        const QString text = block.text();
        const QChar *stretch = text.constData();
        const QChar *const end = stretch + text.size();
#ifdef __SSE2__
        const __m128i below = _mm_set1_epi16(0x2027);
        const __m128i zero = _mm_setzero_si128();
#endif
        for (const QChar *p = stretch; p != end;) {
#ifdef __SSE2__
            // Eight characters passed at a time while all lie below U+2028
            // (unsigned: only what lies above U+2027 stays above zero).
            if (end - p >= 8) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, below), zero)) == 0xFFFF) {
                    p += 8;
                    continue;
                }
            }
#endif
            const char16_t c = p->unicode();
            if (c == 0x2028 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1) {
                out.append(stretch, p - stretch);
                if (c == 0x2028) // line break inside a paragraph
                    out.append(u'\n');
                stretch = p + 1; // pictures and frame markers are left out
            }
            ++p;
        }
        out.append(stretch, end - stretch);
    }
    return out;
}

} // namespace richtext
