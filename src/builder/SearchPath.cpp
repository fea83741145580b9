#include "builder/SearchPath.h"

namespace builder {

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

bool isUsableSearchDirectory(const char* path) {
    if (!isAsciiLetter(path[0])) return false;
    // The second test only looks at the third character when the second exists.
    return path[1] == ':' || (path[1] != '\0' && path[2] == '\\');
}

} // namespace builder
