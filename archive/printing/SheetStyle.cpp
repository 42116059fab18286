#include "archive/printing/SheetStyle.h"

namespace printing::style {

namespace {
const char kBookFace[] = "Liberation Serif";
const char kPlainFace[] = "Liberation Sans";

QFont font(const char *family, qreal points, QFont::Weight weight = QFont::Normal)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setWeight(weight);
    // Shaping would join "fi" and "fl" into single glyphs, which some PDF
    // readers copy out as other characters.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}
} // namespace

QFont titleFont()
{
    // Latin names in italics, as botanists write them.
    QFont f = font(kBookFace, 20, QFont::Bold);
    f.setItalic(true);
    return f;
}
QFont subtitleFont() { return font(kPlainFace, 11); }
QFont captionFont() { return font(kPlainFace, 9, QFont::Bold); }
QFont valueFont() { return font(kBookFace, 10.5); }
QFont textFont() { return font(kBookFace, 10.5); }
QFont legendFont() { return font(kBookFace, 9.5); }
QFont footerFont() { return font(kPlainFace, 7.5); }
QFont frontTitleFont() { return font(kBookFace, 26, QFont::Bold); }
QFont contentsFont() { return font(kBookFace, 10.5); }
QFont contentsHeadingFont() { return font(kBookFace, 20, QFont::Bold); }

QColor accent() { return QColor(0x80, 0x00, 0x00); }
QColor footerColor() { return QColor(0x40, 0x40, 0x40); }

} // namespace printing::style
