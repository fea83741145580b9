// Del and F7 remove a file only while it is still the one its row shows: the
// size, date and time of a look-up made now equal the row's. Each case checks
// on disk which files are left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ListFixture.h"
#include "platform/DosServices.h"
#include "screen/Keyboard.h"

using namespace list;

using namespace screen;

using listtest::TableRow;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class ChangedFileTest : public listtest::ListFixture {
protected:
    std::string dup(const char* directory) const { return host(std::string(directory) + "/DUP.TXT"); }

    // DUP.TXT in C:\A\ and C:\B\, listed as a build would list them.
    void twoFiles() {
        writeTables({createFile("C:\\A\\", "DUP.TXT", "listed"), createFile("C:\\B\\", "DUP.TXT", "listed")});
    }

    // Moves the modification time of a host file by some seconds.
public:
    void shiftTime(const std::string& path, int seconds) {
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        const timespec times[2] = {info.st_atim, {info.st_mtim.tv_sec + seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
};

struct Change {
    const char* name;
    std::function<void(ChangedFileTest&, const std::string&)> apply;
};

} // namespace

TEST_F(ChangedFileTest, AFileChangedSinceTheBuildIsLeftAlone) {
    const Change changes[] = {
        {"grown", [](ChangedFileTest&, const std::string& path) { writeFile(path, "listed and more"); }},
        {"same size, new time", [](ChangedFileTest& test, const std::string& path) { test.shiftTime(path, 120); }},
        {"two seconds older", [](ChangedFileTest& test, const std::string& path) { test.shiftTime(path, -2); }},
        {"replaced by another file",
         [](ChangedFileTest& test, const std::string& path) {
             std::remove(path.c_str());
             writeFile(path, "other!");
             test.shiftTime(path, 3600);
         }},
        {"replaced by a directory",
         [](ChangedFileTest&, const std::string& path) {
             std::remove(path.c_str());
             testsupport::makeDirectories(path);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Del: nothing happens, as for a file that can't be deleted.
        startScreen("a b c");
        std::filesystem::remove_all(host("A"));
        std::filesystem::remove_all(host("B"));
        twoFiles();
        change.apply(*this, dup("A"));
        DupeList& list = makeList();
        list.deleteCurrent();
        EXPECT_TRUE(fileExists(dup("A")) || std::filesystem::is_directory(dup("A")));
        EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(list.rowState(0), RowCurrent);
        EXPECT_EQ(readKey(), 'a'); // no box

        // F7: the changed file keeps its tag and gets its box; the other goes.
        list.tagCurrent();
        list.handleKey(keys::Down);
        list.tagCurrent();
        list.purgeTagged();
        EXPECT_TRUE(fileExists(dup("A")) || std::filesystem::is_directory(dup("A")));
        EXPECT_FALSE(fileExists(dup("B")));
        EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{2, 4}));
        EXPECT_EQ(readKey(), 'c'); // one box took 'b'
        dropList();
    }
}

TEST_F(ChangedFileTest, AFileRewrittenToTheSameStampIsStillTheListedOne) {
    // What the tables hold can't tell it from the file that was listed.
    twoFiles();
    struct stat before;
    ASSERT_EQ(stat(dup("A").c_str(), &before), 0);
    writeFile(dup("A"), "LISTED");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, dup("A").c_str(), times, 0), 0);
    DupeList& list = makeList();
    list.deleteCurrent();
    EXPECT_FALSE(fileExists(dup("A")));
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{4, 0}));
}

namespace {

// The DOS names of the files of a directory, with what a look-up reports.
std::vector<TableRow> listedIn(const std::string& dosDirectory) {
    std::vector<TableRow> rows;
    dos::DirectorySearch found;
    for (int status = dos::findFirst((dosDirectory + "*.*").c_str(), dos::AnyFileMask, found); status == 0;
         status = dos::findNext(found))
        rows.push_back({dosDirectory, found.name(), found.date(), found.time(), found.size(), 0});
    return rows;
}

} // namespace

TEST_F(ChangedFileTest, AnAliasInheritedByASiblingIsNotDeleted) {
    // Two long names that share an alias: the second gets a salted one. When
    // someone else removes the first, the second takes over the alias the
    // first was listed under; it differs in size, so no row removes it.
    testsupport::makeDirectories(host("A"));
    writeFile(host("A/Report 2024.txt"), "first");
    writeFile(host("A/report 2024.TXT"), "second, longer");
    std::vector<TableRow> listed = listedIn("C:\\A\\");
    ASSERT_EQ(listed.size(), 2u);
    if (listed[0].size != 5) std::swap(listed[0], listed[1]);
    const std::string firstAlias = listed[0].name;
    // Rows 0 and 1: the first's alias in C:\A\ and C:\B\; rows 2 and 3 the salted one.
    writeTables({listed[0], createFile("C:\\B\\", listed[0].name, "b"), listed[1],
                 createFile("C:\\B\\", listed[1].name, "b")});
    std::remove(host("A/Report 2024.txt").c_str());
    const std::vector<TableRow> now = listedIn("C:\\A\\");
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].name, firstAlias) << "the sibling inherits the plain alias";

    for (const char* keys : {"Del", "F7"}) {
        SCOPED_TRACE(keys);
        startScreen("a b c");
        DupeList& list = makeList();
        if (std::string(keys) == "Del") {
            list.deleteCurrent();
            list.handleKey(keys::Down);
            list.handleKey(keys::Down);
            list.deleteCurrent();
        } else {
            list.tagCurrent();
            list.handleKey(keys::Down);
            list.handleKey(keys::Down);
            list.tagCurrent();
            list.purgeTagged();
            EXPECT_EQ(readKey(), 'b'); // one box: the file under the old alias is another one
        }
        EXPECT_EQ(readFile(host("A/report 2024.TXT")), "second, longer");
        EXPECT_TRUE(fileExists(host("B/" + listed[0].name)));
        EXPECT_TRUE(fileExists(host("B/" + listed[1].name)));
        // The salted alias names nothing now: its row counts as gone.
        EXPECT_EQ(flagsOnDisk()[2], 4);
        EXPECT_NE(flagsOnDisk()[0], 4);
        dropList();
    }
}
