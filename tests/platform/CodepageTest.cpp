#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/video/Codepage437.h"

TEST(Codepage437, GlyphsAndTheirBytes) {
    struct Case {
        uint8_t byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0x00, " "}, {0x01, "☺"}, {0x18, "↑"}, {0x19, "↓"}, {0x1B, "←"}, {0x41, "A"}, {0x7F, "⌂"},
        {0x80, "Ç"}, {0x9E, "₧"}, {0xB0, "░"}, {0xB3, "│"}, {0xC4, "─"}, {0xC9, "╔"}, {0xCD, "═"},
        {0xDB, "█"}, {0xE1, "ß"}, {0xFE, "■"}, {0xFF, "\u00A0"},
    };
    for (const Case& c : cases) {
        std::string text;
        video::appendGlyph(text, c.byte);
        EXPECT_EQ(text, c.utf8) << int(c.byte);
    }
}

TEST(Codepage437, TypedCharactersMapBack) {
    EXPECT_EQ(video::byteOf(U'a'), 'a');
    EXPECT_EQ(video::byteOf(U'~'), '~');
    EXPECT_EQ(video::byteOf(U'é'), 0x82);
    EXPECT_EQ(video::byteOf(U'░'), 0xB0);
    EXPECT_EQ(video::byteOf(U'€'), -1);   // not in the code page
    EXPECT_EQ(video::byteOf(U'\x7F'), -1); // DEL is no glyph
    EXPECT_EQ(video::byteOf(U'☺'), -1);   // a control code's glyph is not typed
    // Every glyph of the upper half maps back to its own byte.
    for (int byte = 0x80; byte < 0x100; ++byte)
        EXPECT_EQ(video::byteOf(video::glyphOf(static_cast<uint8_t>(byte))), byte) << byte;
}

TEST(Codepage437, TextOfUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/me/Report 2024.txt", "/home/me/Report 2024.txt"},
        {"Über café", "\x9A" "ber caf\x82"},
        {"日本.txt", "??.txt"},                       // no glyph
        {"a\tb\x7f" "c", "a?b?c"},                      // control codes have no glyph to show
        {"\xff\xfe", "??"},                             // not UTF-8
        {"\xc3", "?"},                                  // cut at the end
        {"\xc3(x", "?(x"},                              // a lead byte without its continuation
        {"\xc0\xaf", "??"},                             // overlong '/'
        {"\xe0\x80\xaf", "?"},                          // overlong, three bytes
        {"\xed\xa0\x80", "?"},                          // a surrogate
        {"\xf0\x9f\x98\x80 ok", "? ok"},                // four bytes, no glyph
        {"\xe2\x96\x91", "\xb0"},                       // light shade
        {"", ""},
    };
    for (const auto& [utf8, expected] : cases) EXPECT_EQ(video::textOfUtf8(utf8), expected) << utf8;
}
