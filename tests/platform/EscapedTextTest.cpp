// Text from outside made safe for one line of a terminal or a UTF-8 file.
#include <gtest/gtest.h>

#include <string>

#include "platform/EscapedText.h"

TEST(EscapedText, EachFormOfEscape) {
    struct Case {
        std::string text;
        std::string controls;  // escapeControls
        std::string utf8;      // escapeForUtf8
        std::string ifControls; // escapedIfControls
    };
    const Case cases[] = {
        {"/home/me/a b", "/home/me/a b", "/home/me/a b", "/home/me/a b"},
        {"C:\\TREE", "C:\\\\TREE", "C:\\\\TREE", "C:\\TREE"},
        {"a\nb\tc\x1b", "a\\nb\\tc\\x1B", "a\\nb\\tc\\x1B", "a\\nb\\tc\\x1B"},
        {"caf\xc3\xa9 \xe2\x96\x91", "caf\xc3\xa9 \xe2\x96\x91", "caf\xc3\xa9 \xe2\x96\x91", "caf\xc3\xa9 \xe2\x96\x91"},
        // Bytes that are no UTF-8: a stray continuation, a cut character, an over-long form, a surrogate.
        {"a\x80z", "a\x80z", "a\\x80z", "a\x80z"},
        {"a\xc3", "a\xc3", "a\\xC3", "a\xc3"},
        {"\xc0\xaf", "\xc0\xaf", "\\xC0\\xAF", "\xc0\xaf"},
        {"\xed\xa0\x80", "\xed\xa0\x80", "\\xED\\xA0\\x80", "\xed\xa0\x80"},
        {std::string("x\0y", 3), "x\\x00y", "x\\x00y", "x\\x00y"},
        {"\x7f", "\\x7F", "\\x7F", "\\x7F"},
        // A C1 control (CSI) written as UTF-8.
        {"a\xc2\x9b[2J", "a\xc2\x9b[2J", "a\\xC2\\x9B[2J", "a\xc2\x9b[2J"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::escapeControls(c.text), c.controls) << c.controls;
        EXPECT_EQ(platform::escapeForUtf8(c.text), c.utf8) << c.controls;
        EXPECT_EQ(platform::escapedIfControls(c.text), c.ifControls) << c.controls;
    }
}
