#pragma once
// Paints printed pages one after the other on a paged device, a PDF file or
// a printer: plant sheets, and a booklet's title and contents pages. Each
// page but the title page carries the footer. The device is painted from
// the paper's corner: a PDF writer with no margins, a printer in full-page
// mode.
#include "archive/printing/FrontMatter.h"
#include "archive/printing/PageGeometry.h"
#include "archive/printing/SheetSettings.h"

#include <QPainter>

class QPagedPaintDevice;
class QPdfWriter;

namespace printing {

class PrintedPlant;

class SheetWriter {
public:
    SheetWriter(QPagedPaintDevice *device, const SheetSettings &settings);
    ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    // Pages the plant's sheet takes on this device; draws nothing.
    int pageCount(const PrintedPlant &plant) const;
    const ContentsLayout &contents() const { return m_contents; }
    // The total every footer names ("Pagina 3 di 12"); 0 names none.
    void setTotalPages(int total) { m_totalPages = total; }

    bool begin(QString *error);
    void writeTitlePage(int plantCount);
    void writeContentsPage(int contentsPage, const ContentsEntry *entries, int count);
    // The plant's sheet, from a new page.
    void writePlant(const PrintedPlant &plant);
    // Ends the painting; false when the device failed.
    bool end(QString *error);
    int pagesWritten() const { return m_pages; }

private:
    void startPage();
    void finishPage();

    QPagedPaintDevice *m_device;
    SheetSettings m_settings;
    PageGeometry m_geometry;
    ContentsLayout m_contents;
    QPainter m_painter;
    int m_pages = 0;
    int m_totalPages = 0;
};

// A PDF writer set up for the sheets: A4 portrait, no margins of its own,
// the document's title and creator in its properties.
void preparePdfWriter(QPdfWriter *writer, const QString &title, const QString &creator);

} // namespace printing
