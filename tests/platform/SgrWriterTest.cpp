// Drawing the adapter's screen on a terminal.
#include <gtest/gtest.h>

#include <memory>

#include "platform/console/SgrWriter.h"

using console::SgrWriter;
using video::EmulatedAdapter;

namespace {

struct Screen {
    std::unique_ptr<EmulatedAdapter> adapter = std::make_unique<EmulatedAdapter>();
    void put(int row, int column, uint8_t character, uint8_t attribute) {
        uint8_t* cell = adapter->textBuffer(0xB800) + (row * 80 + column) * 2;
        cell[0] = character;
        cell[1] = attribute;
    }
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
    const Case cases[] = {
        {0x07, "\x1b[0;37;40m"}, {0x1F, "\x1b[0;97;44m"}, {0x71, "\x1b[0;34;47m"},   {0x4E, "\x1b[0;93;41m"},
        {0x08, "\x1b[0;90;40m"}, {0x62, "\x1b[0;32;43m"}, {0x35, "\x1b[0;35;46m"},   {0x2C, "\x1b[0;91;42m"},
        {0x5B, "\x1b[0;96;45m"}, {0x0D, "\x1b[0;95;40m"}, {0xF0, "\x1b[0;30;47;5m"}, {0x9A, "\x1b[0;92;44;5m"},
    };
    for (const Case& c : cases) EXPECT_EQ(SgrWriter::attributeSequence(c.attribute), c.sequence) << int(c.attribute);
}

TEST(SgrWriter, OnlyChangedCellsAreSent) {
    Screen screen;
    SgrWriter writer;
    std::string first = writer.update(*screen.adapter, 25, 80);
    EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(count(first, " "), 2000u);
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "");

    screen.put(5, 10, 'A', 0x1E);
    screen.put(5, 11, 0xC9, 0x1E);
    // Two cells in one run in yellow on blue, then the cursor back in place.
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[6;11H\x1b[0;93;44mA╔\x1b[1;1H");

    // The same attribute again needs no new SGR; a new spot needs a move.
    screen.put(9, 3, 'x', 0x1E);
    screen.put(9, 5, 'y', 0x1E);
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[10;4Hx\x1b[10;6Hy\x1b[1;1H");
}

TEST(SgrWriter, CursorFollowsTheAdapter) {
    Screen screen;
    SgrWriter writer;
    writer.update(*screen.adapter, 25, 80);
    screen.bios(0x02, 0, 0, 3, 4);
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[4;5H");
    screen.bios(0x01, 0x20, 0x00);
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[?25l");
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "");
    screen.bios(0x01, 0x06, 0x07);
    EXPECT_EQ(writer.update(*screen.adapter, 25, 80), "\x1b[?25h");
}

TEST(SgrWriter, SmallTerminalShowsTheTopLeftAndANotice) {
    Screen screen;
    screen.put(0, 59, 'L', 0x07);
    screen.put(0, 60, 'R', 0x07);
    screen.put(18, 0, '#', 0x07);
    screen.put(19, 0, 'U', 0x07);
    SgrWriter writer;
    std::string out = writer.update(*screen.adapter, 20, 60);
    const std::string notice = SgrWriter::noticeFor(25);
    EXPECT_NE(out.find(notice.substr(0, 59)), std::string::npos) << out;
    EXPECT_EQ(out.find(notice.substr(0, 60)), std::string::npos); // cut before the edge
    EXPECT_NE(out.find('L'), std::string::npos);
    EXPECT_EQ(out.find('R'), std::string::npos);
    EXPECT_NE(out.find('#'), std::string::npos);
    EXPECT_EQ(out.find('U'), std::string::npos); // row 19 is the notice's
    EXPECT_EQ(count(out, " "), 19u * 60u - 2u + count(notice.substr(0, 59), " "));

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
    writer.update(*screen.adapter, 50, 80);
    bios::Registers font;
    font.ah = 0x11;
    font.al = 0x12;
    screen.adapter->video(font);
    screen.put(49, 79, 'E', 0x07);
    std::string out = writer.update(*screen.adapter, 50, 80);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_NE(out.find("E\x1b[1;1H"), std::string::npos);
    EXPECT_NE(writer.update(*screen.adapter, 30, 80).find(SgrWriter::noticeFor(50)), std::string::npos);
}
