// Framed windows drawn into the emulated text buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/LargeMemory.h"
#include "platform/memory/LargeMemoryTestSeam.h"
#include "screen/TextWindow.h"

using namespace screen;

namespace screentest {
namespace {

// Frame and title cells are expected in this attribute, and cells within the frame in the other
// one. The two differ in the lowest bit, so a comparison of attributes tells border from inside.
constexpr uint8_t ScreenAttribute = 0x1F;
constexpr uint8_t Inside = 0x1E;

// A top border with text starting offset cells right of the corner.
std::string topBorder(int width, int offset, const std::string& text) {
    // Code page 437 double-line characters. The text replaces as many cells as it has, so the
    // border keeps its width: width 26, offset 9 and " Path: " leave 8 line cells before the text
    // and 9 after it, between the corners.
    std::string border = "\xC9" + std::string(static_cast<size_t>(width - 2), '\xCD') + "\xBB";
    border.replace(static_cast<size_t>(offset), text.size(), text);
    return border;
}

// The pattern is painted after the screen has started, so a window is drawn over the pattern and
// not over an empty screen. innerText reads rows back from the screen and asks the window only for
// its place and size.
class TextWindowTest : public ScreenTest {
protected:
    void SetUp() override {
        start();
        paintPattern();
    }
    // The inner rows of a window, as text.
    static std::vector<std::string> innerText(const TextWindow& window) {
        // The + 1 steps over the border. A window of size (6, 20) at (4, 4) has 3 inner rows of 18
        // columns, read from screen rows 5 to 7, starting at column 5.
        std::vector<std::string> rows;
        for (int r = 0; r < window.innerRows(); ++r)
            rows.push_back(textAt(window.top() + 1 + r, window.left() + 1, window.innerColumns()));
        return rows;
    }
    static std::string padded(const std::string& text, int width) {
        // The text must not be longer than width: the unsigned difference would wrap to a huge
        // count and the string constructor would throw.
        return text + std::string(static_cast<size_t>(width) - text.size(), ' ');
    }
};

TEST_F(TextWindowTest, DrawClearsTheCoveredRectangleAndFramesIt) {
    // A height of 5 gives two inner rows and a frame of four rows, 10 to 13, so innerRows is the
    // height less 3, while innerColumns is the width less 2.
    TextWindow window("Path:", windowSize(5, 26), windowPosition(10, 20), Inside);
    EXPECT_EQ(window.innerRows(), 2);
    EXPECT_EQ(window.innerColumns(), 24);
    EXPECT_FALSE(window.shown());
    // Taken between the constructor and draw, so the comparison at the end shows the effect of
    // draw alone.
    const auto before = textBufferCells();
    window.draw();
    EXPECT_TRUE(window.shown());

    // The title takes 7 cells with its two spaces, and (26 - 7) / 2 rounds down to offset 9.
    EXPECT_EQ(textAt(10, 20, 26), topBorder(26, 9, " Path: "));
    for (int row : {11, 12}) {
        EXPECT_EQ(textAt(row, 20, 26), "\xBA" + std::string(24, ' ') + "\xBA") << row;
        EXPECT_EQ(cellAt(row, 20).attribute, ScreenAttribute);
        EXPECT_EQ(cellAt(row, 21).attribute, Inside);
        EXPECT_EQ(cellAt(row, 44).attribute, Inside);
        EXPECT_EQ(cellAt(row, 45).attribute, ScreenAttribute);
    }
    EXPECT_EQ(textAt(13, 20, 26), "\xC8" + std::string(24, '\xCD') + "\xBC");
    for (int column = 20; column < 46; ++column) {
        EXPECT_EQ(cellAt(10, column).attribute, ScreenAttribute) << column;
        EXPECT_EQ(cellAt(13, column).attribute, ScreenAttribute) << column;
    }
    // Nothing outside rows 10..13, columns 20..45 changed.
    const auto after = textBufferCells();
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            if (row >= 10 && row <= 13 && column >= 20 && column <= 45) continue;
            // The buffer is row by row, 80 cells each: row 10, column 20 is cell 820.
            const size_t at = static_cast<size_t>(row * 80 + column);
            ASSERT_EQ(after[at], before[at]) << row << "," << column;
        }
    // The window cursor and the write position are at the first inner cell.
    EXPECT_EQ(window.cursorRow(), 0);
    EXPECT_EQ(window.cursorColumn(), 0);
    // The shared write position and the BIOS cursor have to agree with the window cursor: inner
    // cell (0, 0) is screen cell (top + 1, left + 1), here (11, 21).
    EXPECT_EQ(Screen::currentState().writePosition, Screen::cellAddress(11, 21));
    EXPECT_EQ(biosCursor().row, 11);
    EXPECT_EQ(biosCursor().column, 21);
}

TEST_F(TextWindowTest, TitlesAreCentredOrCutAndShownLiterally) {
    struct Case {
        std::string title;
        int width;
        int offset;
        std::string shown;
    };
    // The offset is (width - cells) / 2 rounded down, where cells is the shown title plus two
    // spaces: 16 characters in width 26 give (26 - 18) / 2 = 4. The step at the limit is uneven:
    // 22 characters fit whole, but 23 are cut to 21. The last case has percent signs that must not
    // be taken as a format.
    const Case cases[] = {
        {"Finding Duplicates...", 26, 1, " Finding Duplicates... "},
        {"Purging Files...", 26, 4, " Purging Files... "},
        {"Command-Line Arguments Specified...", 60, 11, " Command-Line Arguments Specified... "},
        {"0123456789012345678901", 26, 1, " 0123456789012345678901 "},  // W - 4 fills the border
        {"01234567890123456789012", 26, 1, " 012345678901234567890 "},  // W - 3 is cut to W - 5
        {"", 26, 12, "  "},
        {"100% %s %d\\", 30, 8, " 100% %s %d\\ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TextWindow window(c.title.c_str(), windowSize(4, c.width), windowPosition(3, 5), Inside);
        window.draw();
        EXPECT_EQ(textAt(3, 5, c.width), topBorder(c.width, c.offset, c.shown));
        // One past the offset skips the leading space, so this is the first title character, or
        // the second space when the title is empty.
        EXPECT_EQ(cellAt(3, 5 + c.offset + 1).attribute, ScreenAttribute);
        char copy[80];
        // The window keeps the whole title even where the border shows it cut, as with the 23
        // character case.
        window.copyTitle(copy, sizeof copy);
        EXPECT_EQ(std::string(copy), c.title);
    }
}

TEST_F(TextWindowTest, SetTitleRedrawsOnlyAShownWindow) {
    TextWindow window("A much longer title", windowSize(4, 30), windowPosition(3, 5), Inside);
    const auto before = textBufferCells();
    // Before draw the window owns no cells on the screen, so a new title is stored and the buffer
    // must stay as it was.
    window.setTitle("Short");
    EXPECT_EQ(textBufferCells(), before);
    EXPECT_STREQ(window.title(), "Short");

    window.draw();
    EXPECT_EQ(textAt(3, 5, 30), topBorder(30, 11, " Short "));
    window.setTitle("Another title");
    // The longer title is centred anew, at (30 - 15) / 2 = 7, and covers the cells of the old one,
    // which began at 11.
    EXPECT_EQ(textAt(3, 5, 30), topBorder(30, 7, " Another title "));
    // The argument points at the title that is being replaced, so setTitle has to take the new
    // text before it gives up the old.
    window.setTitle(window.title()); // its own text
    EXPECT_STREQ(window.title(), "Another title");
    EXPECT_EQ(textAt(3, 5, 30), topBorder(30, 7, " Another title "));

    // Eight bytes hold seven characters and the terminator, so the copy is cut after "Another".
    char small[8];
    window.copyTitle(small, sizeof small);
    EXPECT_STREQ(small, "Another");
}

TEST_F(TextWindowTest, AWindowWithoutATitleCopyIsLaidOutAsAnEmptyTitle) {
    // Must come before the constructor, so that the failure falls on an allocation made there and
    // the window is left without its title.
    memory::failNextAllocation();
    TextWindow window("Status", windowSize(4, 25), windowPosition(3, 5), Inside);
    window.draw();
    EXPECT_EQ(textAt(3, 5, 25), topBorder(25, 11, "  "));
    // Filled beforehand to show that copyTitle writes an empty string when there is no title, and
    // doesn't leave the buffer alone.
    char copy[16] = "junk";
    window.copyTitle(copy, sizeof copy);
    EXPECT_STREQ(copy, "");
}

TEST_F(TextWindowTest, PutTextIsCutAtTheInnerRightEdge) {
    TextWindow window("w", windowSize(5, 26), windowPosition(10, 20), Inside);
    window.draw();
    // Inner column 20 of 24 leaves four cells, screen columns 41 to 44, so "abcd" is written and
    // the border at 45 keeps its character and attribute.
    window.putText(1, 20, "abcdefghij", 0x4F);
    EXPECT_EQ(textAt(12, 41, 5), "abcd\xBA");
    EXPECT_EQ(cellAt(12, 41).attribute, 0x4F);
    EXPECT_EQ(cellAt(12, 45).attribute, ScreenAttribute);
    // The window cursor stays where the text began; it doesn't move past the written characters.
    EXPECT_EQ(window.cursorRow(), 1);
    EXPECT_EQ(window.cursorColumn(), 20);

    const auto before = textBufferCells();
    window.putText(0, 24, "xyz", 0x4F); // at innerColumns: nothing
    EXPECT_EQ(textBufferCells(), before);

    // The percent sign inside the argument must come out as it is, so the formatted result may not
    // be formatted a second time. No attribute is given, and the window's own is used.
    window.putFormatted(0, 2, "%s=%d", "50%", 3);
    EXPECT_EQ(textAt(11, 21, 10), "  50%=3   ");
    EXPECT_EQ(cellAt(11, 23).attribute, Inside);
}

TEST_F(TextWindowTest, WriteLineInThreeRowsScrollsOnlyForTheLastRow) {
    TextWindow window("log", windowSize(6, 20), windowPosition(4, 4), Inside);
    window.draw();
    const int w = window.innerColumns();
    // A line is written in the cursor's row and the cursor moves down, but in the last row the
    // window scrolls up before the write. L3 finds the cursor in row 2, so L1 leaves, L2 moves to
    // row 0 and row 1 stays empty until the next scroll. From L5 on the rows are filled without a
    // gap.
    const std::vector<std::vector<std::string>> after = {
        {"L1", "", ""},
        {"L1", "L2", ""},
        {"L2", "", "L3"},
        {"", "L3", "L4"},
        {"L3", "L4", "L5"},
    };
    for (size_t i = 0; i < after.size(); ++i) {
        window.writeLine(("L" + std::to_string(i + 1)).c_str());
        std::vector<std::string> expected;
        for (const auto& text : after[i]) expected.push_back(padded(text, w));
        EXPECT_EQ(innerText(window), expected) << "after L" << i + 1;
        EXPECT_EQ(window.cursorColumn(), 0);
    }
    EXPECT_EQ(window.cursorRow(), 2);
    EXPECT_EQ(cellAt(7, 5).attribute, Inside);
    EXPECT_EQ(textAt(8, 4, 20), "\xC8" + std::string(18, '\xCD') + "\xBC"); // the frame is not scrolled
}

TEST_F(TextWindowTest, WriteLineInOneRowKeepsOnlyTheLastLine) {
    TextWindow window("Path:", windowSize(4, 76), windowPosition(2, 2), Inside);
    window.draw();
    // The single inner row is also the last, so a write first scrolls the old line out. The first
    // path is longer than the second, which would show any characters left behind.
    for (const char* line : {"C:\\FIRST\\LONGER\\PATH", "C:\\B", "C:\\LAST"}) {
        window.writeLine(line);
        EXPECT_EQ(innerText(window), std::vector<std::string>{padded(line, 74)});
        EXPECT_EQ(window.cursorRow(), 0);
    }
}

TEST_F(TextWindowTest, PrintWritesOneLinePerPiece) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    // No case has more than three lines for the four inner rows, so the last row isn't written and
    // nothing scrolls. A leading or doubled newline gives an empty row.
    const Case cases[] = {
        {"\nPress any key to continue...", {"", "Press any key to continue...", "", ""}},
        {"word\n", {"word", "", "", ""}},
        {"word\n\nother", {"word", "", "other", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextWindow window("p", windowSize(7, 40), windowPosition(4, 4), Inside);
        window.draw();
        // The text goes in as an argument, so its newlines are split after formatting.
        window.print("%s", c.text);
        std::vector<std::string> expected;
        for (const auto& text : c.rows) expected.push_back(padded(text, 38));
        EXPECT_EQ(innerText(window), expected);
    }
    TextWindow window("p", windowSize(7, 40), windowPosition(4, 4), Inside);
    window.draw();
    window.print("%d%% of %s\n", 50, "C:\\100%");
    EXPECT_EQ(innerText(window)[0], padded("50% of C:\\100%", 38));
}

TEST_F(TextWindowTest, ClearInsideAndScrollInsideTouchOnlyTheInnerArea) {
    TextWindow window("s", windowSize(7, 12), windowPosition(5, 30), Inside);
    window.draw();
    for (uint8_t r = 0; r < 4; ++r) window.putText(r, 0, ("row" + std::to_string(r)).c_str(), Inside);
    const auto framed = textAt(5, 30, 12) + textAt(10, 30, 12);

    // The first argument is the direction, 0 for up and 1 for down, and the second the number of
    // rows. A count of 0 clears the whole inner area. Rows pushed out are lost: after up 1 and
    // down 2, row0 and row3 are gone.
    window.scrollInside(0, 1);
    EXPECT_EQ(innerText(window), (std::vector<std::string>{padded("row1", 10), padded("row2", 10),
                                                           padded("row3", 10), padded("", 10)}));
    window.scrollInside(1, 2);
    EXPECT_EQ(innerText(window), (std::vector<std::string>{padded("", 10), padded("", 10), padded("row1", 10),
                                                           padded("row2", 10)}));
    EXPECT_EQ(cellAt(6, 31).attribute, Inside);
    window.scrollInside(0, 0);
    EXPECT_EQ(innerText(window), std::vector<std::string>(4, padded("", 10)));
    EXPECT_EQ(textAt(5, 30, 12) + textAt(10, 30, 12), framed);

    // Inner cell (3, 9) is the last one, at screen cell (9, 40), right beside the border. Its odd
    // attribute shows that clearing resets attributes as well as characters.
    window.putText(3, 9, "z", 0x70);
    window.moveTo(1, 2);
    window.clearInside();
    EXPECT_EQ(innerText(window), std::vector<std::string>(4, padded("", 10)));
    EXPECT_EQ(cellAt(9, 40), (Cell{' ', Inside}));
    EXPECT_EQ(cellAt(9, 41).character, 0xBA);
    EXPECT_EQ(window.cursorRow(), 1);
    EXPECT_EQ(window.cursorColumn(), 2);
}

TEST_F(TextWindowTest, CellsOffTheScreenAreNeverWritten) {
    const auto before = textBufferCells();
    // Reaches past the last row and past the right edge.
    TextWindow window("A title longer than the screen shows", windowSize(10, 20), windowPosition(20, 70), Inside);
    window.draw();
    // Twelve lines are more than the 7 inner rows, so both writing and scrolling reach the rows
    // below the screen.
    for (int i = 0; i < 12; ++i) window.writeLine("a line that is long enough to reach far");
    // The 16 characters fit the 18 inner columns but run to screen column 86, so here the screen's
    // edge has to cut them, not the window's.
    window.putText(2, 0, "0123456789ABCDEF", Inside);
    window.clearInside();
    window.scrollInside(1, 3);
    const auto after = textBufferCells();
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            if (row >= 20 && column >= 70) continue;
            const size_t at = static_cast<size_t>(row * 80 + column);
            ASSERT_EQ(after[at], before[at]) << row << "," << column;
        }
    // The buffer goes on after the 25 visible rows, and a write to row 25 or below would land
    // here. A write past column 79 would instead wrap into the next row and be caught by the loop.
    EXPECT_TRUE(std::equal(after.begin() + 25 * 80, after.end(), before.begin() + 25 * 80));
    EXPECT_EQ(cellAt(20, 70).character, 0xC9);
    EXPECT_EQ(cellAt(24, 70).character, 0xBA); // the bottom border would be row 28
}

} // namespace
} // namespace screentest
