// The whole program in a real terminal (tmux): glyphs, colours, keys, and the
// terminal given back as it was.
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <thread>

#include "app/AppFixture.h"
#include "support/TestSupport.h"
#include "support/Tmux.h"

using apptest::AppFixture;
using testsupport::readFile;
using testsupport::TmuxSession;

namespace {

// Runs the program in the pane, with the terminal settings written before and
// after it and its exit status at the end.
std::string programCommand(const AppFixture& fixture, const std::string& arguments, const std::string& extraEnv = "") {
    return "cd '" + fixture.drive() + "' && stty -g > stty.before && env TWINHUNT_DRIVES='C=" + fixture.drive() +
           "' TWINHUNT_HOME='" + fixture.home() + "' " + extraEnv + " '" + TWINHUNT_BINARY + "' " + arguments +
           "; echo \"EXITED:$?\" > exit.status; stty -g > stty.after; echo AFTER-RUN; sleep 60";
}

void makeTree(AppFixture& fixture) {
    for (const char* dir : {"A", "B", "C/D"}) {
        fixture.file(std::string("TREE/") + dir + "/SAME.TXT", dir);
        fixture.file(std::string("TREE/") + dir + "/OTHER.DOC", "same");
    }
}

bool waitForFile(const std::string& path, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (testsupport::fileExists(path) && !readFile(path).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

TEST(Terminal, BuildMoveHelpAndExit) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'"), 80, 25);
    ASSERT_TRUE(tmux.waitFor("<Esc>Exit")) << tmux.capture();
    ASSERT_TRUE(tmux.waitFor("OTHER.DOC")) << tmux.capture();

    std::string screen = tmux.capture();
    EXPECT_NE(screen.find("TwinHunt v1.1"), std::string::npos);
    EXPECT_NE(screen.find("╔"), std::string::npos);
    EXPECT_NE(screen.find("░"), std::string::npos);
    EXPECT_NE(screen.find("↑↓Move"), std::string::npos);
    EXPECT_NE(screen.find("Path:"), std::string::npos);
    EXPECT_NE(screen.find("Done!"), std::string::npos);

    // Colours: white on blue for the banner, and the current row on light grey
    // with a bright white foreground.
    std::string coloured = tmux.capture(true);
    EXPECT_NE(coloured.find("44"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("47"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("97"), std::string::npos) << coloured;

    tmux.sendKeys("Down Down");
    tmux.sendKeys("F1");
    ASSERT_TRUE(tmux.waitFor("TwinHunt Help")) << tmux.capture();
    EXPECT_TRUE(tmux.waitFor("Press any key to continue..."));
    tmux.sendKeys("Space");
    for (int i = 0; i < 100 && tmux.capture().find("TwinHunt Help") != std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(tmux.capture().find("TwinHunt Help"), std::string::npos);

    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
    EXPECT_EQ(readFile(fixture.drive() + "/exit.status"), "EXITED:0\n");
    EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after"));
    // Back on the main screen: none of the program's screen is left.
    std::string after = tmux.capture();
    EXPECT_EQ(after.find("TwinHunt v1.1"), std::string::npos) << after;
    EXPECT_EQ(after.find("░"), std::string::npos) << after;
}

TEST(Terminal, FatalSignalsRestoreTheTerminalAndKeepTheTables) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    for (const char* signal : {"TERM", "HUP"}) {
        AppFixture fixture;
        makeTree(fixture);
        TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'"), 80, 25);
        ASSERT_TRUE(tmux.waitFor("OTHER.DOC")) << tmux.capture();
        const std::string index = readFile(fixture.home() + "/DUPES.IDX");
        const std::string kill =
            std::string("pkill -") + signal + " -x -P " + std::to_string(tmux.panePid()) + " twinhunt";
        ASSERT_EQ(std::system(kill.c_str()), 0) << signal;
        ASSERT_TRUE(waitForFile(fixture.drive() + "/stty.after")) << tmux.capture();
        EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after")) << signal;
        EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), index) << signal;
        EXPECT_EQ(tmux.capture().find("TwinHunt v1.1"), std::string::npos) << signal;
    }
}

TEST(Terminal, EveryKeyOfTheKeyRow) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    testsupport::makeDirectories(fixture.host("BIN"));
    fixture.script("BIN/fake-pager", "echo \"$1\" > '" + fixture.drive() + "/viewed'\n");
    fixture.script("BIN/fake-shell", "echo shell > '" + fixture.drive() + "/shelled'\n");
    const std::string environment = "PAGER='" + fixture.host("BIN/fake-pager") + "' SHELL='" +
                                    fixture.host("BIN/fake-shell") + "'";
    TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'", environment), 80, 25);
    ASSERT_TRUE(tmux.waitFor("OTHER.DOC")) << tmux.capture();
    // List rows: OTHER.DOC three times (rows 7-9), then SAME.TXT three times.
    auto cells = tmux.captureCells();
    ASSERT_GT(cells.size(), 12u);
    EXPECT_EQ(cells[0][0].foreground, 97);
    EXPECT_EQ(cells[0][0].background, 44);
    EXPECT_EQ(cells[1][0].glyph, "░");
    EXPECT_EQ(cells[1][0].foreground, 34);
    EXPECT_EQ(cells[1][0].background, 47);
    EXPECT_EQ(cells[7][3].background, 47);
    EXPECT_EQ(cells[8][3].background, 44);

    // Waits until the pane shows what the check expects, for slow (sanitizer) builds.
    auto eventually = [&](const std::function<bool()>& check) {
        for (int i = 0; i < 200; ++i) {
            if (check()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    };
    auto cell = [&](int row, int column) {
        auto rows = tmux.captureCells();
        if (static_cast<size_t>(row) >= rows.size() || static_cast<size_t>(column) >= rows[row].size())
            return testsupport::PaneCell{};
        return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    };
    auto currentRowIs = [&](int row) { return eventually([&] { return cell(row, 3).background == 47; }); };
    auto filesLeft = [&] {
        int present = 0;
        for (const char* dir : {"A", "B", "C/D"})
            present += testsupport::fileExists(fixture.host(std::string("TREE/") + dir + "/OTHER.DOC"));
        return present;
    };

    tmux.sendKeys("Down");
    EXPECT_TRUE(currentRowIs(8));
    EXPECT_EQ(cell(7, 3).background, 44);

    tmux.sendKeys("Space");
    EXPECT_TRUE(eventually([&] { return cell(8, 3).foreground == 93; })); // tagged, current: yellow on light grey
    EXPECT_EQ(cell(8, 3).background, 47);

    tmux.sendKeys("End");
    EXPECT_TRUE(currentRowIs(12));
    tmux.sendKeys("PgUp");
    EXPECT_TRUE(currentRowIs(7));
    tmux.sendKeys("PgDn");
    EXPECT_TRUE(currentRowIs(12));
    tmux.sendKeys("Home");
    EXPECT_TRUE(currentRowIs(7));
    tmux.sendKeys("Up");
    EXPECT_TRUE(currentRowIs(7));

    // F10 on two rows of the same contents.
    tmux.sendKeys("F10");
    ASSERT_TRUE(tmux.waitFor("Compare pending...")) << tmux.capture();
    tmux.sendKeys("Down Down F10");
    ASSERT_TRUE(tmux.waitFor("Files are Identical!")) << tmux.capture();
    tmux.sendKeys("Space");
    ASSERT_TRUE(tmux.waitFor("Compare complete.")) << tmux.capture();

    // Enter views the current file (OTHER.DOC of the third directory).
    tmux.sendKeys("Enter");
    ASSERT_TRUE(waitForFile(fixture.drive() + "/viewed")) << tmux.capture();
    EXPECT_NE(readFile(fixture.drive() + "/viewed").find("/OTHER.DOC"), std::string::npos);
    ASSERT_TRUE(tmux.waitFor("<Esc>Exit"));

    // Ctrl+J is the shell.
    tmux.sendKeys("C-j");
    ASSERT_TRUE(waitForFile(fixture.drive() + "/shelled")) << tmux.capture();
    ASSERT_TRUE(tmux.waitFor("<Esc>Exit")) << tmux.capture();
    ASSERT_TRUE(currentRowIs(9));

    // Ctrl+C is a plain key that does nothing.
    const std::string before = tmux.capture();
    tmux.sendKeys("C-c");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(tmux.capture(), before);

    // Del removes the current file (row 9); F7 purges the tagged one (row 8).
    tmux.sendKeys("DC"); // tmux's name for Delete
    EXPECT_TRUE(eventually([&] { return filesLeft() == 2; }));
    tmux.sendKeys("F7");
    EXPECT_TRUE(eventually([&] { return filesLeft() == 1; }));
    EXPECT_TRUE(eventually([&] { return cell(8, 3).foreground == 37; })); // deleted: light grey on blue
    EXPECT_EQ(cell(8, 3).background, 44);

    // F9 builds again: every row plain.
    tmux.sendKeys("F9");
    EXPECT_TRUE(eventually([&] { return cell(8, 3).foreground == 97 && cell(7, 3).background == 47; }))
        << tmux.capture();

    tmux.sendKeys("F1");
    ASSERT_TRUE(tmux.waitFor("TwinHunt Help"));
    tmux.sendKeys("q");
    EXPECT_TRUE(eventually([&] { return tmux.capture().find("TwinHunt Help") == std::string::npos; }));

    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
    EXPECT_EQ(readFile(fixture.drive() + "/exit.status"), "EXITED:0\n");
    EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after"));
}

TEST(Terminal, SmallTerminalShowsANoticeUntilResized) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'"), 80, 24);
    ASSERT_TRUE(tmux.waitFor("TwinHunt needs a terminal of at least 80 columns and 25")) << tmux.capture();
    EXPECT_EQ(tmux.capture().find("<Esc>Exit"), std::string::npos);
    tmux.resize(80, 25);
    ASSERT_TRUE(tmux.waitFor("<Esc>Exit")) << tmux.capture();
    ASSERT_TRUE(tmux.waitFor("OTHER.DOC")) << tmux.capture();
    std::string screen = tmux.capture();
    EXPECT_EQ(screen.find("TwinHunt needs"), std::string::npos);
    EXPECT_NE(screen.find("TwinHunt v1.1"), std::string::npos);
    EXPECT_NE(screen.find("OTHER.DOC"), std::string::npos);
    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
}

TEST(Terminal, FiftyRowsWithTheTallMode) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    fixture.file("HOME/TWINHUNT.INI", "ScreenMode=EGAVGA\n");
    TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'"), 80, 50);
    // The key row is up while the build runs; the list comes after it.
    ASSERT_TRUE(tmux.waitFor("OTHER.DOC")) << tmux.capture();
    auto cells = tmux.captureCells();
    ASSERT_GE(cells.size(), 50u);
    std::string keyRow;
    for (size_t c = 0; c < 8 && c < cells[49].size(); ++c) keyRow += cells[49][c].glyph;
    EXPECT_EQ(keyRow, "↑↓Move <");
    EXPECT_EQ(cells[46][2].glyph, "╚");
    EXPECT_EQ(cells[47][2].glyph, "░");
    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
    EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after"));
}
