#include "PendingTable.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextTable>

#include <algorithm>

namespace richtext {

void PendingTable::start(const QTextTableFormat &format)
{
    m_active = true;
    m_format = format;
    m_used.clear();
    m_rowSteps.clear();
    m_steps.clear();
    m_formats.clear();
    m_lastBlockFormat = m_lastCharFormat = -1;
    m_text.clear();
}

int PendingTable::columnsBefore(int row) const
{
    row = std::min(row, rows());
    return row <= 0 ? 1 : std::max(1, *std::max_element(m_used.begin(), m_used.begin() + row));
}

double PendingTable::fontWidening() const
{
    // Qt draws a font at a whole number of pixels: 11 pt at 96 dpi is
    // drawn at 15 px, not 14.67, and its text runs 2% wider than in the
    // word processor that set the columns. Fonts are only known with a
    // display (or the offscreen one).
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 1.0;
    double widest = 1.0;
    for (const QTextFormat &f : m_formats) {
        if (!f.isCharFormat() || !f.hasProperty(QTextFormat::FontPointSize))
            continue;
        const QFont font = f.toCharFormat().font();
        const double asked = font.pointSizeF();
        if (asked > 0)
            widest = std::max(widest, QFontInfo(font).pointSizeF() / asked);
    }
    return std::min(widest, 1.2);
}

QTextTableFormat PendingTable::format(int rows) const
{
    const int columns = columnsBefore(rows);
    // Columns past those defined take the width of the last one given, as
    // QTextTable does when it grows.
    QTextTableFormat format = m_format;
    QList<QTextLength> widths = format.columnWidthConstraints();
    if (!widths.isEmpty() && widths.size() != columns) {
        widths.resize(std::min<qsizetype>(widths.size(), columns));
        while (widths.size() < columns)
            widths.append(widths.constLast());
        format.setColumnWidthConstraints(widths);
    }
    return format;
}

int PendingTable::keep(const QTextFormat &format)
{
    // Runs and paragraphs in a table mostly share a few formats.
    int &last = format.isBlockFormat() ? m_lastBlockFormat : m_lastCharFormat;
    if (last < 0 || !(m_formats.at(last) == format)) {
        m_formats.append(format);
        last = int(m_formats.size() - 1);
    }
    return last;
}

void PendingTable::enterCell(int row, int col)
{
    if (std::size_t(row) >= m_used.size()) {
        m_used.resize(std::size_t(row) + 1, 0);
        m_rowSteps.resize(std::size_t(row) + 1, m_steps.size());
    }
    m_used[std::size_t(row)] = std::max(m_used[std::size_t(row)], col + 1);
    m_steps.push_back(Step{Kind::Cell, row, col});
}

void PendingTable::insertText(const QString &text, const QTextCharFormat &format)
{
    m_steps.push_back(Step{Kind::Text, keep(format), int(m_text.size()), int(text.size())});
    m_text.append(text);
}

void PendingTable::insertBlock(const QTextBlockFormat &blockFormat, const QTextCharFormat &charFormat)
{
    const int block = keep(blockFormat);
    m_steps.push_back(Step{Kind::Block, block, keep(charFormat)});
}

void PendingTable::setBlockFormat(const QTextBlockFormat &format)
{
    m_steps.push_back(Step{Kind::BlockFormat, keep(format)});
}

void PendingTable::setBlockCharFormat(const QTextCharFormat &format)
{
    m_steps.push_back(Step{Kind::BlockCharFormat, keep(format)});
}

void PendingTable::insertImage(const QTextImageFormat &format)
{
    m_steps.push_back(Step{Kind::Image, keep(format)});
}

QTextTable *PendingTable::writeRowsBefore(int row, QTextCursor &cursor, const QTextTableFormat &nextFormat)
{
    row = std::clamp(row, 1, rows());
    QTextTableFormat format = this->format(row);
    // Text that fits its column where the document was written fits here:
    // the room for text grows with the font; the column's border, which the
    // word processor draws on the column's edge, is taken from it here; and
    // a pixel more allows for glyphs placed at whole pixels.
    const double widening = fontWidening();
    const double padding = 2 * format.cellPadding();
    QList<QTextLength> widths = format.columnWidthConstraints();
    for (QTextLength &w : widths)
        if (w.type() == QTextLength::FixedLength && w.rawValue() > padding)
            w = QTextLength(QTextLength::FixedLength,
                            (w.rawValue() - padding) * widening + padding + format.border() + 1);
    format.setColumnWidthConstraints(widths);
    const int columns = columnsBefore(row);
    const std::size_t end = std::size_t(row) < m_rowSteps.size() ? m_rowSteps[std::size_t(row)] : m_steps.size();
    QTextTable *table = cursor.insertTable(row, columns, format);
    // Cells come in order, and what goes into one ends where the next one
    // starts, past its one marker: an empty cell between takes one place.
    int cell = -1; // the cell whose end the cursor is at
    for (std::size_t i = 0; i < end; ++i) {
        const Step &step = m_steps[i];
        switch (step.kind) {
        case Kind::Cell: {
            const int next = step.first * columns + step.second;
            if (cell >= 0 && next >= cell)
                cursor.setPosition(cursor.position() + (next - cell));
            else
                cursor = table->cellAt(step.first, step.second).lastCursorPosition();
            cell = next;
            break;
        }
        case Kind::Text:
            cursor.insertText(m_text.mid(step.second, step.third), m_formats[step.first].toCharFormat());
            break;
        case Kind::Block:
            cursor.insertBlock(m_formats[step.first].toBlockFormat(), m_formats[step.second].toCharFormat());
            break;
        case Kind::BlockFormat:
            cursor.setBlockFormat(m_formats[step.first].toBlockFormat());
            break;
        case Kind::BlockCharFormat:
            cursor.setBlockCharFormat(m_formats[step.first].toCharFormat());
            break;
        case Kind::Image:
            cursor.insertImage(m_formats[step.first].toImageFormat());
            break;
        }
    }
    // The rows left begin the next table; their text and formats stay
    // where they are.
    m_steps.erase(m_steps.begin(), m_steps.begin() + std::ptrdiff_t(end));
    for (Step &step : m_steps) {
        if (step.kind == Kind::Cell)
            step.first -= row;
    }
    m_used.erase(m_used.begin(), m_used.begin() + row);
    m_rowSteps.erase(m_rowSteps.begin(), m_rowSteps.begin() + row);
    for (std::size_t &first : m_rowSteps)
        first -= end;
    m_format = nextFormat;
    return table;
}

QTextTable *PendingTable::write(QTextCursor &cursor)
{
    QTextTable *table = writeRowsBefore(rows(), cursor, m_format);
    m_active = false;
    m_steps.clear();
    m_steps.shrink_to_fit();
    m_formats.clear();
    m_lastBlockFormat = m_lastCharFormat = -1;
    m_text.clear();
    return table;
}

} // namespace richtext
