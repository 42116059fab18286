#pragma once
// The rich-text view of the shell's windows: the program's RTF view, or a
// plain reader that only tells the user the document is not available
// where the RTF view is not built in.
#include <QColor>
#ifdef VIRENTA_HAVE_RICHTEXT
#include "platform/richtext/RichTextView.h"
namespace shell {
using DocumentView = richtext::RichTextView;
}
#else
#include <QTextBrowser>
namespace shell {
class DocumentView : public QTextBrowser {
public:
    explicit DocumentView(QWidget *parent = nullptr) : QTextBrowser(parent) {}
    bool LoadFile(const QString &path)
    {
        setPlainText(QStringLiteral("Documento non disponibile:\n%1").arg(path));
        return false;
    }
};
} // namespace shell
#endif

namespace shell {
// Sets up a document view the way the windows use it: read-only, the
// given background, vertical scroll bar as needed (or none).
void prepareDocumentView(QWidget *view, const QColor &background, bool verticalScrollBar);
} // namespace shell
