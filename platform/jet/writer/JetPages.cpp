#include "JetPages.h"

#include "JetBytes.h"

namespace jet::detail {

RowPage::RowPage(uint32_t owner)
    : m_page(kPageSize, '\0')
    , m_lowest(kPageSize)
{
    put8(m_page, 0, 0x01);
    put8(m_page, 1, 0x01);
    put16(m_page, 2, uint16_t(kPageSize - kDataHeaderSize));
    put32(m_page, 4, owner);
}

bool RowPage::fits(int rowLength) const
{
    const int headerAfter = kDataHeaderSize + 2 * (m_rows + 1);
    return m_rows < kMaxRowsPerPage && m_lowest - rowLength >= headerAfter;
}

int RowPage::add(const QByteArray &row)
{
    m_lowest -= int(row.size());
    m_page.replace(m_lowest, row.size(), row);
    put16(m_page, kDataHeaderSize + 2 * m_rows, uint16_t(m_lowest));
    ++m_rows;
    put16(m_page, 12, uint16_t(m_rows));
    put16(m_page, 2, uint16_t(m_lowest - (kDataHeaderSize + 2 * m_rows)));
    return m_rows - 1;
}

uint32_t LongValueStore::place(const QByteArray &row)
{
    if (m_pages.isEmpty() || !m_pages.last().fits(int(row.size())))
        m_pages.append(RowPage(kLvalOwner));
    const int rowNumber = m_pages.last().add(row);
    const uint32_t page = m_first + uint32_t(m_pages.size() - 1);
    return page << 8 | uint32_t(rowNumber);
}

uint32_t LongValueStore::store(const QByteArray &data, bool *chained)
{
    if (data.size() <= kMaxLvalRow) {
        *chained = false;
        return place(data);
    }
    // A chain of pieces, each led by the address of the next one (0 ends
    // it). Written back to front so that every link is known when written.
    *chained = true;
    const int pieces = int((data.size() + kMaxLvalChunk - 1) / kMaxLvalChunk);
    uint32_t next = 0;
    for (int i = pieces - 1; i >= 0; --i) {
        QByteArray row;
        append32(row, next);
        row.append(data.mid(qsizetype(i) * kMaxLvalChunk, kMaxLvalChunk));
        next = place(row);
    }
    return next;
}

} // namespace jet::detail
