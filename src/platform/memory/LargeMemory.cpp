#include "platform/LargeMemory.h"

#include <cstdlib>

namespace memory {

namespace {
bool failNext = false;
}

void* allocateLarge(uint32_t bytes) {
    if (failNext) {
        failNext = false;
        return nullptr;
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void releaseLarge(void* block) { std::free(block); }

void failNextAllocation() { failNext = true; }

} // namespace memory
