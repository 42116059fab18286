#pragma once
// Filling data pages: rows are stored from the end of the page towards
// its header, with a table of row offsets after the header.
#include <QByteArray>
#include <QVector>
#include <cstdint>

namespace jet::detail {

class RowPage {
public:
    // owner: the table definition page, or the word "LVAL" for long values.
    explicit RowPage(uint32_t owner);
    bool fits(int rowLength) const;
    int add(const QByteArray &row); // returns the row number
    int rowCount() const { return m_rows; }
    const QByteArray &bytes() const { return m_page; }

private:
    QByteArray m_page;
    int m_rows = 0;
    int m_lowest; // start of the last row added
};

constexpr uint32_t kLvalOwner = 0x4c41564c; // "LVAL" read as a number

// Long-value pages, numbered from a first page known in advance.
class LongValueStore {
public:
    explicit LongValueStore(uint32_t firstPage) : m_first(firstPage) {}
    // Stores data, returns the page << 8 | row of its first piece and
    // whether it took more than one piece (a chain).
    uint32_t store(const QByteArray &data, bool *chained);
    const QVector<RowPage> &pages() const { return m_pages; }
    uint32_t firstPage() const { return m_first; }

private:
    uint32_t place(const QByteArray &row);
    uint32_t m_first;
    QVector<RowPage> m_pages;
};

} // namespace jet::detail
