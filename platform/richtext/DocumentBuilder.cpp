#include "DocumentBuilder.h"

#include <QImage>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace richtext {

namespace {
constexpr int kMaxColumns = 64;
constexpr double kTwipsPerPixel = 15.0;
} // namespace

DocumentBuilder::DocumentBuilder(QTextDocument *doc) : m_doc(doc), m_cursor(doc)
{
    // One edit for the whole document: the document then rescans its
    // frames (tables) once at the end instead of after every cell.
    m_cursor.beginEditBlock();
    m_editOpen = true;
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
    else if (m_table)
        leaveTable();
}

void DocumentBuilder::flush()
{
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, m_format);
    m_blockEmpty = false;
    m_written += m_run.size();
    m_run.resize(0); // keeps its capacity for the next run
}

void DocumentBuilder::applyBlockFormat(const QTextBlockFormat &format)
{
    QTextBlockFormat f = format;
    if (m_pageBreakPending) {
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
    }
    m_cursor.setBlockFormat(f);
    // An empty paragraph is as tall as its font.
    if (m_blockEmpty)
        m_cursor.setBlockCharFormat(m_format);
}

void DocumentBuilder::endParagraph(const QTextBlockFormat &format, int serial)
{
    if (m_run.isEmpty())
        prepareContent();
    flush();
    // The new paragraph starts with this one's format, which most often
    // is also its own: then it needs no second setting.
    if (serial < 0 || serial != m_blockSerial || m_pageBreakPending || m_table)
        applyBlockFormat(format);
    else if (m_blockEmpty)
        m_cursor.setBlockCharFormat(m_format);
    if (serial < 0 || m_table) {
        m_cursor.insertBlock(QTextBlockFormat(), m_format);
        m_blockSerial = -2;
    } else {
        m_cursor.insertBlock(format, m_format);
        m_blockSerial = serial;
    }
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
}

void DocumentBuilder::addCellBoundary(int twips)
{
    if (m_cellBoundaries.size() < kMaxColumns)
        m_cellBoundaries.append(twips);
}

void DocumentBuilder::enterTable()
{
    if (!m_table) {
        const int columns = std::max<int>(1, m_cellBoundaries.size());
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderBrush(QColor(128, 128, 128));
        tf.setBorderCollapse(true);
        tf.setCellPadding(3);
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
        m_table = m_cursor.insertTable(1, columns, tf);
        m_blockSerial = -2;
        m_blockEmpty = true;
        m_row = 0;
        m_col = 0;
        m_rowDone = false;
        m_cellPlaced = true;
        return;
    }
    if (!m_cellPlaced || m_rowDone)
        placeInCell();
}

void DocumentBuilder::placeInCell()
{
    if (m_rowDone) {
        m_table->appendRows(1);
        ++m_row;
        m_col = 0;
        m_rowDone = false;
    }
    bool merged = false;
    if (m_col >= m_table->columns()) {
        if (m_table->columns() < kMaxColumns) {
            m_table->appendColumns(m_col - m_table->columns() + 1);
        } else {
            m_col = m_table->columns() - 1;
            merged = true;
        }
    }
    m_cursor = m_table->cellAt(m_row, m_col).lastCursorPosition();
    if (merged)
        m_cursor.insertBlock();
    m_cellPlaced = true;
    m_blockSerial = -2;
    m_blockEmpty = m_cursor.block().length() <= 1;
}

void DocumentBuilder::leaveTable()
{
    const int after = m_table->lastPosition() + 1;
    m_table = nullptr;
    m_cursor = QTextCursor(m_doc);
    m_cursor.setPosition(std::min(after, m_doc->characterCount() - 1));
    m_blockSerial = -2;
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
    if (!m_table)
        return;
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
    m_cursor.insertImage(f);
    m_blockEmpty = false;
    ++m_written;
}

void DocumentBuilder::finish(const QTextBlockFormat &format)
{
    if (!m_run.isEmpty())
        flush();
    if (!m_table)
        applyBlockFormat(format);
    closeEdit();
}

} // namespace richtext
