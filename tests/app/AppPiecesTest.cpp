// Colour names and the main screen's layout.
#include <gtest/gtest.h>

#include "app/ColourNumber.h"
#include "app/CompareSummaryText.h"
#include "app/MainScreenLayout.h"
#include "app/PurgeLossText.h"
#include "app/PurgeProgressText.h"

using namespace app;

TEST(ColourNumber, NamesInAnyCase) {
    // Letter case is ignored, but a leading space, a digit, an empty name or the spelling
    // LIGHTGREY gives NoColour.
    const std::pair<const char*, uint8_t> cases[] = {
        {"BLACK", 0},      {"blue", 1},        {"Green", 2},       {"cyan", 3},         {"RED", 4},
        {"magenta", 5},    {"BROWN", 6},       {"lightgray", 7},   {"DarkGray", 8},     {"LIGHTBLUE", 9},
        {"lightgreen", 10}, {"LIGHTCYAN", 11}, {"LightRed", 12},   {"LIGHTMAGENTA", 13}, {"yellow", 14},
        {"WHITE", 15},     {"PINK", NoColour}, {"", NoColour},     {"7", NoColour},     {" BLUE", NoColour},
        {"LIGHTGREY", NoColour},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(colourNumber(name), number) << name;
}

TEST(MainScreenLayout, HeightsAndCapacities) {
    struct Case {
        int rows, height, capacity;
    };
    // In each case the capacity is twice the height less 3, as in 2 * (18 - 3) = 30. The height is
    // the rows less 7 at 25 rows, but less 8 at 43 and 50.
    const Case cases[] = {{25, 18, 30}, {50, 42, 78}, {43, 35, 64}};
    for (const Case& c : cases) {
        MainScreenLayout layout = mainScreenLayout(c.rows);
        EXPECT_EQ(layout.listHeight, c.height) << c.rows;
        EXPECT_EQ(layout.listCapacity, c.capacity) << c.rows;
        // The windows end above the key row.
        EXPECT_LT(6 + layout.listHeight - 2, c.rows - 1) << c.rows;
    }
}

TEST(CompareSummaryText, WhatTheComparisonFound) {
    struct Case {
        bool loaded;
        int64_t identical;
        uint64_t unreadable;
        bool stopped, saved;
        const char* text;
    };
    // When loaded is false the memory message stands alone. Otherwise the parts keep one order:
    // the stop, the count with its verb in the singular for 1, the unreadable files unless there
    // are 0, and last that the sets were not kept.
    const Case cases[] = {
        {true, 0, 0, false, true, "0 files have an identical copy"},
        {true, 1, 0, false, true, "1 file has an identical copy"},
        {true, 1234567, 12, false, true, "1,234,567 files have an identical copy, 12 unreadable"},
        {true, 2, 0, true, true, "Stopped: 2 files have an identical copy"},
        {true, 2, 1, true, false, "Stopped: 2 files have an identical copy, 1 unreadable; not kept"},
        {false, 0, 0, false, true, "Not enough memory to read the whole table"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareSummaryText(c.loaded, c.identical, c.unreadable, c.stopped, c.saved), c.text);
}

TEST(PurgeLossText, CountsTheNamesInWords) {
    // An absent count still gives a warning, with "may" in place of "would".
    const std::pair<std::optional<uint64_t>, const char*> cases[] = {
        {1, "1 name would lose every copy"},
        {2, "2 names would lose every copy"},
        {1234567, "1,234,567 names would lose every copy"},
        {std::nullopt, "Some names may lose every copy"},
    };
    for (const auto& [names, text] : cases) EXPECT_EQ(purgeLossText(names), text);
}

TEST(PurgeProgressText, CountsCentredInTheBox) {
    struct Case {
        uint32_t done, tagged;
        size_t width;
        const char* text;
    };
    // At width 24 the 6 characters of "1 of 5" get 9 spaces on each side. An odd space goes to the
    // right, as after the 23 characters of the third case, and the fourth fills the width exactly.
    // Longer text loses its end: in the last case 16 characters are cut to 10.
    const Case cases[] = {
        {1, 5, 24, "         1 of 5         "},
        {1234, 100000, 24, "    1,234 of 100,000    "},
        {9999999, 10000000, 24, "9,999,999 of 10,000,000 "},
        {10000000, 10000000, 24, "10,000,000 of 10,000,000"},
        {1234, 100000, 10, "1,234 of 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(purgeProgressText(c.done, c.tagged, c.width), c.text) << c.done;
}
