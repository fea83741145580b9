#include "platform/memory/FreeMemory.h"

#include <malloc.h>

namespace memory {

namespace {
constexpr int LargeBlock = 128 * 1024; // the C library's own starting threshold
}

void limitHeaps(unsigned processors) {
    ::mallopt(M_MMAP_THRESHOLD, LargeBlock);
    ::mallopt(M_ARENA_MAX, static_cast<int>(processors) + 1);
}

void giveBackFreeMemory() { ::malloc_trim(0); }

} // namespace memory
