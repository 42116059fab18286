#include "JetRow.h"

#include "JetBytes.h"

namespace jet::detail {

namespace {

constexpr int kLongValueHeader = 12;
constexpr uint32_t kInline = 0x80000000u;
constexpr uint32_t kOnePiece = 0x40000000u;

} // namespace

bool encodeRow(const StoredTable &table, const QVector<Cell> &cells,
               LongValueStore &longValues, QByteArray *row)
{
    const int columnCount = int(table.columns.size());
    const int maskSize = (columnCount + 7) / 8;
    int size = 2 + table.fixedSize + maskSize;
    if (table.varCount > 0)
        size += 2 + 2 * table.varCount + 2;
    for (const StoredColumn &c : table.columns) {
        const Cell &cell = cells[c.number];
        if (c.fixed || !cell)
            continue;
        size += c.isLongValue() ? kLongValueHeader : int(cell->size());
    }
    QVector<bool> keepInline(columnCount, false);
    for (const StoredColumn &c : table.columns) {
        const Cell &cell = cells[c.number];
        if (!c.isLongValue() || !cell)
            continue;
        const int length = int(cell->size());
        if (length <= kMaxInlineLongValue && size + length <= kMaxRowSize) {
            keepInline[c.number] = true;
            size += length;
        }
    }
    if (size > kMaxRowSize)
        return false;

    QByteArray out;
    out.reserve(size);
    append16(out, uint16_t(columnCount));
    QByteArray fixedPart(table.fixedSize, '\0');
    QByteArray nullMask(maskSize, '\0');
    for (const StoredColumn &c : table.columns) {
        const Cell &cell = cells[c.number];
        if (cell)
            nullMask[c.number / 8] = char(uint8_t(nullMask[c.number / 8]) | (1u << (c.number % 8)));
        if (c.fixed && cell)
            fixedPart.replace(c.fixedOffset, c.byteLength, cell->left(c.byteLength));
    }
    out.append(fixedPart);

    QVector<uint16_t> varStarts;
    for (const StoredColumn &c : table.columns) {
        if (c.fixed)
            continue;
        varStarts.append(uint16_t(out.size()));
        const Cell &cell = cells[c.number];
        if (!cell)
            continue;
        if (!c.isLongValue()) {
            out.append(*cell);
            continue;
        }
        const uint32_t length = uint32_t(cell->size());
        if (keepInline[c.number]) {
            append32(out, length | kInline);
            append32(out, 0);
            append32(out, 0);
            out.append(*cell);
        } else {
            bool chained = false;
            const uint32_t where = longValues.store(*cell, &chained);
            append32(out, length | (chained ? 0 : kOnePiece));
            append32(out, where);
            append32(out, 0);
        }
    }
    if (table.varCount > 0) {
        append16(out, uint16_t(out.size())); // end of the variable part
        for (int i = int(varStarts.size()) - 1; i >= 0; --i)
            append16(out, varStarts[i]);
        append16(out, uint16_t(table.varCount));
    }
    out.append(nullMask);
    *row = out;
    return true;
}

} // namespace jet::detail
