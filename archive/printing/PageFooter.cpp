/*
 * Draws one page's footer in the geometry's footer area. A thin rule runs across its top. Below it
 * are two rows: the association's name and address on the left, and the page number and printed
 * date on the right.
 */
#include "archive/printing/PageFooter.h"

#include "archive/printing/PageGeometry.h"
#include "archive/printing/SheetSettings.h"
#include "archive/printing/SheetStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace printing {

void drawPageFooter(QPainter *painter, const PageGeometry &geometry, const SheetSettings &settings,
                    int pageNumber, int pageCount)
{
    const QRectF area = geometry.footer;
    painter->save();
    painter->setPen(QPen(style::footerColor(), geometry.mm(0.2)));
    painter->drawLine(area.topLeft(), area.topRight());

    const QFont font = style::footerFont();
    painter->setFont(font);
    const QFontMetricsF metrics(font, painter->device());
    const qreal line = metrics.lineSpacing();
    // A pageCount of zero or less drops the total, giving "Pagina 3" rather than "Pagina 3 di 12".
    const QString page = pageCount > 0 ? QStringLiteral("Pagina %1 di %2").arg(pageNumber).arg(pageCount)
                                       : QStringLiteral("Pagina %1").arg(pageNumber);
    const QString date = printedDate(settings.date);
    // The right column is as wide as the wider of its two texts, so both left lines are elided to
    // the same width.
    const qreal rightWidth = std::max(metrics.horizontalAdvance(page), metrics.horizontalAdvance(date));
    // The association's lines give way to the number and the date.
    const qreal leftWidth = area.width() - rightWidth - geometry.mm(5);
    // The rows start 1.5 mm under the rule, and the second row sits one line spacing below the
    // first.
    const qreal top = area.top() + geometry.mm(1.5);
    const QRectF first(area.left(), top, area.width(), line);
    const QRectF second = first.translated(0, line);
    painter->drawText(first, Qt::AlignLeft | Qt::AlignTop,
                      metrics.elidedText(settings.associationName.simplified(), Qt::ElideRight, leftWidth));
    painter->drawText(second, Qt::AlignLeft | Qt::AlignTop,
                      metrics.elidedText(settings.associationAddress.simplified(), Qt::ElideRight, leftWidth));
    painter->drawText(first, Qt::AlignRight | Qt::AlignTop, page);
    painter->drawText(second, Qt::AlignRight | Qt::AlignTop, date);
    painter->restore();
}

} // namespace printing
