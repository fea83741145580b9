// The MaxFiles value: digits with optional thousands commas, inside the
// range, or else the default.
#include <gtest/gtest.h>

#include <string>

#include "config/MaxFilesValue.h"
#include "config/ThousandsText.h"

using namespace config;

// Each text is parsed twice, once with the default filling in for a missing result and once to see
// whether there was a result at all. The default, 16382, is also a valid setting, so the number
// alone cannot tell the two apart.
TEST(MaxFilesValue, TableOfValues) {
    struct Case {
        const char* text;
        uint32_t expected;
    };
    // Both ends of the range, 16382 and 10000000, are accepted, and leading zeros do not matter.
    // Once a comma appears, the first group has one to three digits and every later one exactly
    // three, so "1000,000" and "100,00" fail. 4294967296 is one more than a uint32_t holds and
    // must not wrap round.
    const Case cases[] = {
        {"16382", 16382},
        {"16,382", 16382},
        {"16383", 16383},
        {"100000", 100000},
        {"100,000", 100000},
        {"1,000,000", 1000000},
        {"10,000,000", 10000000},
        {"10000000", 10000000},
        {"0016384", 16384},
        // Out of range.
        {"16381", DefaultMaxFiles},
        {"0", DefaultMaxFiles},
        {"10,000,001", DefaultMaxFiles},
        {"4294967296", DefaultMaxFiles},
        {"99999999999999999999", DefaultMaxFiles},
        // Malformed.
        {"", DefaultMaxFiles},
        {"20,0000", DefaultMaxFiles},
        {"200 000", DefaultMaxFiles},
        {" 20000", DefaultMaxFiles},
        {"20000 ", DefaultMaxFiles},
        {"-20000", DefaultMaxFiles},
        {"+20000", DefaultMaxFiles},
        {"20.000", DefaultMaxFiles},
        {"20000x", DefaultMaxFiles},
        {"0x20000", DefaultMaxFiles},
        {"2e5", DefaultMaxFiles},
        {"1,00,000", DefaultMaxFiles},
        {"100,00", DefaultMaxFiles},
        {"1000,000", DefaultMaxFiles},
        {",100,000", DefaultMaxFiles},
        {"100,000,", DefaultMaxFiles},
        {"100,,000", DefaultMaxFiles},
        {"1,0000,000", DefaultMaxFiles},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseMaxFiles(c.text).value_or(DefaultMaxFiles), c.expected) << '"' << c.text << '"';
        // Only the default itself, written either way, gives the default as a usable value.
        const bool usable = c.expected != DefaultMaxFiles || std::string(c.text) == "16382" ||
                            std::string(c.text) == "16,382";
        EXPECT_EQ(parseMaxFiles(c.text).has_value(), usable) << '"' << c.text << '"';
    }
    EXPECT_FALSE(parseMaxFiles(nullptr).has_value());
}

TEST(ThousandsText, GroupsOfThree) {
    // 999 and 1000 lie on either side of the first comma; the last value is the largest uint32_t.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {16382, "16,382"}, {100000, "100,000"},
        {1000000, "1,000,000"}, {4294967295u, "4,294,967,295"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(withThousands(value), text);
}
