#include "platform/EscapedText.h"

#include "platform/video/Utf8.h"

namespace platform {

namespace {

void appendHex(std::string& escaped, unsigned char byte) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    escaped += "\\x";
    escaped += Hex[byte >> 4];
    escaped += Hex[byte & 0x0F];
}

// True when the byte was written as an escape.
bool appendControlEscape(std::string& escaped, char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') escaped += "\\n";
    else if (c == '\t') escaped += "\\t";
    else if (c == '\\') escaped += "\\\\";
    else if (byte < 0x20 || byte == 0x7F) appendHex(escaped, byte);
    else return false;
    return true;
}

} // namespace

std::string escapeControls(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
        if (!appendControlEscape(escaped, c)) escaped += c;
    return escaped;
}

std::string escapeToUtf8(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (!appendControlEscape(escaped, text[at])) escaped += text[at];
            ++at;
            continue;
        }
        const video::Utf8Character read = video::readUtf8(text.substr(at));
        const bool c1Control = read.character >= 0x80 && read.character < 0xA0;
        if (read.status == video::Utf8Character::Status::Whole && !c1Control) {
            escaped.append(text.substr(at, read.length));
        } else {
            for (size_t i = 0; i < read.length; ++i) appendHex(escaped, static_cast<unsigned char>(text[at + i]));
        }
        at += read.length;
    }
    return escaped;
}

} // namespace platform
