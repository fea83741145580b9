// The message box: its layout while it waits (from the screen dumped at the
// key wait), its key, and the screen after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ScreenFixture.h"
#include "screen/MessageBox.h"
#include "screen/TextWindow.h"
#include "support/TestSupport.h"

using namespace screen;

namespace screentest {
namespace {

using testsupport::ScreenDump;

// The glyph is a string because a box-drawing character takes several bytes in UTF-8, which the
// count-and-char constructor of std::string cannot repeat.
std::string repeated(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

// The character paintPattern put at a cell, as the dump shows it.
std::string patternAt(int row, int column) { return std::string(1, static_cast<char>('A' + (row * 80 + column) % 26)); }

// Each showBox call goes through a whole session: start, pattern, box, comparison, then the dump.
// Its callers get only the dump and check the layout in it.
class MessageBoxTest : public ScreenTest {
protected:
    // Shows one box and gives the screen as it was while the box waited.
    ScreenDump showBox(const std::string& adapter, int rows, const std::string& key, const std::string& title,
                       const std::string& message, const std::string& prompt, KeyCode expectedKey) {
        start(adapter, rows, key, screenFile);
        paintPattern();
        const auto before = textBufferCells();
        {
            // The block ends the box's life before the cells are compared, so the comparison also
            // covers what its destructor puts back.
            MessageBox box(title.c_str(), message.c_str(), prompt.c_str());
            EXPECT_EQ(box.key(), expectedKey);
        }
        EXPECT_EQ(textBufferCells(), before); // the screen is exactly as before the box
        // A test calls showBox once per case. Without this reset, the next start would construct
        // its new Screen while the old one still existed.
        owner.reset();
        auto screens = testsupport::parseScreenFile(testsupport::readFile(screenFile));
        // The cases of one test share this file name, so a dump left behind could be read as the
        // next case's.
        std::remove(screenFile.c_str());
        // ADD_FAILURE is used because the fatal assertions of GoogleTest need a function returning
        // void. The callers check the row count before they look at cells.
        if (screens.empty()) {
            ADD_FAILURE() << "no screen dumped";
            return {};
        }
        return screens.front();
    }

    // Must stay declared before screenFile, whose initializer uses it.
    testsupport::TempDir dir;
    std::string screenFile = dir / "screen.txt";
};

TEST_F(MessageBoxTest, PlacesTheMessageCentredOrCutAndThePromptOnTheLastInnerRow) {
    struct Case {
        std::string message;
        std::string prompt;
        // Half the free columns, rounded down: 13 characters in 58 leave 45, so the message starts
        // at 22; 57 characters leave 1, so it starts at 0.
        int column;        // inner column where the message starts
        std::string shown; // what of it shows
    };
    const Case cases[] = {
        {"Files differ!", "Press any key to continue...", 22, "Files differ!"},
        {std::string(57, 'm'), "", 0, std::string(57, 'm')},
        {std::string(58, 'm'), "p", 0, std::string(58, 'm')},
        {std::string(59, 'm') + "X", std::string(70, 'p'), 0, std::string(58, 'm')},
        {"", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ScreenDump dump = showBox("vga", 25, "y", "File Compare", c.message, c.prompt, 'y');
        ASSERT_EQ(dump.rows, 25);
        const std::string blank58(58, ' ');
        std::string row3 = blank58;
        // Replaces as many blanks as there are characters shown, so the expected row stays 58
        // wide.
        row3.replace(static_cast<size_t>(c.column), c.shown.size(), c.shown);
        std::string row6 = blank58;
        // A prompt of 70 characters is cut to the 58 inner columns and, unlike the message, starts
        // at column 0.
        const std::string prompt = c.prompt.substr(0, 58);
        row6.replace(0, prompt.size(), prompt);
        // With the top border on row 8, the inner rows 0 to 6 are screen rows 9 to 15. Columns 11
        // to 68 are the inside and 69 is the right border, which an overlong message must not
        // overwrite.
        for (int inner = 0; inner < 7; ++inner) {
            const std::string expected = inner == 3 ? row3 : inner == 6 ? row6 : blank58;
            EXPECT_EQ(dump.cells(9 + inner, 11, 58), expected) << "inner row " << inner;
            EXPECT_EQ(dump.attribute(9 + inner, 11), windowAttribute);
            EXPECT_EQ(dump.attribute(9 + inner, 68), windowAttribute);
            EXPECT_EQ(dump.cells(9 + inner, 69, 1), "║");
        }
    }
}

TEST_F(MessageBoxTest, StandsAtRowEightOnTwentyFiveRowsAndAtSeventeenOnTallScreens) {
    struct Case {
        const char* adapter;
        int rows;
        int top;
    };
    // The tall screens share one top row: centring nine rows on 50 would give 20, but 17 is
    // expected there as on 43.
    for (const Case& c : {Case{"vga", 25, 8}, Case{"ega", 43, 17}, Case{"vga", 50, 17}}) {
        SCOPED_TRACE(c.rows);
        const ScreenDump dump = showBox(c.adapter, c.rows, "F1", "Command-Line Arguments Specified...",
                                        "Re-build duplicate file tables? (Y/N)", "", keys::F1);
        ASSERT_EQ(dump.rows, c.rows);
        // The title with its two blanks takes 37 of the 58 columns between the corners. The 21
        // left over split into 10 before and 11 after, the odd one going to the right.
        EXPECT_EQ(dump.cells(c.top, 10, 60),
                  "╔" + repeated("═", 10) + " Command-Line Arguments Specified... " + repeated("═", 11) + "╗");
        EXPECT_EQ(dump.attribute(c.top, 21), 0x1F);
        EXPECT_EQ(dump.cells(c.top + 8, 10, 1), "╚");
        EXPECT_EQ(dump.cells(c.top + 8, 69, 1), "╝");
        // The message has 37 characters, so it starts (58 - 37) / 2 = 10 columns into the inside,
        // at screen column 21.
        EXPECT_EQ(dump.cells(c.top + 4, 11 + 10, 37), "Re-build duplicate file tables? (Y/N)");
        EXPECT_EQ(dump.attribute(c.top + 4, 21), windowAttribute);
        // Just outside the box the pattern shows.
        EXPECT_EQ(dump.cells(c.top - 1, 10, 1), patternAt(c.top - 1, 10));
        EXPECT_EQ(dump.cells(c.top + 9, 69, 1), patternAt(c.top + 9, 69));
        EXPECT_EQ(dump.cells(c.top + 4, 9, 1), patternAt(c.top + 4, 9));
        EXPECT_EQ(dump.cells(c.top + 4, 70, 1), patternAt(c.top + 4, 70));
    }
}

} // namespace
} // namespace screentest
