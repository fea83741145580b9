#include "platform/dos/WildcardMatch.h"

#include <array>

#include "platform/AsciiCase.h"

namespace dosfs {

bool hasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

using EntryName = std::array<char, 11>;

static void fillPart(std::string_view part, char* field, size_t width) {
    size_t out = 0;
    for (size_t i = 0; i < part.size() && out < width; ++i) {
        char c = part[i];
        if (c == '*') {
            while (out < width) field[out++] = '?';
            return;
        }
        // Characters beyond width are dropped, so "LONGFILENAME" fills the name part as
        // "LONGFILE".
        field[out++] = asciiUpper(c);
    }
}

static EntryName entryName(std::string_view text) {
    EntryName name;
    name.fill(' ');
    // Split at its first dot, "." would come out all blank, so the directory entries keep their
    // dots in the name part.
    if (text == "." || text == "..") {
        for (size_t i = 0; i < text.size(); ++i) name[i] = '.';
        return name;
    }
    size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        fillPart(text, name.data(), 8);
    } else {
        fillPart(text.substr(0, dot), name.data(), 8);
        fillPart(text.substr(dot + 1), name.data() + 8, 3);
    }
    return name;
}

bool matchesWildcard(std::string_view pattern, std::string_view shortName) {
    if (pattern == "*.*") return true;
    EntryName wanted = entryName(pattern);
    EntryName have = entryName(shortName);
    for (size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i] != '?' && wanted[i] != have[i]) return false;
    return true;
}

} // namespace dosfs
