/*
 * Tunes the glibc heaps through mallopt and malloc_trim, ignoring their results.
 */
#include "platform/memory/FreeMemory.h"

#include <malloc.h>

namespace memory {

void limitHeaps(unsigned processors) { ::mallopt(M_ARENA_MAX, static_cast<int>(processors) + 1); }

void giveBackFreeMemory() { ::malloc_trim(0); }

} // namespace memory
