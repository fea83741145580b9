// Runs without a terminal: scripted keys and the screen dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Console.h"
#include "platform/DosServices.h"
#include "platform/VideoBios.h"
#include "platform/console/RunEnd.h"
#include "support/TestSupport.h"

using testsupport::parseScreenFile;
using testsupport::readFile;

namespace {

// Says which stop the platform reported, as its status and in its line.
machine::StopReport reportOfTest(machine::PlatformStop stop, const std::string& detail) {
    // The exit tests rely on this numbering: ScreenFileFailed is 3 and KeysRanOut is 4, so their
    // runs end with status 43 and 44 and a line that starts "stop 3:" or "stop 4:".
    const int number = static_cast<int>(stop);
    return {40 + number, "stop " + std::to_string(number) + ": " + detail + "\n"};
}
// Must add the same 40 as reportOfTest, since the exit tests compare a child's real status with
// this value.
constexpr int statusOfTest(machine::PlatformStop stop) { return 40 + static_cast<int>(stop); }

// Each test calls start() first, drives the DOS and BIOS calls, then reads back the dumps they
// left in screenFile. The variables and the console state belong to the whole process, so TearDown
// has to undo both.
class Headless : public testing::Test {
protected:
    // The variables must be set before configureFromEnvironment reads them. A null adapter or rows
    // removes the variable, so that the platform's own default applies. A failed ASSERT in here
    // leaves only start(), not the test that called it.
    void start(const char* keys, const char* adapter = nullptr, const char* rows = nullptr) {
        console::setStopReporter(reportOfTest);
        setenv("TWINHUNT_KEYS", keys, 1);
        setenv("TWINHUNT_SCREEN", screenFile.c_str(), 1);
        if (adapter) setenv("TWINHUNT_ADAPTER", adapter, 1);
        else unsetenv("TWINHUNT_ADAPTER");
        if (rows) setenv("TWINHUNT_ROWS", rows, 1);
        else unsetenv("TWINHUNT_ROWS");
        // An empty string means no complaint; otherwise the text says what was wrong.
        ASSERT_EQ(console::configureFromEnvironment(), "");
        ASSERT_TRUE(console::isHeadless());
    }
    // Runs before the fixture's members are destroyed, so finish() can still write its end dump
    // into dir.
    void TearDown() override {
        console::finish();
        unsetenv("TWINHUNT_KEYS");
        unsetenv("TWINHUNT_SCREEN");
        unsetenv("TWINHUNT_ADAPTER");
        unsetenv("TWINHUNT_ROWS");
    }
    // Stores straight into the text buffer, 80 cells to a row: row 2, column 3 starts at cell 163.
    // Nothing is clipped, so text that passes column 79 runs on into the next row.
    static void write(int row, int column, const char* text, uint8_t attribute, uint16_t segment = 0xB800) {
        bios::TextCell* cell = bios::textBuffer(segment) + row * 80 + column;
        // Where char is signed, a byte such as C9h would be negative without the cast.
        for (size_t i = 0; i < std::strlen(text); ++i) cell[i].store(bios::cellValue(static_cast<uint8_t>(text[i]), attribute));
    }
    // The arguments go in the order AH, AL, CH, CL, DH, DL. The function shares its name with the
    // namespace, but a name before :: is never looked up as a function, so bios::videoCall still
    // resolves.
    static void bios(uint8_t ah, uint8_t al = 0, uint8_t ch = 0, uint8_t cl = 0, uint8_t dh = 0, uint8_t dl = 0) {
        bios::videoCall({.ah = ah, .al = al, .ch = ch, .cl = cl, .dh = dh, .dl = dl});
    }
    // Splits the whole file at its newlines. Text after the last newline is not returned, so a
    // dump line counts only once it is ended.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::string text = readFile(screenFile), line;
        for (char c : text) {
            if (c == '\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return out;
    }

    // Must stay declared before screenFile, whose initialiser uses it.
    testsupport::TempDir dir;
    std::string screenFile = dir / "screen.txt";
};

} // namespace

TEST_F(Headless, DumpHasHeaderGlyphRowsAndHexAttributes) {
    start("Enter");
    write(2, 3, "Hi \xC9\xCD", 0x1F);
    // The very last cell, row 24 and column 79, so a dump that stops one cell early is noticed.
    bios::textBuffer(0xB800)[24 * 80 + 79].store(bios::cellValue(0x00, 0xAB));
    bios(0x02, 0, 0, 0, 7, 12);
    // The dump is written when a read has to wait for a key, so everything to be seen in it must
    // be in place before this call.
    EXPECT_EQ(dos::readCharacter(), 13);

    std::vector<std::string> l = lines();
    // One header, 25 rows of characters and 25 rows of attributes. Character row r is at l[1 + r]
    // and attribute row r at l[26 + r].
    ASSERT_EQ(l.size(), 51u);
    EXPECT_EQ(l[0], "--- screen 1 rows 25 cursor 7,12 ---");
    // 3 blanks, 5 written cells and 72 blanks make 80 columns. The bytes C9h and CDh come out as
    // UTF-8 box characters.
    EXPECT_EQ(l[1 + 2], "   Hi ╔═" + std::string(72, ' '));
    EXPECT_EQ(l[1 + 24], std::string(80, ' ')); // 00h is a blank
    // Two hex digits for each cell: three untouched cells with 07, five with 1F, then 72 more with
    // 07.
    EXPECT_EQ(l[26 + 2], "070707" + std::string("1F1F1F1F1F") + [] {
        std::string rest;
        for (int i = 0; i < 72; ++i) rest += "07";
        return rest;
    }());
    // Digit 156 is where cell 78 starts, so this is the last untouched cell and then the one with
    // ABh.
    EXPECT_EQ(l[26 + 24].substr(156), "07AB"); // upper-case hex
    for (int r = 0; r < 25; ++r) EXPECT_EQ(l[26 + r].size(), 160u);
}

// Three unmarked keys give three waits and so three dumps, each showing what the BIOS calls before
// it did.
TEST_F(Headless, RowsFollowTheModeAndTheCursorCanBeOff) {
    start("a b c", "vga", "28");
    dos::readCharacter();
    bios(0x11, 0x12); // 8x8 set: 50 rows
    // Bit 5 of CH (20h) turns the cursor off.
    bios(0x01, 0, 0x20, 0x00);
    dos::readCharacter();
    // Setting the mode also brings the cursor back, which the last check relies on.
    bios(0x00, 3); // mode 3: 25 rows
    dos::readCharacter();
    auto screens = parseScreenFile(readFile(screenFile));
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[0].rows, 28);
    EXPECT_FALSE(screens[0].cursorOff);
    EXPECT_EQ(screens[1].rows, 50);
    EXPECT_TRUE(screens[1].cursorOff);
    EXPECT_EQ(screens[2].rows, 25);
    EXPECT_FALSE(screens[2].cursorOff);
}

TEST_F(Headless, MdaDumpsItsMonochromeBuffer) {
    start("x", "mda");
    // The monochrome adapter has its text at segment B000h, so the default B800h of write() would
    // miss it.
    write(0, 0, "MONO", 0x70, 0xB000);
    dos::readCharacter();
    auto screens = parseScreenFile(readFile(screenFile));
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].cells(0, 0, 4), "MONO");
    EXPECT_EQ(screens[0].attribute(0, 0), 0x70);
}

TEST_F(Headless, ExtendedKeysComeInTwoReadsAndOneWait) {
    start("F1 a Down*2 Ctrl+Enter F12");
    // An extended key is read as 0 and then its scan code, F1 as 0 and 3Bh. Ctrl+Enter is the
    // plain character 10 and takes one read.
    const uint8_t expected[] = {0, 0x3B, 'a', 0, 0x50, 0, 0x50, 10, 0, 0x86};
    for (uint8_t byte : expected) EXPECT_EQ(dos::readCharacter(), byte);
    auto screens = parseScreenFile(readFile(screenFile));
    ASSERT_EQ(screens.size(), 6u); // one wait per key, none for a scan code
    for (size_t i = 0; i < screens.size(); ++i) EXPECT_EQ(screens[i].number, static_cast<int>(i) + 1);
}

TEST_F(Headless, OnlyKeysPressedWhileBusyReachAPoll) {
    // The keys marked with ! count as pressed while the program was busy. Enter and y are handed
    // over only when a read waits for them.
    start("!Esc Enter !x y");
    EXPECT_TRUE(dos::keyWaiting());
    EXPECT_TRUE(dos::keyWaiting()); // a poll takes nothing
    EXPECT_EQ(dos::readCharacter(), 27);
    EXPECT_FALSE(dos::keyWaiting()); // Enter comes only to a waiting read
    EXPECT_EQ(dos::readCharacter(), 13);
    EXPECT_EQ(dos::readCharacter(), 'x'); // a waiting read takes a marked key as well
    EXPECT_FALSE(dos::keyWaiting());
    EXPECT_EQ(dos::readCharacter(), 'y');
    // The marked keys were there already: only Enter and y were waited for.
    EXPECT_EQ(parseScreenFile(readFile(screenFile)).size(), 2u);
}

// Between its two bytes an extended key still counts as waiting, so a program that polls before
// each read gets the scan code too.
TEST_F(Headless, AnExtendedKeyPolledWhileBusyLeavesItsScanCodeWaiting) {
    start("!F9");
    EXPECT_TRUE(dos::keyWaiting());
    EXPECT_EQ(dos::readCharacter(), 0);
    EXPECT_TRUE(dos::keyWaiting());
    EXPECT_EQ(dos::readCharacter(), 0x43);
    EXPECT_FALSE(dos::keyWaiting());
}

TEST_F(Headless, RunLinesAndOneEndDump) {
    start("Enter");
    dos::readCharacter();
    console::logLine("run: /bin/less /tmp/a b");
    write(0, 0, "Last", 0x07);
    console::finish();
    // The second call must add nothing; the file is checked for exactly one end dump.
    console::finish();
    std::vector<std::string> runLines;
    auto screens = parseScreenFile(readFile(screenFile), &runLines);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_FALSE(screens[0].last);
    EXPECT_TRUE(screens[1].last);
    EXPECT_EQ(screens[1].number, 2);
    EXPECT_EQ(screens[1].cells(0, 0, 4), "Last");
    EXPECT_EQ(runLines, std::vector<std::string>{"run: /bin/less /tmp/a b"});
    EXPECT_EQ(lines()[51], "run: /bin/less /tmp/a b"); // between the two dumps
    EXPECT_EQ(lines()[52], "--- screen 2 rows 25 cursor 0,0 end ---");
}

TEST_F(Headless, WaitingAfterTheLastKeyEndsTheRunAsKeysRanOut) {
    // The block runs in a child process, because the stop ends the process. Esc is waited for and
    // gives dump 1, the marked Enter needs no wait, and the third read finds no key and stops. The
    // file stays behind for the checks below.
    EXPECT_EXIT(
        {
            start("Esc !Enter");
            dos::readCharacter();
            dos::readCharacter();
            write(1, 0, "Gone", 0x07);
            dos::readCharacter();
        },
        testing::ExitedWithCode(statusOfTest(machine::PlatformStop::KeysRanOut)),
        "^stop 4: the program waits for a key after the last one of TWINHUNT_KEYS\n$");
    auto screens = parseScreenFile(readFile(screenFile));
    ASSERT_EQ(screens.size(), 2u); // no second end dump at exit
    EXPECT_FALSE(screens[0].last);
    EXPECT_TRUE(screens[1].last);
    EXPECT_EQ(screens[1].number, 2);
    EXPECT_EQ(screens[1].cells(1, 0, 4), "Gone");
}

TEST_F(Headless, StandardOutputGoesToTheHost) {
    // An empty script is accepted, as no key is read here.
    start("");
    testing::internal::CaptureStdout();
    dos::writeStandardOutput("To return, type 'exit'.");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "To return, type 'exit'.");
    EXPECT_EQ(bios::textBuffer(0xB800)[0].character(), ' '); // not on the screen
}

TEST_F(Headless, ScreenFileMustBeARegularFileOrANewOne) {
    testsupport::makeDirectories(dir / "folder");
    testsupport::writeFile(dir / "old.txt", "kept\n");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string complaint; // empty: accepted
    };
    // The table only builds the names. The two links and the folder with a newline in its name are
    // made after it, but before the loop tries them.
    const Case cases[] = {
        {dir / "new.txt", ""},
        {dir / "old.txt", ""},
        {dir / "fifo", "TWINHUNT_SCREEN: '" + (dir / "fifo") + "' is not a regular file"}, // no reader: no wait either
        {dir / "folder", "TWINHUNT_SCREEN: '" + (dir / "folder") + "' is not a regular file"},
        {"/dev/null", "TWINHUNT_SCREEN: '/dev/null' is not a regular file"},
        {"/dev/full", "TWINHUNT_SCREEN: '/dev/full' is not a regular file"},
        {dir / "no/such/dir.txt", "TWINHUNT_SCREEN: can't write to '" + (dir / "no/such/dir.txt") + "': No such file or directory"},
        {dir / "line\nbreak", "TWINHUNT_SCREEN: '" + (dir / "line\\nbreak") + "' is not a regular file"}, // one line
        {dir / "to-old", "TWINHUNT_SCREEN: '" + (dir / "to-old") + "' is a symbolic link, not a regular file"},
        {dir / "dangling", "TWINHUNT_SCREEN: '" + (dir / "dangling") + "' is a symbolic link, not a regular file"},
    };
    // One link leads to a regular file and the other to nothing; both are refused for being links,
    // whatever they point to.
    ASSERT_EQ(symlink((dir / "old.txt").c_str(), (dir / "to-old").c_str()), 0);
    ASSERT_EQ(symlink((dir / "made.txt").c_str(), (dir / "dangling").c_str()), 0);
    testsupport::makeDirectories(dir / "line\nbreak");
    for (const Case& c : cases) {
        // A valid script, so a complaint can only be about the screen file.
        setenv("TWINHUNT_KEYS", "Esc", 1);
        setenv("TWINHUNT_SCREEN", c.path.c_str(), 1);
        const std::string complaint = console::configureFromEnvironment();
        EXPECT_EQ(complaint, c.complaint) << c.path;
    }
    EXPECT_EQ(readFile(dir / "old.txt"), "kept\n"); // appended to, never cut, never through a link
    EXPECT_FALSE(testsupport::fileExists(dir / "made.txt")); // nor made where a dangling link points
}

TEST_F(Headless, ADumpThatCantBeWrittenEndsTheRunAsScreenFileFailed) {
    // Past the file-size limit a write fails like one to a full disk (SIGXFSZ is ignored).
    EXPECT_EXIT(
        {
            start("Enter Enter");
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 100;
            setrlimit(RLIMIT_FSIZE, &limit);
            dos::readCharacter();
            std::fprintf(stderr, "went on\n");
            std::exit(0);
        },
        testing::ExitedWithCode(statusOfTest(machine::PlatformStop::ScreenFileFailed)),
        "^stop 3: TWINHUNT_SCREEN: can't write to '.*screen.txt': File too large\n$");
}

// With the reading end closed, a write to the pipe raises SIGPIPE or fails with EPIPE. The run
// must survive both and reach its own exit(0); status 9 would mean that there was no pipe to test
// with.
TEST_F(Headless, AReaderThatGoesAwayNeverEndsTheRun) {
    EXPECT_EXIT(
        {
            start("Esc");
            int ends[2];
            if (pipe(ends) != 0) std::exit(9);
            close(ends[0]);
            dup2(ends[1], STDOUT_FILENO);
            dos::writeStandardOutput("nobody reads this\n");
            std::fprintf(stderr, "went on\n");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "went on");
}
