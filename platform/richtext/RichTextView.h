#pragma once
// The rich-text view: a read-only QTextBrowser that loads RTF documents.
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
    // Sets plain text (the hover box uses it).
    void setText(const QString &text) { setPlainText(text); }

private:
    void scrollToTop();
    void followLink(const QUrl &url);
};

} // namespace richtext
