#include "archive/printing/PageGeometry.h"

#include <QPaintDevice>

namespace printing {

namespace {
// Millimetres from the paper's edges.
constexpr qreal kBindingMargin = 25;
constexpr qreal kOuterMargin = 15;
constexpr qreal kTopMargin = 15;
constexpr qreal kBodyToPaperBottom = 30;
constexpr qreal kFooterToPaperBottom = 10;
constexpr qreal kFooterHeight = 14;
} // namespace

PageGeometry PageGeometry::of(const QPaintDevice *device)
{
    PageGeometry g;
    g.unitsPerMm = device->logicalDpiY() / 25.4;
    g.page = QRectF(0, 0, device->width(), device->height());
    const qreal left = g.mm(kBindingMargin);
    const qreal width = g.page.width() - left - g.mm(kOuterMargin);
    g.body = QRectF(left, g.mm(kTopMargin), width,
                    g.page.height() - g.mm(kTopMargin) - g.mm(kBodyToPaperBottom));
    g.footer = QRectF(left, g.page.height() - g.mm(kFooterToPaperBottom) - g.mm(kFooterHeight), width,
                      g.mm(kFooterHeight));
    return g;
}

} // namespace printing
