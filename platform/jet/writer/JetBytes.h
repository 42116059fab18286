#pragma once
// Little-endian helpers and the fixed sizes of the Jet 4 page layout.
#include <QByteArray>
#include <cstdint>

namespace jet::detail {

constexpr int kPageSize = 4096;
// Data and long-value page header: type, 0x01, free space (2), owner (4),
// unused (4), row count (2); the row offset table follows.
constexpr int kDataHeaderSize = 14;
// Largest row a data page takes in practice (Access keeps some slack).
constexpr int kMaxRowSize = 4060;
// Largest long-value row, as Access writes them: a page of one row keeps
// 4 bytes spare after the header and the row's offset. A value stored in
// one row may fill it; a piece of a chain gives 4 bytes to its link.
constexpr int kMaxLvalRow = kPageSize - kDataHeaderSize - 2 - 4;
constexpr int kMaxLvalChunk = kMaxLvalRow - 4;
// Rows are addressed as page << 8 | row, so a page holds at most 256.
constexpr int kMaxRowsPerPage = 255;

inline void put8(QByteArray &b, int at, uint8_t v) { b[at] = char(v); }
inline void put16(QByteArray &b, int at, uint16_t v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}
inline void put32(QByteArray &b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}
inline void append16(QByteArray &b, uint16_t v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}
inline void append32(QByteArray &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
inline uint16_t get16(const QByteArray &b, int at)
{
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

} // namespace jet::detail
