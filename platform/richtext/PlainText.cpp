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
        const QString text = block.text();
        for (QChar c : text) {
            switch (c.unicode()) {
            case 0x2028: // line break inside a paragraph
                out.append(u'\n');
                break;
            case 0xFFFC: // picture
            case 0xFDD0: // frame markers
            case 0xFDD1:
                break;
            default:
                out.append(c);
            }
        }
    }
    return out;
}

} // namespace richtext
