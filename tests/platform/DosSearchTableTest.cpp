/*
 * Drives the table behind running DOS directory searches with made-up result lists, so no host
 * directory is involved. start writes the first result into the caller's area and next the
 * following one, until next answers ErrorNoMoreFiles. The area is the caller's hold on its search,
 * so the tests copy areas, use one again and abandon others to see which searches live on.
 */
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
        std::string name = stem + std::to_string(i) + ".TXT";
        // The extra byte is the terminating zero, which the string comparisons of name() rely on.
        std::memcpy(result.name, name.c_str(), name.size() + 1);
        list.push_back(result);
    }
    return list;
}

// The area must come fresh from a successful start: its current name is taken before the first
// next. Four results thus give four names from three successful calls and a fourth that fails.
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
    // Time, date and size lie side by side, low byte first: 0x1234 is stored as 34 12 and
    // 0x01020304 as 04 03 02 01.
    const uint8_t expected[8] = {0x34, 0x12, 0x78, 0x56, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::memcmp(area.timeDateSize(), expected, 8), 0);
    ASSERT_EQ(table.next(area), 0);
    EXPECT_STREQ(area.name(), "F1.TXT");
    EXPECT_EQ(table.next(area), dos::ErrorNoMoreFiles);
    // An empty result list is an error at the start, and the area is left with nothing to go on
    // with.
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
    ASSERT_EQ(table.next(copy), 0);
    EXPECT_STREQ(copy.name(), "O1.TXT");
    // The copy has already moved to O1, yet outer still stands at O0: the position goes with the
    // area, not with the table. Draining outer ends the search they share, so the copy gets
    // nothing more.
    EXPECT_EQ(drain(table, outer), (std::vector<std::string>{"O0.TXT", "O1.TXT", "O2.TXT"}));
    EXPECT_EQ(table.liveSearches(), 0u);
    EXPECT_EQ(table.next(copy), dos::ErrorNoMoreFiles); // its search has ended
}

TEST(DosSearchTable, AbandonedSearchesCannotGrowIt) {
    SearchTable table;
    dos::DirectorySearch kept, victim, reused;
    // Thirty results outlast the loop, which takes twenty more after the first one, at i = 50, 100
    // and so on to 1000.
    ASSERT_EQ(table.start(results(30, "K"), kept), 0);
    ASSERT_EQ(table.start(results(3, "V"), victim), 0);
    int keptSeen = 1;
    for (int i = 1; i <= 1000; ++i) {
        dos::DirectorySearch abandoned;
        ASSERT_EQ(table.start(results(5), abandoned), 0);
        if (i % 50 == 0) {
            ASSERT_EQ(table.next(kept), 0) << i;
            ++keptSeen;
        }
    }
    EXPECT_EQ(table.liveSearches(), SearchTable::Capacity);
    // The search in use went on; the one left alone made room.
    EXPECT_EQ(drain(table, kept).size(), static_cast<size_t>(30 - keptSeen + 1));
    EXPECT_EQ(table.next(victim), dos::ErrorNoMoreFiles);
    // An area used again ends the search it held.
    size_t live = table.liveSearches();
    ASSERT_EQ(table.start(results(2), reused), 0);
    ASSERT_EQ(table.start(results(2), reused), 0);
    EXPECT_EQ(table.liveSearches(), live + 1);
}
