#pragma once
// For tests only, so that they reach the out-of-memory paths: failures of
// allocateLarge on demand. Of src/ only LargeMemory.cpp includes this.

namespace memory {

// Makes the next allocateLarge fail.
void failNextAllocation();
// Lets that many allocations succeed, then makes the one after them fail.
void failAllocationAfter(int successes);

} // namespace memory
