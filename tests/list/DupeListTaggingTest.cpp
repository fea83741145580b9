// Commands over the whole table and find, in process: the flag bytes they
// write across blocks of the index, and where find leaves the buffer and
// the view.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ListFixture.h"

using namespace list;

using listtest::interiorAttribute;
using listtest::interiorLine;
using listtest::TableRow;

namespace {

class DupeListTaggingTest : public listtest::ListFixture {
protected:
    // count records, each name twice (in C:\A\ and C:\B\), sizes rising.
    void pairs(int count) {
        std::vector<TableRow> rows;
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "P%05d.TXT", i / 2);
            rows.push_back({i % 2 ? "C:\\B\\" : "C:\\A\\", name, listtest::dosDate(2003, 3, 15),
                            listtest::dosTime(10, 5, 42), static_cast<uint32_t>(i), 0});
        }
        writeTables(rows);
    }
    void expectOnlyFlagsChanged(const std::string& before) {
        const std::string after = indexOnDisk();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            if (i % 18 != 13) {
                ASSERT_EQ(after[i], before[i]) << "byte " << i;
            }
    }
};

} // namespace

TEST_F(DupeListTaggingTest, CommandsWriteEveryBlockOfALargeIndex) {
    // 8,000 records: three blocks of 3,640 records, the last one partial.
    pairs(8000);
    const std::string before = indexOnDisk();
    DupeList& list = makeList();
    const NamePattern all("*");
    EXPECT_EQ(list.runTagCommand(TagCommand::Pattern, &all), DupeList::TagResult::Done);
    EXPECT_EQ(flagsOnDisk(), std::vector<uint8_t>(8000, 2));
    expectOnlyFlagsChanged(before);
    EXPECT_EQ(interiorAttribute(list, 0), 0x7E); // the current row, tagged
    EXPECT_EQ(interiorAttribute(list, 1), 0x1E);

    // The largest of each pair is its second row (in C:\B\).
    EXPECT_EQ(list.runTagCommand(TagCommand::KeepLargest), DupeList::TagResult::Done);
    std::vector<uint8_t> expected;
    for (int i = 0; i < 8000; ++i) expected.push_back(i % 2 ? 0 : 2);
    EXPECT_EQ(flagsOnDisk(), expected);
    expectOnlyFlagsChanged(before);
    EXPECT_EQ(interiorAttribute(list, 0), 0x7E);
    EXPECT_EQ(interiorAttribute(list, 1), 0x1F);

    // Nothing to change: nothing is written.
    EXPECT_EQ(list.runTagCommand(TagCommand::KeepLargest), DupeList::TagResult::Unchanged);
    EXPECT_EQ(list.runTagCommand(TagCommand::UntagAll), DupeList::TagResult::Done);
    EXPECT_EQ(flagsOnDisk(), std::vector<uint8_t>(8000, 0));
    expectOnlyFlagsChanged(before);
}

TEST_F(DupeListTaggingTest, FindPlacesTheRowAsEndAndPageDownDo) {
    // R = 15, capacity 30, 100 records P00000 .. P00049 twice.
    pairs(100);
    DupeList& list = makeList();
    struct Case {
        const char* pattern;
        int32_t record;      // the one found
        int32_t firstRecord; // then in buffer row 0
        int16_t viewTop, current;
    };
    const Case cases[] = {
        {"P00025", 50, 21, 15, 29},  // below the view: on its last line, the buffer ending there
        {"P00025", 51, 22, 15, 29},  // the next one, again past the view's end
        {"P00005", 10, 0, 0, 10},    // in the first page: the view from the top
        {"P00006", 12, 0, 0, 12},    // in the view: only the highlight moves
        {"P00049", 98, 69, 15, 29},
        {"P00000", 0, 0, 0, 0},      // from the end round to the top
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(list.findNext(NamePattern(c.pattern))) << c.pattern;
        EXPECT_EQ(list.currentRecord(), c.record) << c.pattern;
        EXPECT_EQ(list.firstRecord(), c.firstRecord) << c.pattern;
        EXPECT_EQ(list.viewTop(), c.viewTop) << c.pattern;
        EXPECT_EQ(list.current(), c.current) << c.pattern;
        EXPECT_EQ(list.viewBottom() - list.viewTop(), 14) << c.pattern;
        EXPECT_EQ(interiorLine(list, list.current() - list.viewTop()).substr(0, 6), c.pattern) << c.pattern;
        EXPECT_EQ(interiorAttribute(list, list.current() - list.viewTop()), 0x7F) << c.pattern;
    }
    EXPECT_FALSE(list.findNext(NamePattern("Q*")));
    EXPECT_EQ(list.currentRecord(), 0);
}
