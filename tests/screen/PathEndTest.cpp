/*
 * Checks that fitPathEnd keeps the tail of a long path behind three dots.
 */
#include <gtest/gtest.h>

#include "screen/PathEnd.h"

using namespace screen;

TEST(PathEnd, KeepsTheEndOfAPathTooLongForItsWindow) {
    struct Case {
        std::string text;
        size_t width;
        std::string shown;
    };
    // Width 13 leaves room for the last 13 - 3 = 10 characters; width 2 cuts the dots themselves.
    const Case cases[] = {
        {"/home/me/a.txt", 74, "/home/me/a.txt"},
        {"/home/me/a.txt", 14, "/home/me/a.txt"}, // exactly the width
        {"/home/me/a.txt", 13, "...e/me/a.txt"},
        {"/home/me/a.txt", 4, "...t"},
        {"/home/me/a.txt", 3, "..."},
        {"/home/me/a.txt", 2, ".."},
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fitPathEnd(c.text, c.width), c.shown) << c.width;
}
