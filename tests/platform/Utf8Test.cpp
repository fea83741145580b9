#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/video/Utf8.h"

namespace {

using Status = video::Utf8Character::Status;

TEST(Utf8, EveryLengthRoundTrips) {
    const char32_t characters[] = {U'A', U'\x7F', U'\x80', U'é', U'\x7FF', U'\x800', U'░', U'\xFFFF',
                                   U'\x10000', U'\x10FFFF'};
    const size_t lengths[] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
    for (size_t i = 0; i < std::size(characters); ++i) {
        std::string text;
        video::appendUtf8(text, characters[i]);
        ASSERT_EQ(text.size(), lengths[i]) << i;
        video::Utf8Character read = video::readUtf8(text + "x");
        EXPECT_EQ(read.status, Status::Whole) << i;
        EXPECT_EQ(read.length, lengths[i]) << i;
        EXPECT_EQ(read.character, characters[i]) << i;
    }
}

TEST(Utf8, CutAndInvalidTextSaysHowFarToSkip) {
    struct Case {
        const char* text;
        Status status;
        size_t length;
    };
    const Case cases[] = {
        {"\xC3", Status::Cut, 1},            // a two-byte character without its second byte
        {"\xE2\x96", Status::Cut, 2},
        {"\xF0\x90\x80", Status::Cut, 3},
        {"\x80z", Status::Invalid, 1},       // a continuation byte with no lead
        {"\xC0\x80", Status::Invalid, 1},    // leads only an over-long form
        {"\xC1\xBF", Status::Invalid, 1},
        {"\xF5\x80\x80\x80", Status::Invalid, 1},
        {"\xFF", Status::Invalid, 1},
        {"\xC3z", Status::Invalid, 1},       // the lead is skipped, the next byte is read again
        {"\xE2\x96z", Status::Invalid, 2},
        {"\xF0\x90\x80z", Status::Invalid, 3},
        {"\xE0\x80\xAF", Status::Invalid, 3},     // '/' over-long: the whole form is skipped
        {"\xF0\x8F\xBF\xBF", Status::Invalid, 4}, // U+FFFF over-long
        {"\xED\xA0\x80", Status::Invalid, 3},     // a surrogate
        {"\xF4\x90\x80\x80", Status::Invalid, 4}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        video::Utf8Character read = video::readUtf8(c.text);
        EXPECT_EQ(read.status, c.status) << c.text;
        EXPECT_EQ(read.length, c.length) << c.text;
    }
}

} // namespace
