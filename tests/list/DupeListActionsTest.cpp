// Tagging, deleting and purging on real files, with the flag bytes read back
// from DUPES.IDX.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "ListFixture.h"
#include "screen/Keyboard.h"

using namespace list;

using namespace tables;

using namespace screen;

using listtest::interiorAttribute;
using listtest::interiorLine;
using listtest::paintedLines;
using listtest::stampInterior;
using listtest::TableRow;
using testsupport::fileExists;

namespace {

// Each test builds tables and real files, drives a list over them, and then compares three things:
// the files on the host, the flag bytes in the index and the colours on the screen. In the
// attributes the high digit is 7 on the current row and 1 elsewhere; the low digit is E for
// tagged, F for plain, and 7 or 8 for deleted.
class DupeListActionsTest : public listtest::ListFixture {
protected:
    // DUP.TXT in C:\A\, C:\B\ and C:\C\: records 0, 1 and 2.
    void threeFiles() {
        std::vector<TableRow> rows;
        for (const char* directory : {"C:\\A\\", "C:\\B\\", "C:\\C\\"}) {
            // createFile returns a row with the date, time and size of the file it just made, so
            // the tables agree with the disk.
            rows.push_back(createFile(directory, "DUP.TXT"));
        }
        writeTables(rows);
    }
    // Takes the bare letter, not a DOS path: dup("A") is the host's file for record 0.
    std::string dup(const char* directory) const { return host(std::string(directory) + "/DUP.TXT"); }
    // On a POSIX host removing a file depends on its directory's permissions, not on its own mode,
    // so a refusal to delete has to come from the list's side noticing the missing write
    // permission.
    void makeReadOnly(const char* directory) { ASSERT_EQ(chmod(dup(directory).c_str(), 0444), 0); }

    // Every byte of the index but the flag bytes is as it was written.
    void expectOnlyFlagsChanged(const std::string& before) {
        // indexOnDisk flushes the list's open index first, so changes still buffered are part of
        // the comparison.
        const std::string after = indexOnDisk();
        ASSERT_EQ(after.size(), before.size());
        // Index records are 18 bytes long with the flag at offset 13, so for three records bytes
        // 13, 31 and 49 are skipped.
        for (size_t i = 0; i < after.size(); ++i)
            if (i % 18 != 13) {
                EXPECT_EQ(after[i], before[i]) << "byte " << i;
            }
    }
};

} // namespace

TEST_F(DupeListActionsTest, SpaceTagsAndUntags) {
    threeFiles();
    const std::string before = indexOnDisk();
    DupeList& list = makeList();
    list.tagCurrent();
    EXPECT_EQ(interiorAttribute(list, 0), 0x7E);
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{2, 0, 0}));
    list.tagCurrent();
    EXPECT_EQ(interiorAttribute(list, 0), 0x7F);
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 0, 0}));

    list.handleKey(keys::Down);
    // The stamp goes on after Down, because Down paints lines of its own; what has lost the stamp
    // afterwards was painted by tagCurrent alone.
    stampInterior(list);
    list.tagCurrent();
    EXPECT_EQ(paintedLines(list), std::vector<int>{1});
    EXPECT_EQ(list.current(), 1);
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 2, 0}));
    expectOnlyFlagsChanged(before);
    // The tag stays through a restart.
    dropList();
    // The new list starts from the files, so the colour of row 1 can only come from the stored
    // flag. Row 0 is current again, hence 0x1E and not 0x7E.
    DupeList& again = makeList();
    EXPECT_EQ(interiorAttribute(again, 1), 0x1E);
    for (const char* directory : {"A", "B", "C"}) EXPECT_TRUE(fileExists(dup(directory)));
}

TEST_F(DupeListActionsTest, SpaceOnADeletedRowChangesNothing) {
    threeFiles();
    DupeList& list = makeList();
    list.deleteCurrent();
    const std::string index = indexOnDisk();
    stampInterior(list);
    list.tagCurrent();
    EXPECT_TRUE(paintedLines(list).empty());
    EXPECT_EQ(indexOnDisk(), index);
    EXPECT_EQ(list.rowState(0), RowDeleted | RowCurrent);
}

TEST_F(DupeListActionsTest, DeleteRemovesTheFileAndMarksItDeleted) {
    threeFiles();
    const std::string before = indexOnDisk();
    DupeList& list = makeList();
    // Tagging first puts 2 in the flag byte; a delete that merely added its own bit would leave 6
    // instead of 4.
    list.tagCurrent();
    stampInterior(list);
    list.deleteCurrent();
    EXPECT_FALSE(fileExists(dup("A")));
    EXPECT_TRUE(fileExists(dup("B")));
    EXPECT_TRUE(fileExists(dup("C")));
    // Exactly Deleted: the tag is dropped.
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{4, 0, 0}));
    EXPECT_EQ(list.rowState(0), RowDeleted | RowCurrent);
    EXPECT_EQ(interiorAttribute(list, 0), 0x78);
    // The interior has fifteen lines but only three records. The twelve blank lines keep their
    // stamp, so three is the full count for a repainted view.
    EXPECT_EQ(paintedLines(list).size(), 3u); // the view is repainted
    expectOnlyFlagsChanged(before);

    // A second Del on the same row finds nothing and keeps it deleted.
    list.deleteCurrent();
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{4, 0, 0}));
}

TEST_F(DupeListActionsTest, DeleteOfAFileAlreadyGoneMarksItDeleted) {
    threeFiles();
    // The file goes behind the list's back, while its record stays in the tables.
    std::remove(dup("B").c_str());
    DupeList& list = makeList();
    list.handleKey(keys::Down);
    list.deleteCurrent();
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 4, 0}));
    EXPECT_TRUE(fileExists(dup("A")));
    EXPECT_TRUE(fileExists(dup("C")));

    // Its whole directory gone (path not found) counts the same.
    testsupport::makeDirectories(host("GONE"));
    createFile("C:\\GONE\\", "DUP.TXT");
    dropList();
    // The old list had to be dropped before its tables are rewritten. Record 1 names a directory
    // that was never made; record 0's file exists, and its survival shows that only the current
    // row was acted on.
    writeTables({{"C:\\GONE\\", "DUP.TXT", 0, 0, 1, 0}, {"C:\\NEVER\\", "DUP.TXT", 0, 0, 1, 0}});
    DupeList& other = makeList();
    other.handleKey(keys::Down);
    other.deleteCurrent();
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 4}));
    EXPECT_TRUE(fileExists(host("GONE/DUP.TXT")));
}

TEST_F(DupeListActionsTest, DeleteOfAReadOnlyFileKeepsItAndSaysNothing) {
    // startScreen destroys any list and screen, so it comes before makeList. The queued keys
    // reveal a message box: one waiting for a key would take the "a" and leave "b" for readKey.
    startScreen("a b");
    threeFiles();
    makeReadOnly("A");
    DupeList& list = makeList();
    list.tagCurrent();
    stampInterior(list);
    list.deleteCurrent();
    EXPECT_TRUE(fileExists(dup("A")));
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{2, 0, 0}));
    EXPECT_EQ(list.rowState(0), RowTagged | RowCurrent);
    EXPECT_EQ(interiorAttribute(list, 0), 0x7E);
    EXPECT_EQ(paintedLines(list).size(), 3u);
    // No box took a key.
    EXPECT_EQ(readKey(), 'a');
}

TEST_F(DupeListActionsTest, PurgeRemovesTaggedFilesAndReportsTheOnesItCant) {
    startScreen("a b");
    threeFiles();
    makeReadOnly("B");
    DupeList& list = makeList();
    // tagCurrent leaves the highlight where it is, so Down moves it on. The third Down has no
    // further row, and the highlight stays on record 2.
    for (int i = 0; i < 3; ++i) {
        list.tagCurrent();
        list.handleKey(keys::Down);
    }
    const std::string before = indexOnDisk();
    list.purgeTagged();
    EXPECT_FALSE(fileExists(dup("A")));
    EXPECT_TRUE(fileExists(dup("B")));
    EXPECT_FALSE(fileExists(dup("C")));
    // The read-only file keeps its tag, while the two deleted ones trade theirs for Deleted.
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{4, 2, 4}));
    expectOnlyFlagsChanged(before);
    // One box, answered with one key.
    EXPECT_EQ(readKey(), 'b');
    // The buffer holds the new flags; the view did not move.
    EXPECT_EQ(list.current(), 2);
    EXPECT_EQ(interiorAttribute(list, 0), 0x17);
    EXPECT_EQ(interiorAttribute(list, 1), 0x1E);
    EXPECT_EQ(interiorAttribute(list, 2), 0x78);
}

TEST_F(DupeListActionsTest, PurgeWithoutTagsTouchesNothing) {
    startScreen("a");
    threeFiles();
    const std::string index = indexOnDisk();
    DupeList& list = makeList();
    stampInterior(list);
    list.purgeTagged();
    EXPECT_EQ(indexOnDisk(), index);
    for (const char* directory : {"A", "B", "C"}) EXPECT_TRUE(fileExists(dup(directory)));
    EXPECT_EQ(paintedLines(list).size(), 3u); // the list is repainted
    EXPECT_EQ(readKey(), 'a');
}

TEST_F(DupeListActionsTest, PurgeReachesTaggedRecordsOutsideTheBuffer) {
    std::vector<TableRow> rows;
    // Two neighbours share a name: records 38 and 39 are F19.TXT in A and in B.
    for (int i = 0; i < 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%02d.TXT", i / 2);
        const char* directory = i % 2 ? "C:\\B\\" : "C:\\A\\";
        rows.push_back(createFile(directory, name));
    }
    writeTables(rows);
    DupeList& list = makeList();
    list.handleKey(keys::End);
    list.tagCurrent();
    list.handleKey(keys::Up);
    list.tagCurrent();
    list.handleKey(keys::Home);
    list.tagCurrent();
    // With 30 of 40 records buffered, the buffer now holds 0 to 29. Records 38 and 39 were tagged
    // while it held 10 to 39, so the purge has to find them in the index itself.
    ASSERT_EQ(list.firstRecord(), 0);
    list.purgeTagged();
    EXPECT_FALSE(fileExists(host("A/F00.TXT")));
    EXPECT_FALSE(fileExists(host("A/F19.TXT")));
    EXPECT_FALSE(fileExists(host("B/F19.TXT")));
    EXPECT_TRUE(fileExists(host("B/F00.TXT")));
    EXPECT_TRUE(fileExists(host("A/F18.TXT")));
    std::vector<uint8_t> expected(40, 0);
    expected[0] = expected[38] = expected[39] = 4;
    EXPECT_EQ(flagsOnDisk(), expected);
    list.handleKey(keys::End);
    EXPECT_EQ(interiorAttribute(list, 13), 0x17);
    EXPECT_EQ(interiorAttribute(list, 14), 0x78);
    EXPECT_EQ(interiorAttribute(list, 12), 0x1F);
}

TEST_F(DupeListActionsTest, MarkIndexRecordRewritesOneFlagInPlace) {
    threeFiles();
    const std::string before = indexOnDisk();
    DupeList& list = makeList();
    // The rows read on from where they were.
    list.tables().readRowsFrom(1);
    // Current is never stored.
    EXPECT_EQ(list.markIndexRecord(1, RowTagged | RowCurrent), 1);
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 2, 0}));
    EXPECT_EQ(list.markIndexRecord(2, RowDeleted | RowCurrent), 1);
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 2, 4}));
    expectOnlyFlagsChanged(before);
    // A record past the end is not written, and the file doesn't grow.
    EXPECT_EQ(list.markIndexRecord(3, RowTagged), 0);
    EXPECT_EQ(list.markIndexRecord(-1, RowTagged), 0);
    IndexRecord next;
    // readRowsFrom(1) left the reading position at record 1, and the marks made since must not
    // have moved it. That record starts at byte 18 of the index, with its name first.
    ASSERT_TRUE(list.tables().readNextIndexRecord(next));
    EXPECT_STREQ(next.name, before.c_str() + IndexRecord::Size);
    EXPECT_EQ(indexOnDisk().size(), before.size());
}
