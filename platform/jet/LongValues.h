#pragma once
// Long values (memo and OLE fields). A row holds a 12-byte head: the
// length and where the value lies, inside the row itself, in one row of
// a long-value page, or in a chain of such rows each led by the address
// of the next. Opening a table keeps only a reference per field; the
// bytes are read from the file when the value is asked for.
#include "PageFile.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace jet {

// A copy shares the file and nothing else (its own page window, its own
// inline values as they were when copied): another thread can read
// through it.
class LongValues {
public:
    // rowCountOffset: where a data page keeps its row count (Jet 3: 8,
    // Jet 4: 12); the row offsets follow it.
    LongValues(const PageFile &file, std::size_t rowCountOffset);

    // The reference for a field as its row stores it. False when the field
    // is too short for its head or points outside the file (a file cut
    // short): the table is damaged.
    bool reference(const unsigned char *field, std::size_t size, qint64 *ref);
    // The bytes behind a reference. False when the file is damaged there:
    // a page that is missing or no data page, a row that is not on its
    // page or was deleted, a chain that breaks off or is shorter than the
    // value.
    bool read(qint64 ref, std::string *out) const;

private:
    bool row(uint32_t pageRow, const unsigned char **data, std::size_t *length) const;

    const PageFile &m_file;
    std::size_t m_rowCountOffset;
    std::string m_inline; // values kept inside their rows, side by side
    // The pages read last, in one read: a row's long values, and the
    // pieces of a chain, mostly lie on pages next to each other.
    static constexpr uint32_t kWindowPages = 8;
    mutable std::vector<unsigned char> m_window;
    mutable uint32_t m_windowFirst = 0;
    mutable uint32_t m_windowPages = 0;
};

} // namespace jet
