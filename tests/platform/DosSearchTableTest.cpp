#include <gtest/gtest.h>

#include <cstring>

#include "platform/dos/SearchTable.h"

using dosfs::SearchResult;
using dosfs::SearchTable;

namespace {

std::vector<SearchResult> results(int count, const char* stem = "F") {
    std::vector<SearchResult> list;
    for (int i = 0; i < count; ++i) {
        SearchResult result;
        result.attribute = 0x20;
        result.time = static_cast<uint16_t>(0x1234 + i);
        result.date = 0x5678;
        result.size = 0x01020304u + static_cast<uint32_t>(i);
        std::snprintf(result.name, sizeof result.name, "%s%d.TXT", stem, i);
        list.push_back(result);
    }
    return list;
}

std::vector<std::string> drain(SearchTable& table, dos::DirectorySearch& area) {
    std::vector<std::string> names{area.name()};
    while (table.next(area) == 0) names.push_back(area.name());
    return names;
}

} // namespace

TEST(DosSearchTable, FillsTheAreaAsDosLaysItOut) {
    SearchTable table;
    dos::DirectorySearch area;
    ASSERT_EQ(table.start(results(2), area), 0);
    EXPECT_EQ(area.bytes[0x15], 0x20);
    EXPECT_EQ(area.time(), 0x1234);
    EXPECT_EQ(area.date(), 0x5678);
    EXPECT_EQ(area.size(), 0x01020304u);
    EXPECT_STREQ(area.name(), "F0.TXT");
    const uint8_t expected[8] = {0x34, 0x12, 0x78, 0x56, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::memcmp(area.timeDateSize(), expected, 8), 0);
    ASSERT_EQ(table.next(area), 0);
    EXPECT_STREQ(area.name(), "F1.TXT");
    EXPECT_EQ(table.next(area), dos::ErrorNoMoreFiles);
    EXPECT_EQ(table.start({}, area), dos::ErrorFileNotFound);
    EXPECT_EQ(table.next(area), dos::ErrorNoMoreFiles);
}

TEST(DosSearchTable, NestedSearchesAndCopiedAreasGoOnIndependently) {
    SearchTable table;
    dos::DirectorySearch outer, inner;
    ASSERT_EQ(table.start(results(3, "O"), outer), 0);
    dos::DirectorySearch copy = outer;
    // Far more nested searches than the table holds, each run to its end.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(table.start(results(4, "I"), inner), 0);
        EXPECT_EQ(drain(table, inner).size(), 4u);
    }
    EXPECT_EQ(drain(table, outer), (std::vector<std::string>{"O0.TXT", "O1.TXT", "O2.TXT"}));
    EXPECT_EQ(table.liveSearches(), 0u);
    EXPECT_EQ(table.next(copy), dos::ErrorNoMoreFiles); // its search has ended
}

TEST(DosSearchTable, AbandonedSearchesCannotGrowIt) {
    SearchTable table;
    dos::DirectorySearch kept, other;
    ASSERT_EQ(table.start(results(3, "K"), kept), 0);
    for (int i = 0; i < 300; ++i) {
        dos::DirectorySearch abandoned;
        ASSERT_EQ(table.start(results(5), abandoned), 0);
        if (i % 50 == 0) ASSERT_EQ(table.next(kept), 0 + (i == 0 ? 0 : 0)) << i; // used now and then
        if (i == 100) break;
    }
    EXPECT_LE(table.liveSearches(), SearchTable::Capacity);
    for (int i = 0; i < 1000; ++i) {
        dos::DirectorySearch abandoned;
        ASSERT_EQ(table.start(results(5), abandoned), 0);
    }
    EXPECT_EQ(table.liveSearches(), SearchTable::Capacity);
    // The least recently used ones made room; a reused area ends its old search first.
    ASSERT_EQ(table.start(results(2), other), 0);
    ASSERT_EQ(table.start(results(2), other), 0);
    EXPECT_EQ(table.liveSearches(), SearchTable::Capacity);
}
