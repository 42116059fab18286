/*
 * Draws a booklet's front matter with QPainter. The title page is made of centred, word-wrapped
 * lines. ContentsLayout sizes the contents pages from font metrics on the target device. The same
 * layout first answers pageCount and entriesOnPage and is later asked to drawPage, so the page
 * numbers promised in the contents hold only if both calls see the same device and geometry.
 */
#include "archive/printing/FrontMatter.h"

#include "archive/printing/PageGeometry.h"
#include "archive/printing/SheetSettings.h"
#include "archive/printing/SheetStyle.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

namespace printing {

namespace {

// Draws the text horizontally centred and wrapped to the area's width, in a box from top down to
// the area's bottom. It returns the rectangle actually used, so a caller can place the next text
// beneath it.
QRectF drawCentred(QPainter *painter, const QRectF &area, qreal top, const QFont &font, const QString &text,
                   const QColor &colour = Qt::black)
{
    painter->setFont(font);
    painter->setPen(colour);
    const QRectF box(area.left(), top, area.width(), area.bottom() - top);
    QRectF used;
    painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text, &used);
    return used;
}

QFont sized(QFont font, qreal points)
{
    font.setPointSizeF(points);
    return font;
}

} // namespace

void drawTitlePage(QPainter *painter, const PageGeometry &geometry, const SheetSettings &settings,
                   int plantCount)
{
    const QRectF body = geometry.body;
    painter->save();
    drawCentred(painter, body, body.top() + geometry.mm(10), sized(style::subtitleFont(), 14),
                settings.associationName.simplified(), style::accent());
    // The title's top sits at 35% of the body's height. The count line goes 8 mm under the
    // rectangle the title actually used, so a title that wraps pushes it down.
    const QRectF title = drawCentred(painter, body, body.top() + body.height() * 0.35, style::frontTitleFont(),
                                     QStringLiteral("Schede delle piante"), style::accent());
    // Exactly one takes the singular. Other counts, zero included, use Italian digit grouping, so
    // 1234 gives "1.234 piante".
    const QString count = plantCount == 1
                              ? QStringLiteral("1 pianta")
                              : QStringLiteral("%1 piante").arg(QLocale(QLocale::Italian).toString(plantCount));
    drawCentred(painter, body, title.bottom() + geometry.mm(8), sized(style::subtitleFont(), 12),
                count + QStringLiteral(" in ordine di nome latino"));
    const QFont small = sized(style::subtitleFont(), 10);
    const qreal line = QFontMetricsF(small, painter->device()).lineSpacing();
    // The address starts three line spacings above the bottom and the date one, so an address
    // wrapping onto a second line still ends above the date.
    drawCentred(painter, body, body.bottom() - 3 * line, small, settings.associationAddress.simplified());
    drawCentred(painter, body, body.bottom() - line, small, printedDate(settings.date));
    painter->restore();
}

ContentsLayout::ContentsLayout(const QPaintDevice *device, const PageGeometry &geometry)
    : m_geometry(geometry)
{
    // One line of the heading font plus a 6 mm gap below it.
    m_headingHeight = QFontMetricsF(style::contentsHeadingFont(), device).lineSpacing() + geometry.mm(6);
    m_lineHeight = QFontMetricsF(style::contentsFont(), device).lineSpacing() * 1.3;
    // Partial lines are dropped by truncation. The floor of one keeps pageCount's division from
    // being by zero on a very short body.
    m_pageLines = std::max(1, int(geometry.body.height() / m_lineHeight));
    m_firstPageLines = std::max(1, int((geometry.body.height() - m_headingHeight) / m_lineHeight));
}

int ContentsLayout::entriesOnPage(int contentsPage) const
{
    return contentsPage == 0 ? m_firstPageLines : m_pageLines;
}

int ContentsLayout::pageCount(int entries) const
{
    if (entries <= m_firstPageLines)
        return 1;
    // A ceiling division over the pages after the first. For example, with 30 lines on the first
    // page and 35 on the others, 100 entries give 1 + (70 + 34) / 35 = 3 pages, holding 30 + 35 +
    // 35. Zero entries still give one page.
    return 1 + (entries - m_firstPageLines + m_pageLines - 1) / m_pageLines;
}

void ContentsLayout::drawPage(QPainter *painter, int contentsPage, const ContentsEntry *entries, int count) const
{
    const QRectF body = m_geometry.body;
    painter->save();
    qreal top = body.top();
    if (contentsPage == 0) {
        painter->setFont(style::contentsHeadingFont());
        painter->setPen(style::accent());
        painter->drawText(QRectF(body.left(), top, body.width(), m_headingHeight), Qt::AlignLeft | Qt::AlignTop,
                          QStringLiteral("Indice"));
        top += m_headingHeight;
    }
    const QFont font = style::contentsFont();
    QFont nameFont = font;
    nameFont.setItalic(true);
    const QFontMetricsF metrics(font, painter->device());
    const QFontMetricsF nameMetrics(nameFont, painter->device());
    const qreal gap = m_geometry.mm(2);
    // The number column is as wide as seven digits whatever the page, so every name is elided to
    // the same width.
    const qreal numberWidth = metrics.horizontalAdvance(QStringLiteral("0000000"));
    QPen leader(Qt::black, m_geometry.mm(0.25), Qt::DotLine);
    for (int i = 0; i < count; ++i) {
        const QRectF line(body.left(), top + i * m_lineHeight, body.width(), m_lineHeight);
        const QString number = QString::number(entries[i].page);
        const QString name = nameMetrics.elidedText(entries[i].name.simplified(), Qt::ElideRight,
                                                    body.width() - numberWidth - 2 * gap);
        painter->setPen(Qt::black);
        painter->setFont(nameFont);
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, name);
        painter->setFont(font);
        painter->drawText(line, Qt::AlignRight | Qt::AlignVCenter, number);
        // A dotted leader from the name to its page.
        const qreal from = line.left() + nameMetrics.horizontalAdvance(name) + gap;
        // The leader runs between the name's end and the number's start, keeping a gap on each
        // side. It is skipped when a long name leaves no room.
        const qreal to = line.right() - metrics.horizontalAdvance(number) - gap;
        if (to > from) {
            const qreal y = line.center().y() + metrics.ascent() / 2 - metrics.descent();
            painter->setPen(leader);
            painter->drawLine(QPointF(from, y), QPointF(to, y));
        }
    }
    painter->restore();
}

} // namespace printing
