#include "platform/memory/FreeMemory.h"

#include <malloc.h>

namespace memory {

namespace {
constexpr int LargeBlock = 128 * 1024; // the C library's own starting threshold
}

void giveBackLargeBlocks() { ::mallopt(M_MMAP_THRESHOLD, LargeBlock); }

void giveBackFreeMemory() { ::malloc_trim(0); }

} // namespace memory
