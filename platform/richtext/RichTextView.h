#pragma once
// The rich-text view: a read-only QTextBrowser that loads RTF documents.
// Links inside a document jump there; web and mail links are handed to
// whoever shows the view (linkOpened), which decides how to open them.
#include <QByteArray>
#include <QTextBrowser>

namespace richtext {

class RichTextView : public QTextBrowser {
    Q_OBJECT
public:
    explicit RichTextView(QWidget *parent = nullptr);
    // Loads a file (or ":/..." resource), replacing the whole content and
    // scrolling to the top. A missing or unreadable file shows an Italian
    // message inside the view; returns false then.
    bool LoadFile(const QString &path);
    // Same, from RTF bytes already in memory.
    bool loadRtf(const QByteArray &data);

signals:
    // A click on a web (http, https, ftp) or mail link of the document.
    // Other schemes (files, programs) are not followed from a document.
    void linkOpened(const QUrl &url);

private:
    void scrollToTop();
    void followLink(const QUrl &url);
};

} // namespace richtext
