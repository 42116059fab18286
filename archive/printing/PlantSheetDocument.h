#pragma once
// One plant's printed sheet, laid out for a paint device and cut into pages
// of the page body's size: the Latin name as title and the common name under
// it, the plate beside the short fields, the long texts in full, the legend
// of the main element. Lines never straddle two pages, no paragraph runs
// from one page into the next (one that would is split where the page
// breaks), and a caption never ends a page without its text.
#include <QImage>
#include <QList>
#include <QRectF>
#include <memory>

class QPainter;
class QPaintDevice;
class QTextDocument;

namespace printing {

class PrintedPlant;
struct PageGeometry;
struct SheetSettings;

class PlantSheetDocument {
public:
    PlantSheetDocument(const PrintedPlant &plant, const SheetSettings &settings, QPaintDevice *device,
                       const PageGeometry &geometry);
    ~PlantSheetDocument();
    PlantSheetDocument(const PlantSheetDocument &) = delete;
    PlantSheetDocument &operator=(const PlantSheetDocument &) = delete;

    int pageCount() const;
    bool hasPlate() const { return m_hasPlate; }
    // Draws page (from 0) of the sheet into the body of the page being painted.
    void drawPage(QPainter *painter, int page) const;

private:
    void build(const PrintedPlant &plant, const QImage &plate);
    void keepCaptionsWithText();
    void splitParagraphsAtPageBreaks();

    std::unique_ptr<QTextDocument> m_doc;
    QRectF m_body;
    QList<int> m_captionBlocks; // block numbers of captions followed by their text
    bool m_hasPlate = false;
};

} // namespace printing
