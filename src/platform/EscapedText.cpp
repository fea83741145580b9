/*
 * Turns control bytes and backslashes into visible escapes, one pass over the bytes with no state
 * kept between calls. escapeForUtf8 hands bytes below 80h one at a time to escapeControls and
 * judges the others through the UTF-8 reader, so both write the same escapes.
 */
#include "platform/EscapedText.h"

#include "platform/video/Utf8.h"

namespace platform {

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

void appendHex(std::string& out, unsigned char byte) {
    out += "\\x";
    out += Hex[byte >> 4];
    out += Hex[byte & 0x0F];
}

// U+0080 to U+009F: controls that some terminals act on, like those below 20h.
bool isC1Control(char32_t character) { return character >= 0x80 && character < 0xA0; }

} // namespace

std::string escapeForUtf8(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            escaped += escapeControls(text.substr(i, 1));
            ++i;
        } else if (const video::Utf8Character read = video::readUtf8(text.substr(i));
                   read.status == video::Utf8Character::Status::Whole && !isC1Control(read.character)) {
            escaped.append(text.substr(i, read.length));
            i += read.length;
        } else {
            // One byte is escaped and reading resumes at the next, so U+0085 (C2h 85h) becomes
            // \xC2\x85: the continuation byte left over is not well-formed by itself.
            appendHex(escaped, byte);
            ++i;
        }
    }
    return escaped;
}

std::string escapeControls(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Where char is signed, C3h would compare as negative, below 20h, and be escaped without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') escaped += "\\n";
        else if (c == '\t') escaped += "\\t";
        else if (c == '\\') escaped += "\\\\";
        else if (byte < 0x20 || byte == 0x7F) appendHex(escaped, byte);
        else escaped += c;
    }
    return escaped;
}

// A backslash alone triggers nothing, but one control byte anywhere gets the backslashes doubled
// too.
std::string escapedIfControls(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return escapeControls(text);
    return std::string(text);
}

} // namespace platform
