#include "FoldedColumn.h"

#include "AccessText.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>

#include <sys/mman.h>

namespace jet {

char *FoldedColumn::room(std::size_t capacity)
{
    if (m_blocks.empty() || m_used + capacity > m_blockSize) {
        // Blocks double from 64 KiB, so that a small column costs little,
        // up to one huge page where the system offers them: a fresh page
        // costs a fault each, and with 4 KiB pages those faults took half
        // the time of folding a large memo field.
        m_blockSize = m_blocks.empty() ? kFirstBlock : std::min(2 * m_blockSize, kHugePage);
        const std::size_t size = std::max(capacity, m_blockSize);
        void *block = nullptr;
        if (size == kHugePage) {
            block = std::aligned_alloc(kHugePage, kHugePage);
            if (block)
                madvise(block, kHugePage, MADV_HUGEPAGE);
        } else {
            block = std::malloc(size);
        }
        if (!block)
            throw std::bad_alloc();
        m_blocks.emplace_back(static_cast<char *>(block));
        m_blockSize = size;
        m_used = 0;
    }
    return m_blocks.back().get() + m_used;
}

void FoldedColumn::add(const char *utf8, std::size_t size)
{
    char *at = room(text::foldedCapacity(size));
    const std::size_t folded = text::foldUtf8(utf8 ? utf8 : "", size, at);
    m_rows.push_back({at, folded});
    m_used += folded;
}

void FoldedColumn::append(FoldedColumn &&next)
{
    // The blocks change hands, their bytes stay put: the spans stay true.
    m_rows.insert(m_rows.end(), next.m_rows.begin(), next.m_rows.end());
    std::move(next.m_blocks.begin(), next.m_blocks.end(), std::back_inserter(m_blocks));
    m_used = m_blockSize; // the next row starts a block of its own
    next = FoldedColumn();
}

std::unique_ptr<FoldedColumn> FoldedColumn::build(const std::vector<std::optional<qint64>> &refs, const ReadFn &read,
                                                  const std::atomic<bool> &cancelled, QString *error)
{
    auto column = std::make_unique<FoldedColumn>();
    column->m_rows.reserve(refs.size());
    QByteArray text;
    for (const std::optional<qint64> &ref : refs) {
        if (cancelled.load(std::memory_order_relaxed))
            return nullptr;
        if (!ref) {
            column->addNull();
            continue;
        }
        if (!read(*ref, &text, error))
            return nullptr;
        column->add(text.constData(), std::size_t(text.size()));
    }
    return column;
}

} // namespace jet
