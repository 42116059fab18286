#include "PlainText.h"

#include "DocumentProperties.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

namespace richtext {

QString plainText(const QTextDocument *doc)
{
    // The paragraphs that only hold a table's place are left out.
    std::vector<bool> placeholder;
    placeholder.reserve(std::size_t(doc->blockCount()));
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        placeholder.push_back(block.blockFormat().boolProperty(kPlaceholderProperty));

    // The document's text in one piece, each paragraph (and table cell)
    // ended by a separator: read in one pass, written in place.
    const QString raw = doc->toRawText();
    QString out(raw.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    char16_t *const start = to;
    std::size_t block = 0;
    bool first = true;
    bool skipping = !placeholder.empty() && placeholder[0];
    if (!skipping)
        first = false;
    for (const QChar ch : raw) {
        const char16_t c = ch.unicode();
        if (c < 0x2028) {
            if (!skipping)
                *to++ = c;
            continue;
        }
        switch (c) {
        case 0x2029: // end of a paragraph or a table cell
        case 0xFDD0:
        case 0xFDD1:
            ++block;
            skipping = block < placeholder.size() && placeholder[block];
            if (!skipping) {
                if (!first)
                    *to++ = u'\n';
                first = false;
            }
            break;
        case 0x2028: // line break inside a paragraph
            if (!skipping)
                *to++ = u'\n';
            break;
        case 0xFFFC: // picture
            break;
        default:
            if (!skipping)
                *to++ = c;
        }
    }
    out.truncate(to - start);
    return out;
}

} // namespace richtext
