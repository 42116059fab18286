#include "LongValues.h"

#include <algorithm>

namespace jet {

namespace {

constexpr std::size_t kHeadSize = 12;
constexpr uint32_t kInline = 0x80000000u;
constexpr uint32_t kOneRow = 0x40000000u;
constexpr uint32_t kLengthMask = 0x3fffffffu;
constexpr uint16_t kDeleted = 0x4000;
constexpr uint16_t kOffsetMask = 0x1fff;
constexpr unsigned char kDataPage = 0x01;

uint16_t le16(const unsigned char *p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

qint64 makeRef(uint32_t head, uint32_t where) { return qint64((uint64_t(head) << 32) | where); }

} // namespace

LongValues::LongValues(const PageFile &file, std::size_t rowCountOffset)
    : m_file(file), m_rowCountOffset(rowCountOffset)
{
}

bool LongValues::reference(const unsigned char *field, std::size_t size, qint64 *ref)
{
    if (size == 0) { // an empty value without a head
        *ref = makeRef(kInline, 0);
        return true;
    }
    if (size < kHeadSize)
        return false;
    const uint32_t head = le32(field);
    if (head & kInline) {
        const std::size_t length = size - kHeadSize;
        const std::size_t at = m_inline.size();
        if (at + length > 0xffffffffu)
            return false;
        m_inline.append(reinterpret_cast<const char *>(field) + kHeadSize, length);
        *ref = makeRef(kInline | uint32_t(length), uint32_t(at));
        return true;
    }
    const uint32_t pageRow = le32(field + 4);
    const uint32_t page = pageRow >> 8;
    if (page == 0 || page >= m_file.pageCount())
        return false;
    *ref = makeRef(head, pageRow);
    return true;
}

bool LongValues::row(uint32_t pageRow, const unsigned char **data, std::size_t *length) const
{
    const uint32_t number = pageRow >> 8;
    const unsigned index = pageRow & 0xff;
    const std::size_t pageSize = std::size_t(m_file.pageSize());
    if (number == 0)
        return false;
    if (number < m_windowFirst || number >= m_windowFirst + m_windowPages) {
        m_window.resize(pageSize * kWindowPages);
        m_windowFirst = number;
        m_windowPages = m_file.readPages(number, kWindowPages, m_window.data());
        if (m_windowPages == 0)
            return false;
    }
    const unsigned char *page = m_window.data() + std::size_t(number - m_windowFirst) * pageSize;
    if (page[0] != kDataPage)
        return false; // a zeroed page, or one that now holds something else
    const std::size_t offsets = m_rowCountOffset + 2;
    const unsigned rows = le16(page + m_rowCountOffset);
    if (index >= rows || offsets + 2 * std::size_t(rows) > pageSize)
        return false;
    const uint16_t start = le16(page + offsets + 2 * index);
    if (start & kDeleted)
        return false;
    // Rows fill the page from its end: a row ends where the one before it starts.
    const std::size_t begin = start & kOffsetMask;
    const std::size_t end = index == 0 ? pageSize : (le16(page + offsets + 2 * (index - 1)) & kOffsetMask);
    if (begin < offsets + 2 * std::size_t(rows) || begin > end || end > pageSize)
        return false;
    *data = page + begin;
    *length = end - begin;
    return true;
}

bool LongValues::read(qint64 ref, std::string *out) const
{
    out->clear();
    const uint32_t head = uint32_t(uint64_t(ref) >> 32);
    const uint32_t where = uint32_t(uint64_t(ref));
    const std::size_t length = head & kLengthMask;
    if (head & kInline) {
        if (std::size_t(where) + length > m_inline.size())
            return false;
        out->assign(m_inline, where, length);
        return true;
    }
    const unsigned char *data = nullptr;
    std::size_t size = 0;
    if (head & kOneRow) {
        if (!row(where, &data, &size) || size < length)
            return false;
        out->assign(reinterpret_cast<const char *>(data), length);
        return true;
    }
    // A chain: each piece starts with the address of the next. A sound
    // chain visits a page at most once per piece, so it cannot take more
    // hops than the file has pages.
    out->reserve(length);
    uint32_t next = where;
    for (uint32_t hops = 0; out->size() < length; ++hops) {
        if (next == 0 || hops > m_file.pageCount() || !row(next, &data, &size) || size <= 4)
            return false;
        next = le32(data);
        const std::size_t take = std::min(size - 4, length - out->size());
        out->append(reinterpret_cast<const char *>(data) + 4, take);
    }
    return true;
}

} // namespace jet
