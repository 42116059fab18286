#include "FoldedColumn.h"

#include "AccessText.h"

#include <algorithm>
#include <iterator>

namespace jet {

char *FoldedColumn::room(std::size_t capacity)
{
    if (m_blocks.empty() || m_used + capacity > kBlock) {
        m_blocks.emplace_back(new char[std::max(capacity, kBlock)]);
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
    m_used = kBlock; // the next row starts a block of its own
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
