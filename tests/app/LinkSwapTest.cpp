// A directory of the tables replaced by a link to somewhere else after the
// build: Del and F7 on its rows never reach the file the link leads to.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;

// Each case builds tables from two real directories, swaps TREE/B for a link, then lets the keys
// act on both rows.
TEST(LinkSwaps, DelAndPurgeNeverReachOutsideTheDrive) {
    struct Case {
        const char* keys;
        bool relative;
        bool trash;
    };
    // Four of the eight combinations: Del and F7 each meet both kinds of link and both trash
    // settings.
    const std::vector<Case> cases = {
        {"Del Down Del Esc", false, false},
        {"Del Down Del Esc", true, true},
        {"Space Down Space F7 y Enter Enter Esc", true, false},
        {"Space Down Space F7 y Enter Enter Esc", false, true},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.keys) + (c.relative ? ", relative link" : ", absolute link") +
                                  (c.trash ? ", trash on" : ", trash off");
        AppFixture fixture;
        // The parent of the drive, so what is made here lies outside the tree the program
        // searches.
        const std::string scratch = fixture.drive().substr(0, fixture.drive().rfind('/'));
        fixture.file("TREE/A/NOTES.TXT", "inside a");
        fixture.file("TREE/B/NOTES.TXT", "inside b");
        fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
        ASSERT_EQ(fixture.run("Esc").exitStatus, 0) << label;
        testsupport::makeDirectories(scratch + "/outside");
        testsupport::writeFile(scratch + "/outside/NOTES.TXT", "canary");
        // Only after the build, so the tables still list B's row; symlink also fails while the
        // name exists.
        ASSERT_EQ(system(("rm -rf '" + fixture.host("TREE/B") + "'").c_str()), 0);
        // A relative target is resolved from the link's own directory, TREE: the first ".." is the
        // drive, the second its parent.
        const std::string target = c.relative ? "../../outside" : scratch + "/outside";
        ASSERT_EQ(symlink(target.c_str(), fixture.host("TREE/B").c_str()), 0) << label;
        ASSERT_EQ(readFile(fixture.host("TREE/B/NOTES.TXT")), "canary") << label; // the link leads there

        // Set with the trash off too, which keeps a file trashed by mistake out of the user's own
        // data directory.
        std::vector<std::pair<std::string, std::string>> environment = {{"XDG_DATA_HOME", scratch + "/data"}};
        if (c.trash) environment.emplace_back("TWINHUNT_TRASH", "on");
        fixture.run(c.keys, {}, environment);
        EXPECT_EQ(readFile(scratch + "/outside/NOTES.TXT"), "canary") << label;
        // Without this, a run that removed nothing at all would pass.
        EXPECT_FALSE(fileExists(fixture.host("TREE/A/NOTES.TXT"))) << label; // the row inside went
        EXPECT_TRUE(fileExists(fixture.host("TREE/B"))) << label;
    }
}
