// Tagging, deleting, purging, comparing and viewing end to end, checked on
// the screen, in the flag bytes of DUPES.IDX and on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::RunResult;

namespace {


// Three files named DUP.TXT in A, B and C, built; the sort leaves them in the
// list as B, A, C (records 0, 1 and 2).
void threeDuplicates(AppFixture& fixture) {
    // The contents differ on purpose of nothing but the letter: the three files are listed
    // together for their shared name, which makes records 0, 1 and 2 copies of one name.
    fixture.file("TREE/A/DUP.TXT", "a");
    fixture.file("TREE/B/DUP.TXT", "b");
    fixture.file("TREE/C/DUP.TXT", "c");
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    // This run builds the tables; later runs of the same fixture open them again and go on from
    // the flags left there.
    RunResult build = fixture.run("Esc");
    // A failed ASSERT ends only this helper, not the test that called it.
    ASSERT_EQ(build.exitStatus, 0) << build.standardError;
    ASSERT_EQ(fixture.indexFlags().size(), 3u);
}

} // namespace

TEST(Actions, SpaceTwiceRestoresPlain) {
    AppFixture fixture;
    threeDuplicates(fixture);
    RunResult result = fixture.run("Space Space Esc");
    // screens[0] is the screen before any key and screens[n] the one after key n, so 1 and 2
    // follow the two Spaces.
    ASSERT_GE(result.screens.size(), 3u);
    // List row 0 is on screen row 7. On the current row 0x7E is tagged and 0x7F plain.
    EXPECT_EQ(result.screens[1].attribute(7, 3), 0x7E);
    EXPECT_EQ(result.screens[2].attribute(7, 3), 0x7F);
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{0, 0, 0}));

    fixture.run("Down Space Esc");
    // The flag bytes are 0 for plain, 2 for tagged and 4 for deleted, in record order; Down moved
    // to record 1, the copy in A.
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{0, 2, 0}));
    // The tag survives a restart and shows in the tagged colour.
    RunResult again = fixture.run("Esc");
    // A new run starts on record 0, so record 1 on screen row 8 is not current and has 0x1E
    // instead of 0x7E.
    EXPECT_EQ(again.screens[0].attribute(8, 3), 0x1E);
}

TEST(Actions, DeleteOnATaggedRowRemovesTheFile) {
    AppFixture fixture;
    threeDuplicates(fixture);
    RunResult result = fixture.run("Space Del Esc");
    // Record 0 is the copy in B, and its flag goes from 2 to 4: deletion replaces the tag instead
    // of adding to it.
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{4, 0, 0}));
    EXPECT_FALSE(fileExists(fixture.host("TREE/B/DUP.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/DUP.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/C/DUP.TXT")));
    ASSERT_GE(result.screens.size(), 3u);
    EXPECT_EQ(result.screens[2].attribute(7, 3), 0x78);

    // Space on the deleted row changes nothing; a second Del keeps it deleted.
    RunResult more = fixture.run("Space Del Esc");
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{4, 0, 0}));
    // Screens 0 and 1 lie on either side of Space, so text and colours must match exactly; the
    // second Del is covered by the flags alone.
    EXPECT_EQ(more.screens[0].row(7), more.screens[1].row(7));
    EXPECT_EQ(more.screens[0].attributes[7], more.screens[1].attributes[7]);
}

TEST(Actions, DeleteOfAReadOnlyFileKeepsItSilently) {
    AppFixture fixture;
    threeDuplicates(fixture);
    // On the host, unlinking depends on the directory's permissions and not the file's, so the
    // refusal has to come from the program heeding the read-only mode.
    chmod(fixture.host("TREE/B/DUP.TXT").c_str(), 0444);
    RunResult result = fixture.run("Space Del Esc");
    EXPECT_TRUE(fileExists(fixture.host("TREE/B/DUP.TXT")));
    // The row stays tagged after the refused delete, so the flag still tells the truth about the
    // file on disk.
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{2, 0, 0}));
    ASSERT_GE(result.screens.size(), 3u);
    EXPECT_FALSE(result.screens[2].contains("Unable to Delete File:"));
    EXPECT_EQ(result.screens[2].attribute(7, 3), 0x7E);
}

TEST(Actions, DeleteOfAFileAlreadyGoneMarksItDeleted) {
    AppFixture fixture;
    threeDuplicates(fixture);
    // The file goes away behind the program's back, after the build recorded it. Del on the
    // untagged record 1 must then still store 4, without touching the other copies.
    std::remove(fixture.host("TREE/A/DUP.TXT").c_str());
    fixture.run("Down Del Esc");
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{0, 4, 0}));
    EXPECT_TRUE(fileExists(fixture.host("TREE/B/DUP.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/C/DUP.TXT")));
}

TEST(Actions, PurgeRemovesTaggedFilesAndReportsTheOnesItCant) {
    AppFixture fixture;
    threeDuplicates(fixture);
    chmod(fixture.host("TREE/A/DUP.TXT").c_str(), 0444);
    // All three copies are tagged, so F7 asks first and y answers it. Enter closes the box about
    // the read-only copy in A, and Esc ends the run.
    RunResult result = fixture.run("Space Down Space Down Space F7 y Enter Esc");
    EXPECT_FALSE(fileExists(fixture.host("TREE/B/DUP.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/DUP.TXT")));
    EXPECT_FALSE(fileExists(fixture.host("TREE/C/DUP.TXT")));
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{4, 2, 4}));

    // One box, naming the file.
    int boxes = 0;
    for (const auto& screen : result.screens) {
        if (!screen.contains("Unable to Delete File:")) continue;
        ++boxes;
        EXPECT_TRUE(screen.contains("C:\\TREE\\A\\DUP.TXT"));
    }
    EXPECT_EQ(boxes, 1);
    // The last screen follows Esc, so the one before it shows the list once the box is closed. The
    // cursor is still on record 2: 0x17 is a deleted row that is not current, 0x78 a deleted
    // current one.
    const auto& after = result.screens.at(result.screens.size() - 2);
    EXPECT_FALSE(after.contains("Purging Files..."));
    EXPECT_EQ(after.attribute(7, 3), 0x17);
    EXPECT_EQ(after.attribute(8, 3), 0x1E);
    EXPECT_EQ(after.attribute(9, 3), 0x78);
}

TEST(Actions, PurgeWithoutTagsTouchesNothing) {
    AppFixture fixture;
    threeDuplicates(fixture);
    const std::string index = readFile(fixture.home() + "/DUPES.IDX");
    fixture.run("F7 Esc");
    // Comparing the whole file also catches a changed name or offset, which the flag bytes alone
    // would not show.
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), index);
    for (const char* name : {"TREE/A/DUP.TXT", "TREE/B/DUP.TXT", "TREE/C/DUP.TXT"})
        EXPECT_TRUE(fileExists(fixture.host(name))) << name;
}

TEST(Actions, PurgeReachesTaggedRecordsOutsideTheBuffer) {
    AppFixture fixture;
    // 20 names twice each: 40 records, more than the 30 rows the list buffers.
    fixture.pairs(20, "F", 2);
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    fixture.run("Esc");
    // Tag records 38 and 39 (F19.TXT in A and B) and record 0, then purge from the top.
    RunResult result = fixture.run("Space End Space Up Space Home F7 y End Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    std::vector<uint8_t> expected(40, 0);
    expected[0] = expected[38] = expected[39] = 4;
    EXPECT_EQ(fixture.indexFlags(), expected);
    EXPECT_FALSE(fileExists(fixture.host("TREE/A/F19.TXT")));
    EXPECT_FALSE(fileExists(fixture.host("TREE/B/F19.TXT")));
    // Record 0 is the copy in A here, unlike the list of threeDuplicates, where B comes first.
    EXPECT_FALSE(fileExists(fixture.host("TREE/A/F00.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/B/F00.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/F18.TXT")));
    // After End the two last rows show deleted: the last one current.
    const auto& end = result.screens.at(result.screens.size() - 2);
    EXPECT_EQ(end.attribute(21, 3), 0x78);
    EXPECT_EQ(end.attribute(20, 3), 0x17);
}

TEST(Actions, RebuildClearsTagsAndDeletions) {
    AppFixture fixture;
    threeDuplicates(fixture);
    fixture.file("TREE/D/DUP.TXT", "d");
    // Record 0 is tagged and record 1, the copy in A, deleted before F9 rebuilds. With D added,
    // the new list again has three records, B, C and D, so three zeros mean fresh records.
    fixture.run("Space Down Del F9 Esc");
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{0, 0, 0}));
}

TEST(Actions, CompareMessages) {
    AppFixture fixture;
    fixture.file("TREE/A/SAME.BIN", std::string(1000, 'x'));
    fixture.file("TREE/B/SAME.BIN", std::string(999, 'x') + "y");
    fixture.file("TREE/C/SAME.BIN", std::string(1000, 'x'));
    fixture.file("TREE/D/SAME.BIN", std::string(1001, 'x'));
    fixture.file("TREE/A/EMPTY.TXT", "");
    fixture.file("TREE/B/EMPTY.TXT", "");
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    fixture.run("Esc");
    // The sort leaves the rows as EMPTY.TXT (B, A), then SAME.BIN (B, C, A, D).
    struct Case {
        const char* keys;
        const char* answer;
    };
    // The first F10 picks a file and the second compares it with the current row. Counting rows
    // from 0, "Down Down F10 Down F10" compares rows 2 and 3, the copies in B and C, which differ
    // only in byte 1000. Each case is a new run, so its keys count from the top row.
    const Case cases[] = {
        {"F10 F10", "Files are Identical!"},                       // the same row twice
        {"F10 Down F10", "Files are Identical!"},                  // two empty files
        {"Down Down F10 Down F10", "Files differ!"},               // differ in the last byte
        {"Down Down Down F10 Down F10", "Files are Identical!"},   // equal 1000-byte files
        {"Down Down Down Down F10 Down F10", "Files differ!"},     // sizes differ by one byte
    };
    for (const Case& c : cases) {
        RunResult result = fixture.run(std::string(c.keys) + " Enter Esc");
        ASSERT_GE(result.screens.size(), 3u) << c.keys;
        // Enter and Esc are the last two keys, so the third screen from the end still shows the
        // answer box and the second from the end the list after it closed.
        const auto& box = result.screens.at(result.screens.size() - 3);
        EXPECT_TRUE(box.contains("File Compare")) << c.keys;
        EXPECT_TRUE(box.contains(c.answer)) << c.keys;
        const auto& after = result.screens.at(result.screens.size() - 2);
        EXPECT_TRUE(after.contains("Compare complete.")) << c.keys;
        EXPECT_FALSE(after.contains("Comparing Files...")) << c.keys;
    }
}

TEST(Actions, ThirdCompareStartsANewPair) {
    AppFixture fixture;
    threeDuplicates(fixture);
    // Rows 0 and 1 make the first pair. The third F10, on row 2, must open a new pair instead of
    // comparing with either of them, while the message of the finished compare stays on the
    // screen.
    RunResult result = fixture.run("F10 Down F10 Enter Down F10 Esc");
    const auto& last = result.screens.at(result.screens.size() - 2);
    EXPECT_TRUE(last.contains("Compare pending..."));
    EXPECT_TRUE(last.contains("Compare complete."));
    EXPECT_TRUE(result.screens.at(1).contains("Compare pending..."));
}

TEST(Actions, EnterOnADeletedRowRunsNothing) {
    AppFixture fixture;
    threeDuplicates(fixture);
    // Del needs no tag to delete the current row. With the trash off, Enter then meets a deleted
    // row and must start no command.
    RunResult result = fixture.run("Del Enter Esc", {}, {{"TWINHUNT_TRASH", "off"}});
    EXPECT_TRUE(result.runLines.empty());
}

TEST(Actions, EmptyIndexTouchesNothing) {
    AppFixture fixture;
    fixture.file("TREE/A/DUP.TXT", "a");
    // Both tables exist with no records, so every action key below works on a list without a
    // current row. The files must still be empty afterwards.
    fixture.file("HOME/DUPES.IDX", "");
    fixture.file("HOME/DUPES.DAT", "");
    RunResult result = fixture.run("Space Del F7 F10 F10 Enter Enter Down End PgDn Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_TRUE(result.runLines.empty());
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), "");
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.DAT"), "");
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/DUP.TXT")));
}

TEST(Actions, WithTrashOnDeletedFilesCanBeRestored) {
    AppFixture fixture;
    threeDuplicates(fixture);
    // The trash lies under XDG_DATA_HOME, so pointing it into the fixture keeps the moved files
    // out of the user's own trash and lets the test count them.
    const std::string xdg = fixture.host("XDG");
    testsupport::makeDirectories(xdg);
    // F7 purges B and A without asking, since C stays untagged. Home and Del then land on B,
    // already deleted, which must not add a third move to the trash.
    RunResult result = fixture.run("Space Down Space F7 Home Del F9 Enter Esc", {},
                                   {{"TWINHUNT_TRASH", "on"}, {"XDG_DATA_HOME", xdg}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    for (const char* dir : {"A", "B"}) EXPECT_FALSE(fileExists(fixture.host(std::string("TREE/") + dir + "/DUP.TXT")));
    // Two moves into the trash, each with the record a file manager reads; the
    // rebuild, which finds no duplicates any more, removed its temporary files
    // outright.
    int trashed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(xdg + "/Trash/files")) {
        ++trashed;
        const std::string name = entry.path().filename().string();
        // rfind with position 0 matches only at the start of the string, so this and the Path
        // check below are prefix tests.
        EXPECT_NE(name.rfind("DUPES", 0), 0u) << name; // never the program's own files
        const std::string info = readFile(xdg + "/Trash/info/" + name + ".trashinfo");
        EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + fixture.host("TREE/"), 0), 0u) << info;
        EXPECT_NE(info.find("\nDeletionDate="), std::string::npos) << info;
    }
    EXPECT_EQ(trashed, 2);
    EXPECT_TRUE(fileExists(fixture.host("TREE/C/DUP.TXT")));
}

TEST(Actions, PurgeThatWouldEmptyANameAsksFirst) {
    struct Case {
        const char* what;
        const char* settings; // added to the search directories
        const char* keys;
        bool asked;
        std::vector<uint8_t> flags;
    };
    // The flags tell the outcomes apart: 2 throughout when the purge was refused, 4 where it ran.
    // In the second case the first Esc answers the question, which counts as a no, and the second
    // ends the program.
    const Case cases[] = {
        {"every file tagged, answered N", "", "Space Down Space Down Space F7 n Esc", true, {2, 2, 2}},
        {"every file tagged, answered with another key", "", "Space Down Space Down Space F7 Esc Esc", true,
         {2, 2, 2}},
        {"every file tagged, answered Y", "", "Space Down Space Down Space F7 y Esc", true, {4, 4, 4}},
        {"one file kept", "", "Space Down Space F7 Esc", false, {4, 4, 0}},
        {"ConfirmPurge=Off", "ConfirmPurge=off\n", "Space Down Space Down Space F7 Esc", false, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        // A purge deletes files and changes flags, so each case builds its own tree.
        AppFixture fixture;
        threeDuplicates(fixture);
        // The settings are replaced after the build, with the same search directory, so the added
        // line acts on the purge run alone.
        fixture.file("HOME/TWINHUNT.INI", std::string("SearchDirectories=C:\\TREE\n") + c.settings);
        const RunResult result = fixture.run(c.keys);
        EXPECT_EQ(result.exitStatus, 0) << c.what << result.standardError;
        // The three files share one name, so the question counts 1 name and not 3 files.
        EXPECT_EQ(result.anyScreenContains("1 name would lose every copy"), c.asked) << c.what;
        EXPECT_EQ(result.anyScreenContains("Purge anyway? (Y/N)"), c.asked) << c.what;
        EXPECT_EQ(fixture.indexFlags(), c.flags) << c.what;
        // Flag 0 belongs to the copy in B, so the file on disk is checked against the same
        // record's expected flag.
        const bool kept = c.flags[0] != 4;
        EXPECT_EQ(fileExists(fixture.host("TREE/B/DUP.TXT")), kept) << c.what;
    }
}
