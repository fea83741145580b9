// Del and F7 over tables with DUPES.INO: only the object with the row's
// identity goes. Whatever is swapped in under a row's name at the moment of
// the removal stays (a hook makes the swap between the look-up and the
// removal), and a row is marked deleted only when its own file is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ListFixture.h"
#include "platform/DosServices.h"
#include "platform/dos/CheckedRemovalTestSeam.h"
#include "screen/Keyboard.h"

using namespace list;

using namespace screen;

using listtest::TableRow;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class ListedIdentityTest : public listtest::ListFixture {
protected:
    void TearDown() override {
        dosfs::setBeforeRemoval(nullptr);
        unsetenv("TWINHUNT_TRASH");
        unsetenv("XDG_DATA_HOME");
        ListFixture::TearDown();
    }
    std::string dup(const char* directory) const { return host(std::string(directory) + "/DUP.TXT"); }
    std::string trash() const { return scratch.path() + "/data/Trash/files"; }
    // DUP.TXT in C:\A\ and C:\B\, listed with their identities as a build lists them.
    void twoFiles(bool trashOn) {
        std::filesystem::remove_all(host("A"));
        std::filesystem::remove_all(host("B"));
        std::filesystem::remove_all(scratch.path() + "/data");
        setenv("XDG_DATA_HOME", (scratch.path() + "/data").c_str(), 1);
        if (trashOn) setenv("TWINHUNT_TRASH", "on", 1);
        else unsetenv("TWINHUNT_TRASH");
        ASSERT_EQ(configure(), "");
        writeTables({createFile("C:\\A\\", "DUP.TXT", "listed"), createFile("C:\\B\\", "DUP.TXT", "listed")}, true);
    }
    // The swap runs once, when the removal of C:\A\DUP.TXT is under way.
    void swapWhileRemoving(const std::function<void(const std::string&)>& swap) {
        const std::string path = dup("A");
        dosfs::setBeforeRemoval([path, swap](const std::string& directory, const std::string& name) {
            if (directory + "/" + name != path) return;
            swap(path);
            dosfs::setBeforeRemoval(nullptr);
        });
    }
};

struct Swap {
    const char* name;
    std::function<void(const std::string& path)> apply;
    std::string check; // what the row's name leads to afterwards: "dir" or the contents
};

} // namespace

TEST_F(ListedIdentityTest, WhatTakesTheNameAtTheMomentOfTheRemovalStays) {
    const std::vector<Swap> swaps = {
        {"an editor saves by rename",
         [](const std::string& path) {
             writeFile(path + ".new", "edited");
             ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
         },
         "edited"},
        {"another file of the same size and time",
         [](const std::string& path) {
             writeFile(path + ".new", "LISTED");
             ASSERT_TRUE(testsupport::copyFileTimes(path, path + ".new"));
             ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
         },
         "LISTED"},
        {"a directory with a file in it",
         [](const std::string& path) {
             ASSERT_EQ(mkdir((path + ".dir").c_str(), 0755), 0);
             writeFile(path + ".dir/INSIDE.TXT", "inside");
             ASSERT_EQ(unlink(path.c_str()), 0);
             ASSERT_EQ(rename((path + ".dir").c_str(), path.c_str()), 0);
         },
         "dir"},
        {"the file moved aside, a new one under its name",
         [](const std::string& path) {
             ASSERT_EQ(rename(path.c_str(), (path + ".bak").c_str()), 0);
             writeFile(path, "new one");
         },
         "new one"},
    };
    auto expectLeft = [&](const Swap& swap, const std::string& label) {
        if (swap.check == "dir") {
            EXPECT_EQ(readFile(dup("A") + "/INSIDE.TXT"), "inside") << label;
        } else {
            EXPECT_EQ(readFile(dup("A")), swap.check) << label;
        }
    };
    for (const bool trashOn : {false, true}) {
        for (const Swap& swap : swaps) {
            const std::string label = std::string(swap.name) + (trashOn ? ", trash on" : ", trash off");
            // Del: the swapped-in object stays, and so does the row: its name
            // leads to a file, which is not the row's.
            startScreen("a b c");
            ASSERT_NO_FATAL_FAILURE(twoFiles(trashOn));
            DupeList& list = makeList();
            swapWhileRemoving(swap.apply);
            list.deleteCurrent();
            expectLeft(swap, "Del, " + label);
            EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 0})) << label;
            EXPECT_EQ(readKey(), 'a') << label; // Del says nothing
            dropList();

            // F7: the same, and a box naming the row.
            ASSERT_NO_FATAL_FAILURE(twoFiles(trashOn));
            DupeList& purging = makeList();
            purging.tagCurrent();
            purging.handleKey(keys::Down);
            purging.tagCurrent();
            swapWhileRemoving(swap.apply);
            purging.purgeTagged();
            expectLeft(swap, "F7, " + label);
            EXPECT_FALSE(fileExists(dup("B"))) << label;
            EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{2, 4})) << label;
            EXPECT_EQ(readKey(), 'c') << label; // a box takes a key
            // The trash holds C:\B\DUP.TXT alone.
            EXPECT_EQ(fileExists(trash() + "/DUP.TXT"), trashOn) << label;
            if (trashOn) {
                EXPECT_EQ(readFile(trash() + "/DUP.TXT"), "listed") << label;
                EXPECT_FALSE(fileExists(trash() + "/DUP.2.TXT")) << label;
            }
            dropList();
        }
    }
}

TEST_F(ListedIdentityTest, AFileRenamedOntoTheNameAfterTheBuildIsNotTheRowsFile) {
    // Of equal size and time: only the identity tells it from the listed one.
    ASSERT_NO_FATAL_FAILURE(twoFiles(false));
    writeFile(dup("A") + ".new", "LISTED");
    ASSERT_TRUE(testsupport::copyFileTimes(dup("A"), dup("A") + ".new"));
    ASSERT_EQ(rename((dup("A") + ".new").c_str(), dup("A").c_str()), 0);
    DupeList& list = makeList();
    list.deleteCurrent();
    EXPECT_EQ(readFile(dup("A")), "LISTED");
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{0, 0}));
}

TEST_F(ListedIdentityTest, IdentitiesAreReadAtEitherWidthAndOnlyWhenTheyCoverTheIndex) {
    // Records of 24 bytes, or of 16 (device and inode alone, as the earlier
    // version wrote them), tell the file renamed onto the name from the
    // listed one; a DUPES.INO of any other length belongs to no index: size,
    // date and time decide, as for tables written before there was one.
    struct Case {
        const char* name;
        std::function<std::string(const std::string& identities)> rewrite;
        bool renamedFileStays;
    };
    const Case cases[] = {
        {"24-byte records", [](const std::string& identities) { return identities; }, true},
        {"16-byte records",
         [](const std::string& identities) { return identities.substr(0, 16) + identities.substr(24, 16); }, true},
        {"one record short", [](const std::string& identities) { return identities.substr(0, 24); }, false},
        {"a length of neither width", [](const std::string& identities) { return identities.substr(0, 40); }, false},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(twoFiles(false));
        const std::string identities = readFile(homeFile("DUPES.INO"));
        ASSERT_EQ(identities.size(), 48u);
        writeFile(homeFile("DUPES.INO"), c.rewrite(identities));
        writeFile(dup("A") + ".new", "LISTED");
        ASSERT_TRUE(testsupport::copyFileTimes(dup("A"), dup("A") + ".new"));
        ASSERT_EQ(rename((dup("A") + ".new").c_str(), dup("A").c_str()), 0);
        DupeList& list = makeList();
        list.deleteCurrent();
        EXPECT_EQ(fileExists(dup("A")), c.renamedFileStays) << c.name;
        EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{static_cast<uint8_t>(c.renamedFileStays ? 0 : 4), 0})) << c.name;
        dropList();
    }
}

TEST_F(ListedIdentityTest, APurgeTellsHowFarItGot) {
    std::vector<TableRow> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(createFile("C:\\P\\", "F" + std::to_string(i) + ".TXT"));
    writeTables(rows, true);
    DupeList& list = makeList();
    for (int i = 0; i < 5; ++i) {
        list.tagCurrent();
        list.handleKey(keys::Down);
    }
    std::vector<std::pair<uint32_t, uint32_t>> told;
    list.purgeTagged([&](uint32_t done, uint32_t tagged) { told.emplace_back(done, tagged); });
    EXPECT_EQ(told, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(flagsOnDisk(), (std::vector<uint8_t>{4, 4, 4, 4, 4}));
}
