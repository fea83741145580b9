// The emulated adapters as the video BIOS and the text buffer show them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Console.h"
#include "platform/VideoBios.h"

namespace {

// Settings travel through the environment, so they must be in place before the configure call.
// Keys, screen and rows are cleared when not asked for, or values from an earlier test or the
// calling shell would leak in. A failed ASSERT here leaves only this helper; the calling test runs
// on.
void startAdapter(const char* adapter, const char* rows = nullptr) {
    unsetenv("TWINHUNT_KEYS");
    unsetenv("TWINHUNT_SCREEN");
    setenv("TWINHUNT_ADAPTER", adapter, 1);
    if (rows) setenv("TWINHUNT_ROWS", rows, 1);
    else unsetenv("TWINHUNT_ROWS");
    ASSERT_EQ(console::configureFromEnvironment(), "");
}

// Works for adapters with colour text at B800h only: for the mda that segment gives a null
// pointer. Rows past the screen can be reached too, since the buffer is larger than one page.
bios::TextCell& cell(int row, int column) { return bios::textBuffer(0xB800)[row * 80 + column]; }

// Puts a distinct character on every cell of rows 0..9, columns 0..9.
void fillPattern() {
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            // The letter tells the original row and the attribute the original column, so a moved
            // cell can be traced: row 3, column 2 holds 'D' with attribute 2.
            cell(r, c).store(bios::cellValue(static_cast<uint8_t>('A' + r), static_cast<uint8_t>(c)));
        }
}

// Reads downwards with both ends included; after fillPattern, column(2, 0, 9) is "ABCDEFGHIJ".
std::string column(int c, int from, int to) {
    std::string out;
    for (int r = from; r <= to; ++r) out += static_cast<char>(cell(r, c).character());
    return out;
}

} // namespace

TEST(VideoBios, AdaptersAnswerAsTheirBiosDoes) {
    struct Case {
        const char* adapter;
        uint8_t mode;
        uint16_t shape;
        bool egaInformation; // 12h/10h answers
        bool vgaCombination; // 1Ah/00h answers
        int rowsAfterSmallFont;
        uint16_t segment;
    };
    const Case cases[] = {
        {"vga", 3, 0x0607, true, true, 50, 0xB800},
        {"ega", 3, 0x0607, true, false, 43, 0xB800},
        {"cga", 3, 0x0607, false, false, 25, 0xB800},
        {"mda", 7, 0x0B0C, false, false, 25, 0xB000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter);
        startAdapter(c.adapter);
        bios::Registers mode = bios::videoCall({.ah = 0x0F});
        EXPECT_EQ(mode.al, c.mode);
        EXPECT_EQ(mode.ah, 80);
        EXPECT_EQ(mode.bh, 0);

        bios::Registers cursor = bios::videoCall({.ah = 0x03});
        EXPECT_EQ(cursor.dh, 0);
        EXPECT_EQ(cursor.dl, 0);
        EXPECT_EQ(cursor.ch << 8 | cursor.cl, c.shape);

        bios::Registers ega = bios::videoCall({.ah = 0x12, .bl = 0x10});
        // An adapter without this function leaves BL as it was passed, so a BL still at 10h means
        // no answer.
        EXPECT_EQ(ega.bl != 0x10, c.egaInformation);
        if (c.egaInformation) {
            EXPECT_EQ(ega.bh, 0);
        }

        bios::Registers vga = bios::videoCall({.ah = 0x1A, .al = 0x00});
        // AL returns 1Ah only where the call is supported; BL 08h then names a VGA with a colour
        // display.
        EXPECT_EQ(vga.al == 0x1A, c.vgaCombination);
        EXPECT_EQ(vga.bl, c.vgaCombination ? 0x08 : 0);

        // Start: blank cells in 07h all through the buffer.
        const bios::TextCell* buffer = bios::textBuffer(c.segment);
        ASSERT_NE(buffer, nullptr);
        // Just one of the two text segments is present at a time, and the other gives null, as
        // does the graphics segment.
        EXPECT_EQ(bios::textBuffer(c.segment == 0xB800 ? 0xB000 : 0xB800), nullptr);
        EXPECT_EQ(bios::textBuffer(0xA000), nullptr);
        // The attribute is the high byte and the character the low one: 07h and a space.
        EXPECT_EQ(buffer[0].load(), 0x0720);
        EXPECT_EQ(buffer[16 * 1024 - 1].load(), 0x0720);

        // Loads the 8-line font. 400 scan lines give 50 rows on the vga and 350 give 43 on the
        // ega; byte 84h holds the row count less one, so 49 and 42. On the cga and mda the byte
        // stays 0.
        bios::videoCall({.ah = 0x11, .al = 0x12});
        EXPECT_EQ(bios::dataByte(0x84), c.egaInformation ? c.rowsAfterSmallFont - 1 : 0);
    }
}

TEST(VideoBios, StartRowsAreInByte84h) {
    const std::pair<const char*, const char*> cases[] = {
        {"vga", "28"}, {"vga", "43"}, {"vga", "50"}, {"ega", "43"}, {"vga", "25"}, {"ega", "25"}};
    for (const auto& [adapter, rows] : cases) {
        startAdapter(adapter, rows);
        // The byte stores the last row's number, so "28" must read back as 27.
        EXPECT_EQ(bios::dataByte(0x84) + 1, std::atoi(rows)) << adapter << " " << rows;
        EXPECT_EQ(bios::videoCall({.ah = 0x0F}).al, 3);
    }
}

TEST(VideoBios, SetModeClearsAndResets) {
    startAdapter("vga", "50");
    cell(3, 4).store(bios::cellValue('X', 0x1F));
    bios::videoCall({.ah = 0x02, .dh = 10, .dl = 20});
    // CH and CL are left out, which makes the shape 0000h. Rows, cell, cursor position and shape
    // now all differ from their defaults, so each check below can fail if the mode set skips one.
    bios::videoCall({.ah = 0x01});

    bios::videoCall({.ah = 0x00, .al = 3});
    EXPECT_EQ(bios::dataByte(0x84), 24);
    EXPECT_EQ(cell(3, 4).character(), 0x20);
    EXPECT_EQ(cell(3, 4).attribute(), 0x07);
    bios::Registers cursor = bios::videoCall({.ah = 0x03});
    EXPECT_EQ(cursor.dh, 0);
    EXPECT_EQ(cursor.dl, 0);
    EXPECT_EQ(cursor.ch << 8 | cursor.cl, 0x0607);
}

TEST(VideoBios, MdaStaysInModeSevenAndCgaTakesColourText) {
    startAdapter("mda");
    bios::videoCall({.ah = 0x00, .al = 3});
    // The request for mode 3 is ignored rather than refused with a changed state: mode and segment
    // stay as they were.
    EXPECT_EQ(bios::videoCall({.ah = 0x0F}).al, 7);
    EXPECT_NE(bios::textBuffer(0xB000), nullptr);
    EXPECT_EQ(bios::textBuffer(0xB800), nullptr);

    startAdapter("cga");
    // Mode 2 comes first because the cga starts in 3; asking for 3 straight away would prove
    // nothing.
    bios::videoCall({.ah = 0x00, .al = 2});
    EXPECT_EQ(bios::videoCall({.ah = 0x0F}).al, 2);
    bios::videoCall({.ah = 0x00, .al = 3});
    EXPECT_EQ(bios::videoCall({.ah = 0x0F}).al, 3);
    bios::videoCall({.ah = 0x00, .al = 7}); // no monochrome mode on a colour card
    EXPECT_EQ(bios::videoCall({.ah = 0x0F}).al, 3);
}

TEST(VideoBios, CursorShapeAndPosition) {
    startAdapter("vga");
    // Bit 5 of CH hides the cursor. The read must return it unmasked, so that a program can save a
    // hidden cursor and restore it later.
    bios::videoCall({.ah = 0x01, .ch = 0x20, .cl = 0x00});
    bios::videoCall({.ah = 0x02, .dh = 24, .dl = 79});
    bios::Registers read = bios::videoCall({.ah = 0x03});
    EXPECT_EQ(read.ch, 0x20);
    EXPECT_EQ(read.cl, 0x00);
    EXPECT_EQ(read.dh, 24);
    EXPECT_EQ(read.dl, 79);
}

// The window is rows 3 to 6, columns 1 to 5, so column 2 lies inside and column 6 outside.
// Scrolling up by 1 turns DEFG into EFG and a blank; down by 1 gives a blank and DEF. A count of
// 0, or one above the window's four rows such as 9, blanks the whole window.
TEST(VideoBios, ScrollUpAndDownMoveTheWindowOnly) {
    struct Case {
        uint8_t function, lines;
        std::string column2; // rows 0..9 of column 2 afterwards; '.' is a blank
        std::string column6; // outside the window: unchanged
    };
    const Case cases[] = {
        {0x06, 1, "ABCEFG.HIJ", "ABCDEFGHIJ"},
        {0x06, 2, "ABCFG..HIJ", "ABCDEFGHIJ"},
        {0x06, 0, "ABC....HIJ", "ABCDEFGHIJ"},
        {0x06, 9, "ABC....HIJ", "ABCDEFGHIJ"},
        {0x07, 1, "ABC.DEFHIJ", "ABCDEFGHIJ"},
        {0x07, 3, "ABC...DHIJ", "ABCDEFGHIJ"},
        {0x07, 0, "ABC....HIJ", "ABCDEFGHIJ"},
    };
    for (const Case& c : cases) {
        startAdapter("vga");
        fillPattern();
        // BH is the attribute for the emptied lines; 4Eh differs from every attribute fillPattern
        // writes.
        bios::videoCall({.ah = c.function, .al = c.lines, .bh = 0x4E, .ch = 3, .cl = 1, .dh = 6, .dl = 5});
        std::string got = column(2, 0, 9);
        for (char& ch : got)
            if (ch == ' ') ch = '.';
        EXPECT_EQ(got, c.column2) << int(c.function) << " " << int(c.lines);
        EXPECT_EQ(column(6, 0, 9), c.column6);
        // Cells keep their attributes when they move; new lines take BH.
        for (int row = 3; row <= 6; ++row)
            EXPECT_EQ(cell(row, 2).attribute(), cell(row, 2).character() == ' ' ? 0x4E : 2) << row;
    }
}

TEST(VideoBios, ScrollOverTheWholeScreenBlanksIt) {
    startAdapter("vga");
    cell(24, 79).setCharacter('Z');
    // CH and CL default to 0, so the window starts at the top left corner, and the count equals
    // its full height of 25.
    bios::videoCall({.ah = 0x06, .al = 25, .bh = 0x17, .dh = 24, .dl = 79});
    EXPECT_EQ(cell(24, 79).character(), ' ');
    EXPECT_EQ(cell(24, 79).attribute(), 0x17);
    EXPECT_EQ(cell(0, 0).attribute(), 0x17);
    EXPECT_EQ(cell(25, 0).attribute(), 0x07); // below the screen: untouched
}

TEST(VideoBios, TeletypeWritesAtTheCursorAndScrolls) {
    startAdapter("vga");
    // Changes the attribute but keeps the character, so the check below can tell that teletype
    // output writes characters alone.
    cell(0, 0).store(bios::cellValue(cell(0, 0).character(), 0x1E));
    // After "Hi" the cursor is at column 2; the carriage return takes it to column 0, the line
    // feed to row 1, and X moves it on to column 1.
    for (char c : std::string("Hi\r\nX")) bios::videoCall({.ah = 0x0E, .al = static_cast<uint8_t>(c)});
    EXPECT_EQ(cell(0, 0).character(), 'H');
    EXPECT_EQ(cell(0, 0).attribute(), 0x1E); // the attribute stays
    EXPECT_EQ(cell(0, 1).character(), 'i');
    EXPECT_EQ(cell(1, 0).character(), 'X');
    bios::Registers cursor = bios::videoCall({.ah = 0x03});
    EXPECT_EQ(cursor.dh, 1);
    EXPECT_EQ(cursor.dl, 1);

    // A line feed on the last row scrolls the screen up.
    bios::videoCall({.ah = 0x02, .dh = 24});
    bios::videoCall({.ah = 0x0E, .al = 'Y'});
    bios::videoCall({.ah = 0x0E, .al = '\n'});
    // Y moves from row 24 to 23 and the earlier X from row 1 to 0, while the cursor stays on the
    // last row.
    EXPECT_EQ(cell(23, 0).character(), 'Y');
    EXPECT_EQ(cell(0, 0).character(), 'X');
    EXPECT_EQ(bios::videoCall({.ah = 0x03}).dh, 24);
}

TEST(VideoBios, DataBytes) {
    startAdapter("ega");
    bios::setDataByte(0x87, 0x61);
    EXPECT_EQ(bios::dataByte(0x87), 0x61);
    // Writing one data byte must not disturb its neighbours: the row byte still says 25 rows.
    EXPECT_EQ(bios::dataByte(0x84), 24);
    startAdapter("ega");
    EXPECT_EQ(bios::dataByte(0x87), 0); // a new start forgets it
}
