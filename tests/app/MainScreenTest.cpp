// The main screen end to end: layout, the start-up build and its questions,
// help, rebuild, shell and viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::readFile;
using testsupport::RunResult;
using testsupport::ScreenDump;

namespace {

// Two files named SAME.TXT (3 and 4 bytes) and one ONLY.TXT.
void twoDuplicates(AppFixture& fixture) {
    fixture.file("TREE/A/SAME.TXT", "one");
    fixture.file("TREE/B/SAME.TXT", "two!");
    fixture.file("TREE/B/ONLY.TXT", "single");
    // Both times have even seconds because a DOS time stores them halved: 42 is kept as 21 and
    // comes back as 42, while an odd second could not come back exactly. The years lie on either
    // side of 2000, so the list has to show them as 03 and 91.
    testsupport::setModificationTime(fixture.host("TREE/A/SAME.TXT"), 2003, 3, 15, 10, 5, 42);
    testsupport::setModificationTime(fixture.host("TREE/B/SAME.TXT"), 1991, 3, 9, 23, 59, 58);
}

// Takes a string because the frame and backdrop glyphs are several bytes each in UTF-8, which the
// fill constructor of std::string can't repeat. A count of 0 gives an empty string.
std::string repeat(const std::string& glyph, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += glyph;
    return out;
}

// Compares text and attributes row by row; the cursor's state is not compared. The row counts are
// asserted first because the loop indexes both dumps by a's count. A failed ASSERT leaves only
// this helper, and the calling test goes on.
void expectSameScreen(const ScreenDump& a, const ScreenDump& b) {
    ASSERT_EQ(a.rows, b.rows);
    for (int r = 0; r < a.rows; ++r) {
        EXPECT_EQ(a.row(r), b.row(r)) << "row " << r;
        EXPECT_EQ(a.attributes[r], b.attributes[r]) << "row " << r;
    }
}

} // namespace

TEST(MainScreen, LayoutOfTwentyFiveRows) {
    AppFixture fixture;
    twoDuplicates(fixture);
    // With no tables yet, the directory argument starts a build at once, with no question, so the
    // first dump already shows the finished list.
    RunResult result = fixture.run("Esc", {fixture.host("TREE")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    ASSERT_FALSE(result.screens.empty());
    const ScreenDump& screen = result.screens.front();
    ASSERT_EQ(screen.rows, 25);
    EXPECT_TRUE(screen.cursorOff);

    // rfind with position 0 can match only at the start of the row, so this tests a prefix: the
    // rest of the title row is left open.
    EXPECT_EQ(screen.row(0).rfind("TwinHunt v1.1", 0), 0u);
    // An attribute holds the background in its high four bits and the foreground in its low four:
    // 0x1F is white (15) on blue (1).
    EXPECT_EQ(screen.attribute(0, 0), 0x1F);
    // The key line fills all 80 cells, so the whole row is compared, and column 79 below is its
    // last cell.
    EXPECT_EQ(screen.row(24), "↑↓Move <Sp>Tag <Ret>View <Del>Delete <F7>Purge <F9>Build <F10>Compare  <Esc>Exit");
    EXPECT_EQ(screen.attribute(24, 79), 0x1F);

    // Backdrop around the windows.
    for (int row : {1, 5, 23}) EXPECT_EQ(screen.row(row), repeat("░", 80)) << row;
    EXPECT_EQ(screen.attribute(1, 0), 0x71);
    // Columns 48 to 52 are the gap between the list, which ends at column 47, and the Status
    // window, which begins at 53.
    EXPECT_EQ(screen.cells(10, 48, 5), repeat("░", 5));

    // Path window: rows 2 to 4, columns 2 to 77, the directory of the current file.
    EXPECT_EQ(screen.cells(2, 2, 76), "╔" + repeat("═", 33) + " Path: " + repeat("═", 34) + "╗");
    EXPECT_EQ(screen.cells(3, 2, 12), "║C:\\TREE\\A\\ ");
    EXPECT_EQ(screen.cells(3, 77, 1), "║");
    // The inner width is 74. The seven cells of " Path: " leave 67 for the top line, split 33 and
    // 34: the odd cell goes to the right of the title.
    EXPECT_EQ(screen.cells(4, 2, 76), "╚" + repeat("═", 74) + "╝");
    EXPECT_EQ(screen.attribute(2, 2), 0x1F);
    EXPECT_EQ(screen.attribute(3, 3), 0x1E);

    // List: rows 6 to 22, columns 2 to 47, the header cut into the frame.
    EXPECT_EQ(screen.cells(6, 2, 46), "╔    File        Date      Time       Size  ═╗");
    EXPECT_EQ(screen.cells(7, 2, 46), "║SAME.TXT      03/15/03  10:05:42           3║");
    EXPECT_EQ(screen.cells(8, 2, 46), "║SAME.TXT      03/09/91  23:59:58           4║");
    // ONLY.TXT occurs once in the tree, so the row after the pair must be blank across all 44
    // inner cells.
    EXPECT_EQ(screen.cells(9, 3, 44), std::string(44, ' '));
    EXPECT_EQ(screen.cells(22, 2, 46), "╚" + repeat("═", 44) + "╝");
    // The cursor starts on the first row: 0x7F is white on light grey, and the other row keeps the
    // window's 0x1F.
    EXPECT_EQ(screen.attribute(7, 3), 0x7F);
    EXPECT_EQ(screen.attribute(8, 3), 0x1F);

    // Status window: rows 6 to 22, columns 53 to 77, with the build's log.
    EXPECT_EQ(screen.cells(6, 53, 25), "╔" + repeat("═", 7) + " Status " + repeat("═", 8) + "╗");
    EXPECT_EQ(screen.cells(22, 53, 25), "╚" + repeat("═", 23) + "╝");
    EXPECT_TRUE(screen.contains("Done!"));
}

TEST(MainScreen, TallLayoutOnFiftyRows) {
    AppFixture fixture;
    twoDuplicates(fixture);
    fixture.file("HOME/TWINHUNT.INI", "ScreenMode=egavga\n");
    RunResult result = fixture.run("Esc", {fixture.host("TREE")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const ScreenDump& screen = result.screens.front();
    ASSERT_EQ(screen.rows, 50);
    // The bottom frames stand at row 46, leaving two backdrop rows (47 and 48) above the key line
    // at 49. On 25 rows the frames end at 22 and only row 23 is left, so the bottom edge is not a
    // fixed distance from the screen's end.
    EXPECT_EQ(screen.cells(46, 2, 1), "╚");
    EXPECT_EQ(screen.cells(46, 53, 1), "╚");
    EXPECT_EQ(screen.cells(45, 2, 1), "║");
    EXPECT_EQ(screen.row(47), repeat("░", 80));
    EXPECT_EQ(screen.row(48), repeat("░", 80));
    EXPECT_EQ(screen.row(49).rfind("↑↓Move", 0), 0u);
    // The last dump is taken before the user's screen comes back.
    EXPECT_EQ(result.lastScreen().rows, 50);
}

TEST(MainScreen, ColoursComeFromTheSettingsFile) {
    AppFixture fixture;
    twoDuplicates(fixture);
    fixture.file("HOME/TWINHUNT.INI",
                 "ScreenBackGround=lightgray\nScreenForeGround=PINK\nScrollCurBackGround=RED\n"
                 "DeskTopBackGround=DarkGray\n");
    // The colour names are written in mixed case on purpose: lightgray, RED and DarkGray must all
    // be recognised. Each background setting changes only the high half of its attribute.
    RunResult result = fixture.run("Esc", {fixture.host("TREE")});
    const ScreenDump& screen = result.screens.front();
    EXPECT_EQ(screen.attribute(0, 0), 0x7F);  // light grey background, PINK falls back to WHITE
    EXPECT_EQ(screen.attribute(7, 3), 0x4F);  // current row on red
    EXPECT_EQ(screen.attribute(1, 0), 0x81);  // a background from 8 up sets the blink bit
    // None of the four settings belongs to an ordinary list row, so it keeps the default colours.
    EXPECT_EQ(screen.attribute(8, 3), 0x1F);
}

TEST(MainScreen, RebuildQuestionWithArguments) {
    AppFixture fixture;
    twoDuplicates(fixture);
    // This run only makes the tables. The question appears when directories are given and tables
    // already exist, so the later runs need them.
    fixture.run("Esc", {fixture.host("TREE")});
    const std::string oldIndex = readFile(fixture.home() + "/DUPES.IDX");
    // A third SAME.TXT makes a rebuild visible: the index would grow from 2 records to 3, so
    // unchanged bytes after "n" prove that no build replaced it.
    fixture.file("TREE/C/SAME.TXT", "three");

    // Any key but y or Y keeps the tables.
    RunResult kept = fixture.run("n Esc", {fixture.host("TREE")});
    ASSERT_GE(kept.screens.size(), 2u);
    EXPECT_TRUE(kept.screens[0].contains("Command-Line Arguments Specified..."));
    EXPECT_TRUE(kept.screens[0].contains("Re-build duplicate file tables? (Y/N)"));
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), oldIndex);

    RunResult rebuilt = fixture.run("Y Esc", {fixture.host("TREE")});
    // A record of the index takes 18 bytes, so three files give 54.
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX").size(), 3u * 18u);
    for (int row : {7, 8, 9}) EXPECT_EQ(rebuilt.screens.back().cells(row, 3, 8), "SAME.TXT") << row;
}

TEST(MainScreen, RebuildThatFindsNothingKeepsTheOldTables) {
    AppFixture fixture;
    twoDuplicates(fixture);
    fixture.run("Esc", {fixture.host("TREE")});
    const std::string oldIndex = readFile(fixture.home() + "/DUPES.IDX");
    fixture.file("OTHER/ONE.TXT");
    // The keys are used up in order: y answers the question, Enter closes the box, Esc leaves the
    // list. A dump is taken before each key, so screens 0, 1 and 2 are the question, the box and
    // the list of the old tables.
    RunResult result = fixture.run("y Enter Esc", {fixture.host("OTHER")});
    ASSERT_GE(result.screens.size(), 3u);
    EXPECT_TRUE(result.screens[1].contains("No duplicates found"));
    EXPECT_TRUE(result.screens[1].contains("Press any key to continue..."));
    EXPECT_TRUE(result.screens[2].contains("SAME.TXT"));
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), oldIndex);
}

TEST(MainScreen, FirstBuildWithoutDuplicatesEnds) {
    AppFixture fixture;
    fixture.file("TREE/ONE.TXT");
    fixture.file("TREE/TWO.TXT");
    // Enter only closes the box. With no older tables to fall back on there is no list to show, so
    // the program ends by itself with status 4, unlike the rebuild above.
    RunResult result = fixture.run("Enter", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 4);
    EXPECT_EQ(result.standardError, "twinhunt: no duplicates found in " + fixture.host("TREE") + " (C:\\TREE); no tables were written\n");
    // One dump is the box waiting for its key, the other the last one at the end.
    ASSERT_EQ(result.screens.size(), 2u);
    EXPECT_TRUE(result.screens[0].contains("No duplicates found"));
    EXPECT_FALSE(fixture.tablesPresent());
}

TEST(MainScreen, StoppedFirstBuildEndsWithoutBox) {
    AppFixture fixture;
    twoDuplicates(fixture);
    fixture.file("TREE/FIRST.TXT"); // found before the key is seen
    RunResult result = fixture.run("!Esc", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 6) << result.standardError;
    // The build is stopped before the program waits for a key, so the only dump is the one taken
    // at the end.
    ASSERT_EQ(result.screens.size(), 1u);
    EXPECT_TRUE(result.lastScreen().contains("Terminated by user."));
    EXPECT_FALSE(result.lastScreen().contains("No duplicates found"));
    EXPECT_FALSE(fixture.tablesPresent());
    // A stopped build must also remove the temporary files it writes its tables to, not just leave
    // the final names absent.
    EXPECT_FALSE(testsupport::fileExists(fixture.home() + "/DUPES_IDX.TMP"));
    EXPECT_FALSE(testsupport::fileExists(fixture.home() + "/DUPES_DAT.TMP"));
}

TEST(MainScreen, HelpShowsTheUsageCutAtTheInnerEdge) {
    AppFixture fixture;
    twoDuplicates(fixture);
    RunResult result = fixture.run("F1 Space Esc", {fixture.host("TREE")});
    ASSERT_GE(result.screens.size(), 3u);
    const ScreenDump& help = result.screens[1];
    EXPECT_EQ(help.cells(5, 5, 70), "╔" + repeat("═", 26) + " TwinHunt Help " + repeat("═", 27) + "╗");
    EXPECT_EQ(help.cells(6, 6, 68), "Finds and displays all the duplicate files on one or more hard disks");
    // The text line above is exactly 68 characters, the full inner width, so the frame at column
    // 74 (5 + 70 - 1) must still stand right after it.
    EXPECT_EQ(help.cells(6, 74, 1), "║");
    EXPECT_EQ(help.cells(8, 6, 39), "Usage: TWINHUNT <drive\\dir> [drive\\dir]");
    EXPECT_EQ(help.cells(17, 6, 28), "Press any key to continue...");
    EXPECT_EQ(help.cells(19, 5, 1), "╚");
    // Space closes the help, and what it covered must come back in both text and colours.
    expectSameScreen(result.screens[0], result.screens[2]);
}

TEST(MainScreen, OtherKeysDoNothing) {
    AppFixture fixture;
    twoDuplicates(fixture);
    RunResult result = fixture.run("F2 q Left Right Ins F12 Tab Esc", {fixture.host("TREE")});
    ASSERT_GE(result.screens.size(), 8u);
    // Seven keys come before Esc, so screens 1 to 7 each follow one of them and must equal the
    // list in screen 0.
    for (size_t i = 1; i < 8; ++i) expectSameScreen(result.screens[0], result.screens[i]);
}

// No directories given, and none that the tables' DUPES.LOG names (tables
// of an earlier version, a log that lists none).
TEST(MainScreen, RebuildWithoutSearchDirectoriesSaysSo) {
    for (const bool withLog : {false, true}) {
        AppFixture fixture;
        twoDuplicates(fixture);
        fixture.run("Esc", {fixture.host("TREE")});
        const std::string oldIndex = readFile(fixture.home() + "/DUPES.IDX");
        if (withLog) fixture.file("HOME/DUPES.LOG", "Build of 2027-01-03 20:00:00\nDirectories searched: 0\n");
        else std::filesystem::remove(fixture.home() + "/DUPES.LOG");
        RunResult result = fixture.run("F9 Enter Esc");
        ASSERT_GE(result.screens.size(), 3u) << withLog;
        const ScreenDump& box = result.screens[1];
        EXPECT_EQ(box.cells(8, 10, 60), "╔" + repeat("═", 15) + " Unable to find duplicates " + repeat("═", 16) + "╗");
        // The message has 31 characters in 58 cells. The 27 left over are split 13 and 14, the odd
        // one on the right.
        EXPECT_EQ(box.cells(12, 11, 58),
                  std::string(13, ' ') + "No search directories specified" + std::string(14, ' '));
        EXPECT_EQ(box.cells(15, 11, 28), "Press any key to continue...");
        expectSameScreen(result.screens[0], result.screens[2]);
        EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), oldIndex);
    }
}

// With no directories given, F9 searches the ones that built the tables, as
// their DUPES.LOG names them: the host directories, under today's drives.
TEST(MainScreen, RebuildWithoutDirectoriesSearchesThoseOfTheTables) {
    AppFixture fixture;
    twoDuplicates(fixture);
    ASSERT_EQ(fixture.run("Esc", {fixture.host("TREE")}).exitStatus, 0);
    fixture.file("TREE/C/ONLY.TXT", "now twice");
    RunResult result = fixture.run("F9 Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    // Two SAME.TXT and now two ONLY.TXT make four records. ONLY.TXT sorts before SAME.TXT, so it
    // takes the first row.
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX").size(), 4u * 18u);
    ASSERT_GE(result.screens.size(), 2u);
    EXPECT_EQ(result.screens[1].cells(7, 3, 8), "ONLY.TXT");

    // The tree now a drive of its own: the same directory, searched as D:\.
    fixture.file("TREE/D/ONLY.TXT", "three times");
    // C: now stands for HOME, where the test makes no TREE, so the old DOS path C:\TREE leads
    // nowhere. Only the host path in the log can lead to the five records: three ONLY.TXT and two
    // SAME.TXT.
    const std::string drives = "C=" + fixture.host("HOME") + ";D=" + fixture.host("TREE");
    result = fixture.run("F9 Esc", {}, {{"TWINHUNT_DRIVES", drives}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX").size(), 5u * 18u);
    const std::string log = readFile(fixture.home() + "/DUPES.LOG");
    EXPECT_NE(log.find("Search directory: D:\\ (" + fixture.host("TREE") + ")\n"), std::string::npos) << log;
}

TEST(MainScreen, RebuildWithF9ReplacesTheTables) {
    AppFixture fixture;
    twoDuplicates(fixture);
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    fixture.run("Esc");
    fixture.file("TREE/C/ONLY.TXT", "now twice");
    // The directories come from the settings file and not from arguments, so no question is asked
    // and F9 is the first key the list gets.
    RunResult result = fixture.run("F9 Esc");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX").size(), 4u * 18u);
    ASSERT_GE(result.screens.size(), 2u);
    EXPECT_EQ(result.screens[1].cells(7, 3, 8), "ONLY.TXT");
    // After the rebuild the cursor is on the first row of the new list.
    EXPECT_EQ(result.screens[1].attribute(7, 3), 0x7F);
}

TEST(MainScreen, StoppedRebuildEndsTheProgram) {
    AppFixture fixture;
    twoDuplicates(fixture);
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    fixture.run("Esc");
    const std::string oldIndex = readFile(fixture.home() + "/DUPES.IDX");
    fixture.file("TREE/FIRST.TXT"); // found before the key is seen
    // Old tables exist here, yet a stopped rebuild doesn't return to their list: the program ends
    // with status 6, as a stopped first build does, and leaves the index byte for byte as it was.
    RunResult result = fixture.run("F9 !Esc");
    EXPECT_EQ(result.exitStatus, 6) << result.standardError;
    EXPECT_EQ(result.standardError, "twinhunt: search stopped by a key; the old tables are kept\n");
    EXPECT_TRUE(result.lastScreen().contains("Terminated by user."));
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), oldIndex);
}

TEST(MainScreen, ShellRunsTheUsersShellAndComesBack) {
    AppFixture fixture;
    twoDuplicates(fixture);
    const std::string record = fixture.host("shell-ran");
    fixture.script("fake-shell", "echo ran > '" + record + "'\n");
    RunResult result = fixture.run("Ctrl+Enter Esc", {fixture.host("TREE")}, {{"SHELL", fixture.host("fake-shell")}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(readFile(record), "ran\n");
    ASSERT_EQ(result.runLines.size(), 1u);
    EXPECT_EQ(result.runLines[0], "run: " + fixture.host("fake-shell"));
    EXPECT_NE(result.standardOutput.find("To return to TWINHUNT, type 'exit'."), std::string::npos);
    ASSERT_GE(result.screens.size(), 2u);
    // The shell used the same terminal, so the screen must be drawn again in full when it ends.
    expectSameScreen(result.screens[0], result.screens[1]);
}

TEST(MainScreen, ViewerGetsTheCurrentFilesPath) {
    AppFixture fixture;
    twoDuplicates(fixture);
    testsupport::makeDirectories(fixture.host("BIN"));
    const std::string record = fixture.host("viewed");
    // Writes the number of arguments and then each on a line of its own, so "1" followed by the
    // path shows that the viewer got the path as a single argument.
    fixture.script("BIN/view", "printf '%s\\n' \"$#\" \"$@\" > '" + record + "'\n");
    // The default viewer, GLANCE.COM, is the user's pager.
    RunResult result = fixture.run("Down Enter Esc", {fixture.host("TREE")}, {{"PAGER", fixture.host("BIN/view")}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(readFile(record), "1\n" + fixture.host("TREE/B/SAME.TXT") + "\n");
    ASSERT_EQ(result.runLines.size(), 1u);
    EXPECT_EQ(result.runLines[0],
              "run: " + fixture.host("BIN/view") + " " + fixture.host("TREE/B/SAME.TXT"));
    ASSERT_GE(result.screens.size(), 3u);
    // Screen 1 follows Down and screen 2 follows the viewer, so the cursor must still be on the
    // second row.
    expectSameScreen(result.screens[1], result.screens[2]);
}

// Overlapping or repeated search directories list each file once: ONLY.TXT
// is no duplicate of itself, and the one real pair stays a pair.
TEST(MainScreen, OverlappingSearchDirectoriesListEachFileOnce) {
    AppFixture fixture;
    fixture.file("OV/PAIR.TXT", "outer");
    fixture.file("OV/X/PAIR.TXT", "inner");
    fixture.file("OV/X/ONLY.TXT", "single");
    const std::vector<std::vector<std::string>> argumentLists = {
        {fixture.host("OV"), fixture.host("OV/X")},
        {fixture.host("OV"), fixture.host("OV")},
        {"C:\\", "C:\\OV"},
    };
    for (const auto& arguments : argumentLists) {
        // Without this, the second and third passes would find tables and ask whether to rebuild;
        // Esc would then count as no and the old tables would be checked again. On the first pass
        // there is nothing to remove, which is no error.
        std::filesystem::remove(fixture.home() + "/DUPES.IDX");
        std::filesystem::remove(fixture.home() + "/DUPES.DAT");
        const RunResult result = fixture.run("Esc", arguments);
        const std::string label = arguments[0] + " " + arguments[1];
        EXPECT_EQ(result.exitStatus, 0) << label << ": " << result.standardError;
        ASSERT_FALSE(result.screens.empty()) << label;
        const ScreenDump& list = result.screens.back();
        EXPECT_EQ(list.cells(7, 3, 12), "PAIR.TXT    ") << label;
        EXPECT_EQ(list.cells(8, 3, 12), "PAIR.TXT    ") << label;
        EXPECT_EQ(list.cells(9, 3, 12), "            ") << label;
        EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX").size(), 2u * 18u) << label;
    }
}
