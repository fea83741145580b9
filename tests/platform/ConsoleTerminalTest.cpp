// The console in a real terminal (tmux): glyphs, colours, keys, resizing,
// handing the terminal to another program and giving it back at the end.
// The test program itself is the console program: started with
// TWINHUNT_CONSOLE_PROGRAM set, it runs consoleProgram() instead of the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

#include "platform/Console.h"
#include "platform/DosServices.h"
#include "platform/VideoBios.h"
#include "support/TestSupport.h"
#include "support/Tmux.h"

using testsupport::readFile;
using testsupport::TmuxSession;

namespace {

void put(int row, int column, const char* text, uint8_t attribute) {
    bios::TextCell* cell = bios::textBuffer(0xB800) + row * 80 + column;
    for (size_t i = 0; text[i]; ++i) cell[i].store(bios::cellValue(static_cast<uint8_t>(text[i]), attribute));
}

// Works without ever waiting: counts while it polls the keyboard, until a key
// is pressed. Nothing but the drawing while it works brings the count out.
int busyProgram() {
    put(0, 0, "Busy", 0x1F);
    char line[40];
    for (long count = 0; !dos::keyWaiting(); ++count) {
        std::snprintf(line, sizeof line, "count %ld", count / 1000000);
        put(2, 0, line, 0x07);
    }
    console::finish();
    return 0;
}

// Shows every key it reads as its key code; 'r' runs a command with the
// terminal handed over, 'q' ends.
int consoleProgram() {
    if (!console::configureFromEnvironment().empty()) return 2;
    if (std::string(std::getenv("TWINHUNT_CONSOLE_PROGRAM")) == "busy") return busyProgram();
    put(0, 0, "\xC9\xCD TwinHunt console \xCD\xBB", 0x1F);
    put(1, 0, "\x18\x19\xB0", 0x4E);
    bios::videoCall({.ah = 0x01, .ch = 0x20});
    for (int count = 1;; ++count) {
        int key = dos::readCharacter();
        if (key == 0) key = 0x100 + dos::readCharacter();
        char line[40];
        std::snprintf(line, sizeof line, "key %d #%d      ", key, count);
        put(3, 0, line, 0x07);
        if (key == 'q') break;
        if (key == 'r') {
            console::suspend(false);
            if (std::system("stty -g > stty.during") != 0) return 1;
            console::resume();
        }
    }
    console::finish();
    return 0;
}

const bool runsAsConsoleProgram = [] {
    if (std::getenv("TWINHUNT_CONSOLE_PROGRAM")) std::exit(consoleProgram());
    return false;
}();

std::string selfPath() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
}

// Runs the console program in the pane, with the terminal settings written
// before and after it and its exit status at the end. TERM=screen: a
// terminfo entry of 8 colours, so the 16 of ECMA-48 are sent.
std::string programCommand(const testsupport::TempDir& dir, const std::string& mode = "1") {
    return "cd '" + dir.path() + "' && stty -g > stty.before && env -u COLORTERM TERM=screen TWINHUNT_CONSOLE_PROGRAM=" + mode + " '" + selfPath() +
           "'; echo \"EXITED:$?\" > exit.status; stty -g > stty.after; echo AFTER-RUN; sleep 60";
}

bool waitUntilGone(TmuxSession& tmux, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
        if (tmux.capture().find(text) == std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

TEST(ConsoleTerminal, PaneColoursAreTakenWholeFromTheirSgrParameters) {
    const struct {
        const char* before; // the colours the sequence meets, as coloursOf gives them
        const char* parameters;
        const char* after;
    } cases[] = {
        {"39 on 49", "0;97;44", "97 on 44"},
        {"97 on 44", "", "39 on 49"},
        {"97 on 44", "1;5;34", "34 on 44"},
        {"39 on 49", "38;5;231;48;5;19", "38;5;231 on 48;5;19"},
        {"39 on 49", "38;2;255;255;85;48;2;0;0;170", "38;2;255;255;85 on 48;2;0;0;170"},
        {"38;5;231 on 48;5;19", "93;41", "93 on 41"},
        {"93 on 41", "48;5;248;39", "39 on 48;5;248"},
    };
    for (const auto& c : cases) {
        const std::string before = c.before;
        const size_t on = before.find(" on ");
        testsupport::PaneCell colours{"", before.substr(0, on), before.substr(on + 4)};
        testsupport::applySgr(c.parameters, colours);
        EXPECT_EQ(testsupport::coloursOf(colours), c.after) << c.parameters;
    }
}

TEST(ConsoleTerminal, DrawsReadsKeysAndGivesTheTerminalBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    TmuxSession tmux(programCommand(dir), 80, 25);
    ASSERT_TRUE(tmux.waitFor("TwinHunt console")) << tmux.capture();
    std::string screen = tmux.capture();
    EXPECT_NE(screen.find("╔═ TwinHunt console ═╗"), std::string::npos) << screen;
    EXPECT_NE(screen.find("↑↓░"), std::string::npos) << screen;
    // Bright white on blue and yellow on red, whatever TERM=screen claims.
    const auto cells = tmux.captureCells();
    ASSERT_GT(cells.size(), 1u);
    ASSERT_GE(cells[0].size(), 20u);
    ASSERT_GE(cells[1].size(), 3u);
    for (size_t column = 0; column < 20; ++column)
        EXPECT_EQ(testsupport::coloursOf(cells[0][column]), "97 on 44") << column;
    for (size_t column = 0; column < 3; ++column)
        EXPECT_EQ(testsupport::coloursOf(cells[1][column]), "93 on 41") << column;

    struct Key {
        const char* tmuxName;
        const char* shown;
    };
    const Key keys[] = {
        {"F1", "key 315 #1"},     {"Up", "key 328 #2"},   {"NPage", "key 337 #3"}, {"F12", "key 390 #4"},
        {"C-j", "key 10 #5"},     {"Enter", "key 13 #6"}, {"Escape", "key 27 #7"}, {"BSpace", "key 8 #8"},
        {"C-c", "key 3 #9"},      {"é", "key 130 #10"},   {"DC", "key 339 #11"},   {"Home", "key 327 #12"},
    };
    for (const Key& key : keys) {
        tmux.sendKeys(key.tmuxName);
        EXPECT_TRUE(tmux.waitFor(key.shown)) << key.tmuxName << "\n" << tmux.capture();
    }

    // Another program gets the terminal as the shell had it.
    tmux.sendKeys("r");
    ASSERT_TRUE(tmux.waitFor("key 114 #13")) << tmux.capture();
    // The key shows before the command runs: wait for the line it writes.
    std::string during;
    for (int i = 0; i < 200 && (during = readFile(dir / "stty.during")).find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(during, readFile(dir / "stty.before"));
    EXPECT_NE(tmux.capture().find("TwinHunt console"), std::string::npos);

    // Too small: the top-left part and a notice; back to size: redrawn whole.
    tmux.resize(60, 20);
    EXPECT_TRUE(tmux.waitFor("TwinHunt needs at least 80 columns and 25 rows")) << tmux.capture();
    EXPECT_NE(tmux.capture().find("╔═ TwinHunt"), std::string::npos);
    tmux.resize(80, 25);
    EXPECT_TRUE(waitUntilGone(tmux, "TwinHunt needs")) << tmux.capture();
    EXPECT_NE(tmux.capture().find("TwinHunt console ═╗"), std::string::npos) << tmux.capture();

    tmux.sendKeys("q");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
    EXPECT_EQ(readFile(dir / "exit.status"), "EXITED:0\n");
    EXPECT_EQ(readFile(dir / "stty.after"), readFile(dir / "stty.before"));
    EXPECT_EQ(tmux.capture().find("TwinHunt console"), std::string::npos) << tmux.capture();
}

TEST(ConsoleTerminal, FatalSignalGivesTheTerminalBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    TmuxSession tmux(programCommand(dir), 80, 25);
    ASSERT_TRUE(tmux.waitFor("TwinHunt console")) << tmux.capture();
    tmux.sendKeys("x");
    ASSERT_TRUE(tmux.waitFor("key 120 #1")) << tmux.capture();
    const std::string kill = "pkill -TERM -P " + std::to_string(tmux.panePid());
    ASSERT_EQ(std::system(kill.c_str()), 0);
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
    EXPECT_EQ(readFile(dir / "exit.status"), "EXITED:143\n"); // died of the signal
    EXPECT_EQ(readFile(dir / "stty.after"), readFile(dir / "stty.before"));
    EXPECT_EQ(tmux.capture().find("TwinHunt console"), std::string::npos) << tmux.capture();
}

TEST(ConsoleTerminal, TheTerminalFollowsTheScreenWhileTheProgramWorks) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    TmuxSession tmux(programCommand(dir, "busy"), 80, 25);
    ASSERT_TRUE(tmux.waitFor("count ")) << tmux.capture();
    // The count goes on without a key: each capture a little later shows more.
    auto countShown = [&] {
        const std::string pane = tmux.capture();
        const size_t at = pane.find("count ");
        return at == std::string::npos ? -1L : std::atol(pane.c_str() + at + 6);
    };
    const long first = countShown();
    bool moved = false;
    for (int i = 0; i < 200 && !moved; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        moved = countShown() > first;
    }
    EXPECT_TRUE(moved) << tmux.capture();
    EXPECT_NE(tmux.capture().find("Busy"), std::string::npos);
    tmux.sendKeys("x");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
    EXPECT_EQ(readFile(dir / "exit.status"), "EXITED:0\n");
    EXPECT_EQ(readFile(dir / "stty.after"), readFile(dir / "stty.before"));
}
