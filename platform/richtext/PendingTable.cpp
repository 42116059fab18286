#include "PendingTable.h"

#include <QTextCursor>
#include <QTextTable>

namespace richtext {

void PendingTable::start(const QTextTableFormat &format, int columns)
{
    m_active = true;
    m_format = format;
    m_rows = 1;
    m_columns = std::max(1, columns);
    m_steps.clear();
    m_formats.clear();
    m_lastBlockFormat = m_lastCharFormat = -1;
    m_text.clear();
}

QTextTableFormat PendingTable::format() const
{
    // Columns added after the first row take the width of the last one
    // given, as QTextTable does when it grows.
    QTextTableFormat format = m_format;
    QList<QTextLength> widths = format.columnWidthConstraints();
    if (!widths.isEmpty() && widths.size() < m_columns) {
        while (widths.size() < m_columns)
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
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, col + 1);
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

QTextTable *PendingTable::write(QTextCursor &cursor)
{
    QTextTable *table = cursor.insertTable(m_rows, m_columns, format());
    for (const Step &step : m_steps) {
        switch (step.kind) {
        case Kind::Cell:
            cursor = table->cellAt(step.first, step.second).lastCursorPosition();
            break;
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
    m_active = false;
    m_steps.clear();
    m_steps.shrink_to_fit();
    m_formats.clear();
    m_lastBlockFormat = m_lastCharFormat = -1;
    m_text.clear();
    return table;
}

} // namespace richtext
