#pragma once
// A table as the reader finds it, cell after cell, written into the
// document in one go when it ends.
//
// Why: a QTextTable rescans every one of its cells each time it changes
// shape (a row or column added), and removing rows compares each removed
// cell with all removed before it. Growing a table row by row therefore
// costs the square of its size; created with its final shape, it costs
// one pass.
#include <QList>
#include <QString>
#include <QTextFormat>
#include <QTextTableFormat>

#include <vector>

class QTextCursor;
class QTextTable;

namespace richtext {

class PendingTable {
public:
    // Starts a table; the format's column widths are kept.
    void start(const QTextTableFormat &format);
    bool active() const { return m_active; }
    int rows() const { return int(m_used.size()); }
    // The cells row `row` has used so far.
    int cellsUsed(int row) const { return m_used[std::size_t(row)]; }
    // The format, with a width for each column of the rows before `rows`.
    QTextTableFormat format(int rows) const;
    // How much wider than the document's author saw it the table's text is
    // drawn here (at least 1).
    double fontWidening() const;

    // Sends what follows into cell (row, col); rows come in order.
    void enterCell(int row, int col);
    void insertText(const QString &text, const QTextCharFormat &format);
    void insertBlock(const QTextBlockFormat &blockFormat, const QTextCharFormat &charFormat);
    void setBlockFormat(const QTextBlockFormat &format);
    void setBlockCharFormat(const QTextCharFormat &format);
    void insertImage(const QTextImageFormat &format);

    // Creates a table at cursor of the rows before `row`, and keeps the
    // rest as the rows of a table to come, numbered from 0, with
    // nextFormat. The cursor is left inside the table written.
    QTextTable *writeRowsBefore(int row, QTextCursor &cursor, const QTextTableFormat &nextFormat);
    // Creates the table with all its rows, and forgets it.
    QTextTable *write(QTextCursor &cursor);

private:
    enum class Kind : unsigned char { Cell, Text, Block, BlockFormat, BlockCharFormat, Image };
    // 16 bytes a step: a table of a few million cells stays affordable.
    struct Step {
        Kind kind;
        int first = 0;  // row, or a format's index in m_formats
        int second = 0; // column, a second format, or where text starts in m_text
        int third = 0;  // length of the text
    };
    int keep(const QTextFormat &format);
    int columnsBefore(int row) const;

    bool m_active = false;
    QTextTableFormat m_format;
    std::vector<int> m_used;              // cells used, per row
    std::vector<std::size_t> m_rowSteps;  // where each row's steps begin
    std::vector<Step> m_steps;
    QList<QTextFormat> m_formats;
    int m_lastBlockFormat = -1; // the last of each kind kept, reused while unchanged
    int m_lastCharFormat = -1;
    QString m_text;
};

} // namespace richtext
