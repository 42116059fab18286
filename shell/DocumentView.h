#pragma once
// The rich-text view of the shell's windows.
#include "platform/richtext/RichTextView.h"

#include <QColor>

namespace shell {

using DocumentView = richtext::RichTextView;

// Sets up a document view the way the windows use it: read-only, the
// given background, vertical scroll bar as needed (or none).
void prepareDocumentView(QWidget *view, const QColor &background, bool verticalScrollBar);

} // namespace shell
