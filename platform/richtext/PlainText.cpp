#include "PlainText.h"

#include "DocumentProperties.h"

#include <QTextBlock>
#include <QTextDocument>

namespace richtext {

QString plainText(const QTextDocument *doc)
{
    QString out;
    out.reserve(doc->characterCount());
    bool first = true;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().boolProperty(kPlaceholderProperty))
            continue;
        if (!first)
            out.append(u'\n');
        first = false;
        // Copied in stretches between the few characters that change.
        const QString text = block.text();
        const QChar *stretch = text.constData();
        const QChar *const end = stretch + text.size();
        for (const QChar *p = stretch; p != end; ++p) {
            const char16_t c = p->unicode();
            if (c < 0x2028)
                continue;
            if (c == 0x2028 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1) {
                out.append(stretch, p - stretch);
                if (c == 0x2028) // line break inside a paragraph
                    out.append(u'\n');
                stretch = p + 1; // pictures and frame markers are left out
            }
        }
        out.append(stretch, end - stretch);
    }
    return out;
}

} // namespace richtext
