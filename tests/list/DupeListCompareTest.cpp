// Marking two rows for comparison and comparing their files.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "ListFixture.h"

using namespace list;

using listtest::TableRow;

namespace {

class DupeListCompareTest : public listtest::ListFixture {
protected:
    // SAME.BIN in A and B (equal), C (last byte differs) and D (one byte
    // longer); records 0 to 3.
    void fourFiles() {
        const std::string bytes(1000, 'b');
        std::string changed = bytes;
        changed.back() = 'c';
        const std::pair<const char*, std::string> files[] = {
            {"C:\\A\\", bytes}, {"C:\\B\\", bytes}, {"C:\\C\\", changed}, {"C:\\D\\", bytes + "b"}};
        std::vector<TableRow> rows;
        for (const auto& [directory, contents] : files) {
            rows.push_back(createFile(directory, "SAME.BIN", contents));
        }
        writeTables(rows);
    }

    int compareRows(DupeList& list, int first, int second) {
        list.handleKey(keys::Home);
        for (int i = 0; i < first; ++i) list.handleKey(keys::Down);
        EXPECT_EQ(list.markForCompare(), 0);
        list.handleKey(keys::Home);
        for (int i = 0; i < second; ++i) list.handleKey(keys::Down);
        EXPECT_EQ(list.markForCompare(), 1);
        return list.compareMarked();
    }
};

} // namespace

TEST_F(DupeListCompareTest, ComparesTheMarkedFiles) {
    fourFiles();
    DupeList& list = makeList();
    EXPECT_EQ(compareRows(list, 0, 1), 1);
    EXPECT_STREQ(list.compareFirstPath(), "C:\\A\\SAME.BIN");
    EXPECT_STREQ(list.compareSecondPath(), "C:\\B\\SAME.BIN");
    EXPECT_EQ(compareRows(list, 1, 2), 0);
    EXPECT_EQ(compareRows(list, 0, 3), 0);
    EXPECT_EQ(compareRows(list, 3, 3), 1);
}

TEST_F(DupeListCompareTest, TheSameRowTwiceIsIdenticalWithoutOpeningIt) {
    // A link to nothing: opening it would fail, so "identical" shows it was
    // never opened.
    testsupport::makeDirectories(host("L"));
    ASSERT_EQ(symlink("/nonexistent/file", host("L/LINK.BIN").c_str()), 0);
    writeTables({{"C:\\L\\", "LINK.BIN", 0, 0, 16, 0}, {"C:\\L\\", "LINK.BIN", 0, 0, 16, 0}});
    DupeList& list = makeList();
    EXPECT_EQ(compareRows(list, 0, 0), 1);
    EXPECT_EQ(compareRows(list, 0, 1), 1); // the same path on two rows
}

TEST_F(DupeListCompareTest, MarksPairUpAndStartOverAfterAComparison) {
    fourFiles();
    DupeList& list = makeList();
    EXPECT_EQ(list.markForCompare(), 0);
    EXPECT_STREQ(list.compareFirstPath(), "C:\\A\\SAME.BIN");
    EXPECT_STREQ(list.compareSecondPath(), "");
    list.handleKey(keys::Down);
    EXPECT_EQ(list.markForCompare(), 1);
    list.compareMarked();
    // A third mark starts a new pair.
    list.handleKey(keys::Down);
    EXPECT_EQ(list.markForCompare(), 0);
    EXPECT_STREQ(list.compareFirstPath(), "C:\\C\\SAME.BIN");
    EXPECT_STREQ(list.compareSecondPath(), "");

    // reopen keeps the marks; setCapacity empties them.
    list.closeTables();
    list.reopen();
    EXPECT_STREQ(list.compareFirstPath(), "C:\\C\\SAME.BIN");
    list.setCapacity(30, 50);
    EXPECT_STREQ(list.compareFirstPath(), "");
}

TEST_F(DupeListCompareTest, DeletedAndMissingFilesCanBeMarked) {
    fourFiles();
    DupeList& list = makeList();
    list.deleteCurrent();
    list.handleKey(keys::Down);
    list.deleteCurrent();
    ASSERT_EQ(list.currentIsDeleted(), 1);
    // Two missing files count as two empty ones; a missing file and a full
    // one differ.
    EXPECT_EQ(compareRows(list, 0, 1), 1);
    EXPECT_EQ(compareRows(list, 0, 2), 0);
}
