#pragma once
// Writes what the RTF reader finds into a QTextDocument: runs of text with
// their character format, paragraphs, table cells, pictures.
#include "DocumentProperties.h"
#include "PendingTable.h"

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTableFormat>

class QImage;
class QTextDocument;
class QTextTable;

namespace richtext {

class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument *doc);
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder &) = delete;
    DocumentBuilder &operator=(const DocumentBuilder &) = delete;

    // Formats are identified by a serial number so that unchanged formats
    // cost nothing per character.
    void setCharFormat(const QTextCharFormat &format, int serial);
    void appendChar(QChar c)
    {
        if (m_run.isEmpty())
            prepareContent();
        m_run.append(c);
    }
    void appendText(QStringView text)
    {
        if (text.isEmpty())
            return;
        if (m_run.isEmpty())
            prepareContent();
        m_run.append(text);
    }
    // The run being collected, for appending many characters at once.
    QString &run()
    {
        if (m_run.isEmpty())
            prepareContent();
        return m_run;
    }
    // Whether the paragraph being written lies in a table.
    void setInTable(bool inTable);

    // Paragraph formats carry a serial number too; -1: not to be reused.
    void endParagraph(const QTextBlockFormat &format, int serial);
    void pageBreak(const QTextBlockFormat &format, int serial);
    void endCell(const QTextBlockFormat &format);
    void endRow();
    void startRowDefinition();
    void addCellBoundary(int twips);
    // The room between a cell's border and its text, as a row definition
    // gives it: a cell's own padding wins over the row's, and the row's
    // over half the gap between cells.
    enum class Padding { HalfGap, Row, Cell };
    void setCellPadding(Padding source, int twips);
    void insertImage(const QImage &image, double width, double height);
    void finish(const QTextBlockFormat &format);

    // Characters written so far; the reader stops growing past its budget.
    qsizetype writtenChars() const { return m_written; }

private:
    void closeEdit();
    void prepareContent();
    void flush();
    QTextTableFormat tableFormat() const;
    void enterTable();
    void startTable(const QTextTableFormat &format);
    void prepareTablePlace();
    void leaveTable();
    void closeRow();
    void moveAfter(const QTextTable *table);
    void placeInCell();
    void applyBlockFormat(const QTextBlockFormat &format);
    void fitEmptyBlock();
    // The cursor's edits, sent to the table being read while there is one.
    void insertText(const QString &text, const QTextCharFormat &format);
    void insertBlock(const QTextBlockFormat &blockFormat, const QTextCharFormat &charFormat);
    void setBlockFormat(const QTextBlockFormat &format);
    void setBlockCharFormat(const QTextCharFormat &format);

    QTextDocument *m_doc;
    QTextCursor m_cursor;
    QString m_run;
    QTextCharFormat m_format;
    int m_serial = -1;
    qsizetype m_written = 0;
    bool m_pageBreakPending = false;
    int m_blockSerial = -2;       // format the current paragraph already has
    int m_blockCharSerial = -2;   // character format its block carries
    bool m_blockEmpty = true;
    bool m_blockPlain = true;     // the current block is known to have no property
    bool m_editOpen = false;
    int m_images = 0;

    // Table being read; it goes into the document when it ends.
    bool m_wantTable = false;
    PendingTable m_table;
    int m_row = 0;
    int m_col = 0;
    bool m_rowDone = false;
    bool m_cellPlaced = false;
    QList<int> m_cellBoundaries;
    Padding m_paddingSource = Padding::HalfGap;
    int m_paddingTwips = -1; // -1: the row definition gives none
};

} // namespace richtext
