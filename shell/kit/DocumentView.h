#pragma once
// The rich-text view as the shell's windows use it.
#include "platform/richtext/RichTextView.h"

#include <QColor>
#include <QRect>

namespace shell {

// A read-only view named RichTextBox1 at rect, with the given background
// and a vertical scroll bar as needed (or none); the web and mail links of
// its documents open through the program's services.
richtext::RichTextView *makeDocumentView(QWidget *parent, const QRect &rect, const QColor &background,
                                         bool verticalScrollBar);

} // namespace shell
