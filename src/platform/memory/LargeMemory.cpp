#include "platform/LargeMemory.h"
#include "platform/memory/LargeMemoryTestSeam.h"

#include <cstdlib>

namespace memory {

namespace {
// Allocations to let through before one fails; -1 for none to fail.
int successesBeforeFailure = -1;
}

void* allocateLarge(uint32_t bytes) {
    if (successesBeforeFailure == 0) {
        successesBeforeFailure = -1;
        return nullptr;
    }
    if (successesBeforeFailure > 0) --successesBeforeFailure;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void releaseLarge(void* block) { std::free(block); }

void failNextAllocation() { successesBeforeFailure = 0; }

void failAllocationAfter(int successes) { successesBeforeFailure = successes < 0 ? -1 : successes; }

} // namespace memory
