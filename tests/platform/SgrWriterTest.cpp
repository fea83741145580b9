// Drawing the adapter's screen on a terminal.
#include <gtest/gtest.h>

#include <memory>

#include "platform/console/SgrWriter.h"
#include "platform/console/Xterm256Colour.h"

using console::ColourDepth;
using console::SgrWriter;
using video::EmulatedAdapter;

namespace {

// Owns an adapter of its own, so these tests need neither a console nor the shared BIOS state.
struct Screen {
    std::unique_ptr<EmulatedAdapter> adapter = std::make_unique<EmulatedAdapter>();
    void put(int row, int column, uint8_t character, uint8_t attribute) {
        adapter->textBuffer(0xB800)[row * 80 + column].store(bios::cellValue(character, attribute));
    }
    // There is no AL here; a call that needs it fills its own Registers.
    void bios(uint8_t ah, uint8_t ch = 0, uint8_t cl = 0, uint8_t dh = 0, uint8_t dl = 0) {
        bios::Registers r;
        r.ah = ah;
        r.ch = ch;
        r.cl = cl;
        r.dh = dh;
        r.dl = dl;
        adapter->video(r);
    }
};

// Moves on by one character after each hit, so overlapping matches count as well.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace

TEST(SgrWriter, AttributeColours) {
    struct Case {
        uint8_t attribute;
        const char* sequence;
    };
    // The low four bits are the foreground, bits 4 to 6 the background, and bit 7 blinks. The
    // adapter has blue as 1 and red as 4, the terminal the other way round. So 1Fh is bright white
    // (97) on blue (44), and 4Eh is bright yellow (93) on red (41).
    const Case cases[] = {
        {0x07, "\x1b[0;37;40m"}, {0x1F, "\x1b[0;97;44m"}, {0x71, "\x1b[0;34;47m"},   {0x4E, "\x1b[0;93;41m"},
        {0x08, "\x1b[0;90;40m"}, {0x62, "\x1b[0;32;43m"}, {0x35, "\x1b[0;35;46m"},   {0x2C, "\x1b[0;91;42m"},
        {0x5B, "\x1b[0;96;45m"}, {0x0D, "\x1b[0;95;40m"}, {0xF0, "\x1b[0;30;47;5m"}, {0x9A, "\x1b[0;92;44;5m"},
    };
    for (const Case& c : cases) EXPECT_EQ(SgrWriter::attributeSequence(c.attribute), c.sequence) << int(c.attribute);
}

TEST(SgrWriter, TrueColourSendsTheVgaPalette) {
    struct Case {
        uint8_t attribute;
        const char* sequence;
    };
    // A colour bit gives 170 and the intensity bit adds 85 to all three parts, so Eh is 255, 255,
    // 85. Colour 6 is the exception: brown has its green halved to 85.
    const Case cases[] = {
        {0x07, "\x1b[0;38;2;170;170;170;48;2;0;0;0m"},
        {0x1F, "\x1b[0;38;2;255;255;255;48;2;0;0;170m"},
        {0x6E, "\x1b[0;38;2;255;255;85;48;2;170;85;0m"}, // yellow on brown
        {0x38, "\x1b[0;38;2;85;85;85;48;2;0;170;170m"},
        {0x5C, "\x1b[0;38;2;255;85;85;48;2;170;0;170m"},
        {0x29, "\x1b[0;38;2;85;85;255;48;2;0;170;0m"},
        {0x4A, "\x1b[0;38;2;85;255;85;48;2;170;0;0m"},
        {0x0B, "\x1b[0;38;2;85;255;255;48;2;0;0;0m"},
        {0x0D, "\x1b[0;38;2;255;85;255;48;2;0;0;0m"},
        {0xF0, "\x1b[0;38;2;0;0;0;48;2;170;170;170;5m"}, // bit 7 blinks, background stays 0-7
    };
    for (const Case& c : cases)
        EXPECT_EQ(SgrWriter::attributeSequence(c.attribute, ColourDepth::TrueColour), c.sequence) << int(c.attribute);

    // Cell for cell the same screen, only the colour form differs.
    Screen screen;
    screen.put(3, 4, 'X', 0x1E);
    SgrWriter plain, vga;
    vga.setColourDepth(ColourDepth::TrueColour);
    std::string sixteen = plain.update(*screen.adapter, 25, 80);
    std::string exact = vga.update(*screen.adapter, 25, 80);
    EXPECT_NE(exact.find("\x1b[0;38;2;255;255;85;48;2;0;0;170mX"), std::string::npos);
    EXPECT_EQ(exact.find(SgrWriter::attributeSequence(0x1E)), std::string::npos);
    EXPECT_EQ(exact.find(SgrWriter::attributeSequence(0x07)), std::string::npos);
    // These are the only two attributes on the screen: 07h of the blanks and 1Eh of the X.
    // Swapping their sequences must turn one output into the other.
    for (uint8_t attribute : {0x07, 0x1E}) {
        const std::string from = SgrWriter::attributeSequence(attribute), to = SgrWriter::attributeSequence(attribute, ColourDepth::TrueColour);
        // Searches on behind the text just put in, so a replacement is never searched again.
        for (size_t at = sixteen.find(from); at != std::string::npos; at = sixteen.find(from, at + to.size()))
            sixteen.replace(at, from.size(), to);
    }
    EXPECT_EQ(sixteen, exact);
}

TEST(SgrWriter, NearestXterm256Entries) {
    struct Case {
        uint8_t red, green, blue;
        int entry;
    };
    // Cube entries are 16 + 36r + 6g + b with the levels 0, 95, 135, 175, 215 and 255; greys are
    // 232 + i with the value 8 + 10i. AAh is 170, nearest to level 175, so blue alone is 16 + 3 =
    // 19. As a grey it is nearer to 168, which is 232 + 16 = 248.
    const Case cases[] = {
        // The 16 VGA colours.
        {0x00, 0x00, 0x00, 16},  {0x00, 0x00, 0xAA, 19},  {0x00, 0xAA, 0x00, 34},  {0x00, 0xAA, 0xAA, 37},
        {0xAA, 0x00, 0x00, 124}, {0xAA, 0x00, 0xAA, 127}, {0xAA, 0x55, 0x00, 130}, {0xAA, 0xAA, 0xAA, 248},
        {0x55, 0x55, 0x55, 240}, {0x55, 0x55, 0xFF, 63},  {0x55, 0xFF, 0x55, 83},  {0x55, 0xFF, 0xFF, 87},
        {0xFF, 0x55, 0x55, 203}, {0xFF, 0x55, 0xFF, 207}, {0xFF, 0xFF, 0x55, 227}, {0xFF, 0xFF, 0xFF, 231},
        // Points of the cube and of the grey ramp are themselves.
        {95, 135, 175, 16 + 36 * 1 + 6 * 2 + 3}, {215, 0, 255, 16 + 36 * 4 + 5}, {8, 8, 8, 232}, {238, 238, 238, 255},
        // Greys between the ramp's steps; a grey nearer a cube point than the ramp.
        {12, 12, 12, 232}, {14, 14, 14, 233}, {255, 255, 250, 231}, {100, 100, 100, 241},
        // As near to black (16) as to the first grey (232): the lower entry.
        {4, 4, 4, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(console::nearestXterm256(c.red, c.green, c.blue), c.entry)
            << int(c.red) << "," << int(c.green) << "," << int(c.blue);
    // Never one of the first 16, which a terminal's theme sets.
    for (int red = 0; red < 256; red += 17)
        for (int green = 0; green < 256; green += 17)
            for (int blue = 0; blue < 256; blue += 17) {
                // Steps of 17 reach both 0 and 255 exactly, with 16 values for each part.
                const int entry = console::nearestXterm256(static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                                           static_cast<uint8_t>(blue));
                EXPECT_GE(entry, 16);
                EXPECT_LE(entry, 255);
            }
}

TEST(SgrWriter, ColourDepthOfTheTerminal) {
    struct Case {
        int colours;
        const char* colorTerm;
        ColourDepth depth;
    };
    // The exact words truecolor and 24bit win over any number of colours, even an unknown one
    // (-1). Any other word, TrueColor included, is ignored, and the number decides: 256 or more
    // gives Xterm256, while 88 is still too few.
    const Case cases[] = {
        {-1, nullptr, ColourDepth::Ecma16},       {8, nullptr, ColourDepth::Ecma16},
        {16, "", ColourDepth::Ecma16},            {88, nullptr, ColourDepth::Ecma16},
        {256, nullptr, ColourDepth::Xterm256},    {256, "", ColourDepth::Xterm256},
        {16777216, "yes", ColourDepth::Xterm256}, {256, "truecolor", ColourDepth::TrueColour},
        {8, "24bit", ColourDepth::TrueColour},    {-1, "truecolor", ColourDepth::TrueColour},
        {256, "TrueColor", ColourDepth::Xterm256},
    };
    for (const Case& c : cases)
        EXPECT_EQ(console::colourDepthOf(c.colours, c.colorTerm), c.depth)
            << c.colours << " " << (c.colorTerm ? c.colorTerm : "(unset)");
}

TEST(SgrWriter, Xterm256SendsTheNearestEntries) {
    struct Case {
        uint8_t attribute;
        const char* sequence;
    };
    // Black is sent as entry 16 and not 0, because the first 16 entries depend on the terminal's
    // theme.
    const Case cases[] = {
        {0x07, "\x1b[0;38;5;248;48;5;16m"},
        {0x1F, "\x1b[0;38;5;231;48;5;19m"},  // the banner: white on blue
        {0x7F, "\x1b[0;38;5;231;48;5;248m"}, // the cursor row: white on light grey
        {0x78, "\x1b[0;38;5;240;48;5;248m"}, // a deleted row under the cursor
        {0x1E, "\x1b[0;38;5;227;48;5;19m"},  // window text: yellow on blue
        {0x6E, "\x1b[0;38;5;227;48;5;130m"},
        {0xF0, "\x1b[0;38;5;16;48;5;248;5m"}, // bit 7 blinks, background stays 0-7
    };
    for (const Case& c : cases)
        EXPECT_EQ(SgrWriter::attributeSequence(c.attribute, ColourDepth::Xterm256), c.sequence) << int(c.attribute);

    Screen screen;
    screen.put(3, 4, 'X', 0x1E);
    SgrWriter writer;
    writer.setColourDepth(ColourDepth::Xterm256);
    const std::string sent = writer.update(*screen.adapter, 25, 80);
    EXPECT_NE(sent.find("\x1b[0;38;5;227;48;5;19mX"), std::string::npos);
    EXPECT_EQ(sent.find("\x1b[0;37;40m"), std::string::npos);
}

TEST(SgrWriter, TooSmallNoticeFitsAnyWidth) {
    struct Case {
        int rows, width;
        const char* notice;
    };
    // The longest wording that fits is taken. The first is 60 characters long, so it fits at 60
    // but not at 59; the third is 34 and gives way at 33. Below the shortest wording the text is
    // cut, down to nothing at width 0.
    const Case cases[] = {
        {25, 79, "TwinHunt needs a terminal of at least 80 columns and 25 rows"},
        {25, 60, "TwinHunt needs a terminal of at least 80 columns and 25 rows"},
        {50, 59, "TwinHunt needs at least 80 columns and 50 rows"},
        {25, 39, "TwinHunt needs 80 columns, 25 rows"},
        {25, 33, "TwinHunt needs 80x25"},
        {43, 19, "Needs 80x43"},
        {25, 10, "80x25"},
        {25, 3, "80x"},
        {25, 0, ""},
    };
    for (const Case& c : cases) {
        const std::string notice = SgrWriter::noticeFor(c.rows, c.width);
        EXPECT_EQ(notice, c.notice) << c.width;
        EXPECT_LE(static_cast<int>(notice.size()), c.width);
    }
}

TEST(SgrWriter, OnlyChangedCellsAreSent) {
    Screen screen;
    SgrWriter writer;
    std::string first = writer.update(*screen.adapter, 25, 80);
    // The first update resets the colours and clears the screen, then sends all 25 * 80 = 2000
    // cells, blanks included.
    EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(count(first, " "), 2000u);
    // The writer remembers what it sent, so an unchanged screen costs no bytes at all.
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "");

    screen.put(5, 10, 'A', 0x1E);
    screen.put(5, 11, 0xC9, 0x1E);
    // Two cells in one run in yellow on blue, then the cursor back in place.
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[6;11H\x1b[0;93;44mA╔\x1b[1;1H");

    // The same attribute again needs no new SGR; a new spot needs a move.
    screen.put(9, 3, 'x', 0x1E);
    screen.put(9, 5, 'y', 0x1E);
    // The attribute is remembered from the update before. Column 4 between the two cells didn't
    // change, so the writer moves over it. Terminal positions count from 1: row 9, column 3 is
    // 10;4.
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[10;4Hx\x1b[10;6Hy\x1b[1;1H");
}

TEST(SgrWriter, CursorFollowsTheAdapter) {
    Screen screen;
    SgrWriter writer;
    writer.update(*screen.adapter, 25, 80);
    screen.bios(0x02, 0, 0, 3, 4);
    // No cell changed, so only the move is sent: row 3, column 4 is 4;5 on the terminal.
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[4;5H");
    screen.bios(0x01, 0x20, 0x00);
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[?25l");
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "");
    // A cursor shape without bit 5 in CH shows the cursor again. Its place hasn't changed, so no
    // move follows.
    screen.bios(0x01, 0x06, 0x07);
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[?25h");
}

TEST(SgrWriter, SmallTerminalShowsTheTopLeftAndANotice) {
    Screen screen;
    // The markers sit on both sides of the edges: column 59 is the last of 60, and row 18 the last
    // above the notice. Neither the notice nor the escape sequences contain the letters L, R or U.
    screen.put(0, 59, 'L', 0x07);
    screen.put(0, 60, 'R', 0x07);
    screen.put(18, 0, '#', 0x07);
    screen.put(19, 0, 'U', 0x07);
    SgrWriter writer;
    std::string out = writer.update(*screen.adapter, 20, 60);
    // The notice is chosen for one column fewer than the terminal has, which here gives the
    // 46-character wording.
    const std::string notice = SgrWriter::noticeFor(25, 59);
    EXPECT_EQ(notice, "TwinHunt needs at least 80 columns and 25 rows");
    EXPECT_NE(out.find(notice), std::string::npos) << out;
    EXPECT_NE(out.find('L'), std::string::npos);
    EXPECT_EQ(out.find('R'), std::string::npos);
    EXPECT_NE(out.find('#'), std::string::npos);
    EXPECT_EQ(out.find('U'), std::string::npos); // row 19 is the notice's
    // 19 rows of 60 cells less the L and the # leave 1138 blanks, and the notice adds its own 8.
    // The rest of its row is not filled with blanks.
    EXPECT_EQ(count(out, " "), 19u * 60u - 2u + count(notice, " "));

    // Grown to the screen's size: repainted whole, no notice.
    out = writer.update(*screen.adapter, 25, 80);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(out.find("TwinHunt needs"), std::string::npos);
    EXPECT_NE(out.find('R'), std::string::npos);
    EXPECT_NE(out.find('U'), std::string::npos);
}

TEST(SgrWriter, MoreRowsOnTheAdapterRepaintWhole) {
    Screen screen;
    SgrWriter writer;
    // The terminal has 50 rows from the start but the adapter only 25, so the change below comes
    // from the adapter alone.
    writer.update(*screen.adapter, 50, 80);
    bios::Registers font;
    font.ah = 0x11;
    font.al = 0x12;
    screen.adapter->video(font);
    screen.put(49, 79, 'E', 0x07);
    std::string out = writer.update(*screen.adapter, 50, 80);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    // E is in the last cell of row 49, so right after it the cursor goes back to its place at the
    // top left.
    EXPECT_NE(out.find("E\x1b[1;1H"), std::string::npos);
    // The width is enough here but 30 rows are not, so the notice must ask for the adapter's
    // present 50 rows and not for 25.
    EXPECT_NE(writer.update(*screen.adapter, 30, 80).find(SgrWriter::noticeFor(50, 79)), std::string::npos);
}
