#pragma once
// Properties the RTF reader leaves on the paragraphs it writes.
#include <QTextFormat>

namespace richtext {

// The empty paragraph that only holds a table's place (bool).
constexpr int kPlaceholderProperty = QTextFormat::UserProperty + 0x5254;
// Number of characters at the start of a list paragraph that form its
// label, the bullet or number and the tab after it (int).
constexpr int kListLabelLengthProperty = QTextFormat::UserProperty + 0x5255;

} // namespace richtext
