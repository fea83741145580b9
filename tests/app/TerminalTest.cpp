// The whole program in a real terminal (tmux): glyphs, colours, keys, and the
// terminal given back as it was.
#include <gtest/gtest.h>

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
    TmuxSession tmux(programCommand(fixture, "'" + fixture.hostPath("TREE") + "'"), 80, 25);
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

TEST(Terminal, TermSignalRestoresTheTerminal) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    TmuxSession tmux(programCommand(fixture, "'" + fixture.hostPath("TREE") + "'"), 80, 25);
    ASSERT_TRUE(tmux.waitFor("OTHER.DOC")) << tmux.capture();
    const std::string index = readFile(fixture.home() + "/DUPES.IDX");
    const std::string kill = "pkill -TERM -x -P " + std::to_string(tmux.panePid()) + " twinhunt";
    ASSERT_EQ(std::system(kill.c_str()), 0);
    ASSERT_TRUE(waitForFile(fixture.drive() + "/stty.after")) << tmux.capture();
    EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after"));
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), index);
    EXPECT_EQ(tmux.capture().find("TwinHunt v1.1"), std::string::npos);
}
