#include "platform/freed_memory.h"

// Any C library header says whether this is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void return_freed_blocks_promptly() {
#if defined(__GLIBC__)
    // glibc's own starting value: setting it at all keeps it there.
    constexpr int large_block_bytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, large_block_bytes);
#endif
}

}  // namespace platform
