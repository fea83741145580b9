// Two host names of one directory that want the same DOS name (README.TXT
// and readme.txt; two long names whose aliases collide): the loser is listed
// under a salted alias, and takes the plain name once the winner is gone.
// Del and F7 on either row never remove the other row's file, and a row is
// marked deleted only when its own file is gone.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::RunResult;

TEST(ContestedNames, DelAndPurgeNeverActThroughAnotherRowsName) {
    struct Pair {
        const char* winner;
        const char* loser;
    };
    // Rows 0 and 1 are the winner's (in A and B), rows 2 and 3 the loser's.
    const Pair pairs[] = {{"README.TXT", "readme.txt"}, {"note 43089.txt", "note 60353.txt"}};
    struct Case {
        const char* name;
        bool winnerRemovedInA; // by someone else, after the build
        const char* keys;
        // Which of A's winner, A's loser, B's winner, B's loser stay on disk.
        bool stays[4];
        bool box; // F7 names a file it left alone
    };
    const Case cases[] = {
        {"Del on the winner's row after the winner went", true, "Del Esc", {false, true, true, true}, false},
        {"Del on the loser's row after the winner went", true, "Down*2 Del Esc", {false, true, true, true}, false},
        // Both of A's rows stay: the winner's name leads to the loser's file,
        // and the loser's file is still in the directory.
        {"F7 over every row after the winner went", true,
         "Space Down Space Down Space Down Space F7 y Enter Enter Esc", {false, true, false, false}, true},
        {"F7 over every row", false, "Space Down Space Down Space Down Space F7 y Esc", {false, false, false, false},
         false},
    };
    for (const Pair& pair : pairs) {
        for (const Case& c : cases) {
            const std::string label = std::string(pair.winner) + " / " + pair.loser + ": " + c.name;
            AppFixture fixture;
            for (const char* side : {"A", "B"}) {
                const std::string directory = std::string("TREE/") + side + "/";
                fixture.file(directory + pair.winner, "same");
                fixture.file(directory + pair.loser, "same");
                ASSERT_TRUE(testsupport::copyFileTimes(fixture.host(directory + pair.winner), fixture.host(directory + pair.loser)));
            }
            fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
            ASSERT_EQ(fixture.run("Esc").exitStatus, 0) << label;
            if (c.winnerRemovedInA) {
                ASSERT_EQ(unlink(fixture.host(std::string("TREE/A/") + pair.winner).c_str()), 0);
            }

            const RunResult result = fixture.run(c.keys);
            EXPECT_EQ(result.exitStatus, 0) << label << ": " << result.standardError;
            const std::string files[4] = {std::string("TREE/A/") + pair.winner, std::string("TREE/A/") + pair.loser,
                                          std::string("TREE/B/") + pair.winner, std::string("TREE/B/") + pair.loser};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(fileExists(fixture.host(files[i])), c.stays[i]) << label << ", " << files[i];
            EXPECT_EQ(result.anyScreenContains("Unable to Delete File:"), c.box) << label;
        }
    }
}

TEST(ContestedNames, AFileRenamedOntoARowsNameAfterTheBuildStays) {
    // An editor's save by rename, of equal size and time: the identity the
    // build recorded tells it from the row's file.
    AppFixture fixture;
    fixture.file("TREE/A/NOTES.TXT", "listed");
    fixture.file("TREE/B/NOTES.TXT", "listed");
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    ASSERT_EQ(fixture.run("Esc").exitStatus, 0);
    ASSERT_TRUE(fileExists(fixture.home() + "/DUPES.INO"));
    const std::string path = fixture.host("TREE/A/NOTES.TXT");
    testsupport::writeFile(path + ".new", "LISTED");
    ASSERT_TRUE(testsupport::copyFileTimes(path, path + ".new"));
    ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
    const RunResult result = fixture.run("Space Down Space F7 y Enter Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_TRUE(result.anyScreenContains("Unable to Delete File:"));
    EXPECT_EQ(testsupport::readFile(path), "LISTED");
    EXPECT_FALSE(fileExists(fixture.host("TREE/B/NOTES.TXT")));
}
