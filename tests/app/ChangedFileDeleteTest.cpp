// End to end: a file changed between the build and Del or F7 stays on disk;
// Del says nothing, F7 names it in its box.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::RunResult;

TEST(ChangedFileDelete, DelAndPurgeLeaveAFileChangedSinceTheBuild) {
    AppFixture fixture;
    fixture.pairs(2, "F", 5);
    fixture.run("Esc", {fixture.host("TREE")});
    // Someone else writes to one listed file.
    fixture.file("TREE/A/F00000.TXT", "a, and more");

    // Rows: F00000.TXT in A and B, then F00001.TXT in A and B.
    RunResult del = fixture.run("Del Down Del Esc");
    EXPECT_EQ(del.exitStatus, 0) << del.standardError;
    EXPECT_EQ(readFile(fixture.host("TREE/A/F00000.TXT")), "a, and more");
    EXPECT_FALSE(fileExists(fixture.host("TREE/B/F00000.TXT")));
    EXPECT_FALSE(del.anyScreenContains("Unable to Delete File:"));

    RunResult purge = fixture.run("Space Down Down Space F7 y x Esc");
    EXPECT_EQ(purge.exitStatus, 0) << purge.standardError;
    bool named = false;
    for (const auto& screen : purge.screens)
        named = named || (screen.contains("Unable to Delete File:") && screen.contains("C:\\TREE\\A\\F00000.TXT"));
    EXPECT_TRUE(named);
    EXPECT_EQ(readFile(fixture.host("TREE/A/F00000.TXT")), "a, and more");
    EXPECT_FALSE(fileExists(fixture.host("TREE/A/F00001.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/B/F00001.TXT")));
    // The changed file's row keeps its tag.
    const std::string index = readFile(fixture.home() + "/DUPES.IDX");
    ASSERT_EQ(index.size(), 4u * 18u);
    EXPECT_EQ(std::vector<int>({index[13], index[18 + 13], index[36 + 13], index[54 + 13]}),
              std::vector<int>({2, 4, 4, 0}));
}

// A tree copied with its tables (cp -a) holds other files than DUPES.INO
// names: below a search directory whose device and inode, as DUPES.LOG has
// them, differ now, Del and F7 check a file by size, date and time, as for
// tables without DUPES.INO, and remove the copy's file the row shows.
TEST(ChangedFileDelete, ATreeCopiedWithItsTablesIsCheckedBySizeDateAndTime) {
    AppFixture fixture;
    fixture.pairs(2, "F", 5);
    ASSERT_EQ(fixture.run("Esc", {fixture.host("TREE")}).exitStatus, 0);
    const std::string copy = fixture.drive() + "/../copy";
    ASSERT_EQ(std::system(("cp -a '" + fixture.drive() + "' '" + copy + "'").c_str()), 0);

    testsupport::RunOptions options;
    options.keys = "Del Down Down Space F7 x Esc";
    options.home = copy + "/HOME";
    options.workingDirectory = copy;
    options.environment["TWINHUNT_DRIVES"] = "C=" + copy;
    const RunResult run = testsupport::runTwinHunt(options);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_FALSE(run.anyScreenContains("Unable to Delete File:"));
    EXPECT_FALSE(fileExists(copy + "/TREE/A/F00000.TXT"));
    EXPECT_FALSE(fileExists(copy + "/TREE/A/F00001.TXT"));
    EXPECT_TRUE(fileExists(copy + "/TREE/B/F00000.TXT"));
    EXPECT_TRUE(fileExists(copy + "/TREE/B/F00001.TXT"));
    for (const char* name : {"A/F00000.TXT", "A/F00001.TXT"})
        EXPECT_TRUE(fileExists(fixture.host("TREE/") + name)) << name;
    // In the tree the tables were built from, the identities still decide:
    // a file saved over the row's (same bytes and time, another inode) stays.
    const std::string listed = fixture.host("TREE/A/F00000.TXT");
    ASSERT_EQ(std::system(("cp -p '" + listed + "' '" + listed + ".new' && mv '" + listed + ".new' '" + listed + "'").c_str()), 0);
    const RunResult original = fixture.run("Del Esc");
    EXPECT_EQ(original.exitStatus, 0) << original.standardError;
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/F00000.TXT")));
}
