#pragma once
// UTF-8, the encoding of the glyphs the terminal shows and the keys it sends.
#include <cstddef>
#include <string>
#include <string_view>

namespace video {

// Appends a character as one to four bytes.
void appendUtf8(std::string& text, char32_t character);

// The character at the front of a text.
struct Utf8Character {
    enum class Status {
        Whole,   // character and length are the character and its bytes
        Cut,     // a lead byte whose character the text ends inside; length is the text's
        Invalid, // not UTF-8, over-long forms and surrogates among it; length is how many bytes to skip over
    };
    Status status;
    size_t length;
    char32_t character = 0;
};

// Reads the character at the front of a text of at least one byte.
Utf8Character readUtf8(std::string_view text);

} // namespace video
