#pragma once
// The large-block memory area, for blocks that may exceed 64 KB.
#include <cstdint>

namespace memory {

// Null when the block can't be had.
void* allocateLarge(uint32_t bytes);
void releaseLarge(void* block);
// Makes the next allocateLarge fail, so tests can reach the out-of-memory paths.
void failNextAllocation();
// Lets that many allocations succeed, then makes the one after them fail.
void failAllocationAfter(int successes);

} // namespace memory
