#include "RichTextView.h"

#include "RtfReader.h"

#include <QScrollBar>
#include <QUrl>

namespace richtext {

RichTextView::RichTextView(QWidget *parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    // Lines break between words only, as in a word processor: a word
    // wider than its table column widens the column rather than being cut
    // in two.
    setWordWrapMode(QTextOption::WordWrap);
    connect(this, &QTextBrowser::anchorClicked, this, &RichTextView::followLink);
}

// While a document is read the view holds no cursor: one left in the old
// content would be carried to the end of the new one, and moving it back
// to the top would lay the whole document out before anything shows.
bool RichTextView::LoadFile(const QString &path)
{
    setTextCursor(QTextCursor());
    const ReadResult result = readRtfFile(path, document());
    scrollToTop();
    return result.ok;
}

bool RichTextView::loadRtf(const QByteArray &data)
{
    setTextCursor(QTextCursor());
    const ReadResult result = readRtf(data, document());
    scrollToTop();
    return result.ok;
}

void RichTextView::scrollToTop()
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

// Links inside a document jump there; links to the web and to mail go to
// whoever shows the view. Other schemes (files, programs) are not followed
// from a document.
void RichTextView::followLink(const QUrl &url)
{
    if (url.scheme().isEmpty() && url.hasFragment()) {
        scrollToAnchor(url.fragment());
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto") || scheme == QLatin1String("ftp")) {
        emit linkOpened(url);
    }
}

} // namespace richtext
