#include <gtest/gtest.h>

#include <string>

#include "screen/TitleLayout.h"

using namespace screen;

namespace {

TEST(TitleLayoutTest, CentresTitlesThatFitAndCutLongerOnes) {
    struct Case {
        std::string title;
        int width;
        int offset, shown, cells;
    };
    const Case cases[] = {
        {"Finding Duplicates...", 26, 1, 21, 23},                // W - 5: centred, one right of the corner
        {"Purging Files...", 26, 4, 16, 18},
        {"Command-Line Arguments Specified...", 60, 11, 35, 37},
        {"0123456789012345678901", 26, 1, 22, 24},               // W - 4: fills the border between the corners
        {"01234567890123456789012", 26, 1, 21, 23},              // W - 3: cut to W - 5
        {"0123456789012345678901234567890", 26, 1, 21, 23},
        {"", 26, 12, 0, 2},                                      // two spaces in the middle
        {"", 60, 29, 0, 2},
        {"Status", 25, 8, 6, 8},                                 // odd room rounds down
        {std::string(57, 'x'), 60, 1, 55, 57},           // 57 or more: cut to 55
        {std::string(56, 'x'), 60, 1, 56, 58},
        {"ab", 5, 1, 0, 2},                                      // narrowest frame that holds the spaces
        {"ab", 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.title << "\" in " << c.width);
        const TitleLayout layout = titleLayout(c.title.size(), c.width);
        EXPECT_EQ(layout.offset, c.offset);
        EXPECT_EQ(layout.shown, c.shown);
        EXPECT_EQ(layout.cells, c.cells);
    }
}

} // namespace
