#pragma once
// Properties the RTF reader leaves on the paragraphs and text it writes.
#include <QTextFormat>

namespace richtext {

// The empty paragraph that only holds a table's place (bool).
constexpr int kPlaceholderProperty = QTextFormat::UserProperty + 0x5254;
// Number of characters at the start of a list paragraph that form its
// label, the bullet or number and the tab after it (int).
constexpr int kListLabelLengthProperty = QTextFormat::UserProperty + 0x5255;

// The font family once more, as a string (QString). The document's format
// collection finds a format by a hash that sees a list of families only as
// a list: formats differing in their family alone would share one hash, and
// each new one would be compared with all earlier ones.
constexpr int kFamilyKeyProperty = QTextFormat::UserProperty + 0x5256;

} // namespace richtext
