#pragma once
// Where things go on a printed page. Every page is A4 portrait or the paper
// the printer has, painted from the paper's corner; the wider margin on the
// left is for binding, the footer lies below the body.
#include <QRectF>

class QPaintDevice;

namespace printing {

struct PageGeometry {
    qreal unitsPerMm = 1; // device units in one millimetre
    QRectF page;          // the whole paper
    QRectF body;          // the sheet's text and pictures
    QRectF footer;        // the association, the page number, the date

    // For a device painted from the paper's corner (no margins of its own).
    static PageGeometry of(const QPaintDevice *device);
    qreal mm(qreal millimetres) const { return millimetres * unitsPerMm; }
};

} // namespace printing
