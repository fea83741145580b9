// The end of a run in a real terminal (tmux): the line on standard error is
// seen on the user's screen once the program's is gone; long names in the
// Path window as the terminal shows them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppFixture.h"
#include "support/Tmux.h"

using apptest::AppFixture;
using testsupport::TmuxSession;

namespace {

// The shell prints BEFORE-RUN ahead of the program and EXITED with its status after it, so a test
// can find both around whatever the run left on the main screen. extraEnv reaches only the
// program: TERM=dumb there leaves the pane's shell as it was. The sleep keeps the pane open for
// captures after the end.
std::string command(const AppFixture& fixture, const std::string& arguments, const std::string& extraEnv = "") {
    return "cd '" + fixture.drive() + "' && echo BEFORE-RUN && env " + extraEnv + " TWINHUNT_DRIVES='C=" + fixture.drive() +
           "' TWINHUNT_HOME='" + fixture.home() + "' '" + TWINHUNT_BINARY + "' " + arguments +
           "; echo \"EXITED:$?\"; sleep 60";
}

} // namespace

TEST(TerminalEnd, TheLineComesAfterTheScreenIsBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    // A single file has no other of its name, so the run finds no duplicates and ends with status
    // 4.
    fixture.file("TREE/ONE.TXT");
    TmuxSession tmux(command(fixture, "'" + fixture.host("TREE") + "'"), 80, 25);
    ASSERT_TRUE(tmux.waitFor("Press any key to continue...")) << tmux.capture();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("EXITED:4")) << tmux.capture();
    const std::string screen = tmux.capture();
    const size_t before = screen.find("BEFORE-RUN");
    // The line names the tree's host path, which the terminal's width may wrap.
    const size_t line = screen.find("twinhunt: no duplicates found in ");
    EXPECT_NE(screen.find("no tables were written", line), std::string::npos) << screen;
    const size_t exited = screen.find("EXITED:4");
    // npos is the largest size_t: without these checks a missing message would still pass as
    // coming after BEFORE-RUN.
    ASSERT_NE(before, std::string::npos) << screen;
    ASSERT_NE(line, std::string::npos) << screen;
    EXPECT_LT(before, line);
    EXPECT_LT(line, exited);
    EXPECT_EQ(screen.find("TwinHunt v1.1"), std::string::npos) << screen;
}

TEST(TerminalEnd, LongNamesShowTheirGlyphs) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    // The names match and the contents differ: the same name is enough for both to be listed.
    fixture.file("TREE/Ä/Über café 日本.txt", "1");
    fixture.file("TREE/B/Über café 日本.txt", "2");
    fixture.file("HOME/TWINHUNT.INI", "LongNames=On\r\n");
    TmuxSession tmux(command(fixture, "'" + fixture.host("TREE") + "'"), 80, 25);
    ASSERT_TRUE(tmux.waitFor("<Esc>Exit")) << tmux.capture();
    // Ü and é show as they are, 日本 as one question mark for each character.
    ASSERT_TRUE(tmux.waitFor("/Über café ??.txt")) << tmux.capture();
    tmux.sendKeys("Escape");
    EXPECT_TRUE(tmux.waitFor("EXITED:0")) << tmux.capture();
}

TEST(TerminalEnd, ARefusedTerminalLeavesNothingWritten) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    // With duplicates there to be found, an empty home directory shows the refusal came before any
    // table was written.
    fixture.pairs(2, "F", 1);
    TmuxSession tmux(command(fixture, "'" + fixture.host("TREE") + "'", "TERM=dumb"), 80, 25);
    ASSERT_TRUE(tmux.waitFor("EXITED:1")) << tmux.capture();
    EXPECT_NE(tmux.capture().find("twinhunt: TERM=dumb"), std::string::npos) << tmux.capture();
    EXPECT_TRUE(std::filesystem::is_empty(fixture.home()));
}
