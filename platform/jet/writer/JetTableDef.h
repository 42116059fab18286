#pragma once
// The physical description of a table: its columns as the table definition
// (TDEF) pages record them, and the serialisation of those pages.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

namespace jet::detail {

enum class StoredType : uint8_t {
    Integer = 0x03,
    Long = 0x04,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0a,
    Ole = 0x0b,
    Memo = 0x0c,
};

struct StoredColumn {
    QString name;
    StoredType type = StoredType::Text;
    int byteLength = 0;   // fixed columns and Text/Binary; 0 for long values
    bool fixed = false;
    int number = 0;       // position in the table
    int varIndex = 0;     // position among the variable columns
    int fixedOffset = 0;  // position in the fixed part of a row
    bool isText() const { return type == StoredType::Text || type == StoredType::Memo; }
    bool isLongValue() const { return type == StoredType::Memo || type == StoredType::Ole; }
};

struct StoredTable {
    QString name;
    bool system = false;
    QVector<StoredColumn> columns;
    int varCount = 0;
    int fixedSize = 0;
};

StoredColumn makeColumn(const QString &name, StoredType type, int textChars = 255);
// Numbers the columns and lays out the fixed part of the row.
void finishLayout(StoredTable &table);

struct TableDefPointers {
    uint32_t rowCount = 0;
    uint32_t usageMap = 0; // page << 8 | row of the map of owned data pages
    uint32_t freeMap = 0;  // same, pages with free space
};

// The definition as one byte stream (the 8-byte page header included).
QByteArray buildTableDef(const StoredTable &table, const TableDefPointers &ptr);
// Pages needed for a definition of that length.
int tableDefPageCount(int definitionLength);
// Splits the stream into pages starting at firstPage.
QVector<QByteArray> paginateTableDef(const QByteArray &definition, uint32_t firstPage);

} // namespace jet::detail
