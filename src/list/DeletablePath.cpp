/*
 * Walks a path part by part between backslashes and returns false at the first character or part
 * that breaks the form.
 */
#include "list/DeletablePath.h"

#include <cstring>

namespace list {

namespace {

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isDotPart(const char* part, size_t length) {
    return (length == 1 && part[0] == '.') || (length == 2 && part[0] == '.' && part[1] == '.');
}

} // namespace

bool isDeletablePath(const char* path) {
    // The tests run left to right, so a short string stops at its terminator.
    if (!path || !isDriveLetter(path[0]) || path[1] != ':' || path[2] != '\\') return false;
    const char* part = path + 3;
    for (;;) {
        const char* endOfPart = part;
        while (*endOfPart && *endOfPart != '\\') {
            const unsigned char c = static_cast<unsigned char>(*endOfPart);
            if (c < 0x20 || c == '*' || c == '?' || c == '/' || c == ':') return false;
            ++endOfPart;
        }
        const size_t length = static_cast<size_t>(endOfPart - part);
        // An empty part comes from "C:\" alone, a doubled backslash or a trailing one.
        if (length == 0 || isDotPart(part, length)) return false;
        if (*endOfPart == '\0') return true;
        part = endOfPart + 1;
    }
}

} // namespace list
