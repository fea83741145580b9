// End to end: files in a reference directory are searched, shown in colours
// of their own and never tagged or deleted; --list names them.
#include <gtest/gtest.h>

#include <fstream>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::RunResult;

namespace {


void setFlag(const AppFixture& fixture, size_t record, char flag) {
    std::fstream index(fixture.home() + "/DUPES.IDX", std::ios::in | std::ios::out | std::ios::binary);
    index.seekp(static_cast<std::streamoff>(record * 18 + 13));
    index.put(flag);
}

} // namespace

TEST(ReferenceDirectories, TheirFilesAreNeverTaggedOrDeleted) {
    AppFixture fixture;
    fixture.file("TREE/A/DUP.TXT", "a");
    fixture.file("TREE/B/DUP.TXT", "b");
    fixture.file("TREE/C/DUP.TXT", "c");
    // Inside a search directory: walked once, with it.
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\nReferenceDirectories=C:\\TREE\\A\n");
    // The sort leaves the rows as B, A, C.
    RunResult build = fixture.run("Down Esc");
    ASSERT_EQ(build.exitStatus, 0) << build.standardError;
    const std::string log = readFile(fixture.home() + "/DUPES.LOG");
    EXPECT_NE(log.find("Search directory: C:\\TREE (" + fixture.host("TREE") + ")\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Reference directory: C:\\TREE\\A (" + fixture.host("TREE/A") + ")\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("reached twice"), std::string::npos) << log;
    ASSERT_EQ(fixture.indexFlags().size(), 3u);
    EXPECT_EQ(build.screens[0].attribute(8, 3), 0x1B); // BLUE / LIGHTCYAN
    EXPECT_EQ(build.screens[1].attribute(8, 3), 0x71); // under the cursor: LIGHTGRAY / BLUE

    const RunResult listed = fixture.listTables();
    EXPECT_EQ(listed.exitStatus, 0) << listed.standardError;
    EXPECT_NE(listed.standardOutput.find("\treference\t1\t"), std::string::npos) << listed.standardOutput;
    EXPECT_NE(listed.standardOutput.find("\t\t1\t"), std::string::npos) << listed.standardOutput;

    // Space and Del leave the row; I over the group tags the others only.
    RunResult keys = fixture.run("Down Space Del F8 i Esc");
    EXPECT_EQ(keys.exitStatus, 0) << keys.standardError;
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{2, 0, 2}));
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/DUP.TXT")));

    // Newest keeps the reference row, and F7 asks nothing: the name keeps it.
    RunResult purge = fixture.run("F8 u F8 n F7 Esc");
    EXPECT_EQ(purge.exitStatus, 0) << purge.standardError;
    EXPECT_FALSE(purge.anyScreenContains("Purge anyway?"));
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{4, 0, 4}));
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/DUP.TXT")));

    // Tagged all the same (by another program): F7 names it in its box.
    setFlag(fixture, 1, 2);
    RunResult tagged = fixture.run("F7 Enter Esc");
    EXPECT_EQ(tagged.exitStatus, 0) << tagged.standardError;
    EXPECT_FALSE(tagged.anyScreenContains("Purge anyway?"));
    EXPECT_TRUE(tagged.anyScreenContains("Unable to Delete File:"));
    EXPECT_TRUE(tagged.anyScreenContains("C:\\TREE\\A\\DUP.TXT"));
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{4, 2, 4}));
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/DUP.TXT")));
    EXPECT_NE(fixture.listTables().standardOutput.find("\ttagged\t1\t"), std::string::npos);
}

TEST(ReferenceDirectories, SearchedWithArgumentsToo) {
    AppFixture fixture;
    fixture.file("KEEP/DUP.TXT", "k");
    fixture.file("TREE/B/DUP.TXT", "b");
    fixture.file("HOME/TWINHUNT.INI", "ReferenceDirectories=" + fixture.host("KEEP") + "\n");
    RunResult build = fixture.run("Esc", {"C:\\TREE\\B"});
    ASSERT_EQ(build.exitStatus, 0) << build.standardError;
    EXPECT_EQ(fixture.indexFlags().size(), 2u);
    const std::string log = readFile(fixture.home() + "/DUPES.LOG");
    EXPECT_NE(log.find("Search directory: C:\\KEEP (" + fixture.host("KEEP") + ")\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Reference directory: C:\\KEEP (" + fixture.host("KEEP") + ")\n"), std::string::npos) << log;
    // A change of the setting holds from the next build on.
    fixture.file("HOME/TWINHUNT.INI", "");
    EXPECT_NE(fixture.listTables().standardOutput.find("\treference\t"), std::string::npos);
}
