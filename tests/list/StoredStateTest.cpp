/*
 * Checks how a stored flag byte becomes a row state: bit 2 gives deleted and outranks bit 1,
 * tagged; bits 0 and 3 change nothing.
 */
#include <gtest/gtest.h>

#include "list/StoredState.h"

TEST(StoredState, FlagByteToRowState) {
    struct Case {
        uint8_t flag;
        RowState state;
    };
    const Case cases[] = {
        {0, RowPlain},   {1, RowPlain},   {2, RowTagged},  {3, RowTagged},  {4, RowDeleted},
        {5, RowDeleted}, {6, RowDeleted}, {7, RowDeleted}, {8, RowPlain},   {0x0A, RowTagged},
        {0xFF, RowDeleted},
    };
    for (const Case& c : cases) EXPECT_EQ(storedState(c.flag), c.state) << int{c.flag};
}
