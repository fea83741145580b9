// The output primitives on the emulated text buffer.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/VideoBios.h"
#include "screen/Screen.h"

using namespace screen;

namespace screentest {
namespace {

class ScreenOutputTest : public ScreenTest {
protected:
    void SetUp() override { start(); }
};

// Rows of a 25 x 80 screen that a clearRect filled. The test pattern never
// uses attribute 0xFE, so the fill is told apart from it.
std::vector<int> filledRows(int left, int width, uint8_t attribute) {
    std::vector<int> rows;
    for (int row = 0; row < 25; ++row) {
        bool all = true;
        for (int column = left; column < left + width; ++column)
            all = all && cellAt(row, column) == Cell{' ', attribute};
        if (all) rows.push_back(row);
    }
    return rows;
}

TEST_F(ScreenOutputTest, ClearRectFillsRowsTopThroughEndMinusTwoAndAtLeastTop) {
    struct Case {
        int top, left, bottom, right;
        std::vector<int> rows;
        int width; // cells filled in each of those rows
    };
    const Case cases[] = {
        {5, 10, 7, 20, {5}, 10},
        {5, 10, 6, 20, {5}, 10},
        {5, 10, 9, 20, {5, 6, 7}, 10},
        {5, 10, 5, 20, {}, 10},          // top at the end: nothing
        {3, 70, 5, 95, {3}, 10},         // cut at the right edge
        {0, 0, 25, 80, [] {
             std::vector<int> all;
             for (int r = 0; r < 24; ++r) all.push_back(r);
             return all;
         }(), 80},                       // every row but the last
        {20, 0, 40, 80, {20, 21, 22, 23}, 80}, // bottom past the screen: cut to rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clearRect " << c.top << "," << c.left << "," << c.bottom << "," << c.right);
        paintPattern();
        Screen::clearRect(c.top, c.left, c.bottom, c.right, 0xFE);
        EXPECT_EQ(filledRows(c.left, c.width, 0xFE), c.rows);
        // Nothing left of the rectangle, nor right of it within the screen.
        for (int row = 0; row < 25; ++row) {
            if (c.left > 0) {
                EXPECT_NE(cellAt(row, c.left - 1).attribute, 0xFE) << row;
            }
            if (c.left + c.width < 80) {
                EXPECT_NE(cellAt(row, c.left + c.width).attribute, 0xFE) << row;
            }
        }
        EXPECT_EQ(Screen::currentState().writePosition, Screen::cellAddress(c.top, c.left));
    }
}

TEST_F(ScreenOutputTest, ClearRectNeverPassesTheLastScreenRow) {
    paintPattern();
    const auto before = textBufferCells();
    Screen::clearRect(24, 0, 26, 80, 0xFE);
    // Row 24 is the top row, so it is filled; nothing beyond the screen is.
    EXPECT_EQ(textAt(24, 0, 80), std::string(80, ' '));
    const auto after = textBufferCells();
    EXPECT_TRUE(std::equal(after.begin() + 25 * 80, after.end(), before.begin() + 25 * 80));
}

TEST_F(ScreenOutputTest, PutCellsRunsOnIntoTheNextRowAndAdvancesTheWritePosition) {
    paintPattern();
    bios::TextCell* at = Screen::placeCursor(3, 75);
    EXPECT_EQ(at, Screen::cellAddress(3, 75));
    Screen::putCells("0123456789", 0x2F);
    EXPECT_EQ(textAt(3, 75, 5), "01234");
    EXPECT_EQ(textAt(4, 0, 5), "56789");
    EXPECT_EQ(cellAt(4, 4).attribute, 0x2F);
    EXPECT_NE(cellAt(4, 5).attribute, 0x2F);
    EXPECT_EQ(Screen::currentState().writePosition, at + 10);
    // The hardware cursor stays where it was placed.
    EXPECT_EQ(biosCursor().row, 3);
    EXPECT_EQ(biosCursor().column, 75);
}

TEST_F(ScreenOutputTest, TwoPutCellsAfterOnePlaceCursorFollowEachOther) {
    Screen::placeCursor(7, 10);
    Screen::putCells("abc", 0x1F);
    Screen::putCells("de\n\t", 0x70);
    EXPECT_EQ(textAt(7, 10, 7), "abcde\n\t"); // control characters are glyphs, not moves
    EXPECT_EQ(cellAt(7, 12).attribute, 0x1F);
    EXPECT_EQ(cellAt(7, 13).attribute, 0x70);
}

TEST_F(ScreenOutputTest, PutCellsStopsAtTheEndOfTheTextBufferAndAtTwoHundredFiftySixCells) {
    // 204 rows of 80 cells lie 32640 bytes in: 64 cells before the end.
    bios::TextCell* at = Screen::placeCursor(204, 0);
    ASSERT_NE(at, nullptr);
    const uint8_t rowsByte = bios::dataByte(0x84);
    Screen::putCells(std::string(200, 'x').c_str(), 0x1F);
    EXPECT_EQ(Screen::currentState().writePosition, at + 64);
    EXPECT_EQ(bios::dataByte(0x84), rowsByte);

    Screen::placeCursor(0, 0);
    Screen::putCells(std::string(300, 'y').c_str(), 0x1F);
    EXPECT_EQ(cellAt(3, 15).character, 'y'); // cell 255 is the last one written
    EXPECT_NE(cellAt(3, 16).character, 'y');
    EXPECT_EQ(Screen::currentState().writePosition, Screen::cellAddress(3, 16));

    // A place off the text buffer gives nothing to write at.
    EXPECT_EQ(Screen::placeCursor(205, 0), nullptr);
    const auto before = textBufferCells();
    Screen::putCells("zz", 0x1F);
    EXPECT_EQ(textBufferCells(), before);
}

TEST_F(ScreenOutputTest, FillAndCopyCellsMoveWholeCells) {
    bios::TextCell block[4];
    Screen::fillCells(block, 0, 4);
    Screen::fillCells(block, 0x4F41, 3);
    EXPECT_EQ((std::vector<uint16_t>{block[0].load(), block[1].load(), block[2].load(), block[3].load()}),
              (std::vector<uint16_t>{0x4F41, 0x4F41, 0x4F41, 0}));
    Screen::copyCells(Screen::cellAddress(2, 0), block, 4);
    EXPECT_EQ(cellAt(2, 2), (Cell{'A', 0x4F}));
    EXPECT_EQ(cellAt(2, 3), (Cell{0, 0}));
}

TEST_F(ScreenOutputTest, PrintAtScreenFormatsAndWritesInTheScreenAttribute) {
    Screen::currentState().attribute = 0x3B;
    Screen::printAtScreen(24, 0, "%s|%d|%02d", "100%", 7, 5);
    EXPECT_EQ(textAt(24, 0, 9), "100%|7|05");
    EXPECT_EQ(cellAt(24, 0).attribute, 0x3B);
    EXPECT_EQ(cellAt(24, 8).attribute, 0x3B);
    EXPECT_NE(cellAt(24, 9).attribute, 0x3B);
}

TEST_F(ScreenOutputTest, HideCursorRemembersTheShapeAndShowCursorPutsItBack) {
    bios::videoCall({.ah = 0x01, .ch = 0x05, .cl = 0x07});
    Screen::hideCursor();
    EXPECT_EQ(biosCursor().shape, 0x2000);
    EXPECT_EQ(Screen::currentState().cursorShape, 0x0507);
    Screen::showCursor();
    EXPECT_EQ(biosCursor().shape, 0x0507);
}

TEST_F(ScreenOutputTest, CellAddressIsNullOffTheScreen) {
    EXPECT_EQ(Screen::cellAddress(0, 0), Screen::currentState().textBuffer);
    EXPECT_EQ(Screen::cellAddress(24, 79), Screen::currentState().textBuffer + 24 * 80 + 79);
    EXPECT_EQ(Screen::cellAddress(25, 0), nullptr);
    EXPECT_EQ(Screen::cellAddress(0, 80), nullptr);
    EXPECT_EQ(Screen::cellAddress(-1, 0), nullptr);
}

} // namespace
} // namespace screentest
