/*
 * Runs the poppler command-line tools on a PDF and parses what they print into plain values: page
 * count, paper size and title, the text of each page, each word's box, the list of images and the
 * list of fonts. Every reader goes through run, which gives an empty byte array when a tool fails,
 * times out or exits non-zero, so each reader then returns an empty list or a default Info with ok
 * false. missingTools lets a caller skip before running anything. No state is kept between calls.
 */
#include "PdfReadBack.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace pdf {

namespace {

// Waits up to two minutes; a timeout, a crash or a non-zero exit code all give an empty result, so
// output from a failing tool is thrown away.
QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

QString xmlText(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // "&amp;" is undone last, so an escaped entity such as "&amp;lt;" ends as "&lt;" and is not
    // turned on into "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

} // namespace

QStringList missingTools()
{
    QStringList missing;
    // Each tool is looked up by name on the executable search path.
    for (const char *tool : {"pdfinfo", "pdftotext", "pdfimages", "pdffonts"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    return missing;
}

Info info(const QString &file)
{
    Info result;
    const QString text = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {file}));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // The value is everything after the first colon, trimmed: "Page size:   595 x 842 pts"
        // gives "595 x 842 pts", which the pattern turns into QSizeF(595, 842).
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.startsWith(QLatin1String("Pages:"))) {
            result.pages = value.toInt();
            // ok is set only when a Pages line is seen, so an empty or failed run leaves it false.
            result.ok = true;
        } else if (line.startsWith(QLatin1String("Page size:"))) {
            static const QRegularExpression size(QStringLiteral("([0-9.]+) x ([0-9.]+) pts"));
            const QRegularExpressionMatch m = size.match(value);
            if (m.hasMatch())
                result.pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        } else if (line.startsWith(QLatin1String("Title:"))) {
            result.title = value;
        }
    }
    return result;
}

QStringList pageTexts(const QString &file, bool layout)
{
    QStringList args{layout ? QStringLiteral("-layout") : QStringLiteral("-raw"), QStringLiteral("-enc"),
                     QStringLiteral("UTF-8"), file, QStringLiteral("-")};
    // The "-" argument sends the text to standard output; "a\fb\f" splits into "a", "b" and "",
    // and dropping the last piece leaves two pages.
    QStringList pages = QString::fromUtf8(run(QStringLiteral("pdftotext"), args)).split(QLatin1Char('\f'));
    // Every page ends with a form feed: the last piece is what follows the last page.
    if (!pages.isEmpty())
        pages.removeLast();
    return pages;
}

QVector<Word> words(const QString &file)
{
    const QString html = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          file, QStringLiteral("-")}));
    // The pattern matches either a page's opening tag or a whole word element with its four
    // coordinates; each page tag raises the counter first, so words of the first page get page 1.
    // The word text still holds XML escapes, hence xmlText.
    static const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QVector<Word> result;
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        result.append({page, QRectF(topLeft, bottomRight), xmlText(m.captured(5))});
    }
    return result;
}

QVector<Image> images(const QString &file)
{
    // page num type width height color comp bpc enc ...; two header lines.
    const QStringList lines =
        QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})).split(QLatin1Char('\n'));
    QVector<Image> result;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Rows with fewer than nine fields, or whose type column is anything but "image", are
        // skipped; page, width, height and encoding come from columns 0, 3, 4 and 8.
        if (f.size() < 9 || f[2] != QLatin1String("image"))
            continue;
        result.append({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[8]});
    }
    return result;
}

QVector<Font> fonts(const QString &file)
{
    // name type encoding emb sub uni object ID; the name may be missing
    // ("[none]") but is never blank. Columns are read from the right.
    const QStringList lines =
        QString::fromUtf8(run(QStringLiteral("pdffonts"), {file})).split(QLatin1Char('\n'));
    QVector<Font> result;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 7)
            continue;
        const qsizetype n = f.size();
        // From the right the last six columns are encoding, emb, sub, uni, object and ID, so the
        // type is whatever lies between the name and the encoding. For "F1 CID TrueType Identity-H
        // yes yes yes 8 0", n is 9, the type is "CID TrueType" and f[4] is "yes".
        result.append({f[0], f.mid(1, n - 7).join(QLatin1Char(' ')), f[n - 5] == QLatin1String("yes")});
    }
    return result;
}

QString collapsed(const QString &text)
{
    // simplified also turns newlines and form feeds into single blanks.
    return text.simplified();
}

} // namespace pdf
