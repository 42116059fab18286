#include "archive/printing/PlantSheetDocument.h"

#include "archive/printing/ElementLegend.h"
#include "archive/printing/PageGeometry.h"
#include "archive/printing/PlatePicture.h"
#include "archive/printing/PrintedPlant.h"
#include "archive/printing/SheetSettings.h"
#include "archive/printing/SheetStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

namespace printing {

namespace {

// Lengths in a text document are CSS pixels (96 to the inch), which the
// layout scales to the paint device.
qreal px(qreal millimetres)
{
    return millimetres * 96.0 / 25.4;
}

constexpr qreal kPlateWidthMm = 62;
constexpr qreal kPlateGapMm = 5;
constexpr qreal kCaptionColumnMm = 27;
// The plate is decoded for 300 dots to the inch at its printed width.
constexpr int kPlateMaxPixels = int(kPlateWidthMm / 25.4 * 300);

// Device units (1/1200 inch on a PDF) between a page's boundary and what
// counts as lying on it.
constexpr qreal kHair = 1;

const QString kPlateName = QStringLiteral("virenta-plate");

// Text from the database as the page can carry it: line ends of any kind
// become one, other control characters a blank.
QString printable(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : text) {
        if (c == QLatin1Char('\r'))
            c = QLatin1Char('\n');
        else if (c.category() == QChar::Other_Control && c != QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

QTextCharFormat charFormat(const QFont &font, const QColor &colour = Qt::black)
{
    QTextCharFormat f;
    f.setFont(font);
    f.setForeground(colour);
    return f;
}

QTextBlockFormat blockFormat(qreal topMm, qreal bottomMm)
{
    QTextBlockFormat f;
    f.setTopMargin(px(topMm));
    f.setBottomMargin(px(bottomMm));
    return f;
}

} // namespace

PlantSheetDocument::PlantSheetDocument(const PrintedPlant &plant, const SheetSettings &settings,
                                       QPaintDevice *device, const PageGeometry &geometry)
    : m_doc(std::make_unique<QTextDocument>())
    , m_body(geometry.body)
{
    m_doc->documentLayout()->setPaintDevice(device);
    m_doc->setDocumentMargin(0);
    m_doc->setUndoRedoEnabled(false);
    m_doc->setDefaultFont(style::textFont());
    m_doc->setPageSize(m_body.size());
    const QImage plate = loadPlate(settings.contentDir, plant.photoName(), kPlateMaxPixels);
    build(plant, plate);
    keepCaptionsWithText();
    splitParagraphsAtPageBreaks();
}

PlantSheetDocument::~PlantSheetDocument() = default;

void PlantSheetDocument::build(const PrintedPlant &plant, const QImage &plate)
{
    QTextCursor c(m_doc.get());
    const QTextCharFormat caption = charFormat(style::captionFont(), style::accent());

    // The names head the sheet.
    c.setBlockFormat(blockFormat(0, 1));
    c.insertText(printable(plant.latinName()).replace(QLatin1Char('\n'), QChar::LineSeparator),
                 charFormat(style::titleFont(), style::accent()));
    c.insertBlock(blockFormat(0, 2), charFormat(style::subtitleFont()));
    c.insertText(printable(plant.commonNameShown()).replace(QLatin1Char('\n'), QChar::LineSeparator));
    QTextBlockFormat rule = blockFormat(0, 3);
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    c.insertBlock(rule);

    // The short fields, captions on the left, the plate on the right.
    m_hasPlate = !plate.isNull();
    const int rows = int(shortFields().size());
    QTextTableFormat table;
    table.setBorder(0);
    table.setCellSpacing(0);
    table.setCellPadding(px(0.8));
    table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> columns{QTextLength(QTextLength::FixedLength, px(kCaptionColumnMm)),
                               QTextLength(QTextLength::VariableLength, 0)};
    if (m_hasPlate)
        columns.append(QTextLength(QTextLength::FixedLength, px(kPlateWidthMm + kPlateGapMm)));
    table.setColumnWidthConstraints(columns);
    QTextTable *grid = c.insertTable(rows, int(columns.size()), table);
    for (int r = 0; r < rows; ++r) {
        const PrintedField &field = shortFields()[r];
        grid->cellAt(r, 0).firstCursorPosition().insertText(field.caption, caption);
        grid->cellAt(r, 1).firstCursorPosition().insertText(
            printable(plant.value(field.field)).replace(QLatin1Char('\n'), QChar::LineSeparator),
            charFormat(style::valueFont()));
    }
    if (m_hasPlate) {
        grid->mergeCells(0, 2, rows, 1);
        m_doc->addResource(QTextDocument::ImageResource, QUrl(kPlateName), plate);
        QTextImageFormat image;
        image.setName(kPlateName);
        image.setWidth(px(kPlateWidthMm));
        image.setHeight(px(kPlateWidthMm) * plate.height() / plate.width());
        QTextCursor cell = grid->cellAt(0, 2).firstCursorPosition();
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        cell.setBlockFormat(right);
        cell.insertImage(image);
    }
    // The table leaves an empty block after it: the first paragraph below
    // takes it rather than leaving a blank line.
    c.movePosition(QTextCursor::End);
    bool reuseBlock = true;
    auto paragraph = [&](const QTextBlockFormat &block, const QTextCharFormat &chars) {
        if (reuseBlock) {
            c.setBlockFormat(block);
            c.setBlockCharFormat(chars);
            c.setCharFormat(chars);
            reuseBlock = false;
        } else {
            c.insertBlock(block, chars);
        }
    };

    // Each long text under its caption, in full, one paragraph per line.
    auto section = [&](const QString &title, const QStringList &paragraphs, const QTextCharFormat &text) {
        paragraph(blockFormat(3.5, 0.8), caption);
        c.insertText(title);
        if (paragraphs.isEmpty())
            return;
        m_captionBlocks.append(c.block().blockNumber());
        for (const QString &line : paragraphs) {
            c.insertBlock(blockFormat(0, 0.8), text);
            c.insertText(line);
        }
    };
    const QTextCharFormat text = charFormat(style::textFont());
    for (const PrintedField &field : longFields()) {
        const QString value = printable(plant.value(field.field));
        section(field.caption, value.isEmpty() ? QStringList() : value.split(QLatin1Char('\n')), text);
    }

    // The legend of the main element, as its panel reads.
    const ElementLegend legend = elementLegend(plant.value(QStringLiteral("Elementoprincipale")));
    if (!legend.isEmpty()) {
        QTextCharFormat typeName = charFormat(style::legendFont());
        typeName.setFontWeight(QFont::Bold);
        QTextCharFormat typeLine = charFormat(style::legendFont());
        typeLine.setFontItalic(true);
        paragraph(blockFormat(3.5, 0.8), caption);
        c.insertText(QStringLiteral("Legenda dell'elemento principale"));
        m_captionBlocks.append(c.block().blockNumber());
        c.insertBlock(blockFormat(0, 0.5), typeName);
        c.insertText(legend.typeName);
        if (!legend.typeLine.isEmpty()) {
            c.insertBlock(blockFormat(0, 0.5), typeLine);
            c.insertText(legend.typeLine);
        }
        if (!legend.description.isEmpty()) {
            c.insertBlock(blockFormat(0, 0), charFormat(style::legendFont()));
            c.insertText(legend.description);
        }
    }
}

void PlantSheetDocument::keepCaptionsWithText()
{
    // A caption that would close a page while its text starts the next one
    // moves to that page itself; one move can push a later caption to a
    // page end, so look again from there.
    QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
    const qreal pageHeight = m_doc->pageSize().height();
    auto pageOfFirstLine = [&](const QTextBlock &block) {
        const QTextLayout *lines = block.layout();
        const qreal top = layout->blockBoundingRect(block).top()
                          + (lines && lines->lineCount() > 0 ? lines->lineAt(0).y() : 0);
        // A line pushed to a page's top lies on the boundary, give or take
        // the rounding of the layout's fixed-point positions.
        return int((top + kHair) / pageHeight);
    };
    for (int number : std::as_const(m_captionBlocks)) {
        const QTextBlock captionBlock = m_doc->findBlockByNumber(number);
        if (pageOfFirstLine(captionBlock) == pageOfFirstLine(captionBlock.next()))
            continue;
        QTextCursor c(captionBlock);
        QTextBlockFormat f = captionBlock.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
    }
}

void PlantSheetDocument::splitParagraphsAtPageBreaks()
{
    // A paragraph that runs on to the next page becomes two, the second
    // starting that page: each page then draws only its own paragraphs.
    // (The layout draws a paragraph that reaches into a page whole, and of
    // the lines above the page keeps the last one: out of sight under the
    // clip, yet text in the PDF that a search finds and a copy takes.)
    const qreal pageHeight = m_doc->pageSize().height();
    auto pageOf = [&](qreal y) { return int((y + kHair) / pageHeight); };
    QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        if (QTextCursor(block).currentTable())
            continue; // the short fields' grid stays on the first page
        const QTextLayout *lines = block.layout();
        const qreal top = layout->blockBoundingRect(block).top();
        for (int i = 1; i < lines->lineCount(); ++i) {
            if (pageOf(top + lines->lineAt(i).y()) == pageOf(top + lines->lineAt(i - 1).y()))
                continue;
            QTextCursor split(m_doc.get());
            split.setPosition(block.position() + lines->lineAt(i).textStart());
            QTextBlockFormat rest = block.blockFormat();
            rest.setTopMargin(0);
            rest.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            split.insertBlock(rest);
            break; // the rest is the next block, looked at in its turn
        }
    }
}

int PlantSheetDocument::pageCount() const
{
    return m_doc->pageCount();
}

void PlantSheetDocument::drawPage(QPainter *painter, int page) const
{
    const qreal pageHeight = m_doc->pageSize().height();
    // A line pushed to the next page starts exactly on the boundary, and
    // the layout draws a line that touches the clip: a hair's breadth
    // inside the page keeps it off the page before, where it would be
    // clipped out of sight but still be text to search and copy.
    const QRectF view(0, page * pageHeight + kHair, m_body.width(), pageHeight - 2 * kHair);
    painter->save();
    painter->translate(m_body.left(), m_body.top() - view.top());
    painter->setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(painter, context);
    painter->restore();
}

} // namespace printing
