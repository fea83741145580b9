/*
 * Checks which stored state a flag byte gives, with bits outside the two that matter set as well.
 */
#include <gtest/gtest.h>

#include "tables/StoredState.h"

using namespace tables;

TEST(StoredState, FlagByteToStoredState) {
    struct Case {
        uint8_t flag;
        StoredState state;
    };
    using enum StoredState;
    // Bit 4 gives Deleted even beside bit 2, as in 6; 0x0A is 8 + 2, hence Tagged.
    const Case cases[] = {
        {0, Plain},   {1, Plain},   {2, Tagged}, {3, Tagged}, {4, Deleted}, {5, Deleted},
        {6, Deleted}, {7, Deleted}, {8, Plain},  {0x0A, Tagged}, {0xFF, Deleted},
    };
    for (const Case& c : cases) EXPECT_EQ(storedState(c.flag), c.state) << int{c.flag};
}
