#pragma once
// A booklet's front matter: the title page, and the contents, one line per
// plant with the page its sheet starts on. Every contents page holds the
// same number of lines (the first one fewer, under its heading), so the
// contents' length is known from the number of plants alone.
#include "archive/printing/PageGeometry.h"

#include <QString>
#include <QVector>

class QPainter;
class QPaintDevice;

namespace printing {

struct SheetSettings;

struct ContentsEntry {
    QString name; // the plant's Latin name
    int page = 0; // where its sheet starts
};

void drawTitlePage(QPainter *painter, const PageGeometry &geometry, const SheetSettings &settings,
                   int plantCount);

class ContentsLayout {
public:
    ContentsLayout(const QPaintDevice *device, const PageGeometry &geometry);
    int entriesOnPage(int contentsPage) const; // contentsPage from 0
    int pageCount(int entries) const;          // at least one page
    // Draws contentsPage (from 0) with its entries.
    void drawPage(QPainter *painter, int contentsPage, const ContentsEntry *entries, int count) const;

private:
    PageGeometry m_geometry;
    qreal m_headingHeight = 0;
    qreal m_lineHeight = 0;
    int m_firstPageLines = 1;
    int m_pageLines = 1;
};

} // namespace printing
