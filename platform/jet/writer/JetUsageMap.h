#pragma once
// Usage maps: which pages a table owns. Like Access, a map row is 64
// bytes: either the bitmap itself (type 0, for up to 472 pages from a
// start page) or pointers to whole bitmap pages (type 1, each covering
// 32,736 pages from page 0 on), enough for the largest possible file.
#include <QByteArray>
#include <QVector>
#include <cstdint>
#include <functional>

namespace jet::detail {

struct UsageMap {
    QByteArray row;                                    // goes into a map page
    QVector<QPair<uint32_t, QByteArray>> bitmapPages;  // page number, page
};

// Map of the consecutive pages [first, first + count). newPage hands out
// page numbers for bitmap pages. False when the file would be too large.
bool buildUsageMap(uint32_t first, int count, const std::function<uint32_t()> &newPage, UsageMap *out);
// A map with no page marked.
QByteArray emptyUsageMap(uint32_t first);

} // namespace jet::detail
