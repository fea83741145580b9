// Screen modes: what the program runs in, and what its owner gives back.
#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "platform/LargeMemory.h"
#include "platform/memory/LargeMemoryTestSeam.h"
#include "platform/VideoBios.h"
#include "screen/Screen.h"

using namespace screen;

namespace screentest {
namespace {

// Position and shape differ from the (0, 0) and 0x0607 that a mode set leaves on a VGA, so a
// cursor given back can be told from one merely reset.
constexpr int StartCursorRow = 5;
constexpr int StartCursorColumn = 7;
constexpr uint16_t StartCursorShape = 0x0304;

// Monochrome text memory begins at segment 0xB000, colour text memory at 0xB800.
bios::TextCell* startBuffer(const std::string& adapter) { return bios::textBuffer(adapter == "mda" ? 0xB000 : 0xB800); }

// The user's screen before the program: distinct cells, a cursor moved and reshaped.
void prepareUserScreen(const std::string& adapter, int rows) {
    bios::TextCell* buffer = startBuffer(adapter);
    // The 26 characters and 7 attributes together repeat only after 182 cells, so rows restored in
    // the wrong place are noticed. Cell 80, the start of row 1, is 'c' with attribute 0x23.
    // userScreenShows relies on the same formula.
    for (int i = 0; i < rows * 80; ++i) {
        buffer[i].store(bios::cellValue(static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(0x20 + i % 7)));
    }
    // Function 1 takes the first scan line in CH and the last in CL, so 0x0304 is split into 3 and
    // 4. Function 2 then sets the position.
    bios::videoCall({.ah = 0x01, .ch = StartCursorShape >> 8, .cl = StartCursorShape & 0xFF});
    bios::videoCall({.ah = 0x02, .dh = StartCursorRow, .dl = StartCursorColumn});
}

bool userScreenShows(const std::string& adapter, int rows) {
    const bios::TextCell* buffer = startBuffer(adapter);
    for (int i = 0; i < rows * 80; ++i)
        if (buffer[i].character() != 'a' + i % 26 || buffer[i].attribute() != 0x20 + i % 7) return false;
    return true;
}

TEST(VideoModeTest, RunsInTheChosenModeAndGivesTheUserScreenBack) {
    struct Case {
        std::string adapter;
        int startRows;
        int mode; // KeepCurrentMode ("Default") or TallTextMode ("EGAVGA")
        // The program values hold while the owner lives, the end values after it is destroyed.
        int startMode, programMode, programRows, endMode, endRows;
    };
    // More than 25 rows count as the tall mode, and setting that mode gives the adapter's own
    // number of rows. A VGA started with 28 rows therefore runs and ends with 50. The CGA and MDA
    // cases keep their mode and 25 rows even when the tall mode is asked for.
    const Case cases[] = {
        {"vga", 25, KeepCurrentMode, 3, 3, 25, 3, 25},
        {"vga", 25, TallTextMode, 3, TallTextMode, 50, 3, 25},
        {"vga", 28, KeepCurrentMode, TallTextMode, TallTextMode, 50, TallTextMode, 50},
        {"vga", 28, TallTextMode, TallTextMode, TallTextMode, 50, TallTextMode, 50},
        {"vga", 50, KeepCurrentMode, TallTextMode, TallTextMode, 50, TallTextMode, 50},
        {"vga", 43, TallTextMode, TallTextMode, TallTextMode, 50, TallTextMode, 50},
        {"ega", 25, KeepCurrentMode, 3, 3, 25, 3, 25},
        {"ega", 25, TallTextMode, 3, TallTextMode, 43, 3, 25},
        {"ega", 43, KeepCurrentMode, TallTextMode, TallTextMode, 43, TallTextMode, 43},
        {"cga", 25, KeepCurrentMode, 3, 3, 25, 3, 25},
        {"cga", 25, TallTextMode, 3, 3, 25, 3, 25},
        {"mda", 25, KeepCurrentMode, 7, 7, 25, 7, 25},
        {"mda", 25, TallTextMode, 7, 7, 25, 7, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adapter << " " << c.startRows << (c.mode == TallTextMode ? " EGAVGA" : " Default"));
        configureAdapter(c.adapter, c.startRows);
        prepareUserScreen(c.adapter, c.startRows);
        {
            // The inner block ends the owner's life, and its destructor gives the screen back; the
            // checks below depend on that.
            Screen owner;
            owner.setup(c.mode, 0x71, 0x1F);
            const ScreenState& start = Screen::startState();
            EXPECT_EQ(start.mode, c.startMode);
            EXPECT_EQ(start.rows, c.startRows);
            EXPECT_EQ(start.columns, 80);
            EXPECT_EQ(start.cursorShape, StartCursorShape);
            EXPECT_EQ(start.attribute, 0x20); // of the top-left cell
            const ScreenState& current = Screen::currentState();
            EXPECT_EQ(current.mode, c.programMode);
            EXPECT_EQ(current.rows, c.programRows);
            EXPECT_EQ(current.attribute, 0x1F);
            EXPECT_EQ(current.textBuffer, startBuffer(c.adapter));
            // Spoils the cells, and the next call the cursor, so that an owner which gave nothing
            // back would fail the checks below.
            owner.paintDesktop();
            Screen::hideCursor();
        }
        ScreenState end;
        captureState(end);
        EXPECT_EQ(end.mode, c.endMode);
        EXPECT_EQ(end.rows, c.endRows);
        // Compares the start rows, not endRows: after a start with 28 rows the mode has 50, and
        // the user's cells are the first 28 of them.
        EXPECT_TRUE(userScreenShows(c.adapter, c.startRows));
        EXPECT_EQ(biosCursor().shape, StartCursorShape);
        EXPECT_EQ(biosCursor().row, StartCursorRow);
        EXPECT_EQ(biosCursor().column, StartCursorColumn);
    }
}

TEST(VideoModeTest, TheTallModeOnAnEgaTurnsCursorEmulationOffAndModeThreeTurnsItOn) {
    configureAdapter("ega", 25);
    {
        Screen owner;
        owner.setup(TallTextMode, 0x71, 0x1F);
        // Bit 0 of this BIOS data byte is 1 while cursor emulation is off. It is read inside the
        // block because the owner's end returns to mode 3, which clears the bit.
        EXPECT_EQ(bios::dataByte(0x87) & 1, 1);
        EXPECT_EQ(biosCursor().shape, 0x0600);
    }
    EXPECT_EQ(bios::dataByte(0x87) & 1, 0);
}

TEST(VideoModeTest, TheTallModeWithoutAnEgaLeavesTheAdapterAlone) {
    for (const char* adapter : {"cga", "mda"}) {
        SCOPED_TRACE(adapter);
        configureAdapter(adapter, 25);
        prepareUserScreen(adapter, 25);
        // Read before the call to compare with afterwards. No Screen is involved, so nothing could
        // put back a cell or cursor that setVideoMode had changed.
        const uint8_t information = bios::dataByte(0x87);
        setVideoMode(TallTextMode);
        EXPECT_EQ(bios::dataByte(0x87), information);
        EXPECT_EQ(biosCursor().shape, StartCursorShape);
        EXPECT_TRUE(userScreenShows(adapter, 25));
    }
}

TEST(VideoModeTest, ReadVideoModeReportsTheTallModeOnlyForMoreThanTwentyFiveRowsOnAnEga) {
    struct Case {
        const char* adapter;
        int rows;
        uint8_t mode;
    };
    // The 28 and 43 row cases show that the row count need not be the one the tall mode itself
    // sets.
    for (const Case& c : {Case{"vga", 25, 3}, Case{"vga", 28, TallTextMode}, Case{"ega", 43, TallTextMode},
                          Case{"cga", 25, 3}, Case{"mda", 25, 7}}) {
        configureAdapter(c.adapter, c.rows);
        // Starts at 0, so the 80 below must have been stored by the call.
        int16_t columns = 0;
        EXPECT_EQ(readVideoMode(&columns), c.mode) << c.adapter << " " << c.rows;
        EXPECT_EQ(columns, 80);
        EXPECT_EQ(hasEgaOrBetter(), std::string(c.adapter) == "vga" || std::string(c.adapter) == "ega");
    }
}

TEST(VideoModeTest, WithoutASavedScreenTheEndOnlySetsTheStartMode) {
    configureAdapter("vga", 25);
    prepareUserScreen("vga", 25);
    {
        Screen owner;
        // Armed after the constructor, so the failure falls on an allocation in setup. The program
        // still gets its 50 rows; what is lost is the copy of the user's screen.
        memory::failNextAllocation();
        owner.setup(TallTextMode, 0x71, 0x1F);
        EXPECT_EQ(Screen::currentState().rows, 50);
    }
    ScreenState end;
    captureState(end);
    EXPECT_EQ(end.rows, 25);
    // Without the copy, the return to the start mode leaves the cells, cursor position and shape
    // of a fresh mode set.
    EXPECT_FALSE(userScreenShows("vga", 25));
    EXPECT_EQ(biosCursor().row, 0);
    EXPECT_EQ(biosCursor().column, 0);
    EXPECT_EQ(biosCursor().shape, 0x0607);
}

TEST(VideoModeTest, TheFirstScreenOwnsTheStateAndLaterOnesChangeNothing) {
    configureAdapter("vga", 25);
    prepareUserScreen("vga", 25);
    // Held by pointer so that the test can end the first Screen at a chosen moment, after the
    // second has come and gone.
    auto owner = std::make_unique<Screen>();
    owner->setup(KeepCurrentMode, 0x71, 0x1F);
    {
        Screen other;
        EXPECT_NE(Screen::sharedFormatBuffer(), nullptr);
    }
    // The other Screen gave nothing back and freed nothing.
    EXPECT_FALSE(userScreenShows("vga", 25));
    EXPECT_NE(Screen::sharedFormatBuffer(), nullptr);
    owner.reset();
    EXPECT_EQ(Screen::sharedFormatBuffer(), nullptr);
    EXPECT_TRUE(userScreenShows("vga", 25));
}

TEST(VideoModeTest, TheDesktopBlanksTheTopAndBottomRowsByTheScreenAttributeBits) {
    struct Case {
        uint8_t screenAttribute;
        bool topBlank, bottomBlank;
    };
    // Bit 0 of the screen attribute blanks the top row and bit 1 the bottom one: 0x1E has bit 0
    // clear, so its top row is shaded and its bottom row blank.
    for (const Case& c : {Case{0x1F, true, true}, Case{0x1E, false, true}, Case{0x1D, true, false},
                          Case{0x1C, false, false}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.screenAttribute));
        // With 50 rows the bottom row is 49, so a desktop that assumed 25 rows would fail. Row 25
        // stands for the middle, which is shaded in each case.
        configureAdapter("vga", 50);
        Screen owner;
        owner.setup(KeepCurrentMode, 0x71, c.screenAttribute);
        owner.paintDesktop();
        const Cell shade{0xB0, 0x71};
        const Cell blank{' ', 0x71};
        for (int column = 0; column < 80; ++column) {
            ASSERT_EQ(cellAt(0, column), c.topBlank ? blank : shade);
            ASSERT_EQ(cellAt(25, column), shade);
            ASSERT_EQ(cellAt(49, column), c.bottomBlank ? blank : shade);
        }
    }
}

} // namespace
} // namespace screentest
