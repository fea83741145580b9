/*
 * Splits a DOS path in one pass, working on the text alone: the drive prefix comes off first, then
 * the rest is cut at either slash. ".." is stored like a name, not resolved.
 */
#include "platform/dos/DosPath.h"

namespace dosfs {

DosPath parseDosPath(std::string_view text) {
    DosPath path;
    if (text.size() >= 2 && text[1] == ':') {
        char letter = text[0];
        if (letter >= 'a' && letter <= 'z') path.drive = letter - 'a';
        else if (letter >= 'A' && letter <= 'Z') path.drive = letter - 'A';
        else path.drive = 26; // no such drive
        text.remove_prefix(2);
    }
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    path.absolute = !text.empty() && isSeparator(text[0]);

    // One allocation for the usual depth rather than one per doubling.
    path.components.reserve(8);
    size_t start = 0;
    // The <= lets a text that is empty or ends in a separator give a last empty component: the
    // "\A\" of "C:\A\" yields "", "A" and "", and that last one leaves endsInName false.
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        std::string_view component = text.substr(start, end - start);
        bool last = end >= text.size();
        if (!component.empty() && component != ".") path.components.emplace_back(component);
        if (last) {
            path.endsInName = !component.empty() && component != "." && component != "..";
            break;
        }
        start = end + 1;
    }
    return path;
}

} // namespace dosfs
