// LongPaths: a build walks directories whose DOS paths have up to 243
// characters; the list acts on such rows whatever the setting.
#include <gtest/gtest.h>

#include <string>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::RunResult;

namespace {

constexpr int Levels = 30;
constexpr size_t RecordSize = 18;

// TREE and 29 levels below it, nine characters each, X.TXT in every one.
std::string levelPath(int level) {
    std::string path = "TREE";
    for (int i = 0; i < level; ++i) path += "/ABCDEFGH";
    return path;
}

void deepTree(AppFixture& fixture) {
    for (int level = 0; level < Levels; ++level) fixture.file(levelPath(level) + "/X.TXT", "x");
}

} // namespace

TEST(LongPaths, ATreeThirtyLevelsDeepWithTheSettingOffAndOn) {
    struct Case {
        const char* settings;
        size_t records;   // C:\TREE + 9 a level: 67 characters reach level 6, 243 level 26
        int tooDeep;      // the directories passed over
        bool namesSetting;
    };
    const Case cases[] = {
        {"", 7, 1, true},
        {"LongPaths=On\r\n", 27, 1, false},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        deepTree(fixture);
        fixture.file("HOME/TWINHUNT.INI", c.settings);
        const RunResult result = fixture.run("Esc", {fixture.host("TREE")});
        EXPECT_EQ(result.exitStatus, 0) << c.settings;
        EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX").size(), c.records * RecordSize) << c.settings;
        const std::string log = readFile(fixture.home() + "/DUPES.LOG");
        EXPECT_NE(log.find("too deep for a DOS path: " + fixture.host(levelPath(static_cast<int>(c.records))) + "\n"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(result.standardError.starts_with("twinhunt: the search passed over " + std::to_string(c.tooDeep) +
                                                     " directory too deep for a DOS path"))
            << result.standardError;
        EXPECT_EQ(result.standardError.find("LongPaths=On in ") != std::string::npos, c.namesSetting)
            << result.standardError;
    }
}

// Rows whose directories pass DOS's 67 characters: the Path window shows
// their end after "...", and Del removes the row's file with the setting
// off as well.
TEST(LongPaths, DeepRowsAreShownAndDeletedWhateverTheSetting) {
    AppFixture fixture;
    deepTree(fixture);
    fixture.file("HOME/TWINHUNT.INI", "LongPaths=On\r\n");
    ASSERT_EQ(fixture.run("Esc", {fixture.host("TREE")}).exitStatus, 0);
    fixture.file("HOME/TWINHUNT.INI", "");
    // --list writes the deepest row whole, with its host path.
    const RunResult listed = fixture.run("", {"--list"});
    EXPECT_EQ(listed.exitStatus, 0) << listed.standardError;
    EXPECT_NE(listed.standardOutput.find("\t" + fixture.host(levelPath(26)) + "/X.TXT\t"), std::string::npos);
    // The rows follow the walk: the deepest one is the last.
    const RunResult result = fixture.run("End Del Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    ASSERT_GE(result.screens.size(), 2u);
    std::string deepest = "C:\\TREE";
    for (int i = 0; i < 26; ++i) deepest += "\\ABCDEFGH";
    deepest += "\\";
    ASSERT_EQ(deepest.size(), 242u);
    EXPECT_EQ(result.screens[1].cells(3, 3, 74), "..." + deepest.substr(deepest.size() - 71));
    EXPECT_FALSE(fileExists(fixture.host(levelPath(26) + "/X.TXT")));
    EXPECT_TRUE(fileExists(fixture.host(levelPath(25) + "/X.TXT")));
    const std::string index = readFile(fixture.home() + "/DUPES.IDX");
    ASSERT_EQ(index.size(), 27 * RecordSize);
    EXPECT_EQ(index[26 * RecordSize + 13], 4);
}

// A search directory deeper than DOS's paths, with the setting off, is a
// directory too deep (the end names the setting), not one that is missing.
TEST(LongPaths, ADeepSearchDirectoryWithTheSettingOffIsTooDeep) {
    AppFixture fixture;
    deepTree(fixture);
    const RunResult result = fixture.run("Enter", {fixture.host(levelPath(10))});
    EXPECT_EQ(result.exitStatus, 4) << result.standardError;
    EXPECT_TRUE(result.standardError.starts_with("twinhunt: the search passed over 1 directory too deep for a DOS "
                                                 "path; the build wrote no DUPES.LOG to list them; LongPaths=On in "))
        << result.standardError;
    EXPECT_EQ(result.standardError.find("not found"), std::string::npos) << result.standardError;
}
