/*
 * Checks how printLines splits text: a line feed ends a line, and empty lines are kept, but no
 * extra one follows a final line feed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/PrintLines.h"

using namespace screen;

namespace {

TEST(PrintLinesTest, CutsAtLineFeedsWithoutATrailingEmptyLine) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Two line feeds alone give two empty lines, not three, while empty text still gives one.
    const Case cases[] = {
        {"one line", {"one line"}},
        {"", {""}},
        {"\nPress any key to continue...", {"", "Press any key to continue..."}},
        {"word\n", {"word"}},
        {"word\n\nother", {"word", "", "other"}},
        {"a\nb", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        std::vector<std::string> lines;
        for (auto piece : printLines(c.text)) lines.emplace_back(piece);
        EXPECT_EQ(lines, c.lines);
    }
}

} // namespace
