#include "JetUsageMap.h"

#include "JetBytes.h"

namespace jet::detail {

namespace {

constexpr int kMapRowSize = 64;
constexpr int kInlineHeader = 5; // type, start page
constexpr int kInlinePages = (kMapRowSize - kInlineHeader) * 8;
constexpr int kBitmapPageHeader = 4;
constexpr uint32_t kPagesPerBitmapPage = (kPageSize - kBitmapPageHeader) * 8;
constexpr int kMaxBitmapPages = (kMapRowSize - 1) / 4;

void setBit(QByteArray &bits, int offset, uint32_t index)
{
    const int at = offset + int(index / 8);
    bits[at] = char(uint8_t(bits[at]) | (1u << (index % 8)));
}

} // namespace

QByteArray emptyUsageMap(uint32_t first)
{
    QByteArray row(kMapRowSize, '\0');
    put32(row, 1, first);
    return row;
}

bool buildUsageMap(uint32_t first, int count, const std::function<uint32_t()> &newPage, UsageMap *out)
{
    out->bitmapPages.clear();
    if (count <= kInlinePages) {
        out->row = emptyUsageMap(count > 0 ? first : 0);
        for (int i = 0; i < count; ++i)
            setBit(out->row, kInlineHeader, uint32_t(i));
        return true;
    }
    const uint32_t last = first + uint32_t(count) - 1;
    if (last / kPagesPerBitmapPage >= uint32_t(kMaxBitmapPages))
        return false;
    out->row = QByteArray(kMapRowSize, '\0');
    out->row[0] = char(1);
    for (uint32_t m = first / kPagesPerBitmapPage; m <= last / kPagesPerBitmapPage; ++m) {
        QByteArray page(kPageSize, '\0');
        put8(page, 0, 0x05);
        put8(page, 1, 0x01);
        const uint32_t from = qMax(first, m * kPagesPerBitmapPage);
        const uint32_t to = qMin(last, (m + 1) * kPagesPerBitmapPage - 1);
        for (uint32_t p = from; p <= to; ++p)
            setBit(page, kBitmapPageHeader, p - m * kPagesPerBitmapPage);
        const uint32_t number = newPage();
        put32(out->row, 1 + int(m) * 4, number);
        out->bitmapPages.append({number, page});
    }
    return true;
}

} // namespace jet::detail
