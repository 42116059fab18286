#include "FoldAhead.h"

#include "Messages.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

namespace jet {

PendingFold::PendingFold(const std::vector<std::optional<qint64>> &refs, ColumnKind kind,
                         std::unique_ptr<LongValueReader> first, const NewReader &newReader)
    : m_cancelled(std::make_shared<std::atomic<bool>>(false))
{
    // Long values are read and folded at the pace of one core each: as
    // many parts as there are cores, but not for a handful of rows.
    constexpr std::size_t kRowsPerPart = 512;
    const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    const std::size_t parts = std::clamp<std::size_t>(refs.size() / kRowsPerPart, 1, cores);
    for (std::size_t p = 0; p < parts; ++p) {
        auto part = std::make_shared<const std::vector<std::optional<qint64>>>(
            refs.begin() + std::ptrdiff_t(refs.size() * p / parts),
            refs.begin() + std::ptrdiff_t(refs.size() * (p + 1) / parts));
        std::shared_ptr<LongValueReader> reader = p == 0 ? std::move(first) : newReader();
        auto fold = [reader, part, kind, cancelled = m_cancelled]() -> Part {
            QString why;
            const auto read = [&](qint64 ref, QByteArray *text, QString *e) { return reader->read(ref, kind, text, e); };
            try {
                std::unique_ptr<FoldedColumn> copy = FoldedColumn::build(*part, read, *cancelled, &why);
                return {std::move(copy), why};
            } catch (const std::bad_alloc &) {
                return {nullptr, msg::outOfMemory()};
            }
        };
        try {
            m_parts.push_back(std::async(std::launch::async, fold));
        } catch (const std::system_error &) {
            // No thread to be had: the part waits for finish().
            m_parts.push_back(std::async(std::launch::deferred, fold));
        }
    }
}

PendingFold::~PendingFold()
{
    cancel();
    // Each future of a running part waits for it as it goes.
}

void PendingFold::cancel()
{
    if (m_cancelled)
        m_cancelled->store(true);
}

std::unique_ptr<FoldedColumn> PendingFold::finish(QString *error)
{
    std::vector<Part> parts;
    parts.reserve(m_parts.size());
    for (std::future<Part> &part : m_parts)
        parts.push_back(part.get());
    m_parts.clear();
    auto copy = std::make_unique<FoldedColumn>();
    for (auto &[part, why] : parts) {
        if (!part) {
            *error = why;
            return nullptr;
        }
        copy->append(std::move(*part));
    }
    return copy;
}

} // namespace jet
