/*
 * Reads a script of blank-separated words into a list of key codes. Each word loses its busy mark
 * first, then its repeat count, and what is left is looked up as a character, a named key, a Ctrl
 * letter or a function key. The first bad word ends the parse with a complaint that quotes it, and
 * the keys of the words before it remain in the list.
 */
#include "platform/console/KeyScript.h"

#include <strings.h>

#include "platform/KeyCodes.h"
#include "platform/video/Codepage437.h"
#include "platform/video/Utf8.h"

namespace console {

namespace {

// Bounds the whole script, not one word, so that a large repeat count can't exhaust memory.
constexpr size_t MaximumKeys = 1'000'000;

struct NamedKey {
    const char* name;
    uint16_t code;
};
constexpr NamedKey namedKeys[] = {
    {"Enter", keys::Enter},   {"Ctrl+Enter", keys::CtrlEnter}, {"Esc", keys::Esc},   {"Space", keys::Space},
    {"Tab", keys::Tab},       {"Backspace", keys::Backspace},  {"Home", keys::Home}, {"End", keys::End},
    {"PgUp", keys::PageUp},     {"PgDn", keys::PageDown},            {"Up", keys::Up},     {"Down", keys::Down},
    {"Left", keys::Left},     {"Right", keys::Right},          {"Ins", keys::Ins},   {"Del", keys::Del},
};

// The single character a name of one UTF-8 character stands for, or -1.
int singleCharacter(std::string_view name) {
    if (name.empty()) return -1;
    video::Utf8Character read = video::readUtf8(name);
    if (read.status != video::Utf8Character::Status::Whole || read.length != name.size()) return -1;
    // Blank and control characters are refused here; the blank is spelled Space.
    if (read.character < 0x80) return read.character > 0x20 && read.character < 0x7F ? static_cast<int>(read.character) : -1;
    return video::byteOf(read.character);
}

int keyCode(std::string_view name) {
    // Single characters go first, so "F" is the letter and "F1" the function key.
    int single = singleCharacter(name);
    if (single >= 0) return single;
    std::string text(name);
    for (const NamedKey& key : namedKeys)
        if (strcasecmp(key.name, text.c_str()) == 0) return key.code;
    if (name.size() == 6 && strncasecmp(text.c_str(), "Ctrl+", 5) == 0) {
        // Setting bit 20h folds the letter to lower case: Ctrl+C and Ctrl+c both give 3.
        char letter = static_cast<char>(name[5] | 0x20);
        if (letter >= 'a' && letter <= 'z') return letter - 'a' + 1;
    }
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        int number = 0;
        // A character that is no digit makes number negative, which fails the range check below. A
        // leading zero such as F01 is refused as well.
        for (char c : name.substr(1)) number = c >= '0' && c <= '9' ? number * 10 + (c - '0') : -100;
        if (name[1] != '0' && number >= 1 && number <= 12) return keys::functionKey(number);
    }
    return -1;
}

} // namespace

std::string parseKeyScript(std::string_view script, std::vector<ScriptedKey>& keys) {
    keys.clear();
    size_t at = 0;
    while (at < script.size()) {
        if (script[at] == ' ' || script[at] == '\t' || script[at] == '\n') {
            ++at;
            continue;
        }
        size_t end = script.find_first_of(" \t\n", at);
        if (end == std::string_view::npos) end = script.size();
        std::string_view word = script.substr(at, end - at);
        at = end;
        auto complaint = [&] { return "TWINHUNT_KEYS: unknown key name '" + std::string(word) + "'"; };

        std::string_view name = word;
        // A lone "!" is the character itself; the mark needs something after it.
        bool busy = name.size() > 1 && name[0] == '!';
        if (busy) name.remove_prefix(1);
        size_t count = 1;
        size_t star = name.rfind('*');
        // The last star counts only with text on both sides, so "*" is the star key and "**3" is
        // that key three times.
        if (star != std::string_view::npos && star > 0 && star + 1 < name.size()) {
            count = 0;
            for (char c : name.substr(star + 1)) {
                // Testing count before each digit keeps it small enough not to overflow.
                if (c < '0' || c > '9' || count > MaximumKeys) return complaint();
                count = count * 10 + static_cast<size_t>(c - '0');
            }
            if (count == 0 || keys.size() + count > MaximumKeys) return complaint();
            name = name.substr(0, star);
        }
        int code = keyCode(name);
        if (code < 0) return complaint();
        keys.insert(keys.end(), count, ScriptedKey{static_cast<uint16_t>(code), busy});
    }
    return "";
}

} // namespace console
