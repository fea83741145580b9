// Tables the builder would never write: empty, missing, read-only, cut or
// pointing outside the data file. The list shows what it can and no action
// touches a table or a user's file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "ListFixture.h"
#include "platform/LargeMemory.h"
#include "platform/memory/LargeMemoryTestSeam.h"

using namespace list;

using namespace tables;

using namespace screen;

using listtest::interiorLine;
using listtest::numberedRows;
using listtest::TableRow;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Adds to the fixture a run through the list's actions and a way to make a file refuse writing;
// files made immutable are recorded so that TearDown can undo it.
class DamagedTablesTest : public listtest::ListFixture {
protected:
    void TearDown() override {
        // An immutable file can't be deleted, even by root, so the flag is cleared before the base
        // class tears down.
        for (const std::string& path : immutable_) setImmutable(path, false);
        ListFixture::TearDown();
    }

    // Every action; none may write a table or touch a file, nor show a box
    // (which would take the key "a").
    void runEveryAction(DupeList& list) {
        // The caller must have started the screen with "a" as the first key; the closing readKey
        // uses it up, so this runs once per startScreen. The keys passed to handleKey don't come
        // from that queue.
        list.tagCurrent();
        list.deleteCurrent();
        list.purgeTagged();
        list.handleKey(keys::Down);
        list.tagCurrent();
        list.deleteCurrent();
        list.handleKey(keys::End);
        list.handleKey(keys::PageDown);
        list.handleKey(keys::PageUp);
        list.handleKey(keys::Home);
        list.tagCurrent();
        list.purgeTagged();
        EXPECT_EQ(readKey(), 'a');
    }

    // Makes a file impossible to open for writing, even for root.
    bool makeUnwritable(const std::string& path) {
        // Root passes the access check whatever the mode says, so the immutable flag is the
        // fallback. False means the flag could not be set, as on a file system without it, and the
        // test can't go on.
        chmod(path.c_str(), 0444);
        if (access(path.c_str(), W_OK) != 0) return true;
        if (!setImmutable(path, true)) return false;
        immutable_.push_back(path);
        return true;
    }

private:
    static bool setImmutable(const std::string& path, bool on) {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // The other flags are kept as read; if reading them failed, done is false and nothing is
        // written.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    std::vector<std::string> immutable_;
};

} // namespace

TEST_F(DamagedTablesTest, AnEmptyIndexShowsNothingAndTouchesNothing) {
    startScreen("a b");
    createFile("C:\\A\\", "DUP.TXT");
    writeFile(homeFile("DUPES.IDX"), "");
    writeFile(homeFile("DUPES.DAT"), "");
    DupeList& list = makeList();
    EXPECT_EQ(list.recordCount(), 0);
    EXPECT_EQ(list.lastRow(), -1);
    for (int line = 0; line < 15; ++line) EXPECT_EQ(interiorLine(list, line), std::string(44, ' '));
    EXPECT_EQ(interiorLine(pathWindow(), 0), std::string(74, ' '));
    runEveryAction(list);
    PathBuffer path;
    // Filled first, so the empty result can't be what the buffer held by chance.
    std::strcpy(path.text, "garbage");
    EXPECT_STREQ(list.currentPath(path), "");
    EXPECT_EQ(list.currentIsDeleted(), 0);
    EXPECT_EQ(list.markForCompare(), 0);
    EXPECT_EQ(list.markForCompare(), 0);
    EXPECT_EQ(list.compareMarked(), 0);
    // Dropped before the files are read, so a write made as the list goes would show as well.
    dropList();
    EXPECT_EQ(readFile(homeFile("DUPES.IDX")), "");
    EXPECT_EQ(readFile(homeFile("DUPES.DAT")), "");
    EXPECT_TRUE(fileExists(host("A/DUP.TXT")));
}

TEST_F(DamagedTablesTest, MissingTablesAreNotCreated) {
    startScreen("a b");
    DupeList& list = makeList();
    EXPECT_EQ(list.recordCount(), 0);
    EXPECT_EQ(list.lastRow(), -1);
    runEveryAction(list);
    // Reopening is a second chance to create the files, so it is tried before the disk is checked.
    list.closeTables();
    list.reopen();
    EXPECT_EQ(list.lastRow(), -1);
    dropList();
    EXPECT_FALSE(fileExists(homeFile("DUPES.IDX")));
    EXPECT_FALSE(fileExists(homeFile("DUPES.DAT")));
}

TEST_F(DamagedTablesTest, ReadOnlyTablesAreShownButNotChanged) {
    startScreen("a b");
    std::vector<TableRow> rows;
    for (const char* directory : {"C:\\A\\", "C:\\B\\"}) {
        createFile(directory, "DUP.TXT");
        // Tagged from the start, so purgeTagged has rows it could act on and files it could
        // remove.
        rows.push_back({directory, "DUP.TXT", 0, 0, 1, RowTagged});
    }
    writeTables(rows);
    const std::string index = readFile(homeFile("DUPES.IDX"));
    if (!makeUnwritable(homeFile("DUPES.IDX"))) GTEST_SKIP() << "no way to make a file unwritable here";
    DupeList& list = makeList();
    EXPECT_FALSE(list.writable());
    EXPECT_EQ(list.lastRow(), 1);
    EXPECT_EQ(interiorLine(list, 1).substr(0, 7), "DUP.TXT");
    runEveryAction(list);
    // The cursor ends on row 0 and adds RowCurrent to its state, so that bit is masked out.
    EXPECT_EQ(list.rowState(0) & ~RowCurrent, RowTagged);
    dropList();
    EXPECT_EQ(readFile(homeFile("DUPES.IDX")), index);
    EXPECT_TRUE(fileExists(host("A/DUP.TXT")));
    EXPECT_TRUE(fileExists(host("B/DUP.TXT")));
}

TEST_F(DamagedTablesTest, AnIndexCutInARecordCountsWholeRecords) {
    writeTables(numberedRows(2));
    // Two records of 18 bytes and two stray bytes make 38, which still holds two whole records.
    writeFile(homeFile("DUPES.IDX"), readFile(homeFile("DUPES.IDX")) + std::string("R9"));
    DupeList& list = makeList();
    EXPECT_EQ(list.recordCount(), 2);
    EXPECT_EQ(list.lastRow(), 1);
    EXPECT_EQ(interiorLine(list, 2), std::string(44, ' '));
}

TEST_F(DamagedTablesTest, DetailsOutsideTheDataFileNameNoFile) {
    startScreen("a b");
    // Record 1's InfoRecord lies past the end of DUPES.DAT: the records code
    // leaves record 0's details in place, which must not be taken for its own.
    createFile("C:\\A\\", "DUP.TXT");
    writeTables({{"C:\\A\\", "DUP.TXT", 0, 0, 1, 0}, {"C:\\B\\", "DUP.TXT", 0, 0, 1, 0}});
    std::string index = readFile(homeFile("DUPES.IDX"));
    const uint32_t far = 100000;
    // Record 1 starts at byte 18 and its data offset lies 14 bytes in, so bytes 32 to 35 take
    // 100000 (0x186A0), low byte first: A0 86 01 00.
    for (int i = 0; i < 4; ++i) index[18 + 14 + i] = static_cast<char>(far >> (8 * i));
    writeFile(homeFile("DUPES.IDX"), index);

    DupeList& list = makeList();
    EXPECT_EQ(list.lastRow(), 1);
    list.handleKey(keys::Down);
    EXPECT_EQ(interiorLine(list, 1).substr(0, 7), "DUP.TXT");
    PathBuffer path;
    EXPECT_STREQ(list.currentPath(path), "");
    // Without a path the delete does nothing and shows no box, but the tag is still set, which
    // gives purgeTagged a row it can't carry out. The box for that takes "a".
    list.deleteCurrent();
    list.tagCurrent();
    list.purgeTagged();
    // The purge could not name the tagged file: one box, the tag kept.
    EXPECT_EQ(readKey(), 'b');
    EXPECT_TRUE(fileExists(host("A/DUP.TXT")));
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 2}));
    EXPECT_EQ(list.markForCompare(), 0);
    EXPECT_STREQ(list.compareFirstPath(), "");
}

TEST_F(DamagedTablesTest, ADirectoryTooLongForARowIsCutAndNamesNoFile) {
    // This makes 3 + 250 + 1 = 254 characters, 11 more than a row keeps. The path line is 74 wide,
    // so after the three dots there is room for 71, the characters at 172 to 242.
    const std::string longDirectory = "C:\\" + std::string(250, 'L') + "\\";
    writeTables({{"C:\\A\\", "DUP.TXT", 0, 0, 1, 0}, {longDirectory, "DUP.TXT", 0, 0, 1, 0}});
    createFile("C:\\A\\", "DUP.TXT");
    DupeList& list = makeList();
    list.handleKey(keys::Down);
    // Cut to the 243 characters of a row's directory, and its end shown.
    EXPECT_EQ(interiorLine(pathWindow(), 0), "..." + longDirectory.substr(243 - 71, 71));
    PathBuffer path;
    EXPECT_STREQ(list.currentPath(path), "");
    list.deleteCurrent();
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 0}));
}

TEST_F(DamagedTablesTest, DamagedFlagBytesShowAsAValidState) {
    std::vector<TableRow> rows = numberedRows(3);
    // On disk 4 means deleted and 2 tagged, and deleted wins: 0x07 shows as deleted and 0x03 as
    // tagged, while 0xF0 has neither bit and shows as plain.
    rows[0].flag = 0x07;
    rows[1].flag = 0x03;
    rows[2].flag = 0xF0;
    writeTables(rows);
    DupeList& list = makeList();
    EXPECT_EQ(list.rowState(0), RowDeleted | RowCurrent);
    EXPECT_EQ(list.rowState(1), RowTagged);
    EXPECT_EQ(list.rowState(2), RowPlain);
    // Untagging writes a clean value.
    list.handleKey(keys::Down);
    // The byte 0x03 becomes 0, not 0x01, while the bytes of the rows that were only shown stay as
    // they were.
    list.tagCurrent();
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0x07, 0, 0xF0}));
}

TEST_F(DamagedTablesTest, WithoutMemoryForTheRowsTheListIsEmpty) {
    startScreen("a b");
    createFile("C:\\A\\", "DUP.TXT");
    createFile("C:\\B\\", "DUP.TXT");
    // Both rows are tagged and both files exist, so a purge that went by the tables and not by the
    // empty rows would remove them.
    writeTables({{"C:\\A\\", "DUP.TXT", 0, 0, 1, RowTagged}, {"C:\\B\\", "DUP.TXT", 0, 0, 1, RowTagged}});
    const std::string index = readFile(homeFile("DUPES.IDX"));
    DupeList& list = makeList();
    // Armed after makeList, so that the allocation that fails is the one setCapacity makes.
    memory::failNextAllocation();
    list.setCapacity(30, 50);
    EXPECT_EQ(list.capacity(), 0);
    EXPECT_EQ(list.lastRow(), -1);
    list.show();
    EXPECT_EQ(interiorLine(list, 0), std::string(44, ' '));
    runEveryAction(list);
    EXPECT_EQ(indexOnDisk(), index);
    EXPECT_TRUE(fileExists(host("A/DUP.TXT")));
    EXPECT_TRUE(fileExists(host("B/DUP.TXT")));
}
