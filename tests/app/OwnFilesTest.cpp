// The program's own directory searched as a tree of its own: the rows of its
// tables can be tagged and purged, and the tables stay. (That the open
// tables themselves can't be deleted is tested below the DOS line.)
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::RunResult;

TEST(OwnFiles, PurgingTheRowsOfTheOpenTablesKeepsThem) {
    AppFixture fixture;
    fixture.file("TREE/DUPES.IDX", "not a table");
    fixture.file("TREE/DUPES.DAT", "not a table");
    fixture.file("TREE/TWINHUNT.INI", "");
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE C:\\HOME\n");
    RunResult first = fixture.run("Esc");
    ASSERT_EQ(first.exitStatus, 0) << first.standardError;
    ASSERT_TRUE(fixture.tablesPresent());
    // Built again over the tables of the first run: both pairs are rows now,
    // and every row is tagged.
    std::string keys;
    for (int row = 0; row < 6; ++row) keys += "Space Down ";
    // The rows of C:\HOME name the tables of the first run, which this
    // build replaced: their names lead to the new tables, which are not the
    // rows' files, so the purge leaves them and names each in a box.
    RunResult purge = fixture.run("Y " + keys + "F7 y Enter Enter Esc", {"C:\\TREE", "C:\\HOME"});
    ASSERT_EQ(purge.exitStatus, 0) << purge.standardError;
    EXPECT_TRUE(purge.anyScreenContains("C:\\HOME\\DUPES.IDX"));
    EXPECT_TRUE(purge.anyScreenContains("C:\\HOME\\DUPES.DAT"));
    EXPECT_FALSE(fileExists(fixture.host("TREE/DUPES.IDX")));
    EXPECT_FALSE(fileExists(fixture.host("TREE/DUPES.DAT")));
    EXPECT_FALSE(fileExists(fixture.host("TREE/TWINHUNT.INI")));
    EXPECT_TRUE(fileExists(fixture.home() + "/DUPES.IDX"));
    EXPECT_TRUE(fileExists(fixture.home() + "/DUPES.DAT"));
    // The next start shows the list, not the usage text.
    RunResult again = fixture.run("Esc");
    EXPECT_EQ(again.exitStatus, 0) << again.standardError;
    EXPECT_TRUE(fixture.tablesPresent());
}
