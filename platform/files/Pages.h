#pragma once
// Large buffers about to be filled get their memory in one call.
#include <cstddef>

namespace files {

// Maps the whole pages inside [data, data + bytes) before they are written.
// Each page first written otherwise stops the program once: a page fault,
// which on virtual machines costs about ten microseconds (measured here),
// as long as copying forty kilobytes. Mapped in one call, filling 3 MB took
// half as long here (4 ms instead of 8). Small buffers and systems that
// cannot are left alone; what the pages hold is never changed.
void preparePages(void *data, std::size_t bytes);

} // namespace files
