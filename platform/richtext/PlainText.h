#pragma once
// The text of a document as a text export writes it: one line per
// paragraph (and per table cell), line breaks kept, pictures left out.
#include <QString>

class QTextDocument;

namespace richtext {

QString plainText(const QTextDocument *doc);

} // namespace richtext
