#pragma once
// The folded copy of one column (its text case-folded, as Like compares
// it), made when a search first needs the column and kept for the next
// search. One block of text after another, each row's part found by its
// row id (1 to n, the order the rows were loaded in); blocks never move,
// so a row's part stays where the engine was told it is.
//
// A long-value column's copy can be made on a thread of its own while the
// user is still choosing what to search for: FoldedColumn::build reads
// every value through a reader that shares nothing but the open file.
#include "TableData.h"

#include <atomic>
#include <cstdlib>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace jet {

class FoldedColumn {
public:
    struct Span {
        const char *text = nullptr; // nullptr: Null
        std::size_t size = 0;
    };

    // Folds `utf8` into the copy as the next row's part.
    void add(const char *utf8, std::size_t size);
    void addNull() { m_rows.push_back({}); }
    // Takes over the rows of `next` as the rows that follow these.
    void append(FoldedColumn &&next);

    std::size_t rowCount() const { return m_rows.size(); }
    // Row ids start at 1; anything outside the copy reads as Null.
    Span row(long long rowId) const
    {
        return rowId >= 1 && std::size_t(rowId) <= m_rows.size() ? m_rows[std::size_t(rowId) - 1] : Span{};
    }

    // The text of one long value by its reference, as UTF-8 (false, with
    // the message, when the file is damaged there).
    using ReadFn = std::function<bool(qint64 ref, QByteArray *text, QString *error)>;
    // The copy of a long-value column from its references in row order
    // (nullopt: Null). Stops early, with no copy, when `cancelled` turns
    // true or a value cannot be read.
    static std::unique_ptr<FoldedColumn> build(const std::vector<std::optional<qint64>> &refs, const ReadFn &read,
                                               const std::atomic<bool> &cancelled, QString *error);

private:
    static constexpr std::size_t kFirstBlock = std::size_t(64) << 10;
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
    char *room(std::size_t capacity);

    struct Free {
        void operator()(char *p) const { std::free(p); }
    };
    std::vector<std::unique_ptr<char, Free>> m_blocks;
    std::size_t m_blockSize = 0; // of the last block
    std::size_t m_used = 0;      // in the last block
    std::vector<Span> m_rows;    // by row id - 1
};

} // namespace jet
