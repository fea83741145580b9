// The whole program in a real terminal (tmux): glyphs, colours, keys, and the
// terminal given back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "app/AppFixture.h"
#include "support/CallHookSettings.h"
#include "support/TestSupport.h"
#include "support/Tmux.h"

using apptest::AppFixture;
using testsupport::readFile;
using testsupport::TmuxSession;

namespace {

// Runs the program in the pane, with the terminal settings written before and
// after it, its standard error and its exit status at the end. The colours
// are the 16 of ECMA-48 (TERM=screen has 8) unless extraEnv sets TERM or COLORTERM.
std::string programCommand(const AppFixture& fixture, const std::string& arguments, const std::string& extraEnv = "") {
    // The inner shell only sends standard error to the file: what the outer
    // one says about a signal stays out of it.
    return "cd '" + fixture.drive() + "' && stty -g > stty.before && echo BEFORE-RUN && env -u COLORTERM TERM=screen env " + extraEnv +
           " TWINHUNT_DRIVES='C=" + fixture.drive() + "' TWINHUNT_HOME='" + fixture.home() +
           "' sh -c 'exec \"$0\" \"$@\" 2> stderr.txt' '" + TWINHUNT_BINARY + "' " + arguments +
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

// Sends a signal to the program running in the pane (in the pane's session).
void signalProgram(TmuxSession& tmux, const std::string& signal) {
    const int session = tmux.panePid();
    ASSERT_GT(session, 1) << signal;
    const std::string kill = "pkill -" + signal + " -x -s " + std::to_string(session) + " twinhunt";
    ASSERT_EQ(std::system(kill.c_str()), 0) << signal;
}

// Waits until a build has ended and its list shows the text: before the
// build's last line, "Done!", a key could still reach the scan, which any key
// stops (the name shows in the Status window while it is scanned).
bool builtAndShown(TmuxSession& tmux, const std::string& text = "OTHER.DOC") {
    return tmux.waitFor("Done!", 60000) && tmux.waitFor(text);
}

// Waits until tables shown without a build are on the terminal whole: their
// first frame is sent whole, row by row, so once its last row (the key row)
// shows, every row above it does.
bool shownWhole(TmuxSession& tmux, const std::string& text = "OTHER.DOC") {
    return tmux.waitFor(text) && tmux.waitFor("<Esc>Exit");
}

// Builds the tree's tables in a run of its own and leaves it, so that the
// runs after it show them without a build.
void buildTablesAndLeave(const AppFixture& fixture) {
    TmuxSession build(programCommand(fixture, "'" + fixture.host("TREE") + "'"), 80, 25);
    ASSERT_TRUE(builtAndShown(build)) << build.capture();
    build.sendKeys("Escape");
    ASSERT_TRUE(build.waitFor("AFTER-RUN")) << build.capture();
}

// Waits until the check holds, for slow (sanitizer) builds.
bool eventually(const std::function<bool()>& check, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

using Cells = std::vector<std::vector<testsupport::PaneCell>>;


enum class ColourForm { TrueColour, Xterm256 };

// The pane's cells with each colour of 16 in the form a terminal of more
// colours is sent: the VGA palette's, or the nearest entry of 256.
Cells inOtherColours(Cells cells, ColourForm form) {
    struct Colour {
        const char* rgb;
        int entry;
    };
    // In SGR's order: black, red, green, brown, blue, magenta, cyan, light
    // grey, then the bright ones.
    static const Colour palette[16] = {
        {"0;0;0", 16},       {"170;0;0", 124},   {"0;170;0", 34},    {"170;85;0", 130},
        {"0;0;170", 19},     {"170;0;170", 127}, {"0;170;170", 37},  {"170;170;170", 248},
        {"85;85;85", 240},   {"255;85;85", 203}, {"85;255;85", 83},  {"255;255;85", 227},
        {"85;85;255", 63},   {"255;85;255", 207}, {"85;255;255", 87}, {"255;255;255", 231},
    };
    auto convert = [&](std::string& sgr, int plane) {
        const int code = std::atoi(sgr.c_str());
        int index = -1;
        if (code >= plane && code <= plane + 7) index = code - plane;
        else if (code >= plane + 60 && code <= plane + 67) index = code - plane - 60 + 8;
        if (index < 0 || sgr.find(';') != std::string::npos) return;
        const std::string lead = std::to_string(plane + 8);
        sgr = form == ColourForm::TrueColour ? lead + ";2;" + palette[index].rgb
                                             : lead + ";5;" + std::to_string(palette[index].entry);
    };
    for (auto& row : cells)
        for (auto& cell : row) {
            convert(cell.foreground, 30);
            convert(cell.background, 40);
        }
    return cells;
}

// One cell of the pane as it is now; a blank cell outside it.
testsupport::PaneCell cellAt(TmuxSession& tmux, int row, int column) {
    auto rows = tmux.captureCells();
    if (static_cast<size_t>(row) >= rows.size() || static_cast<size_t>(column) >= rows[row].size())
        return testsupport::PaneCell{};
    return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Waits until the row is the list's current one (light grey behind it).
bool currentRowIs(TmuxSession& tmux, int row) {
    return eventually([&] { return cellAt(tmux, row, 3).background == "47"; });
}

} // namespace

TEST(Terminal, BuildMoveHelpAndExit) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'"), 80, 25);
    ASSERT_TRUE(tmux.waitFor("<Esc>Exit")) << tmux.capture();
    ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();

    std::string screen = tmux.capture();
    EXPECT_NE(screen.find("TwinHunt v1.1"), std::string::npos);
    EXPECT_NE(screen.find("╔"), std::string::npos);
    EXPECT_NE(screen.find("░"), std::string::npos);
    EXPECT_NE(screen.find("↑↓Move"), std::string::npos);
    EXPECT_NE(screen.find("Path:"), std::string::npos);
    EXPECT_NE(screen.find("Done!"), std::string::npos);

    // Colours: white on blue for the banner, and the current row (the first
    // of the list) on light grey with a bright white foreground.
    const auto cells = tmux.captureCells();
    ASSERT_GT(cells.size(), 7u);
    ASSERT_GT(cells[7].size(), 3u);
    EXPECT_EQ(testsupport::coloursOf(cells[0][0]), "97 on 44");
    EXPECT_EQ(testsupport::coloursOf(cells[7][3]), "97 on 47");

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
        ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();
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
    ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();
    // List rows: OTHER.DOC three times (rows 7-9), then SAME.TXT three times.
    auto cells = tmux.captureCells();
    ASSERT_GT(cells.size(), 12u);
    EXPECT_EQ(cells[0][0].foreground, "97");
    EXPECT_EQ(cells[0][0].background, "44");
    EXPECT_EQ(cells[1][0].glyph, "░");
    EXPECT_EQ(cells[1][0].foreground, "34");
    EXPECT_EQ(cells[1][0].background, "47");
    EXPECT_EQ(cells[7][3].background, "47");
    EXPECT_EQ(cells[8][3].background, "44");

    auto filesLeft = [&] {
        int present = 0;
        for (const char* dir : {"A", "B", "C/D"})
            present += testsupport::fileExists(fixture.host(std::string("TREE/") + dir + "/OTHER.DOC"));
        return present;
    };

    tmux.sendKeys("Down");
    EXPECT_TRUE(currentRowIs(tmux, 8));
    EXPECT_EQ(cellAt(tmux, 7, 3).background, "44");

    tmux.sendKeys("Space");
    // Tagged, current: yellow on light grey.
    EXPECT_TRUE(eventually([&] { return cellAt(tmux, 8, 3).foreground == "93"; }));
    EXPECT_EQ(cellAt(tmux, 8, 3).background, "47");

    tmux.sendKeys("End");
    EXPECT_TRUE(currentRowIs(tmux, 12));
    tmux.sendKeys("PgUp");
    EXPECT_TRUE(currentRowIs(tmux, 7));
    tmux.sendKeys("PgDn");
    EXPECT_TRUE(currentRowIs(tmux, 12));
    tmux.sendKeys("Home");
    EXPECT_TRUE(currentRowIs(tmux, 7));
    tmux.sendKeys("Up");
    EXPECT_TRUE(currentRowIs(tmux, 7));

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
    ASSERT_TRUE(currentRowIs(tmux, 9));

    // Ctrl+C is a plain key that does nothing: the help read after it shows,
    // and leaves the screen as it was before the two.
    const std::string before = tmux.capture();
    tmux.sendKeys("C-c F1");
    ASSERT_TRUE(tmux.waitFor("TwinHunt Help")) << tmux.capture();
    tmux.sendKeys("Space");
    EXPECT_TRUE(eventually([&] { return tmux.capture() == before; })) << tmux.capture();

    // Del removes the current file (row 9); F7 purges the tagged one (row 8).
    tmux.sendKeys("DC"); // tmux's name for Delete
    EXPECT_TRUE(eventually([&] { return filesLeft() == 2; }));
    tmux.sendKeys("F7");
    EXPECT_TRUE(eventually([&] { return filesLeft() == 1; }));
    EXPECT_TRUE(eventually([&] { return cellAt(tmux, 8, 3).foreground == "37"; })); // deleted: light grey on blue
    EXPECT_EQ(cellAt(tmux, 8, 3).background, "44");

    // F9 builds again: every row plain.
    tmux.sendKeys("F9");
    EXPECT_TRUE(eventually([&] { return cellAt(tmux, 8, 3).foreground == "97" && cellAt(tmux, 7, 3).background == "47"; }))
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

TEST(Terminal, TagMenuAndFindPrompt) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'"), 80, 25);
    ASSERT_TRUE(tmux.waitFor("OTHER.DOC")) << tmux.capture();

    // F8, then W and a name typed into its prompt: the three SAME.TXT (rows 10-12) turn yellow.
    tmux.sendKeys("F8");
    ASSERT_TRUE(tmux.waitFor("Tag Files")) << tmux.capture();
    ASSERT_TRUE(tmux.waitFor("Names with every file tagged:")) << tmux.capture();
    EXPECT_NE(tmux.capture().find("U  Untag every file"), std::string::npos);
    tmux.sendKeys("w");
    ASSERT_TRUE(tmux.waitFor("Tag Names Matching")) << tmux.capture();
    tmux.sendKeys("s");
    tmux.sendKeys("a");
    tmux.sendKeys("BSpace");
    tmux.sendKeys("A");
    tmux.sendKeys("M");
    tmux.sendKeys("E");
    ASSERT_TRUE(tmux.waitFor("sAME")) << tmux.capture();
    tmux.sendKeys("Enter");
    EXPECT_TRUE(eventually([&] {
        return cellAt(tmux, 10, 3).foreground == "93" && cellAt(tmux, 11, 3).foreground == "93" &&
               cellAt(tmux, 12, 3).foreground == "93";
    })) << tmux.capture();
    EXPECT_EQ(cellAt(tmux, 8, 3).foreground, "97");
    EXPECT_TRUE(currentRowIs(tmux, 7));
    EXPECT_EQ(tmux.capture().find("Tag Files"), std::string::npos);

    // / finds the first SAME.TXT after the cursor, F3 the next.
    tmux.sendKeys("/");
    ASSERT_TRUE(tmux.waitFor("Find Name")) << tmux.capture();
    tmux.sendKeys("S");
    tmux.sendKeys("A");
    tmux.sendKeys("Enter");
    EXPECT_TRUE(currentRowIs(tmux, 10)) << tmux.capture();
    tmux.sendKeys("F3");
    EXPECT_TRUE(currentRowIs(tmux, 11)) << tmux.capture();
    tmux.sendKeys("/");
    ASSERT_TRUE(tmux.waitFor("Find Name")) << tmux.capture();
    tmux.sendKeys("Q");
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("Not found")) << tmux.capture();
    tmux.sendKeys("Escape");
    EXPECT_TRUE(eventually([&] { return tmux.capture().find("Not found") == std::string::npos; }));
    EXPECT_TRUE(currentRowIs(tmux, 11));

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
    ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();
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
    ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();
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

TEST(Terminal, EverySignalThatEndsTheProgramGivesTheTerminalBackFirst) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const struct {
        const char* name;
        int number;
    } signals[] = {{"USR1", SIGUSR1}, {"USR2", SIGUSR2}, {"ALRM", SIGALRM}, {"PIPE", SIGPIPE},
                   {"VTALRM", SIGVTALRM}, {"PROF", SIGPROF}, {"XCPU", SIGXCPU}, {"TERM", SIGTERM},
                   {"HUP", SIGHUP}, {"INT", SIGINT}, {"QUIT", SIGQUIT}};
    for (const auto& signal : signals) {
        SCOPED_TRACE(signal.name);
        AppFixture fixture;
        makeTree(fixture);
        // No core file left in the drive by the signals that dump one.
        TmuxSession tmux("ulimit -c 0; " + programCommand(fixture, "'" + fixture.host("TREE") + "'"), 80, 25);
        ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();
        const std::string index = readFile(fixture.home() + "/DUPES.IDX");
        signalProgram(tmux, signal.name);
        ASSERT_TRUE(waitForFile(fixture.drive() + "/stty.after")) << tmux.capture();
        EXPECT_EQ(readFile(fixture.drive() + "/exit.status"), "EXITED:" + std::to_string(128 + signal.number) + "\n");
        EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after"));
        EXPECT_EQ(readFile(fixture.drive() + "/stderr.txt"), "");
        EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), index);
        // The user's screen is back, with the cursor shown and the keypad as it was.
        ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
        std::string after = tmux.capture();
        EXPECT_EQ(after.find("TwinHunt v1.1"), std::string::npos) << after;
        EXPECT_NE(after.find("BEFORE-RUN"), std::string::npos) << after;
    }
}

TEST(Terminal, FileSizeLimitSignalIsIgnoredAndStopContinueRedrawsWhole) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    // Started from an interactive shell, as a job of its own: a stop signal
    // stops only a process group that has a parent in the session.
    testsupport::writeFile(fixture.host("run.sh"), programCommand(fixture, "'" + fixture.host("TREE") + "'"));
    TmuxSession tmux("PS1='$ ' exec sh -i", 80, 25);
    tmux.sendKeys("'sh " + fixture.host("run.sh") + "' Enter");
    ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();
    const std::string screen = tmux.capture();

    signalProgram(tmux, "XFSZ");
    tmux.sendKeys("F1");
    ASSERT_TRUE(tmux.waitFor("TwinHunt Help")) << tmux.capture();
    tmux.sendKeys("Space");
    ASSERT_TRUE(eventually([&] { return tmux.capture() == screen; })) << tmux.capture();

    // Stopped: the user's screen and terminal settings until it goes on.
    signalProgram(tmux, "TSTP");
    ASSERT_TRUE(eventually([&] { return tmux.capture().find("BEFORE-RUN") != std::string::npos; })) << tmux.capture();
    EXPECT_EQ(tmux.capture().find("TwinHunt v1.1"), std::string::npos);
    signalProgram(tmux, "CONT");
    EXPECT_TRUE(eventually([&] { return tmux.capture() == screen; })) << tmux.capture();
    tmux.sendKeys("Down");
    EXPECT_TRUE(eventually([&] { return tmux.capture() != screen; })) << tmux.capture();

    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
    EXPECT_EQ(readFile(fixture.drive() + "/exit.status"), "EXITED:0\n");
    EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after"));
    EXPECT_EQ(readFile(fixture.drive() + "/stderr.txt"), "");
}

TEST(Terminal, TerminalsThatCantAddressTheCursorAreRefusedUntouched) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const struct {
        const char* env;
        const char* says;
    } cases[] = {
        {"TERM=dumb", "TERM=dumb"},
        {"-u TERM", "TERM is not set"},
        {"TERM=no-such-terminal", "TERM=no-such-terminal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        AppFixture fixture;
        makeTree(fixture);
        TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'", c.env), 80, 25);
        ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
        EXPECT_EQ(readFile(fixture.drive() + "/exit.status"), "EXITED:1\n");
        const std::string error = readFile(fixture.drive() + "/stderr.txt");
        EXPECT_EQ(error.rfind("twinhunt: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after"));
        // Nothing was drawn: the shell's lines are where they were.
        std::string pane = tmux.capture();
        EXPECT_EQ(pane.rfind("BEFORE-RUN\nAFTER-RUN\n", 0), 0u) << pane;

        // The usage text needs no terminal.
        TmuxSession usage(programCommand(fixture, "/?", c.env), 80, 25);
        ASSERT_TRUE(usage.waitFor("AFTER-RUN")) << usage.capture();
        EXPECT_EQ(readFile(fixture.drive() + "/exit.status"), "EXITED:0\n");
        EXPECT_NE(usage.capture().find("Usage: TWINHUNT"), std::string::npos) << usage.capture();
    }
}

TEST(Terminal, TrueColourTerminalsGetTheVgaPaletteOnTheSameScreen) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    ASSERT_NO_FATAL_FAILURE(buildTablesAndLeave(fixture));
    // The same tables shown three times: 16 colours, then two ways of saying
    // 24 bits, which give every cell its colours of the VGA palette.
    Cells sixteen;
    for (const char* value : {"", "truecolor", "24bit"}) {
        SCOPED_TRACE(value);
        TmuxSession tmux(programCommand(fixture, "", *value ? std::string("COLORTERM=") + value : ""), 80, 25);
        ASSERT_TRUE(shownWhole(tmux)) << tmux.capture();
        if (!*value) {
            sixteen = tmux.captureCells();
            // The banner: bright white on blue; the backdrop: blue on light grey.
            ASSERT_GT(sixteen.size(), 1u);
            EXPECT_EQ(testsupport::coloursOf(sixteen[0][0]), "97 on 44");
            EXPECT_EQ(testsupport::coloursOf(sixteen[1][0]), "34 on 47");
        } else {
            const Cells expected = inOtherColours(sixteen, ColourForm::TrueColour);
            EXPECT_EQ(testsupport::coloursOf(expected[0][0]), "38;2;255;255;255 on 48;2;0;0;170");
            EXPECT_TRUE(eventually([&] { return tmux.captureCells() == expected; })) << tmux.capture(true);
        }
        tmux.sendKeys("Escape");
        ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
    }
}

TEST(Terminal, TerminalsOf256ColoursGetTheNearestTableEntries) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    ASSERT_NO_FATAL_FAILURE(buildTablesAndLeave(fixture));
    TmuxSession plain(programCommand(fixture, ""), 80, 25);
    ASSERT_TRUE(shownWhole(plain)) << plain.capture();
    const Cells sixteen = plain.captureCells();
    plain.sendKeys("Escape");
    ASSERT_TRUE(plain.waitFor("AFTER-RUN")) << plain.capture();

    // As over ssh: a terminfo entry of 256 colours and no COLORTERM. Every
    // cell takes the nearest entries of its colours.
    TmuxSession tmux(programCommand(fixture, "", "TERM=screen-256color"), 80, 25);
    ASSERT_TRUE(shownWhole(tmux)) << tmux.capture();
    const Cells expected = inOtherColours(sixteen, ColourForm::Xterm256);
    ASSERT_GT(expected.size(), 1u);
    // The banner white on blue, the backdrop blue on light grey.
    EXPECT_EQ(testsupport::coloursOf(expected[0][0]), "38;5;231 on 48;5;19");
    EXPECT_EQ(testsupport::coloursOf(expected[1][0]), "38;5;19 on 48;5;248");
    EXPECT_TRUE(eventually([&] { return tmux.captureCells() == expected; })) << tmux.capture(true);
    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
}

TEST(Terminal, TooSmallNoticeIsWholeAtAnyWidth) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const struct {
        int columns, rows;
        const char* notice;
    } cases[] = {
        {40, 10, "TwinHunt needs 80 columns, 25 rows"},
        {79, 25, "TwinHunt needs a terminal of at least 80 columns and 25 rows"},
        {20, 10, "Needs 80x25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        AppFixture fixture;
        makeTree(fixture);
        TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'"), c.columns, c.rows);
        ASSERT_TRUE(tmux.waitFor(c.notice)) << tmux.capture();
        tmux.sendKeys("Escape");
        ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
    }
}

TEST(Terminal, ShellPromptStartsOnTheLineAfterTheMessage) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    fixture.script("fake-shell", "printf 'PROMPT>'; read line; echo \"$line\" > '" + fixture.drive() + "/typed'\n");
    TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'",
                                    "SHELL='" + fixture.host("fake-shell") + "'"),
                     80, 25);
    ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();
    const std::string screen = tmux.capture();
    tmux.sendKeys("C-j");
    ASSERT_TRUE(tmux.waitFor("PROMPT>")) << tmux.capture();
    const std::string pane = tmux.capture();
    const std::string message = "To return to TWINHUNT, type 'exit'.\n";
    const size_t at = pane.find(message);
    ASSERT_NE(at, std::string::npos) << pane;
    EXPECT_EQ(pane.compare(at + message.size(), 7, "PROMPT>"), 0) << pane;
    tmux.sendKeys("exit Enter");
    ASSERT_TRUE(waitForFile(fixture.drive() + "/typed"));
    EXPECT_TRUE(eventually([&] { return tmux.capture() == screen; })) << tmux.capture();
    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
}

TEST(Terminal, PagerGetsAScreenOfItsOwnAndTheListComesBackExactly) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    makeTree(fixture);
    for (const char* dir : {"A", "B", "C/D"}) fixture.file(std::string("TREE/") + dir + "/OTHER.DOC", "PAGED-TEXT\n");
    // A pager that prints and waits, then leaves what it printed behind.
    fixture.script("fake pager", "echo \"ARGS:$#:$1\"; cat \"$2\"; read line\n");
    TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'",
                                    "PAGER=\"'" + fixture.host("fake pager") + "' -x\""),
                     80, 25);
    ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();
    const std::string screen = tmux.capture();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("PAGED-TEXT")) << tmux.capture();
    std::string paging = tmux.capture();
    EXPECT_NE(paging.find("ARGS:2:-x"), std::string::npos) << paging;
    EXPECT_EQ(paging.find("TwinHunt v1.1"), std::string::npos) << paging; // not over the program's screen
    tmux.sendKeys("Enter");
    EXPECT_TRUE(eventually([&] { return tmux.capture() == screen; })) << tmux.capture();

    // less on its own screen: q and the list is back as it was.
    TmuxSession less(programCommand(fixture, "", "PAGER=less LESS="), 80, 25);
    ASSERT_TRUE(shownWhole(less)) << less.capture();
    const std::string lessScreen = less.capture();
    less.sendKeys("Enter");
    ASSERT_TRUE(less.waitFor("PAGED-TEXT")) << less.capture();
    less.sendKeys("q");
    EXPECT_TRUE(eventually([&] { return less.capture() == lessScreen; })) << less.capture();
    less.sendKeys("Escape");
    ASSERT_TRUE(less.waitFor("AFTER-RUN")) << less.capture();
    EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after"));
}

TEST(Terminal, SignalWhileThePagerRunsEndsItFirstAndGivesTheTerminalBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (std::system("command -v less > /dev/null") != 0) GTEST_SKIP() << "less is not installed";
    for (const char* signal : {"TERM", "HUP", "USR1"}) {
        SCOPED_TRACE(signal);
        AppFixture fixture;
        makeTree(fixture);
        for (const char* dir : {"A", "B", "C/D"}) fixture.file(std::string("TREE/") + dir + "/OTHER.DOC", "PAGED-TEXT\n");
        TmuxSession tmux(programCommand(fixture, "'" + fixture.host("TREE") + "'", "PAGER=less LESS="), 80, 25);
        ASSERT_TRUE(builtAndShown(tmux)) << tmux.capture();
        tmux.sendKeys("Enter");
        ASSERT_TRUE(tmux.waitFor("PAGED-TEXT")) << tmux.capture();
        signalProgram(tmux, signal);
        ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
        // The pager went with the program, before the shell had the terminal again.
        const int session = tmux.panePid();
        ASSERT_GT(session, 1);
        const std::string pager = "pgrep -x -s " + std::to_string(session) + " less > /dev/null";
        EXPECT_NE(std::system(pager.c_str()), 0);
        EXPECT_EQ(readFile(fixture.drive() + "/stty.before"), readFile(fixture.drive() + "/stty.after"));
        const std::string after = tmux.capture();
        EXPECT_EQ(after.find("PAGED-TEXT"), std::string::npos) << after;
        EXPECT_NE(after.find("BEFORE-RUN"), std::string::npos) << after;
    }
}

TEST(Terminal, PopUpsOfLongWorkReachTheTerminalWhileItRuns) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    AppFixture fixture;
    // Two large files of the same name (sparse: nothing to write, much to read).
    for (const char* dir : {"A", "B"}) {
        const std::string path = fixture.host(std::string("BIG/") + dir + "/LARGE.DAT");
        testsupport::makeDirectories(fixture.host(std::string("BIG/") + dir));
        testsupport::writeFile(path, "");
        ASSERT_EQ(truncate(path.c_str(), 512L << 20), 0);
    }
    constexpr int Tagged = 8000;
    fixture.pairs(Tagged / 2, "P", 4);
    // The compare's first open and the purge's first delete wait for the test,
    // so each pop-up is on the screen, with the work under way, when it looks.
    const std::string compareGoes = fixture.drive() + "/compare-goes", purgeGoes = fixture.drive() + "/purge-goes";
    const std::string holds = testsupport::holdSetting("LARGE.DAT", compareGoes) + "|" +
                              testsupport::holdSetting("P0000.TXT", purgeGoes);
    TmuxSession tmux(programCommand(fixture, "'" + fixture.host("BIG") + "' '" + fixture.host("TREE") + "'",
                                    testsupport::preloadedCallHooksForShell() + " CALLHOOK_HOLD='" + holds + "'"),
                     80, 25);
    ASSERT_TRUE(builtAndShown(tmux, "LARGE.DAT")) << tmux.capture();
    ASSERT_TRUE(tmux.waitFor("<Esc>Exit")) << tmux.capture();

    // F10 on the two large files: the pop-up shows during the compare.
    tmux.sendKeys("Home F10");
    ASSERT_TRUE(tmux.waitFor("Compare pending...")) << tmux.capture();
    tmux.sendKeys("Down F10");
    ASSERT_TRUE(waitForFile(compareGoes + ".held")) << tmux.capture();
    EXPECT_TRUE(tmux.waitFor("Comparing Files...")) << tmux.capture();
    testsupport::writeFile(compareGoes, "");
    auto compared = [&] { return tmux.capture().find("Files are Identical!") != std::string::npos; };
    ASSERT_TRUE(eventually(compared, 60000)) << tmux.capture();
    tmux.sendKeys("Space");

    // F7 over a thousand tagged rows: the pop-up shows during the purge.
    tmux.sendKeys("Down");
    tmux.sendKeys("Space Down", Tagged);
    tmux.sendKeys("F1"); // the help shows once every key before it was read
    ASSERT_TRUE(tmux.waitFor("TwinHunt Help", 60000)) << tmux.capture();
    tmux.sendKeys("Space");
    ASSERT_TRUE(eventually([&] { return tmux.capture().find("TwinHunt Help") == std::string::npos; }));
    auto left = [&] {
        int count = 0;
        for (int i = 0; i < Tagged; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "TREE/%c/P%04d.TXT", i % 2 ? 'B' : 'A', i / 2);
            count += testsupport::fileExists(fixture.host(name));
        }
        return count;
    };
    ASSERT_EQ(left(), Tagged);
    tmux.sendKeys("F7");
    ASSERT_TRUE(waitForFile(purgeGoes + ".held")) << tmux.capture();
    EXPECT_TRUE(tmux.waitFor("Purging Files...")) << tmux.capture();
    EXPECT_EQ(left(), Tagged); // held at the first delete
    testsupport::writeFile(purgeGoes, "");
    ASSERT_TRUE(eventually([&] { return left() == 0; }, 120000)) << left();
    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor("AFTER-RUN")) << tmux.capture();
}
