// DUPES.LFN's records: a 16-bit length, then the name's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/RealNames.h"

using namespace tables;

TEST(RealNames, RecordsSplitOnlyWhenTheyAreExactlyTheCount) {
    // The record of "a" takes 2 + 1 = 3 bytes and that of the 15-byte second name 2 + 15 = 17,
    // which gives the starts 0, 3 and 20 below.
    const std::string two = realNameRecord("a") + realNameRecord("Report 2024.txt");
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t count;
        bool whole;
        std::vector<uint32_t> starts;
    };
    // The starts hold one entry more than there are records, the last being the total length, so
    // even no records give {0}. The length bytes 00 01 read low byte first as 256, one past the
    // limit.
    const Case cases[] = {
        {"two records", two, 2, true, {0, 3, 20}},
        {"an empty name", realNameRecord(""), 1, true, {0, 2}},
        {"fewer records than the index", two, 3, false, {}},
        {"more records than the index", two, 1, false, {}},
        {"a record cut short", two.substr(0, two.size() - 1), 2, false, {}},
        {"a length past the limit", std::string("\x00\x01", 2) + std::string(256, 'x'), 1, false, {}},
        {"nothing for nothing", "", 0, true, {0}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> starts;
        EXPECT_EQ(splitRealNames(c.bytes, c.count, starts), c.whole) << c.name;
        // After a failed split the contents of starts are left open.
        if (c.whole) {
            EXPECT_EQ(starts, c.starts) << c.name;
        }
    }
    // A name longer than a record holds keeps its first 255 bytes.
    EXPECT_EQ(realNameRecord(std::string(300, 'n')), std::string("\xFF\x00", 2) + std::string(255, 'n'));
}
