#pragma once
// Reading a PDF back with poppler-utils, programs we did not write:
// pdfinfo (pages, paper), pdftotext (the text, page by page, and where each
// word lies), pdfimages (the pictures) and pdffonts (embedded or not).
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace pdf {

// The poppler tools that are not installed; empty when all are.
QStringList missingTools();

struct Info {
    int pages = 0;
    QSizeF pageSize; // points
    QString title;
    bool ok = false;
};
Info info(const QString &file);

// The text of every page, in the order the page draws it (pdftotext -raw),
// or laid out as on paper (-layout); one string per page.
QStringList pageTexts(const QString &file, bool layout = false);

struct Word {
    int page = 0; // from 1
    QRectF box;   // points, from the page's top left corner
    QString text;
};
QVector<Word> words(const QString &file);

struct Image {
    int page = 0;
    int width = 0;
    int height = 0;
    QString encoding; // jpeg, image, ...
};
QVector<Image> images(const QString &file);

struct Font {
    QString name;
    QString type;
    bool embedded = false;
};
QVector<Font> fonts(const QString &file);

// Runs of white space made one blank, ends trimmed: a text and its copy
// out of a PDF compare the same however the lines broke.
QString collapsed(const QString &text);

} // namespace pdf
