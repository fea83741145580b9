#include "platform/video/Utf8.h"

namespace video {

void appendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

Utf8Character readUtf8(std::string_view text) {
    using Status = Utf8Character::Status;
    unsigned char lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {Status::Whole, 1, lead};
    // C0h and C1h would only lead over-long forms; F5h and up lead nothing.
    size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0) return {Status::Invalid, 1};
    char32_t c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return {Status::Cut, text.size()};
        unsigned char next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return {Status::Invalid, i};
        c = c << 6 | (next & 0x3F);
    }
    // Over-long forms, surrogates and values past U+10FFFF are no characters:
    // a '/' spelt in three bytes must not pass for one.
    const bool overLong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overLong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {Status::Invalid, length};
    return {Status::Whole, length, c};
}

} // namespace video
