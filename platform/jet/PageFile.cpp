#include "PageFile.h"

#include "JetFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace jet {

void PageFile::useFile(files::RegularFile file)
{
    m_size = file.size();
    m_file.emplace(std::move(file));
    m_bytes.clear();
}

void PageFile::useBytes(QByteArray bytes)
{
    m_file.reset();
    m_bytes = std::move(bytes);
    m_size = m_bytes.size();
}

void PageFile::setLayout(int pageSize, uint32_t pageKey)
{
    m_pageSize = pageSize;
    m_pageKey = pageKey;
}

bool PageFile::readRaw(qint64 offset, void *buffer, std::size_t length) const
{
    if (offset < 0 || offset > m_size || qint64(length) > m_size - offset)
        return false;
    if (length == 0)
        return true;
    if (inMemory()) {
        std::memcpy(buffer, m_bytes.constData() + offset, length);
        return true;
    }
    // The file may have been cut since it was opened: a short read is a
    // page past its end.
    auto *out = static_cast<char *>(buffer);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(m_file->handle(), out + done, length - done, off_t(offset + qint64(done)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
}

bool PageFile::readPage(uint32_t number, unsigned char *buffer) const
{
    return readPages(number, 1, buffer) == 1;
}

uint32_t PageFile::readPages(uint32_t first, uint32_t count, unsigned char *buffer) const
{
    if (first >= pageCount())
        return 0;
    count = std::min(count, pageCount() - first);
    if (!readRaw(qint64(first) * m_pageSize, buffer, std::size_t(count) * std::size_t(m_pageSize)))
        return 0;
    for (uint32_t i = 0; m_pageKey != 0 && i < count; ++i) {
        const uint32_t number = first + i;
        if (number == 0)
            continue;
        // Each page under the key XOR its number, little-endian.
        const uint32_t key = m_pageKey ^ number;
        const unsigned char bytes[4] = {static_cast<unsigned char>(key), static_cast<unsigned char>(key >> 8),
                                        static_cast<unsigned char>(key >> 16), static_cast<unsigned char>(key >> 24)};
        format::rc4(bytes, 4, buffer + std::size_t(i) * std::size_t(m_pageSize), std::size_t(m_pageSize));
    }
    return count;
}

} // namespace jet
