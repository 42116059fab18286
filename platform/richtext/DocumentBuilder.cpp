#include "DocumentBuilder.h"

#include <QImage>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace richtext {

namespace {
constexpr int kMaxColumns = 64;
constexpr int kMaxTableRows = 200;
constexpr double kTwipsPerPixel = 15.0;
} // namespace

DocumentBuilder::DocumentBuilder(QTextDocument *doc) : m_doc(doc), m_cursor(doc)
{
    // One edit for the whole document: the document then rescans its
    // frames (tables) once at the end instead of after every cell.
    m_cursor.beginEditBlock();
    m_editOpen = true;
    // Emptied inside that edit, the document reports one change that makes
    // it anew; its layout then works a piece at a time and a view shows the
    // top at once, where any other change is laid out whole before showing.
    doc->clear();
    // Text measured as the fonts are designed, not as hinted for the
    // screen: hinting widens every glyph a little, and a line that fits its
    // column in the word processor that wrote the document would not.
    doc->setUseDesignMetrics(true);
}

DocumentBuilder::~DocumentBuilder()
{
    closeEdit();
}

void DocumentBuilder::closeEdit()
{
    if (m_editOpen) {
        m_cursor.endEditBlock();
        m_editOpen = false;
    }
}

void DocumentBuilder::setCharFormat(const QTextCharFormat &format, int serial)
{
    if (serial == m_serial)
        return;
    flush();
    m_format = format;
    m_serial = serial;
}

void DocumentBuilder::setInTable(bool inTable)
{
    if (inTable == m_wantTable)
        return;
    flush();
    m_wantTable = inTable;
}

// Before anything goes into the document: enter or leave the table as the
// current paragraph asks.
void DocumentBuilder::prepareContent()
{
    if (m_wantTable)
        enterTable();
    else if (m_table.active())
        leaveTable();
}

void DocumentBuilder::flush()
{
    if (m_run.isEmpty())
        return;
    insertText(m_run, m_format);
    m_blockEmpty = false;
    m_written += m_run.size();
    m_run.resize(0); // keeps its capacity for the next run
}

void DocumentBuilder::applyBlockFormat(const QTextBlockFormat &format)
{
    if (m_pageBreakPending) {
        QTextBlockFormat f = format;
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
        setBlockFormat(f);
    } else if (!m_blockPlain || format != QTextBlockFormat()) {
        // Most paragraphs of table cells, and many others, have no
        // property of their own: a block made plain keeps its format.
        setBlockFormat(format);
    }
    fitEmptyBlock();
}

// An empty paragraph is as tall as its font, which its block carries; a
// block made by the last paragraph's end often has the right one already.
void DocumentBuilder::fitEmptyBlock()
{
    if (m_blockEmpty && m_blockCharSerial != m_serial) {
        setBlockCharFormat(m_format);
        m_blockCharSerial = m_serial;
    }
}

void DocumentBuilder::insertText(const QString &text, const QTextCharFormat &format)
{
    if (m_table.active())
        m_table.insertText(text, format);
    else
        m_cursor.insertText(text, format);
}

void DocumentBuilder::insertBlock(const QTextBlockFormat &blockFormat, const QTextCharFormat &charFormat)
{
    if (m_table.active())
        m_table.insertBlock(blockFormat, charFormat);
    else
        m_cursor.insertBlock(blockFormat, charFormat);
}

void DocumentBuilder::setBlockFormat(const QTextBlockFormat &format)
{
    m_blockPlain = format == QTextBlockFormat();
    if (m_table.active())
        m_table.setBlockFormat(format);
    else
        m_cursor.setBlockFormat(format);
}

void DocumentBuilder::setBlockCharFormat(const QTextCharFormat &format)
{
    if (m_table.active())
        m_table.setBlockCharFormat(format);
    else
        m_cursor.setBlockCharFormat(format);
}

void DocumentBuilder::endParagraph(const QTextBlockFormat &format, int serial)
{
    if (m_run.isEmpty())
        prepareContent();
    flush();
    // The new paragraph starts with this one's format, which most often
    // is also its own: then it needs no second setting.
    const bool inTable = m_table.active();
    if (serial < 0 || serial != m_blockSerial || m_pageBreakPending || inTable)
        applyBlockFormat(format);
    else
        fitEmptyBlock();
    if (serial < 0 || inTable) {
        insertBlock(QTextBlockFormat(), m_format);
        m_blockSerial = -2;
        m_blockPlain = true;
    } else {
        insertBlock(format, m_format);
        m_blockSerial = serial;
        m_blockPlain = format == QTextBlockFormat();
    }
    m_blockCharSerial = m_serial;
    m_blockEmpty = true;
    ++m_written;
}

void DocumentBuilder::pageBreak(const QTextBlockFormat &format, int serial)
{
    endParagraph(format, serial);
    m_pageBreakPending = true;
}

void DocumentBuilder::startRowDefinition()
{
    m_cellBoundaries.clear();
    m_paddingTwips = -1;
}

void DocumentBuilder::setCellPadding(Padding source, int twips)
{
    if (twips < 0 || twips > 1440)
        return; // nonsense, or more than an inch: the default stays
    if (m_paddingTwips < 0 || source > m_paddingSource)
        m_paddingTwips = twips;
    else if (source == m_paddingSource)
        m_paddingTwips = std::max(m_paddingTwips, twips);
    else
        return;
    m_paddingSource = source;
}

void DocumentBuilder::addCellBoundary(int twips)
{
    if (m_cellBoundaries.size() < kMaxColumns)
        m_cellBoundaries.append(twips);
}

QTextTableFormat DocumentBuilder::tableFormat() const
{
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderBrush(QColor(128, 128, 128));
    tf.setBorderCollapse(true);
    // Column widths include the padding: the document's own leaves its
    // text the room the document gave it.
    tf.setCellPadding(m_paddingTwips >= 0 ? m_paddingTwips / kTwipsPerPixel : 3.0);
    tf.setCellSpacing(0);
    if (!m_cellBoundaries.isEmpty()) {
        QList<QTextLength> widths;
        int left = 0;
        for (int x : std::as_const(m_cellBoundaries)) {
            const int w = std::max(x - left, 15);
            widths.append(QTextLength(QTextLength::FixedLength, w / kTwipsPerPixel));
            left = std::max(left, x);
        }
        tf.setColumnWidthConstraints(widths);
    }
    return tf;
}

void DocumentBuilder::enterTable()
{
    if (!m_table.active())
        startTable(tableFormat());
    else if (!m_cellPlaced || m_rowDone)
        placeInCell();
}

void DocumentBuilder::prepareTablePlace()
{
    if (m_cursor.block().length() > 1) {
        m_cursor.insertBlock();
    } else {
        // A table needs a paragraph before it; where the document has
        // none, the empty one left here takes no room and no text.
        QTextBlockFormat placeholder;
        placeholder.setProperty(kPlaceholderProperty, true);
        placeholder.setLineHeight(1, QTextBlockFormat::FixedHeight);
        m_cursor.setBlockFormat(placeholder);
        QTextCharFormat tiny;
        tiny.setFontPointSize(1);
        m_cursor.setBlockCharFormat(tiny);
    }
}

void DocumentBuilder::startTable(const QTextTableFormat &format)
{
    prepareTablePlace();
    // The table itself is made when it ends, at this place.
    m_table.start(format);
    m_table.enterCell(0, 0);
    m_blockPlain = true;
    m_blockSerial = -2;
    m_blockCharSerial = -2;
    m_blockEmpty = true;
    m_row = 0;
    m_col = 0;
    m_rowDone = false;
    m_cellPlaced = true;
}

void DocumentBuilder::placeInCell()
{
    if (m_rowDone) {
        if (m_row + 1 >= kMaxTableRows) {
            // A long table goes on as a new one: the view lays a table out
            // whole, and lays out between tables only while it stays
            // responsive (and each table's lookups grow with its size).
            const QTextTableFormat format = m_table.format(m_table.rows());
            leaveTable();
            startTable(format);
            return;
        }
        ++m_row;
        m_col = 0;
        m_rowDone = false;
    }
    // Cells beyond the widest table shown go into its last column.
    bool merged = false;
    if (m_col >= kMaxColumns) {
        m_col = kMaxColumns - 1;
        merged = true;
    }
    m_table.enterCell(m_row, m_col);
    if (merged)
        m_table.insertBlock(QTextBlockFormat(), m_format);
    m_cellPlaced = true;
    m_blockPlain = true;
    m_blockSerial = -2;
    m_blockCharSerial = merged ? m_serial : -2;
    m_blockEmpty = true; // a new cell, or a new paragraph in the last one
}

// A table holds rows of one number of cells: a row of another goes on as
// a table of its own, with its own widths. Padding short rows instead
// would let a few bytes ("x\cell\row") stand for dozens of cells each.
void DocumentBuilder::closeRow()
{
    if (m_row == 0 || m_table.cellsUsed(m_row) == m_table.cellsUsed(0))
        return;
    moveAfter(m_table.writeRowsBefore(m_row, m_cursor, tableFormat()));
    prepareTablePlace();
    m_row = 0;
}

void DocumentBuilder::leaveTable()
{
    if (!m_rowDone)
        closeRow();
    moveAfter(m_table.write(m_cursor));
}

void DocumentBuilder::moveAfter(const QTextTable *table)
{
    const int after = table->lastPosition() + 1;
    m_cursor = QTextCursor(m_doc);
    m_cursor.setPosition(std::min(after, m_doc->characterCount() - 1));
    m_blockPlain = false;
    m_blockSerial = -2;
    m_blockCharSerial = -2;
    m_blockEmpty = m_cursor.block().length() <= 1;
}

void DocumentBuilder::endCell(const QTextBlockFormat &format)
{
    flush();
    m_wantTable = true;
    enterTable();
    applyBlockFormat(format);
    ++m_col;
    m_cellPlaced = false;
    ++m_written;
}

void DocumentBuilder::endRow()
{
    flush();
    if (!m_table.active())
        return;
    if (!m_rowDone)
        closeRow();
    m_rowDone = true;
    m_cellPlaced = false;
    ++m_written;
}

void DocumentBuilder::insertImage(const QImage &image, double width, double height)
{
    if (m_run.isEmpty())
        prepareContent();
    flush();
    const QUrl name(QStringLiteral("rtfimage:%1").arg(++m_images));
    m_doc->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat f;
    f.setName(name.toString());
    f.setWidth(width);
    f.setHeight(height);
    if (m_table.active())
        m_table.insertImage(f);
    else
        m_cursor.insertImage(f);
    m_blockEmpty = false;
    ++m_written;
}

void DocumentBuilder::finish(const QTextBlockFormat &format)
{
    if (!m_run.isEmpty())
        flush();
    if (m_table.active())
        leaveTable();
    else
        applyBlockFormat(format);
    closeEdit();
}

} // namespace richtext
