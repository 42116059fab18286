#pragma once
// The printed sheet's type and colours: a book face for the texts, a plain
// face for captions and footers, the window's dark red for names and
// captions. Fonts carry no ligatures, so that every word copied out of a
// PDF reads as it was written.
#include <QColor>
#include <QFont>

namespace printing::style {

QFont titleFont();    // the Latin name, in italics
QFont subtitleFont(); // the common name
QFont captionFont();  // a field's caption
QFont valueFont();    // a short field's value
QFont textFont();     // the long texts
QFont legendFont();   // the constitution text
QFont footerFont();
QFont frontTitleFont(); // the booklet's title page
QFont contentsFont();        // page numbers; the names in its italics
QFont contentsHeadingFont();

QColor accent();      // names and captions
QColor footerColor();

} // namespace printing::style
