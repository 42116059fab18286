// The rich-text view as windows use it: loading files and stored
// documents, messages for missing or unreadable ones, scrolling, links,
// and what the rendered document looks like.
#include "platform/richtext/RichTextView.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using richtext::RichTextView;

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestRichTextView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loadFileReplacesContentAndScrollsToTop();
    void loadStoredDocument();
    void unreadableFiles_data();
    void unreadableFiles();
    void links();
    void longDocumentShownBeforeLaidOutWhole();
    void screenshot();

private:
    QString writeFile(const QString &name, const QByteArray &data);
    QTemporaryDir m_dir;
};

QString TestRichTextView::writeFile(const QString &name, const QByteArray &data)
{
    QFile f(m_dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(data);
    return f.fileName();
}

void TestRichTextView::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestRichTextView::loadFileReplacesContentAndScrollsToTop()
{
    QByteArray longDoc = "{\\rtf1\\ansi ";
    for (int i = 1; i <= 200; ++i)
        longDoc += "Riga numero " + QByteArray::number(i) + "\\par ";
    longDoc += "}";
    const QString first = writeFile("legno.rtf", longDoc);
    const QString second = writeFile("acqua.rtf", "{\\rtf1\\ansi {\\b Acqua}\\par Testo dell'acqua.\\par}");

    RichTextView view;
    view.resize(300, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.LoadFile(first));
    QVERIFY(view.toPlainText().startsWith("Riga numero 1\n"));
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QVERIFY(view.verticalScrollBar()->value() > 0);

    QVERIFY(view.LoadFile(second));
    QCOMPARE(view.toPlainText(), QString("Acqua\nTesto dell'acqua.\n"));
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    QCOMPARE(view.textCursor().position(), 0);

    // Loading the first again (as on each activation) scrolls it to the top.
    QVERIFY(view.LoadFile(first));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QVERIFY(view.LoadFile(first));
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

void TestRichTextView::loadStoredDocument()
{
    RichTextView view;
    view.setText(QStringLiteral("testo precedente"));
    QVERIFY(view.LoadFile(QStringLiteral(":/richtext-test/documento.rtf")));
    const QString text = view.toPlainText();
    QVERIFY(text.startsWith("Documento di prova\n"));
    QVERIFY(!text.contains("testo precedente"));
    QVERIFY(text.contains(QString::fromUtf8("caratteri accentati: à è é ì ò ù, €")));
    // The bold title and the bulleted items are there.
    QTextCursor title = view.document()->find("Documento di prova");
    QVERIFY(title.charFormat().fontWeight() >= QFont::Bold);
    QVERIFY(view.document()->find(QString::fromUtf8("•\tprima voce")).hasSelection());
}

void TestRichTextView::unreadableFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    const QString missing = m_dir.filePath("manca/fuoco.rtf");
    QTest::newRow("missing") << missing << QStringLiteral("Il documento \"%1\" non è stato trovato.").arg(missing);
    QTest::newRow("missing resource") << QStringLiteral(":/nessuno/terra.rtf")
                                      << QStringLiteral("Il documento \":/nessuno/terra.rtf\" non è stato trovato.");
    QTest::newRow("not rtf") << writeFile("metallo.rtf", "Questo non e' RTF.")
                             << QStringLiteral("Il documento non è in formato RTF e non può essere mostrato.");
    QTest::newRow("a folder") << m_dir.path()
                              << QStringLiteral("\"%1\" non è un documento ma una cartella, un dispositivo, "
                                                "una FIFO o un socket, e non viene aperto.").arg(m_dir.path());
}

void TestRichTextView::unreadableFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    RichTextView view;
    QVERIFY(view.LoadFile(":/richtext-test/documento.rtf"));
    QVERIFY(!view.LoadFile(path));
    QCOMPARE(view.toPlainText(), message);
}

void TestRichTextView::links()
{
    // The view opens nothing itself: it hands web and mail links to the
    // window that shows it, past the desktop's handlers.
    UrlCatcher web, files;
    QDesktopServices::setUrlHandler("https", &web, "open");
    QDesktopServices::setUrlHandler("file", &files, "open");
    const QString doc = writeFile("link.rtf",
        "{\\rtf1\\ansi\\fs32 {\\field{\\*\\fldinst HYPERLINK \"https://verbenia.example/\"}{\\fldrslt sito}}\\par\\par"
        "{\\field{\\*\\fldinst HYPERLINK \"file:///usr/bin/xterm\"}{\\fldrslt programma}}\\par}");
    RichTextView view;
    QSignalSpy opened(&view, &RichTextView::linkOpened);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.LoadFile(doc));

    auto clickOn = [&](const QString &word) {
        QTextCursor c = view.document()->find(word);
        c.setPosition(c.selectionStart() + 1);
        const QPoint at = view.cursorRect(c).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    };
    clickOn("sito");
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toUrl(), QUrl("https://verbenia.example/"));
    clickOn("programma");
    QCOMPARE(opened.count(), 1); // no program is started from a document
    QVERIFY(web.urls.isEmpty());
    QVERIFY(files.urls.isEmpty());
    QCOMPARE(view.toPlainText(), QString("sito\n\nprogramma\n")); // the view kept its document
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
}

// A long document (here 20,000 table rows) shows its top at once and is
// laid out in steps afterwards; it once froze the view until all of it was.
void TestRichTextView::longDocumentShownBeforeLaidOutWhole()
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int r = 0; r < 20000; ++r)
        rtf += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl riga " + QByteArray::number(r) + "\\cell dato\\cell\\row\n";
    const QString path = writeFile("tabella.rtf", rtf + "\\pard fine\\par}");
    RichTextView view;
    view.resize(617, 417);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.LoadFile(":/richtext-test/documento.rtf")); // one before, as in the element viewer
    QVERIFY(view.LoadFile(path));
    QCOMPARE(view.textCursor().position(), 0);
    // The top is laid out, the end not yet: a paragraph without lines.
    // (Searching the text would lay it out: a cursor moving in a paragraph
    // needs its lines.)
    QTextBlock end = view.document()->lastBlock();
    while (end.isValid() && end.text().isEmpty())
        end = end.previous();
    QCOMPARE(end.text(), QStringLiteral("fine"));
    QVERIFY(view.document()->firstBlock().layout()->lineCount() > 0);
    QCOMPARE(end.layout()->lineCount(), 0);
    // The rest is laid out in steps between events, without being asked.
    QTRY_VERIFY_WITH_TIMEOUT(end.layout()->lineCount() > 0, 60000);
}

void TestRichTextView::screenshot()
{
    // The element viewer's size and background, with the stored test
    // document and every document the project ships.
    QStringList documents{QStringLiteral(":/richtext-test/documento.rtf")};
    QDirIterator shipped(QStringLiteral(VIRENTA_SOURCE_DIR "/content/documents"), {"*.rtf"}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (shipped.hasNext())
        documents << shipped.next();
    for (const QString &doc : std::as_const(documents)) {
        RichTextView view;
        QPalette palette = view.palette();
        palette.setColor(QPalette::Base, QColor(224, 224, 224));
        view.setPalette(palette);
        view.resize(617, 417);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.LoadFile(doc));
        QApplication::processEvents();
        const QImage image = view.grab().toImage();
        QDir().mkpath(VIRENTA_BINARY_DIR "/screenshots");
        const QString out = QStringLiteral(VIRENTA_BINARY_DIR "/screenshots/richtextview-%1.png")
                                .arg(QFileInfo(doc).completeBaseName());
        QVERIFY(image.save(out));
        // Text was drawn: dark pixels on the grey background.
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100;
        QVERIFY2(dark > 200, qPrintable(out));
    }
}

QTEST_MAIN(TestRichTextView)
#include "tst_richtextview.moc"
