#pragma once
// A Jet file as numbered pages, read when they are needed: from the open
// regular file (the database is never copied into memory whole), or
// from bytes already in memory (the fuzzer's way in). Pages that the
// database encodes with its page key are decoded here.
#include "files/RegularFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace jet {

class PageFile {
public:
    PageFile() = default;
    PageFile(PageFile &&) = default;
    PageFile &operator=(PageFile &&) = default;

    void useFile(files::RegularFile file);
    void useBytes(QByteArray bytes);

    // Once page 0 is read: the page size, and the page key (0: pages
    // stored as they are).
    void setLayout(int pageSize, uint32_t pageKey);

    qint64 size() const { return m_size; }
    int pageSize() const { return m_pageSize; }
    // Whole pages only: a cut-off last page does not count.
    uint32_t pageCount() const { return uint32_t(m_size / m_pageSize); }

    // Reads `length` bytes at `offset` as stored; false past the end.
    bool readRaw(qint64 offset, void *buffer, std::size_t length) const;
    // Reads page `number` (pageSize() bytes), decoded; false past the end.
    bool readPage(uint32_t number, unsigned char *buffer) const;
    // Reads up to `count` pages from `first` on in one go, fewer at the
    // end of the file; returns how many (0: `first` is past the end).
    uint32_t readPages(uint32_t first, uint32_t count, unsigned char *buffer) const;

    // For libmdb, which reads the same file through a path or a buffer.
    bool inMemory() const { return !m_file; }
    int handle() const { return m_file ? m_file->handle() : -1; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    std::optional<files::RegularFile> m_file;
    QByteArray m_bytes;
    qint64 m_size = 0;
    int m_pageSize = 4096;
    uint32_t m_pageKey = 0;
};

} // namespace jet
