#pragma once
// The large-block memory area, for blocks that may exceed 64 KB.
#include <cstdint>

namespace memory {

// Null when the block can't be had.
void* allocateLarge(uint32_t bytes);
void releaseLarge(void* block);

} // namespace memory
