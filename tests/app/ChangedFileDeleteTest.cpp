// End to end: a file changed between the build and Del or F7 stays on disk;
// Del says nothing, F7 names it in its box.
#include <gtest/gtest.h>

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
