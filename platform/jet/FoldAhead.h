#pragma once
// A long-value column folded ahead of a search: in parts of consecutive
// rows, one per core (at most four, one part under 1,024 rows), each on a
// thread of its own with a LongValueReader that shares only the open
// file. The references are listed on the caller's thread beforehand:
// the engine is never touched from a part.
//
// A part that gets no thread (the system refuses one when address space
// or processes run out) is folded on the caller's thread when the search
// asks for the copy: a search never fails for want of a thread. A part
// that runs out of memory says so.
#include "FoldedColumn.h"
#include "TableData.h"

#include <QString>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace jet {

class PendingFold {
public:
    using NewReader = std::function<std::unique_ptr<LongValueReader>()>;

    // Starts folding the values behind `refs` (row order; nullopt: Null).
    // `first` reads the first part, `newReader` makes the readers of the
    // others.
    PendingFold(const std::vector<std::optional<qint64>> &refs, ColumnKind kind,
                std::unique_ptr<LongValueReader> first, const NewReader &newReader);
    PendingFold(PendingFold &&) = default;
    PendingFold &operator=(PendingFold &&) = default;
    // Stops the parts still running and waits for them: they read the
    // file, which must outlive them.
    ~PendingFold();

    // Asks the running parts to stop early; finish() then gives no copy.
    void cancel();
    // Waits for every part and joins them in row order; nullptr with the
    // message of the first part that failed.
    std::unique_ptr<FoldedColumn> finish(QString *error);

private:
    using Part = std::pair<std::unique_ptr<FoldedColumn>, QString>; // the copy, or why not
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    std::vector<std::future<Part>> m_parts;
};

} // namespace jet
