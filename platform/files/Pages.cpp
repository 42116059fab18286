#include "files/Pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace files {

void preparePages(void *data, std::size_t bytes)
{
    // Below this a call saves too few faults to be worth making.
    constexpr std::size_t kWorthIt = 256 * 1024;
    if (!data || bytes < kWorthIt)
        return;
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + bytes) & ~(page - 1);
    if (end > start)
        (void)madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE);
}

} // namespace files
