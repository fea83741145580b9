/*
 * Checks that a block of more than 64K can be filled to its end, and that a requested failure hits
 * one allocation and spares the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/LargeMemory.h"
#include "platform/memory/LargeMemoryTestSeam.h"

TEST(LargeMemory, BlocksBeyond64KAndOneFailureOnRequest) {
    void* block = memory::allocateLarge(200000);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 200000);
    memory::releaseLarge(block);

    memory::failNextAllocation();
    EXPECT_EQ(memory::allocateLarge(16), nullptr);
    void* next = memory::allocateLarge(16); // only the next one fails
    EXPECT_NE(next, nullptr);
    memory::releaseLarge(next);
}
