#include "JetTableDef.h"

#include "JetBytes.h"
#include "JetText.h"

namespace jet::detail {

namespace {

// Constant that Access writes into every definition and column entry.
constexpr uint32_t kTableMagic = 1625;
constexpr uint8_t kUserTable = 0x4e;
constexpr uint8_t kSystemTable = 0x53;
constexpr uint8_t kFlagFixed = 0x01;
constexpr uint8_t kFlagNullable = 0x02;
constexpr uint8_t kMiscCompressedUnicode = 0x01;
constexpr uint16_t kGeneralSortOrder = 0x0409;
constexpr int kPageHeader = 8;

int fixedSizeOf(StoredType type)
{
    switch (type) {
    case StoredType::Integer: return 2;
    case StoredType::Long: return 4;
    case StoredType::DateTime: return 8;
    default: return 0;
    }
}

} // namespace

StoredColumn makeColumn(const QString &name, StoredType type, int textChars)
{
    StoredColumn c;
    c.name = name;
    c.type = type;
    c.fixed = fixedSizeOf(type) > 0;
    if (c.fixed)
        c.byteLength = fixedSizeOf(type);
    else if (type == StoredType::Text)
        c.byteLength = textChars * 2;
    else if (type == StoredType::Binary)
        c.byteLength = 510; // as Access sizes the catalog's binary columns
    return c;
}

void finishLayout(StoredTable &table)
{
    table.varCount = 0;
    table.fixedSize = 0;
    for (int i = 0; i < table.columns.size(); ++i) {
        StoredColumn &c = table.columns[i];
        c.number = i;
        if (c.fixed) {
            c.fixedOffset = table.fixedSize;
            table.fixedSize += c.byteLength;
        } else {
            c.varIndex = table.varCount++;
        }
    }
}

QByteArray buildTableDef(const StoredTable &table, const TableDefPointers &ptr)
{
    QByteArray d(kPageHeader, '\0'); // filled per page by paginateTableDef
    append32(d, 0);                  // total length, patched below
    append32(d, kTableMagic);
    append32(d, ptr.rowCount);
    append32(d, 0);                  // next autonumber
    d.append(char(1));               // autonumbering enabled
    d.append(QByteArray(15, '\0'));
    d.append(char(table.system ? kSystemTable : kUserTable));
    append16(d, uint16_t(table.columns.size())); // columns a row may hold
    append16(d, uint16_t(table.varCount));
    append16(d, uint16_t(table.columns.size()));
    append32(d, 0); // logical indexes
    append32(d, 0); // physical indexes
    append32(d, ptr.usageMap);
    append32(d, ptr.freeMap);

    for (const StoredColumn &c : table.columns) {
        d.append(char(c.type));
        append32(d, kTableMagic);
        append16(d, uint16_t(c.number));
        append16(d, uint16_t(c.fixed ? 0 : c.varIndex));
        append16(d, uint16_t(c.number));
        if (c.isText()) {
            append16(d, kGeneralSortOrder);
            append16(d, 0); // sort order version 0
        } else {
            append32(d, 0);
        }
        d.append(char(c.fixed ? (kFlagFixed | kFlagNullable) : kFlagNullable));
        d.append(char(c.isText() ? kMiscCompressedUnicode : 0));
        append32(d, 0);
        append16(d, uint16_t(c.fixed ? c.fixedOffset : 0));
        append16(d, uint16_t(c.byteLength));
    }
    for (const StoredColumn &c : table.columns) {
        const QByteArray name = toUcs2(c.name);
        append16(d, uint16_t(name.size()));
        d.append(name);
    }
    append16(d, 0xffff); // end of the (empty) list of long-value maps
    put32(d, kPageHeader, uint32_t(d.size()));
    return d;
}

int tableDefPageCount(int definitionLength)
{
    if (definitionLength <= kPageSize)
        return 1;
    const int rest = definitionLength - kPageSize;
    const int perPage = kPageSize - kPageHeader;
    return 1 + (rest + perPage - 1) / perPage;
}

QVector<QByteArray> paginateTableDef(const QByteArray &definition, uint32_t firstPage)
{
    const int count = tableDefPageCount(definition.size());
    QVector<QByteArray> pages;
    int at = kPageHeader;
    for (int p = 0; p < count; ++p) {
        QByteArray page(kPageSize, '\0');
        const int room = kPageSize - kPageHeader;
        const QByteArray chunk = definition.mid(at, room);
        page.replace(kPageHeader, chunk.size(), chunk);
        at += chunk.size();
        put8(page, 0, 0x02);
        put8(page, 1, 0x01);
        const int used = kPageHeader + chunk.size();
        put16(page, 2, uint16_t(qMax(0, kPageSize - used - 8)));
        put32(page, 4, p + 1 < count ? firstPage + uint32_t(p) + 1 : 0);
        pages.append(page);
    }
    return pages;
}

} // namespace jet::detail
